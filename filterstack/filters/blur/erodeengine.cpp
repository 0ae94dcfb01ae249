/*
 * Lowers each pixel's alpha to the minimum under the mask, working in bands of rows. The
 * constructor fills the mask on request and then starts the whole erosion. A band first tries to
 * read the mask as centred row spans; if that works it takes row minima from a span table,
 * otherwise it scans the mask for every pixel. Both ways fill the same row of minima, which one
 * routine applies to the colours. Each band owns its tables and writes its own rows, and the
 * refusal count they share is atomic.
 */
#include "filterstack/filters/blur/erodeengine.h"

#include "core/pixel.h"
#include "filterstack/filters/blur/spanextremum.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <bit>

// The alpha plane is read as byte 0 of each pixel.
static_assert(std::endian::native == std::endian::little && nPixel::kAlphaShift == 0);

// Virtual calls during construction reach this class's Run, so an override in a derived class
// would not take part.
cRenderMorphoFastErode::cRenderMorphoFastErode(RGBABlock* dst, RGBABlock const* src, RGBABlock* mask, bool fill)
    : mDst(dst), mSrc(src), mMask(mask)
{
    if (fill)
        FillMask(mMask);
    Apply();
}

void cRenderMorphoFastErode::FillMask(RGBABlock* mask)
{
    if (!mask || !mask->pixels || mask->width <= 0 || mask->height <= 0)
        return;
    double const w = mask->width, h = mask->height;
    double const limit = (w / 2) * (w / 2);
    for (int j = 0; j < mask->height; ++j) {
        // Rows are stretched to the mask's width so that one circle test serves both radii. For 11
        // by 5 the limit is 30.25; row 0 has dy -4.4, leaving columns 2 to 8.
        double const dy = (j + 0.5 - h / 2) * (w / h);
        for (int i = 0; i < mask->width; ++i) {
            double const dx = i + 0.5 - w / 2;
            mask->pixels[long(j) * mask->width + i] = dx * dx + dy * dy <= limit ? 0xFFFFFFFFu : 0u;
        }
    }
}

unsigned cRenderMorphoFastErode::FindMaskMin(int x, int y) const
{
    int const left = x - mMask->width / 2, top = y - mMask->height / 2;
    unsigned least = 255;
    // The loop bounds cut the mask off where it leaves the image, so outside positions are not
    // read.
    for (int j = std::max(0, -top); j < mMask->height && top + j < mSrc->height; ++j)
        for (int i = std::max(0, -left); i < mMask->width && left + i < mSrc->width; ++i) {
            if (mMask->pixels[long(j) * mMask->width + i] == 0)
                continue;
            least = std::min(least, nPixel::Alpha(mSrc->pixels[long(top + j) * mSrc->width + left + i]));
            if (least == 0)
                return 0;
        }
    return least;
}

void cRenderMorphoFastErode::Apply()
{
    if (!mDst || !mSrc || !mMask || !mDst->pixels || !mSrc->pixels || !mMask->pixels || mDst == mSrc ||
        mDst->width != mSrc->width || mDst->height != mSrc->height || mDst->height <= 0 || mDst->width <= 0 ||
        mMask->width <= 0 || mMask->height <= 0)
        return;
    RunMulti(0, mDst->height - 1);
}

bool cRenderMorphoFastErode::Spans(std::vector<int>& halfWidths) const
{
    int const centre = mMask->width / 2, radius = mMask->height / 2;
    // Empty rows stay at -1, which differs from 0, a span of the centre pixel alone.
    halfWidths.assign(std::size_t(2 * radius + 1), -1);
    for (int j = 0; j < mMask->height; ++j) {
        Pixel const* row = mMask->pixels + long(j) * mMask->width;
        int first = -1, last = -1;
        for (int i = 0; i < mMask->width; ++i)
            if (row[i] != 0) {
                if (first < 0)
                    first = i;
                else if (last != i - 1)
                    return false;
                last = i;
            }
        if (first < 0)
            continue;
        // An even width fails here: a full row of 4 has centre 2, reaching 2 to the left but 1 to
        // the right.
        if (centre - first != last - centre)
            return false;
        halfWidths[std::size_t(j)] = centre - first;
    }
    return true;
}

void cRenderMorphoFastErode::Erode(int y, std::uint8_t const* minima)
{
    Pixel const* __restrict s = mSrc->pixels + long(y) * mSrc->width;
    Pixel* __restrict d = mDst->pixels + long(y) * mDst->width;
    int const width = mDst->width;
    // Most runs of pixels keep their values or vanish; only runs where some
    // alpha drops without reaching 0 are scaled.
    constexpr int kRun = 16;
    int x0 = 0;
    for (; x0 + kRun <= width; x0 += kRun) {
        unsigned drops = 0;
        for (int i = x0; i < x0 + kRun; ++i) {
            unsigned const m = minima[i];
            drops |= unsigned(m != 0) & unsigned(m < nPixel::Alpha(s[i]));
        }
        if (drops) {
            for (int i = x0; i < x0 + kRun; ++i)
                d[i] = Eroded(s[i], minima[i]);
        } else {
            // With no partial drop, a minimum is either 0 or at least the pixel's alpha, so
            // clearing or copying equals what Eroded would return.
            for (int i = x0; i < x0 + kRun; ++i)
                d[i] = minima[i] == 0 ? 0u : s[i];
        }
    }
    for (int x = x0; x < width; ++x)
        d[x] = Eroded(s[x], minima[x]);
}

void cRenderMorphoFastErode::Run(int first, int last)
{
    if (first > last)
        return;
    std::vector<std::uint8_t> minima(std::size_t(mDst->width));
    std::vector<int> halfWidths;
    if (Spans(halfWidths)) {
        nBlurSpans::cSpanExtremum spans(false, reinterpret_cast<std::uint8_t const*>(mSrc->pixels), 4L * mSrc->width,
                                        4, 1, mSrc->width, mSrc->height, halfWidths);
        if (std::uint64_t const refused = spans.Refused()) {
            mRefused.store(refused);
            return;
        }
        for (int y = first; y <= last; ++y) {
            spans.Row(y, minima.data());
            Erode(y, minima.data());
        }
        return;
    }
    // A mask of another shape: scanned whole for each pixel.
    for (int y = first; y <= last; ++y) {
        for (int x = 0; x < mDst->width; ++x)
            minima[std::size_t(x)] = std::uint8_t(FindMaskMin(x, y));
        Erode(y, minima.data());
    }
}
