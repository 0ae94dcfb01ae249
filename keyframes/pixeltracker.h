// The pixel tracker panel: sets up and runs tracking of a reference pattern,
// writing a motion path or the keys of a filter parameter; its settings in
// ".trk" files and the preferences.
#pragma once

struct HReq;
struct KeyList;
struct RGBABlock;
struct Tracker;

// The free panel for the current layer's whole range, unbound.
void OpenPixelTrackerPanel();
void ClosePixelTrackerPanel();
// Builds the panel: free (asPanel) or as the current filter requester.
void OpenFilter_PixelTrack(bool asPanel);
// For a point parameter: the run's keys replace the parameter's.
void OpenFilterStack_PixelTrack(char const* name, KeyList* keys, int id);
void CancelFilterStack_PixelTrack(KeyList* keys, int id);
int AITrackerFonc(HReq* req, int message, void* data);
// Reads a ".trk" file (asks for one when path is null): 1 when read, 0 when
// cancelled or the file is unusable (after a warning).
[[nodiscard]] int LoadTracker(char const* path);
// One tracking run forward (0) or backward (1).
void PixelTrackRecButton(int reverse);
int MinPoint();
int MaxPoint();

// The settings of the next run, the source and the frame range.
Tracker& PixelTrackerSettings();
int& PixelTrackerSource();
int& PixelTrackerStart();
int& PixelTrackerStop();
HReq* PixelTrackerReq();

// The shape mode that places the reference and search areas on the canvas.
void SwitchTrackerShape();
// Leaves the shape mode when it is on.
void LeaveTrackerShape();
bool TrackerShapeOn();
// Erases (0) or draws (1) the overlay of the reference and the search area.
void DrawSet(int draw);
// The preview image of the reference area in the panel (source null: the
// current source image).
void FaitTrackerPreview(double x, double y, int w, int h, RGBABlock const* source);
// The preview pixel of a channel: the value in red, green, blue, opaque.
unsigned TrackerChannelPixel(unsigned pixel, int channel);

void LoadPixelTrackerPrefs();
void SavePixelTrackerPrefs();
