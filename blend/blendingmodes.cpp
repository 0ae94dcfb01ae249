#include "blend/blendingmodes.h"

#include "blend/blendpixels.h"

tBlendRow GetBlend(eBlendingModesRGBA mode)
{
    using F = void (*)(Pixel const*, Pixel*, int, int);
    switch (mode) {
    case kBlendingBehind: return static_cast<F>(BlendPixels_Behind);
    case kBlendingErase: return static_cast<F>(BlendPixels_Erase);
    case kBlendingShade: return static_cast<F>(BlendPixels_Shade);
    case kBlendingLight: return static_cast<F>(BlendPixels_Light);
    case kBlendingColorize: return static_cast<F>(BlendPixels_Colorize);
    case kBlendingTint: return static_cast<F>(BlendPixels_Tint);
    case kBlendingAdd: return static_cast<F>(BlendPixels_Add);
    case kBlendingSub: return static_cast<F>(BlendPixels_Sub);
    case kBlendingMultiply: return static_cast<F>(BlendPixels_Multiply);
    case kBlendingScreen: return static_cast<F>(BlendPixels_Screen);
    case kBlendingReplace: return static_cast<F>(BlendPixels_Replace);
    case kBlendingCopy: return static_cast<F>(BlendPixels_Copy);
    case kBlendingMix: return static_cast<F>(BlendPixels_Mix);
    case kBlendingReplaceSet: return static_cast<F>(BlendPixels_ReplaceSet);
    case kBlendingBlend:
    default: return static_cast<F>(BlendPixels_Blend);
    }
}
