// Draw modes: one numbering for every paint tool, and the MI kernel of each.
#pragma once

#include "blend/mikernel.h"

namespace nDrawMode {
constexpr int kPreview = -1; // the warp brush's pointer preview
constexpr int kColor = 0;
constexpr int kMerge = 1;
constexpr int kBehind = 2;
constexpr int kLight = 3;
constexpr int kShade = 4;
constexpr int kNoise = 5;
constexpr int kErase = 6;
constexpr int kTint = 7;
constexpr int kColorize = 8;
constexpr int kBlur = 9;
constexpr int kNegative = 11;
constexpr int kSharp = 12;
constexpr int kGrain = 13;
constexpr int kEmboss = 14;
constexpr int kSolarize = 17;
constexpr int kPanto = 18;
constexpr int kSaturate = 19;
constexpr int kUnsaturate = 20;
constexpr int kAdd = 21;
constexpr int kSub = 22;
constexpr int kCopy = 23; // the custom brush tool's restore mode
constexpr int kMultiply = 24;
constexpr int kScreen = 25;
} // namespace nDrawMode

// A mode that tools name: the keyword of the tool script commands and the
// localisation id of its label in the draw-mode popup.
struct DrawModeName {
    int mode;
    const char* keyword;
    int label;
};

constexpr int kDrawModePopupCount = 22;
// The keyword modes in the order of the draw-mode popup.
extern const DrawModeName kDrawModePopup[kDrawModePopupCount];

// The kernel of a mode; modes without one of their own (10, 15, 16 and every
// number outside -1 ... 25) give Blend16Color.
BlendMIFunc GetFoncBlendMI(int mode);

// The oil brush's kernel of a mode: the oil kernels for modes 0 and 2; for any
// other mode the ordinary kernel, which ignores the colour table.
BlendOilMIFunc GetFoncBlendOilMI(int mode);
