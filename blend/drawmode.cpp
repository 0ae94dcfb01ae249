/*
 * Resolves a draw mode number to the kernel that paints it, and holds the popup's table of modes,
 * keywords and labels. The ordinary and the oil lookup share Index, which sends unknown numbers to
 * the colour kernel, so neither returns null. The oil lookup needs the same kernels in a wider
 * signature; that second table is generated at compile time from the first, so a kernel is entered
 * once.
 */
#include "blend/drawmode.h"

#include <array>
#include <utility>

#include "blend/kernels_arith.h"
#include "blend/kernels_colour.h"
#include "blend/kernels_neighbour.h"
#include "blend/kernels_oil.h"
#include "blend/kernels_transform.h"

// The order is not numeric (panto, 18, stands fourth), so take the mode from the entry, never from
// its position. Modes -1 and 23 have no entry.
const DrawModeName kDrawModePopup[kDrawModePopupCount] = {
    {nDrawMode::kColor, "color", 23850},         {nDrawMode::kBehind, "behind", 23852},
    {nDrawMode::kErase, "erase", 23856},         {nDrawMode::kPanto, "panto", 23870},
    {nDrawMode::kMerge, "merge", 23851},         {nDrawMode::kShade, "shade", 23854},
    {nDrawMode::kLight, "light", 23853},         {nDrawMode::kColorize, "colorize", 23862},
    {nDrawMode::kTint, "tint", 23861},           {nDrawMode::kGrain, "grain", 23863},
    {nDrawMode::kBlur, "blur", 23871},           {nDrawMode::kNoise, "noise", 23855},
    {nDrawMode::kNegative, "negative", 23857},   {nDrawMode::kSharp, "sharp", 23858},
    {nDrawMode::kEmboss, "emboss", 23859},       {nDrawMode::kSolarize, "solarize", 23860},
    {nDrawMode::kSaturate, "saturate", 23864},   {nDrawMode::kUnsaturate, "unsaturate", 23865},
    {nDrawMode::kAdd, "add", 23866},             {nDrawMode::kSub, "sub", 23867},
    {nDrawMode::kMultiply, "multiply", 23868},   {nDrawMode::kScreen, "screen", 23869},
};

namespace {

constexpr int kFirstMode = -1;
constexpr int kModeCount = 27; // -1 ... 25

// Indexed by mode + 1.
constexpr BlendMIFunc kKernels[kModeCount] = {
    Blend16Preview,  // -1
    Blend16Color,    // 0
    Blend16Merge,    // 1
    Blend16Behind,   // 2
    Blend16Light,    // 3
    Blend16Shade,    // 4
    Blend16Noise,    // 5
    Blend16Erase,    // 6
    Blend16Tint,     // 7
    Blend16Clrize,   // 8
    Blend16Smooth,   // 9
    Blend16Color,    // 10
    Blend16Negative, // 11
    Blend16Sharp,    // 12
    Blend16Grain,    // 13
    Blend16Emboss,   // 14
    Blend16Color,    // 15
    Blend16Color,    // 16
    Blend16Solarize, // 17
    Blend16Panto,    // 18
    Blend16Sat,      // 19
    Blend16UnSat,    // 20
    Blend16Add,      // 21
    Blend16Sub,      // 22
    Blend16Copy,     // 23
    Blend16Multiply, // 24
    Blend16Screen,   // 25
};

// An oil-kernel form of the ordinary kernel at index I: drops the colour table.
template <int I>
void WithoutColours(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                    const unsigned char* table, const Pixel*)
{
    kKernels[I](mask, mx, my, x, y, w, h, ctx, table);
}

template <int... I>
constexpr auto MakeOilKernels(std::integer_sequence<int, I...>)
{
    return std::array<BlendOilMIFunc, sizeof...(I)>{WithoutColours<I>...};
}

constexpr auto kPlainOilKernels = MakeOilKernels(std::make_integer_sequence<int, kModeCount>());

inline int Index(int mode)
{
    // Mode 24 gives 25, the place of Blend16Multiply. Mode 30 gives 31, past the end, and falls
    // back to 1, the place of kColor.
    const int i = mode - kFirstMode;
    return (i >= 0 && i < kModeCount) ? i : nDrawMode::kColor - kFirstMode;
}

} // namespace

BlendMIFunc GetFoncBlendMI(int mode)
{
    return kKernels[Index(mode)];
}

BlendOilMIFunc GetFoncBlendOilMI(int mode)
{
    // Tested before the table, so just the exact numbers 0 and 2 get an oil kernel: mode 10 still
    // ends at the ordinary Blend16Color.
    if (mode == nDrawMode::kColor)
        return Blend16OilColor;
    if (mode == nDrawMode::kBehind)
        return Blend16OilBehind;
    return kPlainOilKernels[Index(mode)];
}
