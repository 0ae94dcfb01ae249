/*
 * Warps an image by working backwards from the destination. The constructor does the whole job: it
 * checks the corners, builds the map from the unit square to the quadrilateral, inverts it, and
 * looks up a source pixel for each destination pixel centre inside. Nothing is written before the
 * corner checks and the inversion succeed, so unusable corners leave the destination as it was.
 */
#include "filterstack/perspectivewarp.h"

#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>

namespace {

// The 3 x 3 projective map of the unit square onto the four corners.
bool SquareToQuad(cPoint2D const* p, double m[9])
{
    // Both sums are 0 for a parallelogram, which needs no perspective: g and h stay 0. For (0,0),
    // (4,0), (3,2), (1,2) sx is -2 and det is -4, giving g = 0 and h = 1.
    double const sx = p[0].x - p[1].x + p[2].x - p[3].x;
    double const sy = p[0].y - p[1].y + p[2].y - p[3].y;
    double g = 0, h = 0;
    if (sx != 0 || sy != 0) {
        double const dx1 = p[1].x - p[2].x, dx2 = p[3].x - p[2].x;
        double const dy1 = p[1].y - p[2].y, dy2 = p[3].y - p[2].y;
        double const det = dx1 * dy2 - dx2 * dy1;
        if (det == 0)
            return false;
        g = (sx * dy2 - dx2 * sy) / det;
        h = (dx1 * sy - sx * dy1) / det;
    }
    // Row-major: x = (m0 u + m1 v + m2) / (g u + h v + 1), and y likewise with m3 to m5. In the
    // example above u = v = 1 gives 6 / 2 = 3 and 4 / 2 = 2, the third corner.
    m[0] = p[1].x - p[0].x + g * p[1].x;
    m[1] = p[3].x - p[0].x + h * p[3].x;
    m[2] = p[0].x;
    m[3] = p[1].y - p[0].y + g * p[1].y;
    m[4] = p[3].y - p[0].y + h * p[3].y;
    m[5] = p[0].y;
    m[6] = g;
    m[7] = h;
    m[8] = 1;
    return true;
}

bool Invert(double const m[9], double r[9])
{
    double const det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                       m[2] * (m[3] * m[7] - m[4] * m[6]);
    // The finite test also turns away overflow and NaN, which compare unequal to 0.
    if (det == 0 || !std::isfinite(det))
        return false;
    // The adjugate divided by the determinant, in the same row-major order.
    r[0] = (m[4] * m[8] - m[5] * m[7]) / det;
    r[1] = (m[2] * m[7] - m[1] * m[8]) / det;
    r[2] = (m[1] * m[5] - m[2] * m[4]) / det;
    r[3] = (m[5] * m[6] - m[3] * m[8]) / det;
    r[4] = (m[0] * m[8] - m[2] * m[6]) / det;
    r[5] = (m[2] * m[3] - m[0] * m[5]) / det;
    r[6] = (m[3] * m[7] - m[4] * m[6]) / det;
    r[7] = (m[1] * m[6] - m[0] * m[7]) / det;
    r[8] = (m[0] * m[4] - m[1] * m[3]) / det;
    return true;
}

bool Convex(cPoint2D const* p)
{
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        cPoint2D const& a = p[i];
        cPoint2D const& b = p[(i + 1) % 4];
        cPoint2D const& c = p[(i + 2) % 4];
        double const cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        int const s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        // Four turns in one direction make a convex shape, whichever way round the corners run. A
        // zero turn means three corners on a line or two that coincide; mixed signs mean a dent or
        // crossing edges.
        if (s == 0 || (sign && s != sign))
            return false;
        sign = s;
    }
    return true;
}

Pixel Over(Pixel dst, Pixel src, int opacity)
{
    // Opacity 256 leaves the alpha unchanged. Colours are scaled by opacity but not by alpha, so
    // the source counts as premultiplied. Alpha 255 at opacity 128 gives a = 127 and keep = 128;
    // red 200 over red 100 becomes 100 + 50 = 150.
    unsigned const a = (nPixel::Alpha(src) * unsigned(opacity)) >> 8;
    if (a == 0)
        return dst;
    unsigned const keep = 255 - a;
    auto mix = [&](unsigned s, unsigned d) { return std::min(255u, ((s * unsigned(opacity)) >> 8) + div255(d * keep)); };
    return nPixel::Make(std::min(255u, a + div255(nPixel::Alpha(dst) * keep)), mix(nPixel::Red(src), nPixel::Red(dst)),
                        mix(nPixel::Green(src), nPixel::Green(dst)), mix(nPixel::Blue(src), nPixel::Blue(dst)));
}

} // namespace

cPerspectiveWrappingPixel::cPerspectiveWrappingPixel(RGBABlock const* src, RGBABlock* dst, cPoint2D const& p0,
                                                     cPoint2D const& p1, cPoint2D const& p2, cPoint2D const& p3,
                                                     bool, nField::eFieldPosition field, eBlendingModesRGBA mode,
                                                     int opacity, bool)
{
    // An empty source must stop here, since the clamps to width - 1 and height - 1 below would
    // give index -1.
    if (!src || !dst || !src->pixels || !dst->pixels || src->width < 1 || src->height < 1)
        return;
    cPoint2D const corners[4] = {p0, p1, p2, p3};
    double m[9], inv[9];
    if (!Convex(corners) || !SquareToQuad(corners, m) || !Invert(m, inv))
        return;
    opacity = std::clamp(opacity, 0, 256);
    bool const copy = mode == kBlendingCopy || mode == kBlendingReplace;

    double x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y;
    for (cPoint2D const& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // The bounding box is cut to the destination, with right and bottom exclusive, so row indexing
    // stays inside the block.
    int const left = std::max(0, int(std::floor(x0))), right = std::min(dst->width, int(std::ceil(x1)));
    int const top = std::max(0, int(std::floor(y0))), bottom = std::min(dst->height, int(std::ceil(y1)));
    for (int y = top; y < bottom; ++y) {
        if ((field == nField::kOddField && !(y & 1)) || (field == nField::kEvenField && (y & 1)))
            continue;
        Pixel* row = dst->pixels + std::size_t(y) * dst->width;
        for (int x = left; x < right; ++x) {
            double const X = x + 0.5, Y = y + 0.5;
            double const w = inv[6] * X + inv[7] * Y + inv[8];
            // These points lie on the horizon of the map and have no source position.
            if (w == 0)
                continue;
            double const u = (inv[0] * X + inv[1] * Y + inv[2]) / w;
            double const v = (inv[3] * X + inv[4] * Y + inv[5]) / w;
            // The half-open range gives a centre on the far edge to no pixel, and the negated form
            // rejects NaN as well.
            if (!(u >= 0 && u < 1 && v >= 0 && v < 1))
                continue;
            // Rounding can lift a product with u just below 1 to the full width, hence the limit.
            int const sx = std::min(src->width - 1, int(u * src->width));
            int const sy = std::min(src->height - 1, int(v * src->height));
            Pixel const s = src->pixels[std::size_t(sy) * src->width + sx];
            // Copy and replace write the source pixel with its own alpha and ignore the opacity.
            row[x] = copy ? s : Over(row[x], s, opacity);
        }
    }
}
