// Field transfers that average the source rows and columns under each destination
// pixel when the image shrinks: BlitTrilinear and BlendTrilinear.
#include <cmath>
#include <cstring>
#include <utility>

#include "blend/blendpixels.h"
#include "raster/field.h"
#include "raster/fieldjobs.h"
#include "raster/fieldrows.h"
#include "raster/stretch.h"

namespace nField {

namespace {

// The horizontal part of a shrink: columns start .. start + span - 1 of each source row
// resampled to w pixels. Clipping to the destination drops columns on either side; the
// source columns read always lie inside the source.
struct cAcross {
    int x = 0;       // first destination column
    int w = 0;       // destination pixels per row, 0 when nothing is left
    int start = 0;   // first source column
    int span = 0;    // source columns read
};

// The arithmetic runs in long long because x + w can exceed an int. A cut on the left moves start
// and shortens span; a cut on the right recomputes span from the pixels that remain. With 400
// source columns, w = 100 and x = -10 the step is just over 4, which gives start 40, 360 columns
// and 90 pixels; a destination 50 wide then leaves 50 pixels and 200 columns.
cAcross ClipAcross(int x, int w, float stepX, int srcWidth, int dstWidth)
{
    cAcross a;
    long long X = x, Wd = w;
    int span = srcWidth;
    float startX = 0.0f;
    if (X < 0) {
        startX = static_cast<float>(-X) * stepX;
        span -= TruncF(startX);
        Wd += X;
        X = 0;
    }
    if (X + Wd > dstWidth) {
        Wd = dstWidth - X;
        span = TruncF(stepX * static_cast<float>(Wd));
    }
    // Nothing is visible, so the default w of 0 goes back and callers stop on it.
    if (Wd < 1)
        return a;
    int start = TruncF(startX);
    start = start < 0 ? 0 : (start > srcWidth - 1 ? srcWidth - 1 : start);
    if (span > srcWidth - start)
        span = srcWidth - start;
    // Strong enlargement can cut span to 0: a step of 0.01 over 50 visible pixels covers half a
    // column. One column is still read then.
    if (span < 1)
        span = 1;
    a.x = static_cast<int>(X);
    a.w = static_cast<int>(Wd);
    a.start = start;
    a.span = span;
    return a;
}

// Rows y0 .. y1 of the source that a destination row covers, moved onto the source's field.
struct cRowSpan {
    float y0, y1;
    // The rows that y0 and y1 fall in. Row i1 counts only by the part of it above y1, which may be
    // nothing.
    int i0, i1;
};

// For a single field, an end that falls in a row the field lacks moves to a neighbour the field
// has: y0 into the lower half of the row before, y1 into the upper half of the row after. For
// kOddField with a step of 4 and k = 1, rows 4.0 to 8.0 become 3.5 to 9.0, with i0 = 3 and i1 = 9.
cRowSpan CoverRows(int pos, int k, float stepY)
{
    cRowSpan s;
    s.y0 = static_cast<float>(k) * stepY;
    s.y1 = static_cast<float>(k + 1) * stepY;
    s.i0 = TruncF(s.y0);
    s.i1 = TruncF(s.y1);
    if (pos == kOddField || pos == kEvenField) {
        const int other = pos == kOddField ? 0 : 1;  // parity of the rows the field lacks
        if ((s.i0 & 1) == other) {
            s.y0 = (s.y0 - static_cast<float>(s.i0)) / 2 + static_cast<float>(s.i0 - 1) + 0.5f;
            s.i0 -= 1;
        }
        if ((s.i1 & 1) == other) {
            s.y1 = static_cast<float>(s.i1 + 1) + (s.y1 - static_cast<float>(s.i1)) / 2;
            s.i1 += 1;
        }
    }
    return s;
}

// CoverRows can return i0 = -1 at the top and i1 at or past the height at the bottom, so its rows
// are tested here before they are read.
inline bool InsideRows(int r, int h)
{
    return r >= 0 && r < h;
}

// Two resampled source lines, each tagged with its source row, so that a row shared by
// neighbouring destination rows is resampled once.
class cLinePair {
public:
    // The buffers stay the caller's and must outlive the pair. A returned line is valid until its
    // slot is refilled or blanked.
    cLinePair(Pixel* a, Pixel* b, int width) : mBuf{a, b}, mWidth(width) {}
    // The line of row r, resampled into the slot other than keep when not held.
    Pixel* Get(const RGBABlock* src, const cAcross& across, int r, int keep)
    {
        for (int s = 0; s < 2; ++s)
            if (mRow[s] == r)
                return mBuf[s];
        // A keep of 1 or -1 selects slot 0. With -1 neither slot is protected, so the caller must
        // need no other line at that moment.
        const int s = keep == 0 ? 1 : 0;
        StretchLineTrilinear(Row(src, r) + across.start, mBuf[s], static_cast<unsigned>(across.span),
                             static_cast<unsigned>(across.w));
        mRow[s] = r;
        return mBuf[s];
    }
    int Slot(const Pixel* line) const { return line == mBuf[0] ? 0 : 1; }
    // The slot holding row r, or -1.
    int Holding(int r) const { return mRow[0] == r ? 0 : (mRow[1] == r ? 1 : -1); }
    // Needed after a line is changed in place; otherwise Get would hand out the altered pixels as
    // the source row.
    void Forget(int slot) { mRow[slot] = kNone; }
    // The slot's line cleared to transparent.
    Pixel* Blank(int slot)
    {
        mRow[slot] = kNone;
        std::memset(mBuf[slot], 0, static_cast<std::size_t>(mWidth) * sizeof(Pixel));
        return mBuf[slot];
    }

private:
    // Marks a slot without a row. It lies far below the -1 that CoverRows and Holding can give.
    static constexpr int kNone = -2147483647;
    Pixel* mBuf[2];
    int mWidth;
    int mRow[2] = {kNone, kNone};
};

// Rows of the rectangle grown in height by interpolation, each line resampled across once.
struct cGrowRows {
    const RGBABlock* src;
    int srcPos;
    RGBABlock* dst;
    int dstPos;
    int y;
    float stepY;
    cAcross across;
    bool (*stop)();  // asked once a row, or null
};

// The job is only read, and each call has its own buffers and line pair, so bands share no working
// state. The result is 1 even when a buffer is missing or stop ends the band.
int GrowBand(void*, int first, int last, void* data)
{
    const cGrowRows& job = *static_cast<const cGrowRows*>(data);
    const std::size_t n = static_cast<std::size_t>(job.across.w) + 8;
    cScratchRow a(n), b(n);
    if (!a.Valid() || !b.Valid())
        return 1;
    cLinePair lines(a.Get(), b.Get(), job.across.w);
    const int h = job.src->height;
    for (int k = first; k <= last; ++k) {
        // Each row resamples up to two lines of the source's whole width.
        if (job.stop && job.stop())
            return 1;
        // The sum may exceed an int. Rows above the destination are skipped but k keeps counting,
        // so clipping does not shift the sampling; the first row below the destination ends the
        // band.
        const long long d = static_cast<long long>(job.y) + k;
        if (d < 0)
            continue;
        if (d >= job.dst->height)
            break;
        if (OtherField(job.dstPos, static_cast<int>(d)))
            continue;
        // The centre of destination row k in source rows: a step of 0.5 puts k = 4 at 2.25, a
        // quarter of the way from row 2 to the next. lineA is fetched while the slot that holds r1
        // is kept, then lineB while lineA is kept, so neither fetch overwrites the other's line. A
        // p.f of 0.25 gives lineA 192 parts of 256.
        const float pos = (static_cast<float>(k) + 0.5f) * job.stepY;
        const float j = std::floor(pos);
        const cRowPair p = PairRows(job.srcPos, TruncF(j), pos - j, h);
        Pixel* lineA = lines.Get(job.src, job.across, p.r0, lines.Holding(p.r1));
        Pixel* lineB = lines.Get(job.src, job.across, p.r1, lines.Slot(lineA));
        BlendPixels_Mix(lineA, lineB, Row(job.dst, static_cast<int>(d)) + job.across.x, job.across.w,
                        256 - TruncF(p.f * 256.0f));
    }
    return 1;
}

} // namespace

cBlitTrilinear::cBlitTrilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos,
                               int x, int y, int width, int height, bool (*stop)())
    : mSrc(src), mSrcPos(srcPos), mDst(dst), mDstPos(dstPos), mX(x), mY(y), mWidth(width), mHeight(height),
      mStop(stop)
{
}

void cBlitTrilinear::Apply()
{
    if (mHeight < 1)
        return;
    // Both sizes count, because shrinking a huge source to a few pixels still reads all the rows
    // under them.
    if (static_cast<long long>(mHeight) * mWidth < kParallelPixels &&
        static_cast<long long>(mSrc->height) * mSrc->width < kParallelPixels)
        Run(0, mHeight - 1);
    else
        RunMulti(0, mHeight - 1);
}

void cBlitTrilinear::Run(int first, int last)
{
    if (first > last || mWidth < 1 || mHeight < 1)
        return;
    const RGBABlock* src = mSrc;
    const int h = src->height;
    // The small subtraction makes the steps slightly too large, so products that should be whole
    // do not fall just below and lose a row or column when truncated. It also keeps the divisor
    // above zero for a width or height of 1.
    const float stepX = static_cast<float>(src->width) / (static_cast<float>(mWidth) - 0.001f);
    const float stepY = static_cast<float>(h) / (static_cast<float>(mHeight) - 0.001f);
    // Clipped into this run's own values: the job stays unchanged.
    const cAcross across = ClipAcross(mX, mWidth, stepX, src->width, mDst->width);
    if (across.w < 1)
        return;
    // The scratch row is as wide as the source columns read: rows are averaged at source
    // resolution first, and the result is stretched across once per destination row.
    cScratchRow scratchRow(static_cast<std::size_t>(across.span));
    if (!scratchRow.Valid())
        return;
    Pixel* scratch = scratchRow.Get();
    const int span = across.span;
    for (int k = first; k <= last; ++k) {
        if (mStop && mStop())
            break;
        const long long d = static_cast<long long>(mY) + k;
        if (d < 0)
            continue;
        if (d >= mDst->height)
            break;
        if (OtherField(mDstPos, static_cast<int>(d)))
            continue;
        const cRowSpan s = CoverRows(mSrcPos, k, stepY);
        if (InsideRows(s.i0, h))
            std::memcpy(scratch, Row(src, s.i0) + across.start, static_cast<std::size_t>(span) * sizeof(Pixel));
        else
            std::memset(scratch, 0, static_cast<std::size_t>(span) * sizeof(Pixel));
        // weight is the number of source rows already in the mean, starting with the covered part
        // of row i0. Each full row enters with a share of 1 / (weight + 1), which keeps a true
        // running mean without a sum buffer. With a step of 2.5, row 0 starts at weight 1, mixes
        // row 1 at 128 of 256, then half of row 2 at 0.5 / 2.5, which is 51.
        float weight = static_cast<float>(s.i0 + 1) - s.y0;
        for (int m = s.i0 + 1; m < s.i1; ++m) {
            // A row of a large shrink averages thousands of source rows.
            if (mStop && (m & 255) == 0 && mStop())
                return;
            // Rows of the other field add neither pixels nor weight.
            if (!OwnField(mSrcPos, m))
                continue;
            if (InsideRows(m, h))
                BlendPixels_Mix(Row(src, m) + across.start, scratch, span, TruncF(256.0f / (weight + 1.0f)));
            weight += 1.0f;
        }
        if (InsideRows(s.i1, h)) {
            const float tail = s.y1 - static_cast<float>(s.i1);
            BlendPixels_Mix(Row(src, s.i1) + across.start, scratch, span, TruncF(tail / (weight + tail) * 256.0f));
        }
        // The destination row is written only here, so a stop during the averaging leaves it
        // untouched.
        StretchLineTrilinear(scratch, Row(mDst, static_cast<int>(d)) + across.x, static_cast<unsigned>(span),
                             static_cast<unsigned>(across.w));
    }
}

// x, width, span and startX must already be clipped to both blocks, since Run uses them unchecked.
// Only the rows are clipped there.
cBlendTrilinear::cBlendTrilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst,
                                 eFieldPosition dstPos, int x, int y, int width, int height, int opacity,
                                 float /*stepX*/, float stepY, int span, float startX, bool grow,
                                 bool (*stop)())
    : mSrc(src), mSrcPos(srcPos), mDst(dst), mDstPos(dstPos), mX(x), mY(y), mWidth(width), mHeight(height),
      mOpacity(opacity), mStepY(stepY), mSpan(span), mStartX(startX), mGrow(grow ? 1 : 0), mStop(stop)
{
}

void cBlendTrilinear::Apply()
{
    if (mHeight < 1)
        return;
    if (static_cast<long long>(mHeight) * mWidth < kParallelPixels &&
        static_cast<long long>(mSrc->height) * mSrc->width < kParallelPixels)
        Run(0, mHeight - 1);
    else
        RunMulti(0, mHeight - 1);
}

void cBlendTrilinear::Run(int first, int last)
{
    if (first > last || mWidth < 1)
        return;
    const RGBABlock* src = mSrc;
    const int h = src->height;
    cAcross across;
    across.x = mX;
    across.w = mWidth;
    across.start = TruncF(mStartX);
    across.span = mSpan;
    const std::size_t n = static_cast<std::size_t>(mWidth);
    // Three lines of destination width: unlike cBlitTrilinear, this job resamples each source row
    // across first and mixes afterwards. The third takes the final mix, so that the cached lines
    // can serve the next row.
    cScratchRow a(n), b(n), out(n);
    if (!a.Valid() || !b.Valid() || !out.Valid())
        return;
    cLinePair lines(a.Get(), b.Get(), mWidth);
    Pixel* scratch = out.Get();
    for (int k = first; k <= last; ++k) {
        if (mStop && mStop())
            return;
        const long long d = static_cast<long long>(mY) + k;
        if (d < 0)
            continue;
        if (d >= mDst->height)
            break;
        if (OtherField(mDstPos, static_cast<int>(d)))
            continue;
        if (mGrow) {
            const float pos = (static_cast<float>(k) + 0.5f) * mStepY;
            const float j = std::floor(pos);
            const cRowPair p = PairRows(mSrcPos, TruncF(j), pos - j, h);
            Pixel* lineA = lines.Get(src, across, p.r0, lines.Holding(p.r1));
            Pixel* lineB = lines.Get(src, across, p.r1, lines.Slot(lineA));
            BlendPixels_Mix(lineA, lineB, scratch, mWidth, 256 - TruncF(p.f * 256.0f));
        } else {
            const cRowSpan s = CoverRows(mSrcPos, k, mStepY);
            // lineA is mixed in place: its slot no longer holds a row once taken.
            Pixel* lineA = InsideRows(s.i0, h) ? lines.Get(src, across, s.i0, -1) : lines.Blank(0);
            // If i0 was the last row of the previous span, its line is still held and is not
            // resampled. Forgetting it also covers i0 == i1: the last row is then resampled afresh
            // into the other slot instead of returning the mixed line.
            const int slotA = lines.Slot(lineA);
            lines.Forget(slotA);
            float weight = static_cast<float>(s.i0 + 1) - s.y0;
            for (int m = s.i0 + 1; m < s.i1; ++m) {
                if (mStop && (m & 255) == 0 && mStop())
                    return;
                if (!OwnField(mSrcPos, m))
                    continue;
                if (InsideRows(m, h)) {
                    const Pixel* lineM = lines.Get(src, across, m, slotA);
                    BlendPixels_Mix(lineM, lineA, mWidth, TruncF(256.0f / (weight + 1.0f)));
                }
                weight += 1.0f;
            }
            // Both branches use the slot that is not slotA, because lineA holds the mean so far.
            const Pixel* lineB = InsideRows(s.i1, h) ? lines.Get(src, across, s.i1, slotA) : lines.Blank(1 - slotA);
            const float tail = s.y1 - static_cast<float>(s.i1);
            BlendPixels_Mix(lineB, lineA, scratch, mWidth, TruncF(tail / (weight + tail) * 256.0f));
        }
        BlendPixels_Blend(scratch, Row(mDst, static_cast<int>(d)) + mX, mWidth, mOpacity);
    }
}

void BlitTrilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x, int y,
                   int w, int h, int halfTurn, bool (*stop)())
{
    if (!Usable(src) || !Usable(dst) || w < 1 || h < 1)
        return;
    if (halfTurn != 0) {
        Blit(src, srcPos, dst, dstPos, x, y, w, h, halfTurn, stop);
        return;
    }
    // A plain copy or an enlargement in both directions goes to Blit. Shrinking only in height, or
    // in neither direction growing, goes to cBlitTrilinear, and growing only in height to
    // GrowBand: 400 x 300 to 800 x 100 takes the first of these, to 200 x 600 the second.
    const int W = src->width, H = src->height;
    if (W < w) {
        if (h >= H) {
            Blit(src, srcPos, dst, dstPos, x, y, w, h, 0, stop);
            return;
        }
    } else if (h <= H) {
        if (W == w && h == H) {
            Blit(src, srcPos, dst, dstPos, x, y, w, h, 0, stop);
            return;
        }
    } else {
        // Narrower (or as wide) and taller: rows interpolated, columns averaged.
        const float stepX = static_cast<float>(W) / (static_cast<float>(w) - 0.0001f);
        // Spans the H - 1 gaps between source rows, not H rows. As h is greater than H here, it is
        // at least 2 for a source of one row or more, and the divisor stays positive.
        const float stepY = static_cast<float>(H - 1) / (static_cast<float>(h) - 1.00001f);
        cGrowRows job{src, srcPos, dst, dstPos, y, stepY, ClipAcross(x, w, stepX, W, dst->width), stop};
        if (job.across.w < 1)
            return;
        RunRows(GrowBand, 0, h - 1, &job, job.across.w + static_cast<long long>(W));
        return;
    }
    cBlitTrilinear job(src, srcPos, dst, dstPos, x, y, w, h, stop);
    job.Apply();
}

void BlitTrilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos)
{
    // Tested before the size is read from dst; the full version tests both blocks again.
    if (!Usable(dst))
        return;
    BlitTrilinear(src, srcPos, dst, dstPos, 0, 0, dst->width, dst->height, 0);
}

void BlendTrilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x,
                    int y, int w, int h, int opacity, int halfTurn, bool (*stop)())
{
    if (!Usable(src) || !Usable(dst) || w < 1 || h < 1)
        return;
    if (halfTurn != 0) {
        Blend(src, srcPos, dst, dstPos, x, y, w, h, opacity, halfTurn, stop);
        return;
    }
    const int W = src->width, H = src->height;
    if (W <= w && h >= H) {
        Blend(src, srcPos, dst, dstPos, x, y, w, h, opacity, 0, stop);
        return;
    }
    const float stepX = static_cast<float>(W) / (static_cast<float>(w) - 0.001f);
    float stepY = static_cast<float>(H) / (static_cast<float>(h) - 0.001f);
    bool grow = false;
    // Height grows while width shrinks, so rows are interpolated and the step spans the gaps
    // between them, as in BlitTrilinear.
    if (W >= w && H < h) {
        stepY = static_cast<float>(H - 1) / (static_cast<float>(h) - 1.00001f);
        grow = true;
    }
    // Clipped once here, because the job takes finished column values; y and h go on unclipped, as
    // Run needs k counted from the unclipped top.
    const cAcross across = ClipAcross(x, w, stepX, W, dst->width);
    if (across.w < 1)
        return;
    cBlendTrilinear job(src, srcPos, dst, dstPos, across.x, y, across.w, h, opacity, stepX, stepY, across.span,
                        static_cast<float>(across.start), grow, stop);
    job.Apply();
}

} // namespace nField
