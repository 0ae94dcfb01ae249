// The time side of the layer panel: each layer's time line (exposure bar,
// behaviour zones, thumbnails, ruler, image selection, keys, current frame),
// the time bar with its marks, the sound button and sound line, and the
// feedback of layers dragged in time.
#pragma once

class cLayer;
struct HReq;
struct KeyEntry;
struct KeyParams;
struct RGBABlock;

// The first entry of the ruler's step table at or above n (1 when n <= 1).
int LPRulerStep(long long n);
// Label and tick steps at p pixels a frame in the current time display mode.
int LPLabelStep(double p, bool timeCode);
int LPTickStep(double p);

// One row's time line; top as for TraceLayerLine.
int TraceLayerTimeLine(HReq* req, cLayer* layer, int top = -1);
void TraceTimeBar(RGBABlock* block, int x0, int x1, int y, int h, int kind, cLayer* layer);
int CB_enumkeys(KeyParams* param, KeyEntry* key, void* context);
void TraceTimeButton(HReq* req);
void TraceSoundButton(HReq* req);
void TraceSoundLine(HReq* req);
// Layers drawn with one end moved, or slid, by delta frames; the layers
// themselves stay as they are.
void AfficheStretchSelection(int delta, cLayer* layer, int end, int others);
void AfficheSlideSelection(int delta, cLayer* layer);
// Shows frame as the current one at once (scrubbing).
void LPShowScrubbPosition(int frame, int field);
