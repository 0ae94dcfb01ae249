/*
 * Draws the kaleidoscope by mapping destination pixels back to source points. The constructor
 * checks the settings, prepares one matrix and one border direction per wedge and then starts the
 * parallel run through Apply. Run cuts each row of the field into spans that lie in a single
 * wedge, and DrawSpan reads the source along each span's straight line. The tables are complete
 * before the run starts and are only read during it, so bands of rows can be drawn independently.
 */
#include "filterstack/filters/stylize/kaleidoscopeengine.h"

#include "core/limits.h"
#include "filterstack/filters/stylize/kaleidoscopespan.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace nFilterStack {

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

bool Finite(cPoint2D const& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// An angle brought into [0, 2π) in one step, however large.
double Reduce(double angle)
{
    // fmod keeps the sign of its argument, so negative angles need one turn added. For a tiny
    // negative angle that sum can round to exactly 2π, which the last line turns into 0.
    double r = std::fmod(angle, kTurn);
    if (r < 0)
        r += kTurn;
    return r < kTurn ? r : 0.0;
}

} // namespace

cRenderKaleidoscop::cRenderKaleidoscop(RGBABlock const* source, RGBABlock* destination, nField::eFieldPosition field,
                                       double sliceAngle, double turnAngle, int segments, cPoint2D destinationCentre,
                                       cPoint2D sourceCentre, double verticalScale, bool tile)
    : mSource(source), mDestination(destination), mField(field), mWidth(0), mHeight(0), mSegments(segments), mDestinationCentre(destinationCentre),
      mSourceCentre(sourceCentre), mWedgeAngle(0.0), mScale(verticalScale), mTurn(0.0), mTile(tile), mRenderable(false)
{
    // Returning here leaves width and height at 0 and skips Apply, so the destination is
    // untouched. Settings that merely fail Renderable go on to Apply and have their rows copied.
    if (!source || !destination || !source->pixels || !destination->pixels || source == destination ||
        source->width <= 0 || source->height <= 0)
        return;
    mWidth = destination->width;
    mHeight = destination->height;
    mRenderable =
        Renderable(sliceAngle, turnAngle, segments, destinationCentre, sourceCentre, verticalScale);
    if (mRenderable) {
        // Six segments give wedges of π / 6, or 30 degrees, and twelve of them fill the turn.
        mWedgeAngle = std::numbers::pi / segments;
        double const a = Reduce(sliceAngle);
        double const t = mTurn = Reduce(turnAngle);
        double const w = mWedgeAngle;
        int const wedges = 2 * segments;
        mWedges.resize(std::size_t(wedges));
        mBorders.resize(std::size_t(wedges));
        for (int k = 0; k < wedges; ++k) {
            // Wedge k lies between border k and the next one, the last wedge closing at border 0.
            mBorders[std::size_t(k)] = cPoint2D(std::cos(t + k * w), std::sin(t + k * w));
            cWedge& m = mWedges[std::size_t(k)];
            if (k % 2 == 0) {
                // Turned: ψ = θ − t − w·k + a.
                double const rho = a - t - w * k;
                double const c = std::cos(rho), s = std::sin(rho);
                // The second row is divided by the scale because dy arrives multiplied by it, and
                // the source point must be in pixel rows again. Renderable has ensured that the
                // scale is above 0.
                m = {c, -s, s / mScale, c / mScale};
            } else {
                // Mirrored: ψ = (w + w·k + t + a) − θ.
                double const rho = w + w * k + t + a;
                double const c = std::cos(rho), s = std::sin(rho);
                // At the border after an even wedge both neighbours read the source angle a + w,
                // and after an odd wedge both read a. This is what makes the copies meet without a
                // seam.
                m = {c, s, s / mScale, -c / mScale};
            }
        }
    }
    // Has to stay last: the run reads the matrices, the borders and mRenderable.
    Apply();
}

bool cRenderKaleidoscop::Renderable(double sliceAngle, double turnAngle, int segments, cPoint2D destinationCentre,
                                    cPoint2D sourceCentre, double verticalScale)
{
    return segments >= 1 && segments <= nLimits::kKaleidoscopeSegments && std::isfinite(verticalScale) &&
           verticalScale > 0.0 && std::isfinite(sliceAngle) && std::isfinite(turnAngle) && Finite(destinationCentre) &&
           Finite(sourceCentre);
}

void cRenderKaleidoscop::Apply()
{
    if (mHeight > 0)
        RunMulti(0, mHeight - 1);
}

bool cRenderKaleidoscop::InField(int y) const
{
    switch (mField) {
    case nField::kOddField:
        return (y & 1) == 1;
    case nField::kEvenField:
        return (y & 1) == 0;
    default:
        return true;
    }
}

int cRenderKaleidoscop::WedgeOf(double dx, double dy) const
{
    int const last = 2 * mSegments - 1;
    // Rounding in the division can give 2·n for a direction just short of a full turn; the clamp
    // keeps the index inside mWedges.
    int const k = int(Reduce(std::atan2(dy, dx) - mTurn) / mWedgeAngle);
    return std::clamp(k, 0, last);
}

void cRenderKaleidoscop::Run(int first, int last)
{
    // Rows are taken in bands and drawn a block of columns at a time, so that
    // the source the turned rows read stays in the cache between them.
    constexpr int kBand = 16, kColumns = 128;
    std::vector<double> crossings;
    crossings.reserve(mBorders.size() + 1);
    std::vector<cSpan> spans;
    // Positions in spans are kept as indexes, not pointers, since the vector may move while later
    // rows append to it.
    std::size_t rowEnd[kBand], next[kBand];
    for (int y0 = std::max(first, 0); y0 <= last && y0 < mHeight; y0 += kBand) {
        int const y1 = std::min({y0 + kBand - 1, last, mHeight - 1});
        spans.clear();
        int rows = 0;
        for (int y = y0; y <= y1; ++y) {
            if (!InField(y))
                continue;
            // Copied rows are not counted, so rows stays 0 and the column loop below does not run.
            if (!mRenderable) {
                CopyRow(y);
                continue;
            }
            next[rows] = spans.size();
            RowSpans(y, crossings, spans);
            rowEnd[rows++] = spans.size();
        }
        for (int x0 = 0; x0 < mWidth && rows > 0; x0 += kColumns) {
            int const x1 = std::min(x0 + kColumns, mWidth);
            for (int r = 0; r < rows; ++r) {
                std::size_t k = next[r];
                for (; k < rowEnd[r] && spans[k].begin < x1; ++k) {
                    cSpan const& span = spans[k];
                    DrawSpan(span, std::max(span.begin, x0), std::min(span.end, x1));
                    // A span that goes on past this block stays current, so the next block resumes
                    // it. A span from 100 to 300 is drawn as 100 to 128, 128 to 256 and 256 to
                    // 300.
                    if (span.end > x1)
                        break;
                }
                next[r] = k;
            }
        }
    }
}

// Along a row the wedge changes only where the row crosses a border, so the
// row is cut at those crossings and each span maps by its wedge's matrix.
void cRenderKaleidoscop::RowSpans(int y, std::vector<double>& crossings, std::vector<cSpan>& spans) const
{
    double const dy = (y + 0.5 - mDestinationCentre.y) * mScale;
    crossings.clear();
    if (dy == 0.0) {
        crossings.push_back(0.0); // the centre parts the two half-rows
    } else {
        for (cPoint2D const& b : mBorders) {
            // A border is a ray, so it meets the row only if both lie on the same side of the
            // centre; a level border meets no such row. With dy = 10, a border at 45 degrees
            // crosses at dx = 10.
            if (b.y != 0.0 && (b.y > 0.0) == (dy > 0.0)) {
                double const x = dy * b.x / b.y;
                if (std::isfinite(x))
                    crossings.push_back(x);
            }
        }
        // Borders are stored by angle, but the spans must come out left to right.
        std::sort(crossings.begin(), crossings.end());
    }
    double const left = 0.5 - mDestinationCentre.x;   // dx of the first pixel
    double const right = mWidth - 0.5 - mDestinationCentre.x;
    std::size_t const count = crossings.size();
    int x = 0;
    for (std::size_t span = 0; span <= count && x < mWidth; ++span) {
        // The span's pixels: dx up to its crossing (the last one to the row's end).
        int end = mWidth;
        if (span < count) {
            // A pixel exactly on a crossing stays with the span to its left. With left = −4.5 and
            // a crossing at 3.2, floor(7.7) + 1 = 8: pixel 7 has dx 2.5 and pixel 8 has 3.5.
            double const after = std::floor(crossings[span] - left) + 1.0; // first pixel past the crossing
            // Compared as doubles before the conversion, because a nearly level border can cross
            // far outside the int range.
            end = after <= x ? x : after >= mWidth ? mWidth : int(after);
        }
        // Two crossings between neighbouring pixels, or one left of the row, leave no pixel to
        // draw.
        if (end <= x)
            continue;
        // The wedge from a point well inside the span.
        double const lo = span > 0 ? std::max(crossings[span - 1], left - 1.0) : left - 1.0;
        double const hi = span < count ? std::min(crossings[span], right + 1.0) : right + 1.0;
        // The midpoint is used because a point on a border could round into the neighbouring
        // wedge. Limiting lo and hi to one pixel beyond the row keeps distant crossings from
        // distorting it.
        cWedge const& m = mWedges[std::size_t(WedgeOf(0.5 * (lo + hi), dy))];
        // dy is constant along the row, so its share of the matrix is folded into the offsets, and
        // each pixel needs only its dx.
        spans.push_back({y, x, end,
                         {mDestinationCentre.x, m.xx, m.xy * dy + mSourceCentre.x, m.yx, m.yy * dy + mSourceCentre.y}});
        x = end;
    }
}

void cRenderKaleidoscop::DrawSpan(cSpan const& span, int begin, int end) const
{
    Pixel* const out = mDestination->pixels + std::size_t(span.row) * std::size_t(mWidth);
    nKaleidoscope::cSpanMap const& m = span.map;
    if (!mTile) {
        nKaleidoscope::ReadSpan(mSource, m, out, begin, end);
        return;
    }
    for (int x = begin; x < end; ++x) {
        double const dx = x + 0.5 - m.centreX;
        out[x] = ReadTilePixel(mSource, m.xx * dx + m.bx, m.yx * dx + m.by);
    }
}

void cRenderKaleidoscop::CopyRow(int y) const
{
    Pixel* out = mDestination->pixels + std::size_t(y) * std::size_t(mWidth);
    // Rows can be copied only between blocks of equal size; otherwise the row is filled with zero
    // pixels.
    if (mSource->width == mWidth && mSource->height == mHeight)
        std::memcpy(out, mSource->pixels + std::size_t(y) * std::size_t(mWidth), sizeof(Pixel) * std::size_t(mWidth));
    else
        std::fill(out, out + mWidth, Pixel(0));
}

} // namespace nFilterStack
