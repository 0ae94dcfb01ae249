/*
 * Holds the frame, opacity and editing rules of layers as plain functions of their arguments,
 * without any shared state. LayerImageAtFrame maps a frame outside the range back into it, and one
 * final range test decides whether anything shows.
 */
#include "project/layerrules.h"

#include <cmath>
#include <cstdlib>

int LayerImageAtFrame(int start, int stop, int before, int after, int frame, int fieldOrder,
                      int* image, bool* swap)
{
    // 64 bits: frame - start never overflows.
    const long long s = start, e = stop, f = frame;
    long long shown = f;
    bool backwards = false;
    if (e < s) {
        // An empty range would divide by zero below; it shows nothing anyway.
        shown = s - 1;
    } else if (after != kLayerNone && f > e) {
        if (after == kLayerPingPong) {
            if (e != s) {
                // The end images are not repeated at the turn: for 10 to 14, frame 15 shows 13
                // backwards, 18 shows 10 and 19 shows 11 forwards.
                const long long q = (f - s) / (e - s), r = (f - s) % (e - s);
                backwards = (q & 1) != 0;
                shown = backwards ? e - r : s + r;
            } else {
                shown = s;
            }
        } else if (after == kLayerHold) {
            shown = e;
        } else {
            shown = s + std::llabs((f - s) % (e - s + 1));
        }
    } else if (before != kLayerNone && f < s) {
        if (before == kLayerPingPong) {
            if (e != s) {
                // Division rounds towards zero, so the stretch next to the start has q 0 and runs
                // backwards: for 10 to 14, frame 9 shows 11, 6 shows 14 and 5 shows 13.
                const long long q = (f - s) / (e - s), r = std::llabs((f - s) % (e - s));
                backwards = (q & 1) == 0;
                shown = backwards ? s + r : e - r;
            } else {
                shown = s;
            }
        } else if (before == kLayerHold) {
            shown = s;
        } else {
            // Counts back from the stop: for 10 to 14, frame 9 shows 14 and frame 8 shows 13.
            shown = e - std::llabs(f - e) % (e - s + 1);
        }
    }
    if (swap)
        *swap = fieldOrder != 0 && backwards;
    if (shown < s || shown > e)
        return 0;
    if (image)
        *image = int(shown);
    return 1;
}

int LayerBlendOpacity(double factor)
{
    const double v = std::trunc(factor * 256.0);
    // Written as a negation so that NaN gives 0 as well. Both limits are tested before the
    // conversion, because a double outside the range of int must not be converted. A factor of 0.5
    // gives 128.
    if (!(v > 0.0))
        return 0;
    return v >= 256.0 ? 256 : int(v);
}

bool LayerImageEditable(int flags, int type, int start, int stop, int image)
{
    return !(flags & kLayerLocked) && !LayerTypeReadOnly(type) && image >= start && image <= stop;
}
