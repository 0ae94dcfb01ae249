/*
 * Fills a colour ramp by adding a fixed-point step per channel, after turning a negative count
 * into a forward fill with the ends swapped.
 */
#include "raster/degrade.h"

#include <cstdint>

void FaitDegrade(Pixel a, Pixel b, int n, Pixel* out)
{
    if (!out || n == 0)
        return;
    if (n < 0) {
        // INT32_MIN has no positive counterpart, so it cannot be negated.
        if (n == INT32_MIN)
            return;
        n = -n;
        out -= n;
        const Pixel t = a;
        a = b;
        b = t;
    }
    // One division per channel; the steps are then added up.
    const unsigned ca[4] = {nPixel::Alpha(a), nPixel::Red(a), nPixel::Green(a), nPixel::Blue(a)};
    const unsigned cb[4] = {nPixel::Alpha(b), nPixel::Red(b), nPixel::Green(b), nPixel::Blue(b)};
    std::int32_t value[4], step[4];
    for (int c = 0; c < 4; ++c) {
        value[c] = std::int32_t(ca[c]) << 16;
        // A channel going from 0 to 255 with n = 4 steps by 63.75 and writes 0, 63, 127, 191.
        step[c] = ((std::int32_t(cb[c]) << 16) - value[c]) / n;
    }
    for (int i = 0; i < n; ++i) {
        out[i] = nPixel::Make(unsigned(value[0] >> 16), unsigned(value[1] >> 16), unsigned(value[2] >> 16),
                              unsigned(value[3] >> 16));
        for (int c = 0; c < 4; ++c)
            value[c] += step[c];
    }
}
