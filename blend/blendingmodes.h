// How the filters and their engines lay pixels on an image.
#pragma once

#include "core/array.h"
#include "core/pixel.h"
#include "core/wstring.h"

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
    kBlendingReplaceSet = 14, // for code only; never offered in a menu
};

// The row operation of a mode at an opacity of 0 to 256 (256 full):
// (source, destination, count, opacity). Modes outside the list blend.
using tBlendRow = void (*)(Pixel const* src, Pixel* dst, int count, int opacity);
tBlendRow GetBlend(eBlendingModesRGBA mode);

// count source pixels combined into the destination at full strength.
void Blend(Pixel const* src, Pixel* dst, int count, eBlendingModesRGBA mode);
// The same at an opacity of 0 to 256.
void Blend(Pixel const* src, Pixel* dst, int count, int opacity, eBlendingModesRGBA mode);

// The modes a menu offers (0 to 13) and their localised names, index for index.
cArray<int> const& GetBlendingModesRGBAValues();
cArray<cWString> const& GetBlendingModesRGBANames();
