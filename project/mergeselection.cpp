/*
 * Scales the bytes of an image by a selection mask of equal size. One function splits the rows
 * over a parallel run and scales all four channels, the other walks the pixels in a single loop
 * and changes only alpha.
 */
#include "project/mergeselection.h"

#include "core/pixel.h"
#include "core/runparallel.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"

namespace {

struct MergeRows {
    RGBABlock* image;
    ByteBlock const* mask;
};

int MergeRowRange(void*, int first, int last, void* data)
{
    auto* m = static_cast<MergeRows*>(data);
    const int w = m->image->width;
    // The last row is included, which is why the run is given height - 1.
    for (int y = first; y <= last; ++y) {
        auto* px = reinterpret_cast<unsigned char*>(m->image->pixels + static_cast<long>(y) * w);
        unsigned char const* s = m->mask->samples + static_cast<long>(y) * m->mask->width;
        for (int x = 0; x < w; ++x) {
            // A sample of 255 keeps a channel and 0 clears it; 128 turns 200 into 100.
            const unsigned k = s[x];
            for (int c = 0; c < 4; ++c)
                px[4 * x + c] = static_cast<unsigned char>(div255(px[4 * x + c] * k));
        }
    }
    return 0;
}

} // namespace

void MergeBlockWithSelection(RGBABlock* image, ByteBlock const* mask)
{
    if (!image || !mask || mask->width != image->width || mask->height != image->height)
        return;
    MergeRows rows{image, mask};
    cRunParallel run(MergeRowRange, 0, image->height - 1, &rows);
    run.Apply();
}

void MergeBlockWithSelectionForFileSave(RGBABlock* image, ByteBlock const* mask)
{
    if (!image || !mask || mask->width != image->width || mask->height != image->height)
        return;
    const long n = long(image->width) * image->height;
    for (long i = 0; i < n; ++i) {
        Pixel& p = image->pixels[i];
        // Alpha is the low byte of a Pixel, so the mask keeps the other three.
        p = (p & ~0xffu) | div255(nPixel::Alpha(p) * mask->samples[i]);
    }
}
