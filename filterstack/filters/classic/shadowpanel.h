// The classic drop shadow panel: angle, distance, power, softness and colour
// keyframed in the key list "Shadow", previewed on an icon of the page and
// applied to the current image or image range, behind the image or alone on a
// new layer under it, in one undo step.
#pragma once

#include "core/pixel.h"
#include "tools/applyfilter.h"

class cLayer;
struct HReq;
struct KeyList;

struct cShadowSettings {
    double angle = -45.0; // degrees; 0 points right, 90 up
    int distance = 15;
    int power = 70;       // percent
    int softness = 2;
    Pixel colour = 0;
    int mode = 0;         // 0 behind the image, 1 on a new layer under it
    int preview = 1;
};
cShadowSettings& ShadowSettings();

// Parameter ids of the key list.
enum : int {
    kShadowAngle = -65543,
    kShadowDistance = 1,
    kShadowPower = 2,
    kShadowSoftness = 3,
    kShadowColour = -65544,
};

// Opens the panel (making the key list on the first opening), or brings it to
// the front. Nothing when the key list cannot be made.
void OpenFilter_Shadow();
// The open panel, or null.
HReq* ShadowPanel();
// The key list, null before the panel first opened.
KeyList* ShadowKeys();

// Runs the shadow over the current image or image range (mode 0), or onto a
// new layer made under the current one over that range (mode 1: one undo
// entry "Shadow"). The values of each image come from the key list.
void ApplySeqShadow(int mode, int distance, int power, int softness, double angle, Pixel colour);

namespace nShadowPanel {

// The record of a run: the driver's record first.
struct cShadowRun {
    FilterFonc op;
    int mode = 0;
    double angle = 0; // degrees
    int distance = 0, softness = 0, power = 0;
    Pixel colour = 0;
    KeyList* keys = nullptr;
    cLayer* layer = nullptr; // the layer the shape comes from, new-layer mode only
};

int AIFShadFonc(HReq* req, int message, void* data);
// The per-image step of a run: the values at the image from the key list.
int ExecApply(FilterFonc* op, int index, int last);
// The key list's refresh: the values of parameter id (0: all) into the
// settings and the open panel's fields; then the preview.
int refresh(KeyList* list, int id);
void TracePreview();

} // namespace nShadowPanel
