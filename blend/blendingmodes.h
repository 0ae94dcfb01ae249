// How the filters and their engines lay pixels on an image.
#pragma once

#include "core/pixel.h"

enum eBlendingModesRGBA : int {
    kBlendingBlend = 0,
    kBlendingBehind = 1,
    kBlendingErase = 2,
    kBlendingShade = 3,
    kBlendingLight = 4,
    kBlendingColorize = 5,
    kBlendingTint = 6,
    kBlendingAdd = 7,
    kBlendingSub = 8,
    kBlendingMultiply = 9,
    kBlendingScreen = 10,
    kBlendingReplace = 11,
    kBlendingCopy = 12,
    kBlendingMix = 13,
    kBlendingReplaceSet = 14,
};

// The row operation of a mode at an opacity of 0 to 256 (256 full):
// (source, destination, count, opacity). Modes outside the list blend.
using tBlendRow = void (*)(Pixel const* src, Pixel* dst, int count, int opacity);
tBlendRow GetBlend(eBlendingModesRGBA mode);
