// Geometry of the layer panel: row heights and positions, the frame axis and
// its mapping to pixels, the scroll sliders, zoom and the fit commands. Axis
// positions are 64-bit: frame ranges from files may be anywhere in int.
#pragma once

#include "core/pixel.h"
#include "core/wstring.h"

#include <cstdint>

class cLayer;
struct HReq;
struct KeyList;

namespace nLayerPanel {
// Gadgets of the open panel.
enum {
    kTimeBar = 28, kLeftColumn = 29, kTimeLines = 30, kHSlider = 31, kVSlider = 34,
    kSoundButton = 180, kSoundLine = 181
};
constexpr int kFrameWidth = 40;       // pixels of one frame at ratio 1
constexpr double kMinRatio = 0.0001;  // the narrowest zoom
constexpr double kMinStepRatio = 0.001; // the narrowest zoom the zoom commands reach
} // namespace nLayerPanel

// Height of a layer's row (0 for null).
int LayerLineHeight(cLayer* layer);
// Top of a layer's row before scrolling; the sum of all rows for null.
int LayerLineTop(cLayer* layer);
// The left edge of frame f in the time lines: trunc(f x 40 x ratio) - axis scroll.
std::int64_t FrameX(double frame);
// The frame under time-line x.
double XFrame(std::int64_t x);

// Recompute the sliders.
void TraceVSlider(HReq* req);
void TraceHSlider(HReq* req, int keep);
// Scrolls so that the layer's row and the frame are visible; the number of adjustments.
int SetSlidersPos(cLayer* layer, int frame);
// Automatic horizontal scroll while dragging at x of the time bar.
int ScrollHLayer(int x);

// Ratio and axis scroll so that frames a to b fill the time lines (ratio kept
// within 0.0001 .. 1).
void FitRatioFromPos(HReq* req, double a, double b, int centre);
void FitRatioProject(HReq* req);
void FitRatioKey(HReq* req);
void FitRatioSound(HReq* req);
void FitRatioAll(HReq* req);
void LPFitToProject();
void LPFitToKey();
void LPFitToLayer();
void LPFitToImage();
void LPFitToSelect();
void LPFitToSound();
void ToggleTimeLineRatioIn();
void ToggleTimeLineRatioOut();

// The colour of a layer colour tag.
Pixel GetLayerUIColor(int index);
// A layer name shortened with "..." to fit width pixels (0: whole).
cWString PrintLayerName(cWString const& name, int width);
// The panel title of the current project.
cWString FaitProjectTitreString();
void SetPannelNamePos(cLayer* layer, int a, int b);
// The title names the layer (null: the current one) and its range, or the range
// start ... stop a drag shows it over.
void SetPannelName(cLayer* layer);
void SetPannelName(cLayer* layer, long long start, long long stop);
void SetPannelNameKey(KeyList* list, int param, int);
