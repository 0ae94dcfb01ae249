#include "raster/degrade.h"

namespace {

// Channel of the ramp at step i of steps (steps > 0), in 16.16 fixed point rounded.
unsigned Step(unsigned a, unsigned b, int i, int steps)
{
    const long long from = static_cast<long long>(a) << 16;
    const long long delta = ((static_cast<long long>(b) - a) << 16) * i / steps;
    return static_cast<unsigned>((from + delta + 0x8000) >> 16);
}

} // namespace

void FaitDegrade(Pixel a, Pixel b, int n, Pixel* out)
{
    if (!out || n == 0)
        return;
    const bool backwards = n < 0;
    const int count = backwards ? -n : n;
    const int steps = count - 1;
    for (int i = 0; i < count; ++i) {
        Pixel p = a;
        if (steps > 0)
            p = nPixel::Make(Step(nPixel::Alpha(a), nPixel::Alpha(b), i, steps),
                             Step(nPixel::Red(a), nPixel::Red(b), i, steps),
                             Step(nPixel::Green(a), nPixel::Green(b), i, steps),
                             Step(nPixel::Blue(a), nPixel::Blue(b), i, steps));
        out[backwards ? count - 1 - i : i] = p;
    }
}
