// The straight colours of one-colour groups that Colour adjust's one-pass rows
// met and what they became, for the rows of one render with one set of values
// (Clear before the first row), so that such a group takes its colour from
// here rather than from the colour steps.
#pragma once

#include "core/pixel.h"

#include <cstring>

namespace nFilterStack {

struct cAdjustMemo {
    static constexpr int kSize = 1024;
    Pixel key[kSize];   // colour bytes shifted down (0xFFFFFFFF: empty)
    Pixel value[kSize]; // the adjusted colour bytes, alpha byte 0
    void Clear() { std::memset(key, 0xFF, sizeof key); }
    // The place of a key.
    static int Slot(Pixel key) { return int((key * 0x9E3779B1u) >> 22); }
};

} // namespace nFilterStack
