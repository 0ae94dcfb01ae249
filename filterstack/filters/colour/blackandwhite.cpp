/*
 * Turns each pixel grey in place by a weighted mean of its colours. Render clamps the weights and
 * stores them with a fixed-point reciprocal of their sum, Apply spreads the rows over threads, and
 * Run rewrites one row. The rows share that state and only read it, so Render has to fill it
 * before calling Apply.
 */
#include "filterstack/filters/colour/blackandwhite.h"

#include "filterstack/parameterinteger.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFBlackAndWhite, "BlackAndWhite")

namespace {

constexpr int kDefaults[3] = {76, 150, 29};

} // namespace

cFSFBlackAndWhite::cFSFBlackAndWhite(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("BlackAndWhite"), true)
{
    cParameterBoundedInteger** weights[3] = {&red, &green, &blue};
    for (int i = 0; i < 3; ++i) {
        *weights[i] = new cParameterBoundedInteger(this, FilterText(40710 + i), kDefaults[i], 0, 255, false, 0,
                                                   cParameter::eDisplayDefault, FilterText(40750 + i), cWString());
        AddParameter(*weights[i]);
    }
}

void cFSFBlackAndWhite::ResetAllValues()
{
    cFilter::ResetAllValues();
    red->Value(kDefaults[0]);
    green->Value(kDefaults[1]);
    blue->Value(kDefaults[2]);
}

void cFSFBlackAndWhite::Render(RGBABlock* dst, cRenderContext const&)
{
    if (!dst || dst->width < 1 || dst->height < 1)
        return;
    mDestination = dst;
    // The weights are read once: nothing changes them during the render.
    cParameterBoundedInteger const* weights[3] = {red, green, blue};
    unsigned sum = 0;
    for (int i = 0; i < 3; ++i) {
        int const w = weights[i]->Value();
        mWeights[i] = w < 0 ? 0u : w > 255 ? 255u : unsigned(w);
        sum += mWeights[i];
    }
    // The added 1 keeps exact multiples from falling one short; the excess it causes stays below
    // 2^-22, far less than the 1 / 765 that could spoil a quotient. With the default weights the
    // sum is 255 and pure red gives 76 × 255 / 255 = 76.
    mReciprocal = sum ? ((std::uint64_t(1) << 40) / sum + 1) : 0;
    Apply();
    mDestination = nullptr;
}

void cFSFBlackAndWhite::Apply()
{
    RunMulti(0, mDestination->height - 1);
}

void cFSFBlackAndWhite::Run(int row)
{
    Pixel* p = mDestination->pixels + static_cast<long>(row) * mDestination->width;
    int const n = mDestination->width;
    // A zero reciprocal marks weights that are all 0: colour goes black and alpha, the low byte,
    // stays.
    if (mReciprocal == 0) {
        for (int i = 0; i < n; ++i)
            p[i] &= 0xFFu;
        return;
    }
    std::uint64_t const wr = mWeights[0], wg = mWeights[1], wb = mWeights[2], m = mReciprocal;
    for (int i = 0; i < n; ++i) {
        Pixel const v = p[i];
        // The weighted sum is below 2^18, so (sum × m) >> 40 is its exact quotient.
        std::uint64_t const s = wr * ((v >> 8) & 0xFFu) + wg * ((v >> 16) & 0xFFu) + wb * (v >> 24);
        // A mean is at most its largest channel, so grey fits a byte and the product below fills
        // three bytes without a carry.
        Pixel const grey = Pixel((s * m) >> 40);
        Pixel const out = (v & 0xFFu) | grey * 0x01010100u;
        p[i] = v ? out : 0u;
    }
}

} // namespace nFilterStack
