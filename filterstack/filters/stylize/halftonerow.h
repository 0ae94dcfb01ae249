// The half-tone screen of a run of pixels four at a time, with the same
// operations in the same order as the engine's one-pixel form, so that both
// give the same bytes.
#pragma once

#include "core/pixel.h"

namespace nHalfToneRow {

// The engine's settings as the run reads them.
struct cScreen {
    double cellsAcross, cellsDown, jitterAcross, jitterDown, mix;
    double cos, sin;
    bool turned; // any angle other than 0
    double phase;
    int type;    // 0 to 7
    int mode;    // 0 to 4 screen; any other keeps the colour
};

// Screens pixels[0 .. n) of a row in place: pixel i at u = float(x0 + i) × iw
// widened, the row at v, its jitter fractions jitters[2 i] and jitters[2 i + 1].
using tScreenRun = void (*)(cScreen const& screen, Pixel* pixels, int x0, int n, float iw, double v,
                            float const* jitters);

// The AVX2 form; call it only where the processor runs AVX2.
tScreenRun ScreenRunAVX2();

} // namespace nHalfToneRow
