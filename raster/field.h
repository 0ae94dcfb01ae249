// Interlaced fields: moving images between whole frames and single fields.
#pragma once

#include <cstdint>

struct RGBABlock;

namespace nField {

// 0 the whole frame; 1 the rows of odd index; 2 the rows of even index.
enum eFieldPosition : std::int32_t {
    kFrame = 0,
    kOddField = 1,
    kEvenField = 2,
};

// Copies the w x h rectangle at (sx, sy) of src to (dx, dy) of dst, clipped to
// both blocks. A source field's own rows are copied as they are and each row
// of the other field is rebuilt as the half-and-half mix of its neighbours; a
// destination field position writes only the rows of that field.
void Copy(const RGBABlock* src, eFieldPosition srcPos, int sx, int sy, RGBABlock* dst, eFieldPosition dstPos,
          int dx, int dy, int w, int h);

} // namespace nField
