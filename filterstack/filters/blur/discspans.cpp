/*
 * Finds each half-width with a floating-point square root that integer steps then correct.
 */
#include "filterstack/filters/blur/discspans.h"

#include <cmath>

namespace nBlurSpans {

std::vector<int> DiscHalfWidths(int radius)
{
    std::vector<int> widths(std::size_t(2 * radius + 1));
    long long const r2 = (long long)radius * radius;
    for (int dy = -radius; dy <= radius; ++dy) {
        long long const room = r2 - (long long)dy * dy;
        long long w = (long long)std::sqrt(double(room));
        // With radius 5 and dy 3, room is 16 and w ends at 4, since 5 squared exceeds it.
        while (w * w > room)
            --w;
        while ((w + 1) * (w + 1) <= room)
            ++w;
        widths[std::size_t(dy + radius)] = int(w);
    }
    return widths;
}

} // namespace nBlurSpans
