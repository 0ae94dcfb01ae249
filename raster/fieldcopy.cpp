// Field transfers without resampling: Fit, Copy and Mix.
#include <cmath>
#include <cstring>

#include "blend/blendpixels.h"
#include "raster/field.h"
#include "raster/fieldrows.h"

namespace nField {

namespace {

// Refuses NaN and infinity as well as zero and negatives, so the divisions in Fit have finite,
// nonzero divisors.
bool Positive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

// Rows 0..h-1 of a rectangle: source row sy + k from column sx to destination row dy + k
// from column dx, w pixels, rows the source's field lacks rebuilt.
struct cCopyRows {
    const RGBABlock* src;
    int srcPos;
    RGBABlock* dst;
    int dstPos;
    // Must already be clipped to both blocks, since CopyBand does no bounds checks.
    int sx, sy, dx, dy, w;
};

// Field membership is tested on the destination row for writing and on the source row for reading,
// so the two may differ in parity when sy and dy do. With an odd-field source, s = 4 is rebuilt as
// an even mix of rows 3 and 5.
int CopyBand(void*, int first, int last, void* data)
{
    const cCopyRows& job = *static_cast<const cCopyRows*>(data);
    const std::size_t bytes = static_cast<std::size_t>(job.w) * sizeof(Pixel);
    for (int k = first; k <= last; ++k) {
        const int d = job.dy + k;
        if (OtherField(job.dstPos, d))
            continue;
        const int s = job.sy + k;
        Pixel* out = Row(job.dst, d) + job.dx;
        int a, b;
        if (job.srcPos == kFrame || !RebuildRows(job.srcPos, s, job.src->height, &a, &b)) {
            // A source position other than the three known ones copies nothing and leaves the
            // destination row as it was.
            if (job.srcPos == kFrame || job.srcPos == kOddField || job.srcPos == kEvenField)
                std::memcpy(out, Row(job.src, s) + job.sx, bytes);
        } else {
            BlendPixels_Mix(Row(job.src, a) + job.sx, Row(job.src, b) + job.sx, out, job.w, 128);
        }
    }
    return 1;
}

// A frame copied into a frame of the same width: whole rows in one move per band.
struct cCopyBuffer {
    const Pixel* src;
    Pixel* dst;
    int width;
};

// One move covers the band because rows of equal width lie back to back. Rows 2 to 5 at width 100
// start at pixel 200 and span 400 pixels.
int CopyBufferBand(void*, int first, int last, void* data)
{
    const cCopyBuffer& job = *static_cast<const cCopyBuffer*>(data);
    const std::size_t offset = static_cast<std::size_t>(first) * job.width;
    std::memcpy(job.dst + offset, job.src + offset,
                static_cast<std::size_t>(last - first + 1) * job.width * sizeof(Pixel));
    return 1;
}

struct cMixRows {
    const RGBABlock* src;
    int srcPos;
    RGBABlock* dst;
    int dstPos;
    int w;
    int weight;
};

// A missing source row is first rebuilt in scratch, then mixed into the destination, which is both
// an input and the output of the second step. If scratch cannot be had, the band is left
// untouched.
int MixBand(void*, int first, int last, void* data)
{
    const cMixRows& job = *static_cast<const cMixRows*>(data);
    cScratchRow scratch(static_cast<std::size_t>(job.w));
    if (!scratch.Valid())
        return 1;
    for (int y = first; y <= last; ++y) {
        if (OtherField(job.dstPos, y))
            continue;
        Pixel* out = Row(job.dst, y);
        int a, b;
        if (RebuildRows(job.srcPos, y, job.src->height, &a, &b)) {
            BlendPixels_Mix(Row(job.src, a), Row(job.src, b), scratch.Get(), job.w, 128);
            BlendPixels_Mix(scratch.Get(), out, out, job.w, job.weight);
        } else {
            BlendPixels_Mix(Row(job.src, y), out, out, job.w, job.weight);
        }
    }
    return 1;
}

} // namespace

// Compares the two shapes as width over aspect-scaled height and fills whichever side of the
// second limits the first. With both aspects 1, 640 x 480 in 1920 x 1080 is limited by height and
// gives 1440 x 1080, while 1920 x 800 in 1280 x 720 is limited by width and gives 1280 x 533.
// Invalid input leaves both results 0, and truncation can also bring a very thin shape to 0.
void Fit(int w1, int h1, double aspect1, int w2, int h2, double aspect2, int& outW, int& outH)
{
    outW = 0;
    outH = 0;
    if (w1 < 1 || h1 < 1 || w2 < 1 || h2 < 1 || !Positive(aspect1) || !Positive(aspect2))
        return;
    const double d1 = h1 * aspect1;
    const double d2 = h2 * aspect2;
    if (w1 / d1 <= w2 / d2) {
        outW = TruncD(w1 * (d2 / d1));
        outH = TruncD(d2 / aspect2);
    } else {
        outW = w2;
        outH = TruncD(d1 * (static_cast<double>(w2) / w1) / aspect2);
    }
}

void Copy(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos)
{
    if (!Usable(src) || !Usable(dst) || src == dst)
        return;
    // The blocks should be of one size; never read or write past either.
    const int w = src->width < dst->width ? src->width : dst->width;
    const int h = src->height < dst->height ? src->height : dst->height;
    // Only the widths must match for whole-block moves; differing heights are covered by h, the
    // smaller of the two.
    if (srcPos == kFrame && dstPos == kFrame && src->width == dst->width) {
        cCopyBuffer job{src->pixels, dst->pixels, w};
        RunRows(CopyBufferBand, 0, h - 1, &job, w);
        return;
    }
    cCopyRows job{src, srcPos, dst, dstPos, 0, 0, 0, 0, w};
    RunRows(CopyBand, 0, h - 1, &job, w);
}

void Copy(const RGBABlock* src, eFieldPosition srcPos, int sx, int sy, RGBABlock* dst, eFieldPosition dstPos,
          int dx, int dy, int w, int h)
{
    if (!Usable(src) || !Usable(dst) || src == dst)
        return;
    // Clipping works in long long so that negations and sums of extreme int arguments cannot
    // overflow.
    long long SX = sx, SY = sy, DX = dx, DY = dy, W = w, H = h;
    // Cutting the source's left edge moves the destination by the same amount, so the pixels stay
    // paired: sx = -3, w = 10, dx = 5 becomes SX = 0, W = 7, DX = 8. The rows follow the same
    // scheme.
    if (SX < 0) {
        if (W <= -SX)
            return;
        W += SX;
        DX -= SX;
        SX = 0;
    }
    if (SY < 0) {
        if (H <= -SY)
            return;
        H += SY;
        DY -= SY;
        SY = 0;
    }
    if (SX + W > src->width) {
        if (SX >= src->width)
            return;
        W = src->width - SX;
    }
    if (SY + H > src->height) {
        if (SY >= src->height)
            return;
        H = src->height - SY;
    }
    // SX + W stays the same in this step, so the source limit set above still holds. W may fall to
    // zero or below here, which the later test catches.
    if (DX < 0) {
        W += DX;
        SX -= DX;
        DX = 0;
    }
    if (DY < 0) {
        H += DY;
        SY -= DY;
        DY = 0;
    }
    if (DX + W > dst->width) {
        if (DX >= dst->width)
            return;
        W = dst->width - DX;
    }
    if (DY + H > dst->height) {
        if (DY >= dst->height)
            return;
        H = dst->height - DY;
    }
    if (W < 1 || H < 1)
        return;
    // The narrowing casts lose nothing, because every value now lies within the size of a block.
    cCopyRows job{src, srcPos, dst, dstPos, static_cast<int>(SX), static_cast<int>(SY),
                  static_cast<int>(DX), static_cast<int>(DY), static_cast<int>(W)};
    RunRows(CopyBand, 0, static_cast<int>(H) - 1, &job, W);
}

// Works on the area common to both blocks from their top left corners. A block is not mixed with
// itself.
void Mix(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int weight)
{
    if (!Usable(src) || !Usable(dst) || src == dst)
        return;
    const int w = src->width < dst->width ? src->width : dst->width;
    const int h = src->height < dst->height ? src->height : dst->height;
    cMixRows job{src, srcPos, dst, dstPos, w, weight};
    RunRows(MixBand, 0, h - 1, &job, w);
}

} // namespace nField
