/*
 * Adds freshly drawn noise to the source: Render sizes a reduced noise image, reserves a stretch
 * of the process-wide sequence for it, and hands both to an enlarging adder. With AVX2 and a
 * fitting frame the noise is drawn row by row as the adder asks for it; otherwise a whole noise
 * image is filled first. Mismatched sizes, a grain coarser than the frame or a noise image without
 * memory give a plain copy of the source.
 */
#include "filterstack/filters/stylize/grain.h"

#include "core/cpuinfo.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/filters/stylize/grainrows.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFGrain, "Grain")

namespace {

// The grain's own process-wide sequence, seeded from the clock once and never
// again, so every render draws new grain. Renders of several stacks take it
// in turns.
class cGrainSequence {
public:
    cGrainSequence()
        : mState(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()))
    {
    }
    // The sequence's values for count noise pixels (nGrain::DrawNoise), taken
    // from it at once.
    std::uint64_t Take(std::size_t count)
    {
        // Reading and advancing under one lock gives concurrent renders separate stretches.
        std::lock_guard<std::mutex> hold(mLock);
        std::uint64_t const base = mState;
        // One step serves two pixels, and an odd count rounds up: 5 pixels advance the state by 3
        // steps, so the next caller starts past them.
        mState += std::uint64_t((count + 1) / 2) * nGrain::kNoiseStep;
        return base;
    }

private:
    std::mutex mLock;
    std::uint64_t mState;
};

cGrainSequence& Sequence()
{
    // Built on the first call, which is when the clock is read; the language makes that
    // initialisation thread-safe.
    static cGrainSequence sequence;
    return sequence;
}

} // namespace

cFSFGrain::cFSFGrain(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("Grain"), true)
{
    size = new cParameterBoundedDouble(this, FilterText(41210), 1.0, 1.0, 100.0, false, 0, cParameter::eDisplayDefault,
                                       FilterText(41250), FilterText(1050), 1.0);
    AddParameter(size);
    amount = new cParameterBoundedInteger(this, FilterText(41211), 10, 0, 65536, false, 0, cParameter::eDisplayDefault,
                                          FilterText(41251), cWString());
    AddParameter(amount);
    red = new cParameterBoundedInteger(this, FilterText(41212), 0, -255, 255, false, 0, cParameter::eDisplayDefault,
                                       FilterText(41252), cWString());
    AddParameter(red);
    green = new cParameterBoundedInteger(this, FilterText(41213), 0, -255, 255, false, 0, cParameter::eDisplayDefault,
                                         FilterText(41253), cWString());
    AddParameter(green);
    blue = new cParameterBoundedInteger(this, FilterText(41214), 0, -255, 255, false, 0, cParameter::eDisplayDefault,
                                        FilterText(41254), cWString());
    AddParameter(blue);
    monochrome = new cParameterBool(this, FilterText(41215), false, false, 0, cParameter::eDisplayDefault,
                                    FilterText(41255));
    AddParameter(monochrome);
    alpha = new cParameterBool(this, FilterText(41216), false, false, 0, cParameter::eDisplayDefault, FilterText(41256));
    AddParameter(alpha);
}

// Repeats the constructor's defaults, so a default changed there must change here too.
void cFSFGrain::ResetAllValues()
{
    cFilter::ResetAllValues();
    size->Value(1.0);
    amount->Value(10);
    red->Value(0);
    green->Value(0);
    blue->Value(0);
    monochrome->Value(false);
    alpha->Value(false);
}

void cFSFGrain::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const&)
{
    if (!src || !dst || !src->pixels || !dst->pixels)
        return;
    if (src->width != dst->width || src->height != dst->height)
        return nKeying::CopySource(src, dst);
    double const scale = std::max(1.0, FiniteOr(size->Value(), 1.0));
    // At a scale of 7 a 1920 x 1080 frame gets 274 x 154 noise pixels, the fractions dropped.
    double const w = std::trunc(dst->width / scale), h = std::trunc(dst->height / scale);
    // A grain coarser than the frame has no pixel: the frame passes.
    if (!(w >= 1 && h >= 1))
        return nKeying::CopySource(src, dst);
    int const a = amount->Value();
    bool const mono = monochrome->Value(), withAlpha = alpha->Value();
    // An amount of 10 with red at -4 gives red a strength of 6; a negative sum inverts the noise.
    // Monochrome rows read one noise channel for everything, alpha included, so alpha's strength
    // must be 0 there unless alpha noise is wanted.
    nGrain::cStrength const k{a + red->Value(), a + green->Value(), a + blue->Value(), !mono || withAlpha ? a : 0,
                              mono};
    int const noiseWidth = int(w), noiseHeight = int(h);
    std::size_t const count = std::size_t(noiseWidth) * std::size_t(noiseHeight);
    static nGrain::tFusedRow const fusedRow = nOS::nCPUInfo::HasAVX2() ? nGrain::FusedRowAVX2() : nullptr;
    if (fusedRow && nGrain::FusedFits(noiseWidth, noiseHeight, dst)) {
        // The noise drawn a row at a time where the rows read it.
        std::uint64_t const base = Sequence().Take(count);
        // Each row finds its noise by offset from the one base, so rows can be drawn in any order:
        // with 274 noise pixels a row, row 3 starts at pixel 822.
        auto const rows = [=](int r, Pixel* scratch) {
            nGrain::DrawNoise(base, std::size_t(r) * std::size_t(noiseWidth), scratch, std::size_t(noiseWidth), mono,
                              withAlpha);
            return static_cast<Pixel const*>(scratch);
        };
        return nGrain::AddEnlargedFused(src, noiseWidth, noiseHeight, rows, dst, k, fusedRow);
    }
    RGBABlock noise(noiseWidth, noiseHeight, false);
    if (!noise.pixels)
        return nKeying::CopySource(src, dst);
    nGrain::DrawNoise(Sequence().Take(count), 0, noise.pixels, count, mono, withAlpha);
    nGrain::AddEnlarged(src, &noise, dst, k);
}

} // namespace nFilterStack
