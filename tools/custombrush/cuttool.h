// The cut tool (tool type 1004): current while a new custom brush is cut. It
// paints nothing; the shape modes collect a selection, a flood click or a
// shape and call the brush cutting, which reads the settings below. Draw mode
// 0 copies, 6 cuts. Installed in two forms: the plain cut form and the flood
// form (GapCloser), whose panel also shows the flood settings and whose
// preview tints the region a click would take.
#pragma once

#include "tools/newtool.h"

struct HReq;
struct ToolContext;
struct cPointDevice;

struct Cutbrush16Tool {
    NewTool Header;
    int Smooth;      // feather radius, 0 .. 100
    int Aaliasing;   // anti-aliased shape fill, 0 or 1
    int Display;     // take the composite of all layers, 0 or 1
    int Keep;        // keep the custom brush tool's settings, 0 or 1
    int Optimize;    // optimise the new brush's source, 0 or 1
    HReq* Panel;     // the settings panel while open
    bool GapCloser;  // flood form
    int Gap;         // 0 .. 10
    int Expand;      // -50 .. 50
    int Range;       // colour tolerance, 0 .. 255
    int FloodMode;   // 0 .. 4
};

// Mirrors of Display, Keep and Optimize, read by the brush cutting; every
// change of a field sets its mirror, a new record sets all three to 0.
extern int sgDisplayMode;
extern int sgKeep;
extern int sgOptimize;

// The factory of tool type 1004; null when out of memory.
NewTool* GetCutbrush16Tool();
// The tool behind header, or null when it is not a cut tool.
Cutbrush16Tool* AsCutTool(NewTool* tool);
// Chooses the flood form (true) or the cut form; nothing for another tool.
void ToolCutSetGapCloser(NewTool* tool, bool on);

// Opens the panel of the context's cut tool, or brings it to the front.
void EditCutBrushTool(ToolContext* ctx);
// The panel's message function; 1 for every message.
int CutToolMessage(HReq* req, int message, void* data);
// Shows the flood mode's name on the panel (nothing outside 0 .. 4).
void CutToolRetraceFillPopup(HReq* req, int mode);
// Tints the flood region under the pointer for a moment.
void CutToolPreview(ToolContext* ctx, cPointDevice* dev, int flag);
