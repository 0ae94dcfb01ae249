// The curve view: grid, marker, the curve in its mode, handles and the preset thumbnail.
#include "colour/curves/profileeditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/profile.h"
#include "raster/clipdraw.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"

namespace {

constexpr Pixel kGrid = nPixel::Make(64, 0, 0, 0);
constexpr Pixel kCurve = nPixel::Make(255, 255, 64, 64);
constexpr Pixel kCurrentFace = nPixel::Make(255, 255, 255, 0);
constexpr Pixel kCurrentShadow = nPixel::Make(255, 64, 64, 0);
constexpr Pixel kFace = nPixel::Make(255, 255, 255, 255);
constexpr Pixel kShadow = nPixel::Make(255, 64, 64, 64);

// Bresenham from (x0, y0) to (x1, y1), both ends included.
void WalkLine(int x0, int y0, int x1, int y1, void* image)
{
    // dy is kept negative so that one error value serves both axis tests. From (0, 0) to (2, 1):
    // dx = 2, dy = -1, err = 1, and the points drawn are (0, 0), (1, 1) and (2, 1).
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        PointInBezier(x0, y0, image);
        if (x0 == x1 && y0 == y1)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

} // namespace

// Columns outside the image are dropped, while rows are moved onto the frame. The column test also
// rejects x == width, which BezierDraw passes when it cuts a segment at the right edge.
void PointInBezier(int x, int y, void* data)
{
    auto* image = static_cast<RGBABlock*>(data);
    if (x < 0 || x >= image->width)
        return;
    y = std::clamp(y, 3, image->height - 3);
    if (y < 0 || y >= image->height)
        return;
    image->rows[y][x] = kCurve;
}

// The segment is taken as a start plus t times its length, and t0 and t1 close in on the part to
// draw. Cutting first keeps WalkLine's work within the image's size, however far away the ends
// lie.
void BezierDraw(double x1, double y1, double x2, double y2, void* data)
{
    auto* image = static_cast<RGBABlock*>(data);
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    const double w = image->width, top = 3.0, bottom = image->height - 3.0;
    // Keep the part over the image's columns: the rest draws nothing.
    double t0 = 0.0, t1 = 1.0;
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0) {
        if (x1 < 0.0 || x1 >= w)
            return;
    } else {
        // The values of t at column 0 and at column w: with w = 100 and x from -50 to 150 they are
        // 0.25 and 0.75.
        double a = (0.0 - x1) / dx, b = (w - x1) / dx;
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return;
    }
    // Rows past the frame are drawn on the frame's row: a far part is a run along it.
    if (dy != 0.0) {
        // The crossings are taken one row outside the frame; PointInBezier moves that extra row
        // back onto it.
        double a = (top - 1.0 - y1) / dy, b = (bottom + 1.0 - y1) / dy;
        if (a > b)
            std::swap(a, b);
        const double in0 = std::max(t0, a), in1 = std::min(t1, b);
        auto run = [&](double u0, double u1) {
            if (u1 <= u0)
                return;
            const double ya = y1 + dy * (0.5 * (u0 + u1));
            const int row = ya < top ? int(top) : int(bottom);
            ClipDrawBlock(image, int(x1 + dx * u0), row, int(x1 + dx * u1), row, kCurve);
        };
        if (in0 > in1) {
            run(t0, t1);
            return;
        }
        run(t0, in0);
        run(in1, t1);
        t0 = in0;
        t1 = in1;
    }
    WalkLine(int(x1 + dx * t0), int(y1 + dy * t0), int(x1 + dx * t1), int(y1 + dy * t1), image);
}

void cPanelProfileEditor::CustomBezier(double x1, double y1, double, double y2, double, double y3, double x4,
                                       double y4, void (*segment)(double, double, double, double, void*),
                                       void* data)
{
    // The cubic Hermite form: y2 and y3 are the slopes at the two ends, not points. At t = 0 it
    // gives y1, and at t = 1 the sum a + b + y2 + y1 comes to y4. x runs evenly from x1 to x4.
    const double a = 2 * y1 - 2 * y4 + y2 + y3;
    const double b = 3 * y4 - 3 * y1 - 2 * y2 - y3;
    double px = x1, py = y1;
    double t = 0.0;
    // The samples stop at t = 0.98; the call after the loop closes the curve exactly at (x4, y4).
    for (int k = 0; k < 50; ++k, t += 0.02) {
        const double x = x1 + (x4 - x1) * t;
        const double y = ((a * t + b) * t + y2) * t + y1;
        segment(px, py, x, y, data);
        px = x;
        py = y;
    }
    segment(px, py, x4, y4, data);
}

void cPanelProfileEditor::CustomBezierEx(double x1, double y1, double x2, double y2, double x3, double y3,
                                         double x4, double y4,
                                         void (*segment)(double, double, double, double, void*), void* data)
{
    // (x2, y2) is the neighbour before the segment, (x3, y3) the one after it. Each end slope is
    // that of the line from the neighbour to the segment's far end, times the width L: with L =
    // 100, d0 = 100 and y4 - y2 = 50, m0 is 25. A neighbour at the end's own x gives slope 0
    // instead of a division by zero.
    const double L = std::fabs(x4 - x1);
    const double d0 = std::fabs(x2 - x1), d1 = std::fabs(x4 - x3);
    const double m0 = d0 == 0.0 ? 0.0 : (y4 - y2) * L / (d0 + L);
    const double m1 = d1 == 0.0 ? 0.0 : (y3 - y1) * L / (d1 + L);
    CustomBezier(x1, y1, x2, m0, x3, m1, x4, y4, segment, data);
}

void cPanelProfileEditor::Vertical(RGBABlock* image, int x, int y, long length, Pixel colour)
{
    if (!image || x < 0 || x >= image->width)
        return;
    long from = y, n = length;
    // Rows above the image also come off the length: y = -3 with length 10 draws rows 0 to 6.
    if (from < 0) {
        n += from;
        from = 0;
    }
    if (from >= image->height || n <= 0)
        return;
    n = std::min<long>(n, image->height - from);
    for (long r = from; r < from + n; ++r)
        image->rows[r][x] = colour;
}

void cPanelProfileEditor::InitProfileBlockBackground()
{
    RGBABlock* b = mImage;
    if (!b)
        return;
    // The plot has a margin of 3 pixels: with w = 206, the frame columns are 3 and 203 and the
    // grid columns 53, 103 and 153. DrawPoint relies on the same margin, so both must change
    // together.
    const int w = b->width, h = b->height, W = w - 6, H = h - 6;
    b->Clear();
    const int hy[3] = {H / 4 + 3, H / 2 + 3, 3 * H / 4 + 3};
    const int vx[3] = {W / 4 + 3, W / 2 + 3, 3 * W / 4 + 3};
    for (int k = 0; k < 3; ++k) {
        ClipDrawBlock(b, 3, hy[k], w - 3, hy[k], kGrid);
        ClipDrawBlock(b, vx[k], 3, vx[k], h - 3, kGrid);
    }
    ClipDrawBlock(b, 3, 3, w - 3, 3, kGrid);
    ClipDrawBlock(b, 3, 3, 3, h - 3, kGrid);
    ClipDrawBlock(b, 0, h - 3, w - 3, h - 3, kGrid);
    ClipDrawBlock(b, w - 3, 0, w - 3, h - 3, kGrid);
    if (mMarker >= 0.0 && mMarker <= 1.0) {
        const int x = int(mMarker * W) + 3;
        ClipDrawBlock(b, x, 0, x, h, AIGUIColor()->mGadgetDefaultSelected);
    }
}

void cPanelProfileEditor::DrawHandle(int x, int y, bool current)
{
    if (current) {
        HRectBlock(mImage, x - 1, y - 1, x + 3, y + 3, kCurrentShadow);
        HRectBlock(mImage, x - 2, y - 2, x + 2, y + 2, kCurrentFace);
    } else {
        HRectBlock(mImage, x, y, x + 2, y + 2, kShadow);
        HRectBlock(mImage, x - 1, y - 1, x + 1, y + 1, kFace);
    }
}

void cPanelProfileEditor::DrawPoint()
{
    RGBABlock* b = mImage;
    if (!b || !mProfile)
        return;
    // Nothing is cleared here, so InitProfileBlockBackground must run first or the old curve
    // stays. Rows count downwards, hence the turned y: 1 lands on row 3, 0 on height - 3.
    const double W = b->width - 6, H = b->height - 6;
    const int n = mProfile->Count();
    auto X = [&](int i) { return W * mProfile->Point(i).x + 3.0; };
    auto Y = [&](int i) { return (1.0 - mProfile->Point(i).y) * H + 3.0; };
    // Pixels far outside the view are brought near it before truncation.
    auto px = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e6, 1e6)) : -1000000; };
    const int mode = mProfile->Mode();
    if (mode == cProfile::eLinear || n == 2) {
        for (int i = 0; i + 1 < n; ++i)
            ClipDrawBlock(b, px(X(i)), px(Y(i)), px(X(i + 1)), px(Y(i + 1)), kCurve);
    } else if (mode == cProfile::eSmooth) {
        for (int i = 0; i + 1 < n; ++i) {
            // The first and last segments lack a neighbour on one side; their own end point takes
            // its place, which makes CustomBezierEx use slope 0 there.
            const int prev = i == 0 ? 0 : i - 1;
            const int next = i + 2 < n ? i + 2 : i + 1;
            CustomBezierEx(X(i), Y(i), X(prev), Y(prev), X(next), Y(next), X(i + 1), Y(i + 1), BezierDraw, b);
        }
    } else if (mode == cProfile::ePolynomial && n > 0) {
        mWorkX.resize(std::size_t(n));
        mWorkD.resize(std::size_t(n));
        double* x = mWorkX.data();
        double* d = mWorkD.data();
        for (int i = 0; i < n; ++i) {
            x[i] = mProfile->Point(i).x;
            d[i] = 1.0 - mProfile->Point(i).y;
        }
        // Works in place because i rises, so d[i + 1] still holds the previous pass. For x = 0,
        // 0.5, 1 and d = 1, 0.2, 0 it leaves 1.2, -0.4, 0, and eval(0.5) gives 0.2 again. Two
        // points at the same x divide by zero, and BezierDraw drops the segments that are then not
        // finite.
        for (int j = 1; j < n; ++j)
            for (int i = 0; i < n - j; ++i)
                d[i] = (d[i + 1] - d[i]) / (x[i + j] - x[i]);
        // d[i] now holds the divided difference of points i .. n - 1: Horner from the last point.
        auto eval = [&](double u) {
            double q = d[0];
            for (int k = 1; k < n; ++k)
                q = q * (u - x[k]) + d[k];
            return q;
        };
        double pu = 0.0, pq = eval(0.0);
        for (int k = 1; k < 100; ++k) {
            const double u = k * (1.0 / 99.0);
            const double q = eval(u);
            BezierDraw(W * pu + 3.0, H * pq + 3.0, W * u + 3.0, H * q + 3.0, b);
            pu = u;
            pq = q;
        }
    }
    for (int i = 0; i < n; ++i)
        DrawHandle(px(X(i)), px(Y(i)), i == mProfile->Current());
    AIRefreshButton(mReq, 1);
}

void cPanelProfileEditor::DrawPreset()
{
    RGBABlock* image = AllocBlock(41, 41);
    if (!image)
        return;
    image->Fill(nPixel::Make(255, 255, 255, 255));
    if (cProfile* preset = ProfilePreset(Preset)) {
        unsigned short table[42 + 8];
        preset->BuildLUT(table, 41.0);
        // Column 40 - i is black from row 0 on for the share table[i] lacks of 65535: a 0 fills
        // all 41 rows, 65535 none.
        for (int i = 0; i <= 40; ++i)
            Vertical(image, 40 - i, 0, long(41.0 - table[i] * 41.0 / 65535.0), nPixel::Make(255, 0, 0, 0));
    }
    // A button that refuses the image does not own it, so it is freed here.
    if (!AIChangeButtonImage(mReq, 7, image, 0))
        rgbablock_free(image);
}
