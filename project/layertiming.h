// Moving a layer in time and changing its length. PU operations record undo and
// redraw; pu_ operations are the bare changes that undo replays. A null layer is
// the current project's current layer.
#pragma once

class cLayer;
class cPackAnim;

// How a stretch fills or cuts the new range (codes above kStretchCut act as
// kStretchTime).
enum eStretchMode : int {
    kStretchTime = 0,     // images resampled in time with interpolation
    kStretchFast = 1,     // images resampled by sharing (by fields when interlaced)
    kStretchLoop = 2,     // frames added repeat the layer in a loop
    kStretchPingPong = 3, // frames added continue it forwards and backwards
    kStretchLast = 4,     // frames added hold the first / last image
    kStretchClear = 5,    // frames added are empty
    kStretchCut = 6,      // images outside the new range are removed
};

// Moves the layer to start at start, keeping its length (the current frame moves
// along for the current layer, CurrentFrameFollows). 1, or 0 when the range is
// refused (cLayer::SetRange).
[[nodiscard]] int pu_SlideLayer(cLayer* layer, int start);
// The same with undo ("Slide Layer"); 0 when it would take a frame past those a
// project holds, refused whole and said once (AllowFrameRange).
[[nodiscard]] int PUSlideLayer(cLayer* layer, long long start);
// Gives the layer the range start..stop, filling or cutting by the mode, with undo.
// 1, or 0 when a sequence cannot be made, the layer holds no images or the range
// leaves the frames a project holds (said once, AllowFrameRange).
[[nodiscard]] int PUStretchLayerEx(cLayer* layer, int mode, long long start, long long stop, int, int);
[[nodiscard]] int PUStretchLayer(cLayer* layer, int mode, long long start, long long stop);
// Undo and redo of a stretch: the range, the current image (for the current layer)
// and, with a sequence, the layer's images (the layer takes the sequence).
int pu_UndoStretch(cLayer* layer, int start, int stop, int image, cPackAnim* seq);
