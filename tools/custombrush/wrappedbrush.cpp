/*
 * Lays one brush stamp on a page in a single constructor call, and separately samples a brush with
 * a preview border. The constructor maps the image's corners onto the page with Rotate, records
 * the clipped changed area, fills the base class's source and destination corners and starts the
 * mapping. The overrides then serve it: reads go to the sampling functions, rows to the blend
 * kernel. BoundArea uses the same Rotate, so a caller can get the area without drawing. The
 * preview sampler takes its border from the two globals.
 */
#include "tools/custombrush/wrappedbrush.h"

#include "blend/toolcontext.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <algorithm>
#include <cmath>

int BorderPreviewSize = 0;
Pixel BorderPreviewColor = 0;

void cWrappingCustomBrushImage::Rotate(int w, int h, double k, double hx, double hy, double x, double y,
                                       double scale, double angle, cPoint2D& p1, cPoint2D& p2, cPoint2D& p3,
                                       cPoint2D& p4)
{
    double const c = std::cos(angle), s = std::sin(angle);
    // Turned in square-pixel space: y stretched by k first, shrunk by k after.
    auto corner = [&](double px, double py) {
        // With k = 2, scale 1 and a quarter turn, a point 10 columns right of the handle lands 5
        // rows above it, and a point 10 rows below the handle lands 20 columns to its right. At
        // angle 0 k cancels out.
        double const u = px - hx, v = py - hy;
        return cPoint2D{x + scale * (u * c + v * k * s), y + scale * (v * k * c - u * s) / k};
    };
    p1 = corner(0, 0);
    p2 = corner(w, 0);
    p3 = corner(w, h);
    p4 = corner(0, h);
}

void cWrappingCustomBrushImage::BoundArea(int w, int h, double k, double hx, double hy, double x, double y,
                                          double scale, double angle, int& bx, int& by, int& bw, int& bh)
{
    cPoint2D p[4];
    Rotate(w, h, k, hx, hy, x, y, scale, angle, p[0], p[1], p[2], p[3]);
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (cPoint2D const& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    bx = int(std::floor(minX)) - 1;
    by = int(std::floor(minY)) - 1;
    // For corners from 10.3 to 20.6, bx is 9 and bw is 21 - 9 + 2 = 14, so the columns run from 9
    // to 22.
    bw = int(std::ceil(maxX)) - bx + 2;
    bh = int(std::ceil(maxY)) - by + 2;
}

cWrappingCustomBrushImage::cWrappingCustomBrushImage(RGBABlock const* image, double hx, double hy,
                                                     ToolContext* ctx, double x, double y, double scale,
                                                     double opacity, BlendIIFunc kernel, unsigned char antiAlias,
                                                     double angle)
    : Image(image), Context(ctx), PosX(x), PosY(y), Opacity(opacity), Kernel(kernel), AntiAlias(antiAlias)
{
    if (!image || !image->pixels || image->width < 1 || image->height < 1 || !ctx || ctx->Width < 1 ||
        ctx->Height < 1)
        return;
    if (!AntiAlias) {
        PosX = std::floor(x + 0.5);
        PosY = std::floor(y + 0.5);
    }
    double const k = ctx->Aspect > 0 ? ctx->Aspect : 1.0;
    cPoint2D p[4];
    Rotate(image->width, image->height, k, hx, hy, PosX, PosY, scale, angle, p[0], p[1], p[2], p[3]);
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (cPoint2D const& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    auto clampTo = [](double v, int hi) { return int(std::clamp(v, 0.0, double(hi))); };
    // Both ends are clamped and inclusive, so the area is at least one pixel each way: a stamp
    // wholly left of the page gives x0 = x1 = 0 and ChangeW 1.
    int const x0 = clampTo(std::floor(minX), ctx->Width - 1), x1 = clampTo(std::ceil(maxX), ctx->Width - 1);
    int const y0 = clampTo(std::floor(minY), ctx->Height - 1), y1 = clampTo(std::ceil(maxY), ctx->Height - 1);
    ChangeX = x0;
    ChangeY = y0;
    ChangeW = x1 - x0 + 1;
    ChangeH = y1 - y0 + 1;

    mWidth = ctx->Width;
    mHeight = ctx->Height;
    mSmooth = AntiAlias != 0;
    mTiled = false;
    mField = ctx->LineProtect ? nField::eFieldPosition(ctx->LineProtectOther) : nField::kFrame;
    for (int i = 0; i < 4; ++i)
        mDst[i] = p[i];
    double const w = image->width, h = image->height;
    mSrc[0] = {0, 0};
    mSrc[1] = {w, 0};
    mSrc[2] = {w, h};
    mSrc[3] = {0, h};
    // Must stay last: the mapping works through the overrides, which use the fields set above, and
    // WritePixels calls Kernel without a test of its own.
    if (Kernel && InitMatrix())
        Apply();
}

Pixel cWrappingCustomBrushImage::ReadPixels(double x, double y, double fx, double fy) const
{
    return ::ReadPixels(Image, x, y, fx, fy);
}

Pixel cWrappingCustomBrushImage::FastReadPixels(double x, double y) const
{
    return FastReadPixel(Image, x, y);
}

// The free function takes fx, fy before sx, sy, the other way round from this method.
void cWrappingCustomBrushImage::ReadPixelsLine(double x, double y, double sx, double sy, double fx, double fy,
                                               Pixel* out, int count) const
{
    ::ReadPixelsLine(Image, x, y, fx, fy, sx, sy, out, count);
}

void cWrappingCustomBrushImage::FastReadPixelsLine(double x, double y, double sx, double sy, Pixel* out,
                                                   int count) const
{
    ::FastReadPixelsLine(Image, x, y, sx, sy, out, count);
}

void cWrappingCustomBrushImage::WritePixels(Pixel const* row, int x, int y, int count)
{
    // One row block per thread, made once and pointed at each row in turn.
    thread_local RGBABlock line(1, 1, static_cast<Pixel*>(nullptr));
    if (!line.rows)
        return;
    line.width = count;
    line.pixels = const_cast<Pixel*>(row);
    line.rows[0] = line.pixels;
    Kernel(&line, 0, 0, Context, x, y, count, 1, Opacity);
}

Pixel ReadPixelsCBPreview(RGBABlock const* brush, double x, double y, double, double)
{
    int const w = brush->width, h = brush->height, b = std::max(BorderPreviewSize, 0);
    // Shrinks the brush so that its border fits into the same area: with w = 100 and b = 10, x = 0
    // reads column -10, 50 reads 50 and 100 reads 110. Positions outside the brush count as clear.
    int const bx = int(x / w * (w + 2 * b) - b), by = int(y / h * (h + 2 * b) - b);
    auto at = [brush, w](int i, int j) { return brush->pixels[std::size_t(j) * std::size_t(w) + std::size_t(i)]; };
    bool const inside = bx >= 0 && bx < w && by >= 0 && by < h;
    Pixel const p = inside ? at(bx, by) : 0;
    unsigned const alpha = nPixel::Alpha(p);
    if (alpha == 255)
        return p;
    int const i0 = std::max(bx - b, 0), i1 = std::min(bx + b, w - 1);
    int const j0 = std::max(by - b, 0), j1 = std::min(by + b, h - 1);
    if (i0 > i1 || j0 > j1)
        return 0;
    // The border's strength is the highest alpha within a square of b pixels each way, so a faint
    // brush gets a faint border. The loops stop at 255, which no alpha exceeds.
    unsigned m = 0;
    for (int j = j0; j <= j1 && m < 255; ++j)
        for (int i = i0; i <= i1 && m < 255; ++i)
            m = std::max(m, nPixel::Alpha(at(i, j)));
    auto scale = [](unsigned a, unsigned b2) {
        unsigned const t = a * b2 + 128;
        return (t + (t >> 8)) >> 8;
    };
    // The border fills only what p leaves uncovered. With alpha 100 and m = 255, q is 155, and an
    // opaque border colour brings the alpha to 100 + 155 = 255.
    unsigned const q = scale(m, 255 - alpha);
    Pixel result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        unsigned const v = ((p >> shift) & 0xffu) + scale((BorderPreviewColor >> shift) & 0xffu, q);
        result |= Pixel(std::min(v, 255u)) << shift;
    }
    return result;
}
