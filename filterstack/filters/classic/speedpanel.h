// The classic speed trails panel: the trail length and start keyframed in the
// key list "Speed", the direction chosen from a popup, previewed on an icon of
// the page and applied to the current image or image range in one undo step.
#pragma once

#include "tools/applyfilter.h"

struct HReq;
struct KeyList;
struct RGBABlock;

struct cSpeedSettings {
    int power = 100; // the longest trail is 3 x power pixels
    int begin = 100; // percent of each line, from its end, over which the trail grows
    int mode = 1;    // 1 right, 2 left, 3 down, 4 up
    int preview = 1;
};
cSpeedSettings& SpeedSettings();

// Parameter ids of the key list.
enum : int { kSpeedPower = 1, kSpeedBegin = 2 };

// Opens the panel (making the key list on the first opening), or brings it to
// the front. Nothing when the key list cannot be made.
void OpenFilter_Speed();
// The open panel, or null.
HReq* SpeedPanel();
// The key list, null before the panel first opened.
KeyList* SpeedKeys();

namespace nSpeedPanel {

// The record of a run: the driver's record first.
struct cSpeedRun {
    FilterFonc op;
    int mode = 0;
    int begin = 0;
    int power = 0;
    KeyList* keys = nullptr;
};

int AIFSpeedFonc(HReq* req, int message, void* data);
void DisplayPopupName(HReq* req);
// The per-image step of a run: the values at the image from the key list.
int ExecApply(FilterFonc* op, int index, int last);
// The key list's refresh: the values of parameter id (0: both) into the
// settings and the open panel's fields; then the preview.
int refresh(KeyList* list, int id);
void TracePreview();
// The preview's trails on an icon of a page width pixels wide.
void PreviewTrails(RGBABlock* icon, int pageWidth, cSpeedSettings const& s);

} // namespace nSpeedPanel
