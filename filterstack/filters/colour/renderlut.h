// The RGBA look-up table engine: every channel of every pixel replaced by the
// entry of its own 256-entry table (low 8 bits of the entry), in place.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

class cRenderLUT {
public:
    // Runs the pass over the whole block at once. Tables are given red, green,
    // blue, alpha and must outlive the call.
    cRenderLUT(RGBABlock* block, int const* red, int const* green, int const* blue, int const* alpha);
    virtual ~cRenderLUT() = default;

    void DoRGBALUT();
    // One run of pixels.
    static void Apply(Pixel* pixels, long n, int const* red, int const* green, int const* blue, int const* alpha);

    // The callers' whole step: unmultiply, the tables, premultiply, rows spread
    // over the processors.
    static void OnStraightColours(RGBABlock* block, int const* red, int const* green, int const* blue,
                                  int const* alpha);

private:
    RGBABlock* mBlock;
    int const* mRed;
    int const* mGreen;
    int const* mBlue;
    int const* mAlpha;
};
