/*
 * Maps each destination pixel back to a source position and reads the source there, so source and
 * destination must not share pixels. The pan, twist and ripple constructors store their parameters
 * and call Apply, which checks blocks and numbers and hands the row range to RunMulti; Run then
 * fills one inclusive band of rows. Bands share only read-only state, which is why the pan's
 * column table is complete before RunMulti starts. The image pan copies whole-pixel shifts of full
 * frames and otherwise mixes four neighbours in integer arithmetic, while the disc engines visit
 * just the box around their disc.
 */
#include "raster/motionengines.h"

#include "raster/byteblock.h"
#include "raster/fieldrows.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Rows count from 0, so row 0 belongs to the even field. Any value other than the two fields
// accepts every row.
bool RowOfField(int y, nField::eFieldPosition field)
{
    if (field == nField::kOddField)
        return (y & 1) != 0;
    if (field == nField::kEvenField)
        return (y & 1) == 0;
    return true;
}

// A whole offset a cast can hold.
bool WholeOffset(double v)
{
    // NaN and infinity fail the first comparison, so a true result also means the later cast to
    // long long is defined.
    return std::fabs(v) < 1.0e9 && v == std::floor(v);
}

// Needs n > 0. The % operator keeps the sign of v, so a negative remainder is lifted by n: v = -2,
// n = 5 gives -2, then 3.
int WrapInt(long long v, int n)
{
    long long r = v % n;
    return int(r < 0 ? r + n : r);
}

// The source pixel as the bilinear readers give it at a pixel centre: a
// transparent pixel reads as 0.
inline Pixel AsRead(Pixel p)
{
    // Alpha is the low byte. Clearing leftover colour under zero alpha makes the copy path agree
    // with Mix, which also returns 0 there.
    return (p & 0xffu) ? p : 0;
}

// The disc's box: columns [x0, x1), rows [y0, y1] within the band, or false.
bool DiscBox(double cx, double cy, double r, double aspect, int w, int rowLimit, int first, int last, int& x0, int& x1,
             int& y0, int& y1)
{
    // Limits are clamped while still doubles, so a huge centre or radius cannot overflow the int
    // casts below. With cx = 10, r = 3.5 and a wide image, the columns are 6 to 13.
    const double left = std::max(std::floor(cx - r), 0.0), right = std::min(std::ceil(cx + r), double(w));
    // Distances are measured with y multiplied by the aspect, so the disc reaches only r / aspect
    // rows up and down: r = 3.5 and aspect 2 give 1.75 rows.
    const double top = std::max({std::floor(cy - r / aspect), 0.0, double(first)});
    const double bottom = std::min({std::ceil(cy + r / aspect), double(rowLimit), double(last)});
    // The negated comparisons also reject NaN. Columns are half open and need left < right, but
    // rows are inclusive, so top == bottom is still one row.
    if (!(left < right) || !(top <= bottom))
        return false;
    x0 = int(left), x1 = int(right), y0 = int(top), y1 = int(bottom);
    return true;
}

bool Finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The disc engines divide by the aspect, so zero, negative and non-finite values are replaced by 1
// before they are stored.
double SaneAspect(double aspect)
{
    return std::isfinite(aspect) && aspect > 0 ? aspect : 1.0;
}

} // namespace

// ---- Panning -------------------------------------------------------------------

cRenderPanning::cRenderPanning(RGBABlock const* src, RGBABlock* dst, double dx, double dy, int tile, int subPixel,
                               nField::eFieldPosition field)
    : mDstImage(dst), mSrcImage(src), mImage(true), mTile(tile != 0), mSubPixel(subPixel != 0), mOffsetX(dx),
      mOffsetY(dy), mField(field)
{
    Apply();
}

// Both offsets are stored one larger than given. ByteRows relies on this: its base sample is the
// upper left of the four it reads, and its weights count towards the lower right one.
cRenderPanning::cRenderPanning(ByteBlock const* src, ByteBlock* dst, double dx, double dy, int tile, int subPixel)
    : mDstMask(dst), mSrcMask(src), mImage(false), mTile(tile != 0), mSubPixel(subPixel != 0), mOffsetX(dx + 1.0),
      mOffsetY(dy + 1.0)
{
    Apply();
}

void cRenderPanning::Apply()
{
    if (mImage) {
        // Equal sizes are required because the row code uses the source width as the stride of
        // both blocks. If a check fails, the destination is left untouched.
        if (mSrcImage && mDstImage && mSrcImage->pixels && mDstImage->pixels && mSrcImage->width > 0 &&
            mSrcImage->height > 0 && mSrcImage->width == mDstImage->width && mSrcImage->height == mDstImage->height) {
            // Must come before RunMulti: the bands read the table at the same time and none of
            // them builds it.
            MakeColumns();
            RunMulti(0, mDstImage->height - 1);
        }
    } else if (mSrcMask && mDstMask && mSrcMask->samples && mDstMask->samples && mSrcMask->width > 0 &&
               mSrcMask->height > 0 && mSrcMask->width == mDstMask->width && mSrcMask->height == mDstMask->height) {
        RunMulti(0, mDstMask->height - 1);
    }
}

void cRenderPanning::Run(int first, int last)
{
    if (mImage)
        ImageRows(first, last);
    else
        ByteRows(first, last);
}

void cRenderPanning::ImageOffset(double& ox, double& oy) const
{
    ox = mOffsetX, oy = mOffsetY;
    if (!mSubPixel) {
        // Halves round upwards, not away from zero: 2.5 becomes 3 and -2.5 becomes -2.
        ox = std::floor(ox + 0.5);
        oy = std::floor(oy + 0.5);
    }
}

void cRenderPanning::MakeColumns()
{
    double ox, oy;
    ImageOffset(ox, oy);
    const int w = mSrcImage->width;
    // -1 marks a column that reads nothing, so columns skipped below come out transparent.
    mCol0.assign(std::size_t(w), -1);
    mCol1.assign(std::size_t(w), -1);
    mColW.assign(std::size_t(w), 0);
    if (!Finite({ox, oy}))
        return;
    for (int x = 0; x < w; ++x) {
        // The bilinear readers' columns for the sample at x + 0.5 - ox.
        const double sx = x + 0.5 - ox;
        double xp;
        int i, i1;
        if (mTile) {
            xp = nSampling::Wrap(sx - 0.5, w);
            i = int(xp);
            i1 = i + 1 < w ? i + 1 : 0;
        } else {
            // Positions up to half a pixel before the first column are still accepted and held at
            // column 0 below; further out the column stays transparent.
            if (!(sx > -0.5) || !(sx <= double(float(w - 0.5))))
                continue;
            xp = std::max(sx - 0.5, 0.0);
            i = nSampling::FloorInt(xp);
            i1 = i + 1 < w ? i + 1 : -1;
        }
        // With w = 4, ox = 0.25 and no tiling, x = 1 gives sx = 1.25 and xp = 0.75: columns 0 and
        // 1, with weight 192 on column 1.
        mCol0[std::size_t(x)] = i;
        mCol1[std::size_t(x)] = i1;
        mColW[std::size_t(x)] = int(std::lround((xp - i) * 256));
    }
}

namespace {

// The two source rows of a resampled destination row and the weight of the
// lower one in 256ths, as the bilinear field readers take them; false when
// the row reads nothing.
bool RowPair(double sy, int h, bool tile, nField::eFieldPosition field, int& r0, int& r1, int& weight)
{
    double yp;
    int j;
    if (tile) {
        yp = nSampling::Wrap(sy - 0.5, h);
        j = int(yp);
    } else {
        if (!(sy > -0.5) || !(sy <= double(float(h - 0.5))))
            return false;
        yp = sy - 0.5;
        j = nSampling::FloorInt(yp);
    }
    // fy is the fraction between adjacent rows. Rows of one field lie two apart, so the field
    // branches rescale it to that spacing.
    const double fy = yp - j;
    double f = fy;
    if (field == nField::kFrame) {
        r0 = j;
        r1 = j + 1;
        if (tile && r1 >= h)
            r1 = 0;
    } else if ((field == nField::kOddField) == ((j & 1) != 0)) {
        // Row j is in the wanted field, so the pair is j and j + 2, and a fraction of one row is
        // half of that gap.
        r0 = j;
        r1 = j + 2;
        if (tile && r1 >= h)
            r1 = field == nField::kOddField ? 1 : 0;
        f = fy / 2;
    } else {
        // Row j is in the other field, so its two neighbours are used and the position starts
        // halfway between them. For the odd field, sy = 3 gives yp = 2.5 and j = 2: rows 1 and 3,
        // f = 0.75, weight 192.
        r0 = j - 1;
        r1 = j + 1;
        if (tile) {
            if (r0 < 0)
                r0 = field == nField::kOddField ? nField::LastOdd(h) : 0;
            if (r1 >= h)
                r1 = field == nField::kOddField ? 1 : 0;
        }
        f = fy / 2 + 0.5;
    }
    // Without tiling j can be -1 and r1 can pass the end. Clamping repeats the edge row and keeps
    // the reads inside the image.
    r0 = std::clamp(r0, 0, h - 1);
    r1 = std::clamp(r1, 0, h - 1);
    weight = int(std::lround(f * 256));
    return true;
}

// Four neighbours mixed with weights in 256ths, channel by channel, alpha
// (the low byte) first; a transparent result is 0.
inline Pixel Mix(Pixel p00, Pixel p10, Pixel p01, Pixel p11, unsigned wx, unsigned wy)
{
    // Each weight pair sums to 256, so the two passes scale by 65536, which the shift removes. The
    // largest sum, 255 * 65536, fits in 32 bits, and four equal inputs return exactly their own
    // value.
    const unsigned ax = 256 - wx, ay = 256 - wy;
    auto channel = [&](int shift) {
        const unsigned top = ((p00 >> shift) & 0xffu) * ax + ((p10 >> shift) & 0xffu) * wx;
        const unsigned bottom = ((p01 >> shift) & 0xffu) * ax + ((p11 >> shift) & 0xffu) * wx;
        return (top * ay + bottom * wy) >> 16;
    };
    const unsigned a = channel(0);
    if (a == 0)
        return 0;
    return Pixel(a | (channel(8) << 8) | (channel(16) << 16) | (channel(24) << 24));
}

} // namespace

void cRenderPanning::ImageRows(int first, int last)
{
    RGBABlock const* s = mSrcImage;
    const int w = s->width, h = s->height;
    double ox, oy;
    ImageOffset(ox, oy);
    // Whole offsets over whole frames read pixel centres: copy.
    if (mField == nField::kFrame && WholeOffset(ox) && WholeOffset(oy)) {
        // The copy is limited to full frames because a single field must take its rows from its
        // own field, which RowPair arranges.
        const long long ix = (long long)ox, iy = (long long)oy;
        for (int y = first; y <= last; ++y) {
            Pixel* d = mDstImage->pixels + std::size_t(y) * std::size_t(w);
            long long sy = y - iy;
            if (mTile)
                sy = WrapInt(sy, h);
            if (sy < 0 || sy >= h) {
                std::fill(d, d + w, Pixel(0));
                continue;
            }
            Pixel const* row = s->pixels + std::size_t(sy) * std::size_t(w);
            if (mTile) {
                // Source column for x = 0; the loop then steps and wraps without a division per
                // pixel. With w = 5 and ix = 2 the order is 3, 4, 0, 1, 2.
                int sx = WrapInt(-ix, w);
                for (int x = 0; x < w; ++x) {
                    d[x] = AsRead(row[sx]);
                    if (++sx == w)
                        sx = 0;
                }
            } else {
                for (int x = 0; x < w; ++x) {
                    const long long sx = x - ix;
                    d[x] = sx >= 0 && sx < w ? AsRead(row[sx]) : 0;
                }
            }
        }
        return;
    }
    // Resampled: each row mixes two source rows through the column table.
    const int* c0 = mCol0.data();
    const int* c1 = mCol1.data();
    const int* cw = mColW.data();
    // A table of the wrong length means MakeColumns has not run for this width. A non-finite
    // offset also writes nothing here, whereas ByteRows clears its rows.
    if (mCol0.size() != std::size_t(w) || !Finite({ox, oy}))
        return;
    for (int y = first; y <= last; ++y) {
        if (!RowOfField(y, mField))
            continue;
        Pixel* d = mDstImage->pixels + std::size_t(y) * std::size_t(w);
        int r0, r1, wy;
        // The 0.5 moves from row index to pixel centre, matching the columns. A row that reads
        // nothing is cleared, while rows of the other field are skipped above and keep their
        // contents.
        if (!RowPair(y + 0.5 - oy, h, mTile, mField, r0, r1, wy)) {
            std::fill(d, d + w, Pixel(0));
            continue;
        }
        Pixel const* top = s->pixels + std::size_t(r0) * std::size_t(w);
        Pixel const* bottom = s->pixels + std::size_t(r1) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            const int i = c0[x], i1 = c1[x];
            if (i < 0) {
                d[x] = 0;
                continue;
            }
            // A missing right neighbour counts as transparent, and its index -1 is never used to
            // address a row.
            d[x] = Mix(top[i], i1 >= 0 ? top[i1] : 0, bottom[i], i1 >= 0 ? bottom[i1] : 0, unsigned(cw[x]),
                       unsigned(wy));
        }
    }
}

// Column and row may be any int, as both are wrapped first. The weights run towards the right and
// lower samples: fx = fy = 0 returns the sample itself, fx = fy = 1 the lower right one.
double cRenderPanning::ReadPanTileSubByte(ByteBlock const* mask, int x, int y, double fx, double fy)
{
    const int w = mask->width, h = mask->height;
    x = WrapInt(x, w);
    y = WrapInt(y, h);
    const int x1 = x + 1 < w ? x + 1 : 0, y1 = y + 1 < h ? y + 1 : 0;
    const unsigned char* r0 = mask->samples + std::size_t(y) * std::size_t(w);
    const unsigned char* r1 = mask->samples + std::size_t(y1) * std::size_t(w);
    const double p00 = r0[x], p10 = r0[x1], p01 = r1[x], p11 = r1[x1];
    return p00 + (p10 - p00) * fx + ((p00 - p10 - p01 + p11) * fx + (p01 - p00)) * fy;
}

void cRenderPanning::ByteRows(int first, int last)
{
    ByteBlock const* m = mSrcMask;
    const int w = m->width, h = m->height;
    // The bound is checked before the casts to long long below, which would be undefined for NaN
    // or huge values.
    if (!Finite({mOffsetX, mOffsetY}) || std::fabs(mOffsetX) > 1.0e9 || std::fabs(mOffsetY) > 1.0e9) {
        for (int y = first; y <= last; ++y)
            std::fill_n(mDstMask->samples + std::size_t(y) * std::size_t(w), w, 0);
        return;
    }
    const long long ix = (long long)std::floor(mOffsetX), iy = (long long)std::floor(mOffsetY);
    // Weight of the right sample. For dx = 0.25 the stored offset is 1.25, so ix = 1 and fx =
    // 0.75: byte x takes a quarter of source x - 1 and three quarters of source x.
    const double fx = mSubPixel ? 1.0 - (mOffsetX - std::floor(mOffsetX)) : 1.0;
    const double fy = mSubPixel ? 1.0 - (mOffsetY - std::floor(mOffsetY)) : 1.0;
    // Samples outside the mask count as 0, so without tiling the moved edge fades into empty
    // space.
    auto at = [&](long long x, long long y) -> double {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0;
        return m->samples[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    };
    for (int y = first; y <= last; ++y) {
        unsigned char* d = mDstMask->samples + std::size_t(y) * std::size_t(w);
        const long long sy = y - iy;
        if (!mSubPixel) {
            // The value is the lower right sample.
            for (int x = 0; x < w; ++x) {
                // The + 1 cancels the one added in the constructor, leaving a shift by the floor
                // of the given offset.
                const long long sx = x - ix + 1;
                d[x] = mTile ? m->samples[std::size_t(WrapInt(sy + 1, h)) * std::size_t(w) + WrapInt(sx, w)]
                             : (unsigned char)at(sx, sy + 1);
            }
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const long long sx = x - ix;
            double v;
            if (mTile) {
                v = ReadPanTileSubByte(m, WrapInt(sx, w), WrapInt(sy, h), fx, fy);
            } else {
                const double p00 = at(sx, sy), p10 = at(sx + 1, sy), p01 = at(sx, sy + 1), p11 = at(sx + 1, sy + 1);
                v = p00 + (p10 - p00) * fx + ((p00 - p10 - p01 + p11) * fx + (p01 - p00)) * fy;
            }
            // Truncates, not rounds: samples 0 and 255 with fx = 0.75 and fy = 0 give 191.25,
            // stored as 191.
            d[x] = (unsigned char)std::clamp(std::trunc(v), 0.0, 255.0);
        }
    }
}

// ---- Tornado -------------------------------------------------------------------

cRenderTornado::cRenderTornado(RGBABlock const* src, RGBABlock* dst, double radius, double cx, double cy,
                               double angle, nField::eFieldPosition field, double aspect)
    : mSrc(src), mDst(dst), mRadius(radius), mCx(cx), mCy(cy), mAngle(angle * std::numbers::pi / 180.0),
      mField(field), mAspect(SaneAspect(aspect))
{
    // A NaN radius fails this test too, so nothing is written.
    if (mRadius > 0)
        Apply();
}

void cRenderTornado::Apply()
{
    if (mSrc && mDst && mDst->pixels && mSrc->pixels && mDst->height > 0 &&
        Finite({mRadius, mCx, mCy, mAngle}))
        RunMulti(0, mDst->height - 1);
}

void cRenderTornado::Run(int first, int last)
{
    const double r = mRadius;
    if (!(r > 0))
        return;
    int x0, x1, y0, y1;
    if (!DiscBox(mCx, mCy, r, mAspect, mDst->width, mDst->height - 1, first, last, x0, x1, y0, y1))
        return;
    const double r2 = r * r;
    for (int y = y0; y <= y1; ++y) {
        if (!RowOfField(y, mField))
            continue;
        Pixel* d = mDst->pixels + std::size_t(y) * std::size_t(mDst->width);
        // Stretching y by the aspect makes the disc a true circle for the distance test and the
        // rotation; the result is divided by the aspect again before reading.
        const double dy = (y - mCy + 0.5) * mAspect;
        for (int x = x0; x < x1; ++x) {
            const double dx = x - mCx + 0.5;
            const double d2 = dx * dx + dy * dy;
            if (!(d2 < r2))
                continue;
            // The turn falls linearly from the full angle at the centre to none at the rim, so the
            // disc joins its surroundings without a step. At half the radius, 90 degrees becomes
            // 45.
            const double a = (1.0 - std::sqrt(d2) / r) * mAngle;
            const double c = std::cos(a), s = std::sin(a);
            // The rotated point is where the pixel is read from, so the picture itself appears
            // turned the opposite way.
            d[x] = ReadSubPixel(mSrc, mCx + dx * c - dy * s, mCy + (dx * s + dy * c) / mAspect);
        }
    }
}

// ---- Wave ----------------------------------------------------------------------

cRenderWave::cRenderWave(RGBABlock const* src, RGBABlock* dst, double radius, double cx, double cy, double phase,
                         double frequency, double amplitude, nField::eFieldPosition field, double aspect)
    : mSrc(src), mDst(dst), mRadius(std::fabs(radius)), mCx(cx), mCy(cy), mPhase(phase * std::numbers::pi / 180.0),
      mFrequency(frequency), mAmplitude(amplitude == 0 ? 0.0001 : amplitude), mField(field),
      mAspect(SaneAspect(aspect))
{
    if (radius != 0)
        Apply();
}

void cRenderWave::Apply()
{
    // Equal sizes matter here because Run copies source pixels at the destination's own row and
    // column.
    if (mSrc && mDst && mDst->pixels && mSrc->pixels && mDst->height > 0 && mSrc->width == mDst->width &&
        mSrc->height == mDst->height && Finite({mRadius, mCx, mCy, mPhase, mFrequency, mAmplitude}))
        RunMulti(0, mDst->height - 1);
}

void cRenderWave::Run(int first, int last)
{
    const double r = mRadius;
    if (!(r > 0))
        return;
    int x0, x1, y0, y1;
    if (!DiscBox(mCx, mCy, r, mAspect, mDst->width, mDst->height, first, last, x0, x1, y0, y1))
        return;
    const double k = 2.0 * std::numbers::pi * mFrequency;
    const int w = mDst->width;
    for (int y = y0; y <= y1; ++y) {
        if (!RowOfField(y, mField))
            continue;
        Pixel* d = mDst->pixels + std::size_t(y) * std::size_t(w);
        Pixel const* s = mSrc->pixels + std::size_t(y) * std::size_t(w);
        const double dy = (y - mCy + 0.5) * mAspect;
        for (int x = x0; x < x1; ++x) {
            const double dx = x - mCx + 0.5;
            // Runs from -1 at the centre to 0 at the rim, and is positive outside the disc.
            const double dist = std::sqrt(dx * dx + dy * dy) / r - 1.0;
            if (dist >= 0) {
                d[x] = s[x];
                continue;
            }
            // f scales the distance from the centre at which the source is read, and is 1 at the
            // rim, where dist is 0. With phase 0, frequency 1, amplitude 0.2 and dist = -0.5, the
            // cosine is -1 and f = 1.1, so the pixel comes from 10 percent further out.
            const double f = 1.0 + mAmplitude * dist * std::cos(k * dist + mPhase);
            d[x] = ReadSubPixel(mSrc, mCx + f * dx, mCy + f * dy / mAspect);
        }
    }
}
