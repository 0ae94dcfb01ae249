/*
 * Maps a blending mode to the row operation that carries it out, and supplies the two parallel
 * lists a menu is built from. The opacity overload of Blend goes through GetBlend, while the
 * full-strength overload has its own switch, so a new mode needs a case in both. An unknown mode
 * falls to source-over in either switch. The lists are built on first use and then shared by
 * reference.
 */
#include "blend/blendingmodes.h"

#include "blend/blendpixels.h"
#include "core/localstring.h"

namespace {

using tFull = void (*)(Pixel const*, Pixel*, int);

// Covers modes 0 to 13, so kBlendingReplaceSet (14) stays out. The position in kModeNames is the
// mode's number: index 2 is kBlendingErase and holds 23856. Reordering the texts without the enum
// would put the wrong label on a mode.
constexpr int kMenuModes = 14;
// The name text of each mode a menu offers.
constexpr int kModeNames[kMenuModes] = {23850, 23852, 23856, 23854, 23853, 23862, 23861,
                                        23866, 23867, 23868, 23869, 23876, 23877, 23878};

} // namespace

// The cast to F picks the four-argument overload of each operation. The result is never null,
// because default returns the plain blend.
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

void Blend(Pixel const* src, Pixel* dst, int count, eBlendingModesRGBA mode)
{
    switch (mode) {
    // These have no full-strength form of their own: their opacity form at 256.
    case kBlendingBehind:
    case kBlendingColorize:
    case kBlendingTint:
    // Mix at 256 is above its limit of 254, so it becomes a plain copy of the source.
    case kBlendingMix: GetBlend(mode)(src, dst, count, 256); return;
    case kBlendingErase: static_cast<tFull>(BlendPixels_Erase)(src, dst, count); return;
    case kBlendingShade: static_cast<tFull>(BlendPixels_Shade)(src, dst, count); return;
    case kBlendingLight: static_cast<tFull>(BlendPixels_Light)(src, dst, count); return;
    case kBlendingAdd: static_cast<tFull>(BlendPixels_Add)(src, dst, count); return;
    case kBlendingSub: static_cast<tFull>(BlendPixels_Sub)(src, dst, count); return;
    case kBlendingMultiply: static_cast<tFull>(BlendPixels_Multiply)(src, dst, count); return;
    case kBlendingScreen: static_cast<tFull>(BlendPixels_Screen)(src, dst, count); return;
    case kBlendingReplace: static_cast<tFull>(BlendPixels_Replace)(src, dst, count); return;
    case kBlendingCopy: static_cast<tFull>(BlendPixels_Copy)(src, dst, count); return;
    case kBlendingReplaceSet: static_cast<tFull>(BlendPixels_ReplaceSet)(src, dst, count); return;
    case kBlendingBlend:
    default: static_cast<tFull>(BlendPixels_Blend)(src, dst, count); return;
    }
}

void Blend(Pixel const* src, Pixel* dst, int count, int opacity, eBlendingModesRGBA mode)
{
    GetBlend(mode)(src, dst, count, opacity);
}

cArray<int> const& GetBlendingModesRGBAValues()
{
    static cArray<int> const values = [] {
        cArray<int> v;
        for (int i = 0; i < kMenuModes; ++i)
            v.Append(i);
        return v;
    }();
    return values;
}

cArray<cWString> const& GetBlendingModesRGBANames()
{
    // The texts are fetched once, on the first call, and kept for the rest of the run, so
    // GetLocalString must be ready by then.
    static cArray<cWString> const names = [] {
        cArray<cWString> n;
        for (int number : kModeNames)
            n.Append(cWString(GetLocalString(number), cWString::eDefault));
        return n;
    }();
    return names;
}
