// What the keying filters share: the copy of a source they cannot work on, the
// preview rule of their display modes, and the work on straight pixels.
#pragma once

#include "core/parallelprocess.h"
#include "core/pixel.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <cstdint>

struct cColorChannelRange;

namespace nFilterStack {

class cRenderContext;

namespace nKeying {

// The band the range filters start with: 0.3, 0.5, 0.5, 0.7, active.
cColorChannelRange DefaultRange();

// Source and destination fit for a render: both there, of one non-empty size.
bool Fit(RGBABlock const* src, RGBABlock const* dst);
// Copies the source into the destination when both have one size.
void CopySource(RGBABlock const* src, RGBABlock* dst);
// A display mode other than 0 shows the source on the stack panel's preview.
bool PreviewShowsSource(int displayMode, cRenderContext const& context);

// Over bands of rows spread across the processors: work(source, destination,
// count) on the pixels of each band.
template <class Work>
class cBands : public nOS::cParallelProcess {
public:
    cBands(RGBABlock const* src, RGBABlock* dst, Work work) : mSrc(src), mDst(dst), mWork(work) {}
    void Apply() override { RunMulti(0, mDst->height - 1); }
    void Run(int first, int last) override
    {
        long const offset = long(first) * mDst->width;
        mWork(mSrc->pixels + offset, mDst->pixels + offset, (last - first + 1) * mDst->width);
    }
    using nOS::cParallelProcess::Run;

private:
    RGBABlock const* mSrc;
    RGBABlock* mDst;
    Work mWork;
};

template <class Work>
void Bands(RGBABlock const* src, RGBABlock* dst, Work work)
{
    cBands<Work> bands(src, dst, work);
    bands.Apply();
}

// Over bands of rows as Bands: the source unmultiplied into the destination,
// work(pixels, count) on the straight pixels of the band, and the band
// premultiplied again. Results are per pixel, so bands are independent.
template <class Work>
void StraightBands(RGBABlock const* src, RGBABlock* dst, Work work)
{
    Bands(src, dst, [work](Pixel const* s, Pixel* d, int n) {
        UnmultiplyRGBA(s, d, n);
        work(d, n);
        PremultiplyRGBA(d, d, n);
    });
}

} // namespace nKeying
} // namespace nFilterStack
