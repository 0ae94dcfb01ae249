/*
 * Flips a picture in place, doing the mirroring and the vertical swap in one pass over pairs of
 * rows.
 */
#include "formats/intern/uprightrows.h"

#include "formats/rowsparallel.h"

#include <algorithm>

void PutUpright(Pixel* pixels, std::ptrdiff_t stride, int width, int height, bool mirrored, bool upsideDown)
{
    if (!pixels || width < 1 || height < 1 || (!mirrored && !upsideDown))
        return;
    // Row y trades places with its mirror row; the middle row of an odd height stays.
    int const pairs = upsideDown ? (height + 1) / 2 : height;
    // No two values of y share a row, so slices can run side by side.
    ForEachRowSlice(pairs, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            Pixel* const a = pixels + std::ptrdiff_t(y) * stride;
            Pixel* const b = pixels + std::ptrdiff_t(upsideDown ? height - 1 - y : y) * stride;
            if (mirrored) {
                std::reverse(a, a + width);
                // At height 5, row 2 pairs with itself; reversing it again would undo the first
                // reversal.
                if (b != a)
                    std::reverse(b, b + width);
            }
            if (b != a)
                std::swap_ranges(a, a + width, b);
        }
    });
}
