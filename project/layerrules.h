// Which image of a layer a frame shows: a layer covers its start to its stop
// (both included) and behaves before and after that range by its two codes.
#pragma once

enum eLayerBehaviour : int {
    kLayerNone = 0,     // nothing outside the range
    kLayerRepeat = 1,   // the range loops (also any unknown non-zero code)
    kLayerPingPong = 2, // forwards and backwards, end images not repeated
    kLayerHold = 3,     // the first (before) or last (after) image stays
};

// A layer's flags (cLayer::mFlags).
enum : int {
    kLayerHidden = 0x1,
    kLayerLightTable = 0x2, // shown on the light table and as an onion skin
    kLayerStencil = 0x4,
    kLayerInvertedStencil = 0x8,
    kLayerLocked = 0x10, // its images and its timing are not edited (cLayer::Locked)
};
// A layer's types (cLayer::mType): a still image, one image a frame, an
// instance, and the two read-only types, an exposure sheet and video.
enum : int { kLayerStill = 1, kLayerAnimation = 2, kLayerInstance = 3, kLayerXSheet = 4, kLayerVideo = 666 };

// Whether no edit changes a layer of the type (an exposure sheet, video).
constexpr bool LayerTypeReadOnly(int type)
{
    return type == kLayerXSheet || type == kLayerVideo;
}

// 1 when a layer of range start..stop shows an image at frame (written to image),
// else 0 (a range with stop < start shows nothing). swap, when non-null, is always
// written: true when the image is shown running backwards through the range and
// the project is interlaced (fieldOrder non-zero), so its fields must be exchanged.
int LayerImageAtFrame(int start, int stop, int before, int after, int frame, int fieldOrder,
                      int* image, bool* swap);

// The row-operation opacity of a blend factor: factor x 256 truncated, 0 to 256.
int LayerBlendOpacity(double factor);

// Whether a layer's image at a frame may be painted: not locked, not of a
// read-only type and within the range.
bool LayerImageEditable(int flags, int type, int start, int stop, int image);
