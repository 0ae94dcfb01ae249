// The vector row kernels behind the row blend operations, one table per instruction level
// (internal to blend/). Every kernel gives exactly the result of its operation's per-pixel
// rule; full-strength kernels ignore op.
#pragma once

#include "core/pixel.h"

namespace nRowKernels {

using tRow = void (*)(const Pixel* src, Pixel* dst, int n, int op);

enum eOp {
    kBlendFull, // op >= 255
    kBlendOp,   // op 0 ... 254
    kBehindFull,
    kBehindOp,
    kEraseFull,
    kEraseOp,
    kShadeFull,
    kShadeOp,
    kLightFull,
    kLightOp,
    kAddFull,
    kAddOp,
    kSubFull,
    kSubOp,
    kMultiplyFull,
    kMultiplyOp,
    kScreenFull,
    kScreenOp,
    kColorize, // op 0 ... 256
    kTint,
    kOpCount
};

// The kernel for op at the level in use; null at the plain level (the caller then runs the
// per-pixel rule). n must be at least 1.
tRow Kernel(eOp op);

// The tables of each level (null where the build has none).
const tRow* TableSSE2();
const tRow* TableAVX2();

} // namespace nRowKernels
