// The opacity mapping editor's panel: the H curve view above the preview,
// the V curve view beside it, the file, transform, mode and preset buttons
// and the kind toggles. It edits whatever list is current.
#pragma once

struct HReq;
struct RGBABlock;
struct MapLIST;

int AIEditOpacityFonc(HReq* req, int message, void* data);
void UpdateModePopup();
void LoadOpacityEditPrefs();
void SaveOpacityEditPrefs();
// A curve drawn into a view image: the frame and grid, the curve in red, the
// handles (the current one filled while the curve is selected). Axis 0 is the
// H view (x to the right, y up), 1 the V view (x down, y to the left).
void DrawCurveView(const MapLIST* curve, int axis, RGBABlock* image);
// The curve point under a pointer position (px, py) of a view w x h.
void ViewToCurve(int axis, int w, int h, double px, double py, double* x, double* y);
// The index of the point hit within 6 pixels of (px, py), or -1.
int HitCurvePoint(const MapLIST* curve, int axis, int w, int h, double px, double py);
// The editor's preview of a list over a w x h image (tables sized from it).
RGBABlock* DrawOpacityCurveImage(int w, int h);
// The editor's panel and its inner size, for tests.
HReq* OpacityEditorPanel();
void OpacityEditorSize(int* w, int* h);
// Loads or saves the current list through a chosen path (".opm" added to a
// save name that lacks it); true on success.
bool OpacityEditorLoad(char const* path);
bool OpacityEditorSave(char const* path);
