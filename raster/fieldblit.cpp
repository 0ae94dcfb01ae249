// Bilinear field transfers: Blit and Blend.
#include <cmath>
#include <cstring>

#include "blend/blendpixels.h"
#include "raster/field.h"
#include "raster/fieldjobs.h"
#include "raster/fieldrows.h"

namespace nField {

namespace {

// Step between destination pixels in source pixels: (n - 1) / (m - 1), 0 for m = 1.
inline float Step(float n, int m)
{
    // Maps the first destination pixel to the first source pixel and the last to the last. For n =
    // 5 and m = 9 the step is 4 / 8 = 0.5, and destination pixel 8 reads position 4.
    return m > 1 ? (n - 1.0f) / static_cast<float>(m - 1) : 0.0f;
}

// The columns [x, x + w) of a rectangle that lie inside a destination of width dw: the
// dropped counts on each side; false when none is left.
bool ClipColumns(int x, int w, int dw, int* dropLeft, int* dropRight)
{
    // Worked in long long, so negating or adding extreme coordinates cannot overflow. With x = -3,
    // w = 10 and dw = 5, 3 columns drop on the left, end is 7, 2 drop on the right and 5 remain.
    const long long left = x < 0 ? -static_cast<long long>(x) : 0;
    const long long end = static_cast<long long>(x) + w;
    const long long right = end > dw ? end - dw : 0;
    // Also catches a rectangle wholly beside the destination: x = 20, w = 10, dw = 5 gives right =
    // 25, which is more than w.
    if (left + right >= w)
        return false;
    *dropLeft = static_cast<int>(left);
    *dropRight = static_cast<int>(right);
    return true;
}

// The half-turned Blit: rows of the rectangle read bottom-up, written right to left.
struct cHalfTurnRows {
    const RGBABlock* src;
    int srcPos;
    RGBABlock* dst;
    int dstPos;
    int x, y;        // first written column, the rectangle's top row
    float stepY;
    cLinePlan line;
    bool (*stop)();  // asked once a row, or null
};

// Takes absolute destination rows that BlitRect has already bounded, since Row does no checking.
// Each line is resampled left to right into scratch and then stored backwards, which gives the
// horizontal half of the turn.
int HalfTurnBand(void*, int first, int last, void* data)
{
    const cHalfTurnRows& job = *static_cast<const cHalfTurnRows*>(data);
    cScratchRow scratch(static_cast<std::size_t>(job.line.n));
    if (!scratch.Valid())
        return 1;
    const int h = job.src->height;
    // Destination row 0 reads the last source row, the rectangle's last row reads row 0.
    const float top = static_cast<float>(h - 1);
    for (int d = first; d <= last; ++d) {
        // Asked before the field test, so rows of the other field count too. A true answer ends
        // this band only; the rows already written stay.
        if (job.stop && job.stop())
            return 1;
        if (OtherField(job.dstPos, d))
            continue;
        // Measured from the rectangle's unclipped top, so cutting rows off does not shift the
        // picture. With 4 source rows, 4 rectangle rows and y = 10, row 10 reads position 3 and
        // row 13 reads position 0.
        float pos = top - static_cast<float>(d - job.y) * job.stepY;
        pos = pos > 0.0f ? pos : 0.0f;  // rounding below row 0
        const float j = std::floor(pos);
        const cRowPair p = PairRows(job.srcPos, TruncF(j), pos - j, h);
        ResampleLine(Row(job.src, p.r0), Row(job.src, p.r1), scratch.Get(), p.f, job.line);
        Pixel* out = Row(job.dst, d) + job.x;
        const Pixel* in = scratch.Get();
        for (int i = 0, n = job.line.n; i < n; ++i)
            out[n - 1 - i] = in[i];
    }
    return 1;
}

// Common front of the Blit forms: the clipped job, or nothing.
void BlitRect(const RGBABlock* src, float sx, float sy, float sw, float sh, eFieldPosition srcPos, RGBABlock* dst,
              eFieldPosition dstPos, int x, int y, int w, int h, int halfTurn, bool (*stop)())
{
    if (!Usable(src) || !Usable(dst) || w < 1 || h < 1)
        return;
    // The steps come from the full rectangle before clipping, so a partly hidden picture keeps its
    // scale.
    const float stepX = Step(sw, w);
    const float stepY = Step(sh, h);
    int dropLeft, dropRight;
    if (!ClipColumns(x, w, dst->width, &dropLeft, &dropRight))
        return;
    const int n = w - dropLeft - dropRight;
    // The half-turn bands rely on these row limits. The upright job gets the unclipped y and h
    // instead and works out the same limits in Apply.
    const int first = y > 0 ? y : 0;
    const long long bottom = static_cast<long long>(y) + h - 1;
    const int last = bottom < dst->height - 1 ? static_cast<int>(bottom) : dst->height - 1;
    if (first > last)
        return;
    // This path does not use sy and reads upward from the source's last row, so it suits only a
    // whole-source transfer. The overload that takes a source rectangle passes halfTurn as 0.
    if (halfTurn != 0) {
        // Written right to left: the columns dropped on the right are the first ones read.
        cHalfTurnRows job{src, srcPos, dst, dstPos, x + dropLeft, y, stepY,
                          PlanLine(sx + static_cast<float>(dropRight) * stepX, stepX, n, src->width), stop};
        RunRows(HalfTurnBand, first, last, &job, n);
        return;
    }
    // The start column moves by the columns dropped on the left. With 2 dropped at a step of 0.5,
    // reading begins 1 source pixel further in.
    cBlitBilinear job(src, srcPos, dst, dstPos, sx + static_cast<float>(dropLeft) * stepX, sy, x + dropLeft,
                      y, n, h, stepX, stepY, stop);
    job.Apply();
}

} // namespace

// Reads src->width while initialising, so src must not be null. The line plan depends only on the
// columns, so it is made once here and shared by all row slices.
cBlitBilinear::cBlitBilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos,
                             float startX, float startY, int x, int y, int width, int height, float stepX,
                             float stepY, bool (*stop)())
    : mSrc(src), mSrcPos(srcPos), mDst(dst), mDstPos(dstPos), mStartY(startY), mX(x), mY(y), mWidth(width),
      mHeight(height), mStepY(stepY), mLine(PlanLine(startX, stepX, width, src->width)), mStop(stop)
{
}

// Clips rows only; the columns must already fit the destination, as BlitRect arranges. Small jobs
// run directly on the calling thread.
void cBlitBilinear::Apply()
{
    const int first = mY > 0 ? mY : 0;
    const long long bottom = static_cast<long long>(mY) + mHeight - 1;
    const int last = bottom < mDst->height - 1 ? static_cast<int>(bottom) : mDst->height - 1;
    if (first > last)
        return;
    if ((static_cast<long long>(last) - first + 1) * mWidth < kParallelPixels)
        Run(first, last);
    else
        RunMulti(first, last);
}

// Resamples straight into the destination, with no scratch row, because pixels are both made and
// stored left to right.
void cBlitBilinear::Run(int first, int last)
{
    for (int d = first; d <= last; ++d) {
        if (mStop && mStop())
            return;
        if (OtherField(mDstPos, d))
            continue;
        const float pos = static_cast<float>(d - mY) * mStepY + mStartY;
        // floor rather than truncation keeps the fraction in 0 to 1 when the start row is
        // negative: -0.25 gives j = -1 and fraction 0.75, and PairRows then clamps the rows into
        // the source.
        const float j = std::floor(pos);
        const cRowPair p = PairRows(mSrcPos, TruncF(j), pos - j, mSrc->height);
        ResampleLine(Row(mSrc, p.r0), Row(mSrc, p.r1), Row(mDst, d) + mX, p.f, mLine);
    }
}

// startX has to be given in reading order already: for a reversed row it skips the columns dropped
// on the right, as Blend does.
cBlendBilinear::cBlendBilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos,
                               int x, int y, int width, int height, int opacity, int halfTurn, float stepX,
                               float stepY, float startX, bool (*stop)())
    : mSrc(src), mSrcPos(srcPos), mDst(dst), mDstPos(dstPos), mX(x), mY(y), mWidth(width), mHeight(height),
      mOpacity(opacity), mHalfTurn(halfTurn), mStepY(stepY),
      mLine(PlanLine(startX, stepX, width, src->width)), mStop(stop)
{
}

// Rows are counted within the rectangle and not clipped here. Run skips those outside the
// destination, so the thread choice goes by the full rectangle height.
void cBlendBilinear::Apply()
{
    if (mHeight < 1)
        return;
    if (static_cast<long long>(mHeight) * mWidth < kParallelPixels)
        Run(0, mHeight - 1);
    else
        RunMulti(0, mHeight - 1);
}

void cBlendBilinear::Run(int first, int last)
{
    if (first > last)
        return;
    cScratchRow scratch(static_cast<std::size_t>(mWidth));
    if (!scratch.Valid())
        return;
    const int h = mSrc->height;
    for (int k = first; k <= last; ++k) {
        if (mStop && mStop())
            return;
        // The sum is formed in long long so a large mY cannot overflow. Rows above the destination
        // are passed over, while the first one below it ends the loop because d only grows.
        const long long d = static_cast<long long>(mY) + k;
        if (d < 0)
            continue;
        if (d >= mDst->height)
            break;
        if (OtherField(mDstPos, static_cast<int>(d)))
            continue;
        // Only a positive mHalfTurn reads the rows bottom up, whereas the reversal below applies
        // to any nonzero value. A negative value therefore mirrors left to right without turning
        // the picture upside down.
        float pos = mHalfTurn < 1 ? static_cast<float>(k) * mStepY
                                  : static_cast<float>(h - 1) - static_cast<float>(k) * mStepY;
        pos = pos > 0.0f ? pos : 0.0f;  // rounding below row 0
        // Truncation equals floor here because pos has just been held at 0 or above.
        const int j = TruncF(pos);
        // The last argument makes an unknown source position read row 0 twice, where the Blit jobs
        // would read it as a whole frame.
        const cRowPair p = PairRows(mSrcPos, j, pos - static_cast<float>(j), h, true);
        // The scratch row holds the finished source line, reversed if needed, while the
        // destination still has the old pixels it is to be blended with.
        ResampleLine(Row(mSrc, p.r0), Row(mSrc, p.r1), scratch.Get(), p.f, mLine);
        if (mHalfTurn != 0)
            ReversePixels(scratch.Get(), mWidth);
        BlendPixels_Blend(scratch.Get(), Row(mDst, static_cast<int>(d)) + mX, mWidth, mOpacity);
    }
}

void Blit(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x, int y, int w,
          int h, int halfTurn, bool (*stop)())
{
    // Tested here as well as in BlitRect because the source size is read to build the call.
    if (!Usable(src))
        return;
    BlitRect(src, 0.0f, 0.0f, static_cast<float>(src->width), static_cast<float>(src->height), srcPos, dst, dstPos,
             x, y, w, h, halfTurn, stop);
}

void Blit(const RGBABlock* src, float sx, float sy, float sw, float sh, eFieldPosition srcPos, RGBABlock* dst,
          eFieldPosition dstPos, int x, int y, int w, int h)
{
    BlitRect(src, sx, sy, sw, sh, srcPos, dst, dstPos, x, y, w, h, 0, nullptr);
}

void Blit(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos)
{
    if (!Usable(src) || !Usable(dst) || src == dst)
        return;
    // Equal sizes would give a step of 1 both ways, so whole frames are simply copied. Transfers
    // involving a field still go through the resampler.
    if (src->width == dst->width && src->height == dst->height && srcPos == kFrame && dstPos == kFrame) {
        Copy(src, kFrame, dst, kFrame);
        return;
    }
    Blit(src, srcPos, dst, dstPos, 0, 0, dst->width, dst->height, 0);
}

void Blend(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x, int y, int w,
           int h, int opacity, int halfTurn, bool (*stop)())
{
    if (!Usable(src) || !Usable(dst) || w < 1 || h < 1)
        return;
    const float stepX = Step(static_cast<float>(src->width), w);
    const float stepY = Step(static_cast<float>(src->height), h);
    int dropLeft, dropRight;
    if (!ClipColumns(x, w, dst->width, &dropLeft, &dropRight))
        return;
    // A reversed row shows the columns dropped on the right first.
    const int dropRead = halfTurn != 0 ? dropRight : dropLeft;
    // Only the columns are clipped here. y and h go in whole so that Run can derive each source
    // position from the row's place in the full rectangle.
    cBlendBilinear job(src, srcPos, dst, dstPos, x + dropLeft, y, w - dropLeft - dropRight, h, opacity, halfTurn,
                       stepX, stepY, static_cast<float>(dropRead) * stepX, stop);
    job.Apply();
}

void Blend(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int opacity)
{
    // Only dst is tested because its size is read here; the call below tests src.
    if (!Usable(dst))
        return;
    Blend(src, srcPos, dst, dstPos, 0, 0, dst->width, dst->height, opacity, 0);
}

} // namespace nField
