/*
 * Holds a picture and a transparent drawing of the same size and composes them into a screen block
 * for display. Drawing calls map project points to overlay pixels, draw into the drawing and widen
 * one invalid rectangle; Validate and the blits then compose just that rectangle. Until something
 * is drawn the overlay is plain: the picture is shown by itself and the screen block is not
 * filled. Leaving that state copies the whole picture into the screen block, because later
 * composing touches the invalid parts alone. For each row the span of drawn columns is remembered,
 * so that the rest can be copied instead of blended.
 */
#include "display/hud.h"
#include "core/cpuinfo.h"

#include "blend/perspectivewarp.h"
#include "core/array.h"
#include "core/wstring.h"
#include "blend/blendpixels.h"
#include "display/chunkruns.h"
#include "display/rowbands.h"
#include "platform/interfacefont.h"
#include "platform/ospixelblock.h"
#include "platform/textdrawing.h"
#include "raster/circle.h"
#include "raster/drawline.h"
#include "raster/prefaultblock.h"
#include "raster/rgbablock.h"
#include "requester/screenblit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// How far inside the right and bottom sides a clipped end is put. With a width of 100 it lands at
// 99.9999, which truncates to column 99; an end at 100 would count as outside again.
constexpr double kEdge = 0.0001;

bool Finite(cPoint2D const& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

Pixel Shadow(Pixel c)
{
    // Halves the three upper bytes and keeps the lowest, the alpha. The mask drops the bit each
    // byte would receive from its neighbour: 0xFF8040C8 becomes 0x7F4020C8.
    return (c & 0xffu) | ((c >> 1) & 0x7f7f7f00u);
}

} // namespace

// A size below 1 is raised to 1, so the blocks and the row tables have at least one pixel and one
// row.
cHud::cHud(int w, int h)
    : mDiskCentre(w * 0.5, h * 0.5), mWidth(std::max(w, 1)), mHeight(std::max(h, 1))
{
    mImage = new RGBABlock(mWidth, mHeight, true);
    mDrawing = new RGBABlock(mWidth, mHeight, true);
    mScreen = cOSPixelBlock::New(mWidth, mHeight, cOSPixelBlock::kRGBA);
    // The picture is written whole before it is shown; the drawing and the screen block
    // stay untouched until something is drawn.
    PrefaultBlock(mImage);
    // A second block over the pixels of mImage, not a copy, so that the picture can be shown
    // directly. The wrapper takes over the view; when the wrapper could not be made, the view is
    // deleted here.
    if (mImage->pixels) {
        auto* view = new (std::nothrow) RGBABlock(mWidth, mHeight, mImage->pixels);
        if (view && view->rows)
            mImageView = new (std::nothrow) cMacOSXPixelBlock(view);
        if (!mImageView)
            delete view;
    }
    // Without the view the picture cannot be shown by itself, and the overlay composes from the
    // start.
    mPlain = mImageView && mScreen;
    mX1 = mWidth - 1;
    mY1 = mHeight - 1;
    // Begin and end are both 0, an empty span, and marked as known: rows of a fresh drawing need
    // no search.
    mDrawnBegin.assign(std::size_t(mHeight), 0);
    mDrawnEnd.assign(std::size_t(mHeight), 0);
    mDrawnKnown.assign(std::size_t(mHeight), 1);
}

cHud::~cHud()
{
    delete mImage;
    delete mDrawing;
    delete mScreen;
    delete mImageView;
}

void cHud::SetTransforms(nGeometry::cContext2D const& toHud, nGeometry::cContext2D const& toProject,
                         double angleDegrees)
{
    // The two transforms have to be inverses of each other; this is not checked. The angle comes
    // in degrees and is turned into radians, negated for mRotation and as given for its inverse.
    mToHud = toHud;
    mToProject = toProject;
    mRotation.LoadIdentity();
    mRotation.Rotate(-angleDegrees * M_PI / 180.0);
    mInverseRotation.LoadIdentity();
    mInverseRotation.Rotate(angleDegrees * M_PI / 180.0);
}

// Corners are inclusive and may lie outside the overlay, as Validate clamps them. The first call
// after a validation replaces the old rectangle and later ones join it: (10, 10, 20, 20) and (5,
// 15, 12, 40) give (5, 10, 20, 40).
void cHud::Invalidate(int x0, int y0, int x1, int y1)
{
    if (!mInvalid) {
        mInvalid = true;
        mX0 = x0;
        mY0 = y0;
        mX1 = x1;
        mY1 = y1;
        return;
    }
    mX0 = std::min(mX0, x0);
    mY0 = std::min(mY0, y0);
    mX1 = std::max(mX1, x1);
    mY1 = std::max(mY1, y1);
}

void cHud::InvalidRect(int* x0, int* y0, int* x1, int* y1) const
{
    *x0 = mX0;
    *y0 = mY0;
    *x1 = mX1;
    *y1 = mY1;
}

// Has to accompany every change to the drawing. It ends the plain state and marks the spans of all
// rows as unknown; a stale span would make ComposeRows copy the picture over something drawn. It
// may come before or after the drawing itself, since it reads none of it.
void cHud::Drew()
{
    if (mPlain)
        Unplain();
    std::fill(mDrawnKnown.begin(), mDrawnKnown.end(), 0);
}

void cHud::Clear()
{
    // Already empty, so neither the erasing nor a new composition of the whole overlay is needed.
    // This holds only while each drawing method resets mClear.
    if (mClear)
        return;
    mDrawing->Clear();
    std::fill(mDrawnBegin.begin(), mDrawnBegin.end(), 0);
    std::fill(mDrawnEnd.begin(), mDrawnEnd.end(), 0);
    std::fill(mDrawnKnown.begin(), mDrawnKnown.end(), 1);
    // The plain state is not restored. The screen block stays in use, so everything is marked
    // invalid to get the erased marks out of it.
    mClear = true;
    mInvalid = true;
    mX0 = mY0 = 0;
    mX1 = mWidth - 1;
    mY1 = mHeight - 1;
}

RGBABlock* cHud::ImageBlock()
{
    // The caller may write anywhere in the picture, so all of it is marked beforehand.
    mInvalid = true;
    mX0 = mY0 = 0;
    mX1 = mWidth - 1;
    mY1 = mHeight - 1;
    return mImage;
}

RGBABlock* cHud::ImageBlock(int x, int y, int w, int h)
{
    // Only this rectangle is composed again. Pixels written outside it would not reach a screen
    // block in use.
    Invalidate(x, y, x + w - 1, y + h - 1);
    return mImage;
}

// The vector from a to b in overlay pixels; any shift in the transform cancels out in the
// subtraction.
cPoint2D cHud::Pick(cPoint2D const& a, cPoint2D const& b)
{
    const cPoint2D hb = ToHud(b), ha = ToHud(a);
    return cPoint2D(hb.x - ha.x, hb.y - ha.y);
}

// Expects ends inside the overlay, which ClipLine sees to. They are truncated to whole pixels, and
// the invalid rectangle is the box around them.
void cHud::DoLine(double x0, double y0, double x1, double y1, Pixel colour)
{
    const int ix0 = int(x0), iy0 = int(y0), ix1 = int(x1), iy1 = int(y1);
    Invalidate(std::min(ix0, ix1), std::min(iy0, iy1), std::max(ix0, ix1), std::max(iy0, iy1));
    mClear = false;
    Drew();
    // An opaque colour can replace what is there; any other has to be mixed with it.
    if ((colour & 0xffu) == 255)
        HDrawBlock(mDrawing, ix0, iy0, ix1, iy1, colour);
    else
        HDrawBlockBlend(mDrawing, ix0, iy0, ix1, iy1, colour);
}

void cHud::ClipLine(double x0, double y0, double x1, double y1, Pixel colour)
{
    // Non-finite ends would never settle: dropped.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    const double right = mWidth - kEdge, bottom = mHeight - kEdge;
    enum { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
    auto code = [&](double x, double y) {
        return (x < 0 ? kLeft : 0) | (x >= mWidth ? kRight : 0) | (y < 0 ? kTop : 0) | (y >= mHeight ? kBottom : 0);
    };
    // Each pass moves one end onto a side; four sides bound the passes.
    for (int pass = 0; pass < 8; ++pass) {
        const int c0 = code(x0, y0), c1 = code(x1, y1);
        if (!(c0 | c1)) {
            DoLine(x0, y0, x1, y1, colour);
            return;
        }
        // Both ends lie beyond the same side, so no part can be visible. Past this test the ends
        // differ in the coordinate used as divisor below, which therefore is not 0.
        if (c0 & c1)
            return;
        // One outside end is moved per pass, the first end before the second. In an overlay 100 by
        // 100, the line from (-50, 10) to (50, 60) has its first end moved to (0, 35), and the
        // next pass draws it.
        const int c = c0 ? c0 : c1;
        double x, y;
        if (c & kTop) {
            y = 0;
            x = x0 + (x1 - x0) * (0 - y0) / (y1 - y0);
        } else if (c & kBottom) {
            y = bottom;
            x = x0 + (x1 - x0) * (y - y0) / (y1 - y0);
        } else if (c & kRight) {
            x = right;
            y = y0 + (x - x0) * (y1 - y0) / (x1 - x0);
        } else {
            x = 0;
            y = y0 + (0 - x0) * (y1 - y0) / (x1 - x0);
        }
        if (c == c0) {
            x0 = x;
            y0 = y;
        } else {
            x1 = x;
            y1 = y;
        }
    }
}

void cHud::DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel colour)
{
    const cPoint2D ha = ToHud(a), hb = ToHud(b);
    ClipLine(ha.x, ha.y, hb.x, hb.y, colour);
}

void cHud::DrawPolyLine(cArray<cPoint2D> const& points, bool closed, Pixel colour)
{
    // An open line of one point draws nothing; a closed one draws from the point to itself.
    const int n = points.Count();
    if (n < 1)
        return;
    for (int i = 0; i + 1 < n; ++i)
        DrawLine(points[i], points[i + 1], colour);
    if (closed)
        DrawLine(points[n - 1], points[0], colour);
}

void cHud::DrawSpline(cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2, Pixel colour)
{
    // A NaN would fail the flatness test at every depth, and the recursion would not end.
    if (!Finite(p0) || !Finite(p1) || !Finite(p2))
        return;
    // Twice the area of the triangle of the three points. Divided by the chord's length it gives
    // the distance of p1 from the chord, so the test below accepts a curve whose control point is
    // at most half a project unit away.
    const double cross = std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x));
    const double span = std::max(std::fabs(p2.x - p0.x), std::fabs(p2.y - p0.y));
    if (2 * cross <= span) {
        DrawLine(p0, p2, colour);
        return;
    }
    // Splits the curve at its middle into two curves of the same kind. For (0, 0), (50, 50), (100,
    // 0) the middle is (50, 25), and twice the cross over the span falls from 100 to 25 in each
    // half; four splits make it flat.
    const cPoint2D m01((p0.x + p1.x) / 2, (p0.y + p1.y) / 2), m12((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    const cPoint2D mid((m01.x + m12.x) / 2, (m01.y + m12.y) / 2);
    DrawSpline(p0, m01, mid, colour);
    DrawSpline(mid, m12, p2, colour);
}

void cHud::DrawEllipse(cPoint2D const& centre, double rx, double ry, double angle, Pixel colour,
                       bool overlayUnits)
{
    // With overlayUnits the centre is still a project point, but the radii are overlay pixels and
    // do not grow with the zoom. Otherwise all is in project units and DrawLine maps each chord.
    // One radius of 0 still gives a line; two give nothing.
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if ((rx == 0 && ry == 0) || !std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(angle) ||
        !Finite(centre))
        return;
    const double r = std::max(rx, ry);
    // Large ellipses get about as many chords as their greater radius has units, each some 6 units
    // long at most; up to a radius of 20 there are about 20 chords.
    const double step = r > 20 ? double(float(2 * M_PI)) / r : double(float(2 * M_PI / 20));
    const cPoint2D c = overlayUnits ? ToHud(centre) : centre;
    const double ca = std::cos(angle), sa = std::sin(angle);
    auto at = [&](double t) {
        const double X = rx * std::cos(t), Y = ry * std::sin(t);
        return cPoint2D(c.x + X * ca + Y * sa, c.y - X * sa + Y * ca);
    };
    auto segment = [&](cPoint2D const& a, cPoint2D const& b) {
        if (overlayUnits)
            ClipLine(a.x, a.y, b.x, b.y, colour);
        else
            DrawLine(a, b, colour);
    };
    const cPoint2D first = at(0);
    cPoint2D prev = first;
    for (double t = step; t < 2 * M_PI; t += step) {
        const cPoint2D p = at(t);
        segment(prev, p);
        prev = p;
    }
    // The loop stops short of the full turn, and this chord closes the outline exactly on its
    // first point.
    segment(prev, first);
}

void cHud::Segments(int const (*seg)[4], int count, int X, int Y, Pixel colour)
{
    // Offsets are overlay pixels around (X, Y). Each goes through ClipLine, so a marker at the
    // edge is cut rather than dropped.
    for (int i = 0; i < count; ++i)
        ClipLine(X + seg[i][0], Y + seg[i][1], X + seg[i][2], Y + seg[i][3], colour);
}

void cHud::DrawHandle(cPoint2D const& at, eHandle kind, Pixel colour, bool selected)
{
    DrawHandle(at, cPoint2D(0, 0), kind, colour, selected);
}

void cHud::DrawHandle(cPoint2D const& at, cPoint2D const& offset, eHandle kind, Pixel colour, bool selected)
{
    const cPoint2D h = ToHud(at), o = HudRotation(offset);
    const double X = h.x + o.x, Y = h.y + o.y;
    // Beyond this the conversions to int below could overflow.
    if (!std::isfinite(X) || !std::isfinite(Y) || std::fabs(X) > 1e9 || std::fabs(Y) > 1e9)
        return;
    const int k = int(kind);
    // A cross over the whole overlay. Each line is clipped alone, so a point left of the overlay
    // still shows its horizontal line.
    if (k == 8) {
        ClipLine(X, 0, X, mHeight - 1, colour);
        ClipLine(0, Y, mWidth - 1, Y, colour);
        return;
    }
    if (k == 3) {
        const int r = selected ? 5 : 3, xi = int(X), yi = int(Y);
        // Drawn straight into the drawing, without ClipLine, so the bookkeeping that DoLine does
        // for the other kinds has to be done here.
        HCircleBlock(mDrawing, xi, yi, r, colour);
        Drew();
        Invalidate(xi - r, yi - r, xi + r, yi + r);
        mClear = false;
        return;
    }
    int seg[4][4];
    int n = 0;
    const int s = selected ? 4 : 2;
    switch (k) {
    case 1: {
        const int d = selected ? 6 : 2;
        int v[2][4] = {{-d, -d, d, d}, {d, -d, -d, d}};
        std::copy(&v[0][0], &v[0][0] + 8, &seg[0][0]);
        n = 2;
        break;
    }
    case 2: {
        int v[2][4] = {{-s, 0, s, 0}, {0, -s, 0, s}};
        std::copy(&v[0][0], &v[0][0] + 8, &seg[0][0]);
        n = 2;
        break;
    }
    // Open arrowheads, with rows counted downwards: 4 points up, 5 down, 6 left and 7 right.
    case 4: case 5: case 6: case 7: {
        const int d = selected ? 8 : 6;
        int v[2][4];
        if (k == 4) { int t[2][4] = {{-d, 0, 0, -d}, {0, -d, d, 0}}; std::copy(&t[0][0], &t[0][0] + 8, &v[0][0]); }
        if (k == 5) { int t[2][4] = {{-d, 0, 0, d}, {0, d, d, 0}}; std::copy(&t[0][0], &t[0][0] + 8, &v[0][0]); }
        if (k == 6) { int t[2][4] = {{0, -d, -d, 0}, {-d, 0, 0, d}}; std::copy(&t[0][0], &t[0][0] + 8, &v[0][0]); }
        if (k == 7) { int t[2][4] = {{0, -d, d, 0}, {d, 0, 0, d}}; std::copy(&t[0][0], &t[0][0] + 8, &v[0][0]); }
        std::copy(&v[0][0], &v[0][0] + 8, &seg[0][0]);
        n = 2;
        break;
    }
    // Any other kind is drawn as a square, 4 pixels across, or 8 when selected.
    default: {
        int v[4][4] = {{-s, -s, s, -s}, {s, -s, s, s}, {s, s, -s, s}, {-s, s, -s, -s}};
        std::copy(&v[0][0], &v[0][0] + 16, &seg[0][0]);
        n = 4;
        break;
    }
    }
    // The darker copy lies one pixel to the right and below and goes first, so that the marker
    // itself covers it where they cross.
    Segments(seg, n, int(X) + 1, int(Y) + 1, Shadow(colour));
    Segments(seg, n, int(X), int(Y), colour);
}

// The anchor is a project point, while a and b are offsets that go through HudRotation alone.
void cHud::DrawDisplaySegment(cPoint2D const& at, cPoint2D const& a, cPoint2D const& b, Pixel colour)
{
    const cPoint2D t = ToHud(at), ra = HudRotation(a), rb = HudRotation(b);
    ClipLine(t.x + ra.x, t.y + ra.y, t.x + rb.x, t.y + rb.y, colour);
}

void cHud::DrawGrid(cPoint2D const& origin, cPoint2D const& step, Pixel colour)
{
    // Written as negated comparisons so that a NaN step is refused too. Negative steps pass by
    // their size.
    if (!(std::fabs(step.x) >= 0.1) || !(std::fabs(step.y) >= 0.1) || !Finite(origin) || !Finite(step))
        return;
    const cPoint2D c = ToProject(cPoint2D(mWidth * 0.5, mHeight * 0.5));
    // Finds a grid line near the middle of the view to count from. With the middle at 530, a step
    // of 100 and an origin of 20 it is 520.
    const double gx = step.x * std::trunc(c.x / step.x) + origin.x;
    const double gy = step.y * std::trunc(c.y / step.y) + origin.y;
    const cPoint2D a = ToHud(cPoint2D(0, 0)), b = ToHud(cPoint2D(step.x, step.y));
    const double dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    // A step that maps to no width (a rotated or degenerate view) spans the whole overlay.
    const int nx = dx > 0 ? int(std::min<double>(mWidth, std::trunc(mWidth / dx) + 1)) : mWidth;
    const int ny = dy > 0 ? int(std::min<double>(mHeight, std::trunc(mHeight / dy) + 1)) : mHeight;
    // Long enough to cross the view; ClipLine cuts the line to the overlay.
    auto column = [&](double x) { DrawLine(cPoint2D(x, gy - 100000), cPoint2D(x, gy + 100000), colour); };
    auto row = [&](double y) { DrawLine(cPoint2D(gx - 100000, y), cPoint2D(gx + 100000, y), colour); };
    column(gx);
    row(gy);
    for (int i = 1; i < nx; ++i) {
        column(gx + i * step.x);
        column(gx - i * step.x);
    }
    for (int j = 1; j < ny; ++j) {
        row(gy + j * step.y);
        row(gy - j * step.y);
    }
}

void cHud::DrawDrawingDisk(Pixel colour)
{
    const double r = 0.8 * std::min(mDiskCentre.x, mDiskCentre.y);
    const cPoint2D c = ToProject(mDiskCentre), o = ToProject(cPoint2D(0, 0));
    const cPoint2D px = ToProject(cPoint2D(r, 0)), py = ToProject(cPoint2D(0, r));
    // The lengths in project units of r overlay pixels along each axis. Rectangles are drawn in
    // project units and circles in overlay pixels, so this keeps them in proportion: with r 320
    // and a zoom of 2, ux is 160.
    const double ux = std::hypot(px.x - o.x, px.y - o.y), uy = std::hypot(py.x - o.x, py.y - o.y);
    auto rect = [&](double x0, double y0, double x1, double y1) {
        DrawLine(cPoint2D(x0, y0), cPoint2D(x1, y0), colour);
        DrawLine(cPoint2D(x1, y0), cPoint2D(x1, y1), colour);
        DrawLine(cPoint2D(x1, y1), cPoint2D(x0, y1), colour);
        DrawLine(cPoint2D(x0, y1), cPoint2D(x0, y0), colour);
    };
    DrawEllipse(c, r, r, 0, colour, true);
    rect(c.x - 0.65 * ux, c.y - 0.46 * uy, c.x + 0.65 * ux, c.y + 0.46 * uy);
    // The bar below the middle is 2.1 r wide, so it reaches a little past the circle on both
    // sides.
    const double bar = c.y + 0.7 * uy;
    rect(c.x - 1.05 * ux, bar - 0.125 * uy, c.x + 1.05 * ux, bar + 0.125 * uy);
    DrawEllipse(cPoint2D(c.x, c.y - 0.76 * uy), 0.1 * r, 0.1 * r, 0, colour, true);
    DrawEllipse(cPoint2D(c.x, bar), 0.02 * r, 0.02 * r, 0, colour, true);
    rect(c.x - 0.6 * ux - 0.04 * ux, bar - 0.02 * uy, c.x - 0.6 * ux + 0.04 * ux, bar + 0.02 * uy);
    rect(c.x + 0.6 * ux - 0.04 * ux, bar - 0.02 * uy, c.x + 0.6 * ux + 0.04 * ux, bar + 0.02 * uy);
}

void cHud::DrawText(cPoint2D const& at, cWString const& text, int placement, Pixel colour, bool)
{
    const int w = StringLength(text);
    const cPoint2D t = ToHud(at);
    if (!Finite(t) || std::fabs(t.x) > 1e9 || std::fabs(t.y) > 1e9)
        return;
    // A label centred over its handle stands as high as one above it, clear of
    // the handle's marker, selected or not.
    double y = placement & (4 | 8) ? t.y - 10 : t.y - 12;
    // The bits of placement are 1 above, 2 below, 4 left and 8 right. Above wins over below and
    // left over right; without 4 or 8 the label is centred.
    if (placement & 1)
        y = t.y - 12;
    else if (placement & 2)
        y = t.y + 4;
    double x = t.x - w / 2;
    if (placement & 4)
        x = t.x - (w + 3);
    else if (placement & 8)
        x = t.x + 3;
    // A label beside a handle in the drawing area but near its edge is moved
    // into it whole: its line runs from the font's ascent above the baseline (8
    // rows below the line's start) to 6 rows below it. The label of a handle
    // out of view stays by its handle, out of view too.
    const int above = FontBaseline() - 8, below = 8 + 6;
    int xi = int(x), yi = int(y);
    if (t.x >= 0 && t.x < mWidth && t.y >= 0 && t.y < mHeight) {
        // The lower limit is applied last, so a label wider than the overlay starts at column 0
        // and is cut on the right.
        int const inX = std::max(0, std::min(xi, mWidth - 1 - w));
        int const inY = std::max(above, std::min(yi, mHeight - 1 - below));
        if (inX != xi || inY != yi) {
            xi = inX;
            // Moved in, it must not land on the handle's marker (a selected one
            // reaches 4 pixels round the point, its shadow one more): it goes to
            // the marker's other side where there is room.
            int const tx = int(t.x), ty = int(t.y);
            int const markTop = ty - 4, markBottom = ty + 5;
            bool const acrossX = xi <= tx + 5 && xi + w >= tx - 4;
            bool const acrossY = inY - above <= markBottom && inY + 8 >= markTop;
            bool const wasAbove = yi < ty;
            yi = inY;
            if (acrossX && acrossY) {
                // The label's first row is yi - above, so this puts it one row below the marker:
                // for a handle in row 5 the marker ends at row 10 and the label starts at 11. The
                // other case puts the baseline one row above the marker. With room on neither side
                // the clamped place stays.
                if (int const under = markBottom + 1 + above; under <= mHeight - 1 - below && wasAbove)
                    yi = under;
                else if (int const over = markTop - 9; over >= above)
                    yi = over;
            }
        }
    }
    HTextTrans(mDrawing, xi, yi, text, colour);
    Drew();
    // Covers the line from its ascent to its descent; a smaller box would leave parts of the text
    // uncomposed.
    Invalidate(xi, yi - above, xi + w, yi + below);
    mClear = false;
}

void cHud::DrawImage(RGBABlock const* image, cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2,
                     cPoint2D const& p3, double opacity)
{
    if (!image || !std::isfinite(opacity))
        return;
    const cPoint2D q[4] = {ToHud(p0), ToHud(p1), ToHud(p2), ToHud(p3)};
    for (cPoint2D const& p : q)
        if (!Finite(p) || std::fabs(p.x) > 1e9 || std::fabs(p.y) > 1e9)
            return;
    // Making the object is what draws: nothing else is called on it. Opacity is scaled to 256, so
    // 0.5 becomes 128.
    cPerspectiveWrappingPixel warp(image, mDrawing, q[0], q[1], q[2], q[3], false, nField::kFrame, kBlendingBlend,
                                   int(opacity * 256), false);
    Drew();
    double x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (cPoint2D const& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The box around the four corners holds the whole warped image, however it is turned.
    Invalidate(int(x0), int(y0), int(x1), int(y1));
    mClear = false;
}

// Works from the picture and the drawing, not from the screen block, so the answer is right even
// before Validate.
Pixel cHud::ReadPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return nPixel::Make(255, 255, 0, 0);
    const Pixel o = mDrawing->pixels[std::size_t(y) * mWidth + x];
    const Pixel d = mImage->pixels[std::size_t(y) * mWidth + x];
    const unsigned a = o & 0xffu;
    if (d == 0 || a >= 255)
        return o;
    Pixel r = 0;
    for (int s = 0; s < 32; s += 8) {
        const unsigned v = ((d >> s) & 0xffu) * (255 - a);
        // Adding 128 and folding the high byte back divides by 255 with rounding, without a
        // division. For 200 under an alpha of 128, v is 25400 and the result 100. The drawing's
        // own channel is added unscaled, so it counts as already multiplied by its alpha.
        const unsigned t = v + 128;
        r |= Pixel((((o >> s) & 0xffu) + ((t + (t >> 8)) >> 8)) & 0xffu) << s;
    }
    return r;
}

namespace {

constexpr int kBandPixels = 16384;

int Band(int w)
{
    // Rows in one band of work: 8 for a width of 1920, and at least one for rows wider than a
    // whole band.
    return std::max(1, kBandPixels / std::max(w, 1));
}

} // namespace

namespace {

#if defined(__x86_64__)
// n pixels of src into a and b, each read once.
__attribute__((target("avx2"))) void CopyTwiceAVX2(Pixel const* src, Pixel* a, Pixel* b, int n)
{
    // Sixteen pixels a turn with unaligned loads, so any start will do. Of 37 pixels, 32 go this
    // way and the last 5 by memcpy.
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(src + i));
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(src + i + 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(a + i), v0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(a + i + 8), v1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + i), v0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + i + 8), v1);
    }
    std::memcpy(a + i, src + i, sizeof(Pixel) * std::size_t(n - i));
    std::memcpy(b + i, src + i, sizeof(Pixel) * std::size_t(n - i));
}

using nOS::nCPUInfo::HasAVX2;
#endif

// Pixels i0 ... i1 - 1 of the image as they are, into scr and into out when it is given.
void CopyImage(Pixel const* im, Pixel* scr, Pixel* out, int i0, int i1)
{
    // Callers pass empty ranges freely. A negative length would turn into a huge size below.
    if (i1 <= i0)
        return;
#if defined(__x86_64__)
    static const bool avx2 = HasAVX2();
    if (out && avx2) {
        CopyTwiceAVX2(im + i0, scr + i0, out + i0, i1 - i0);
        return;
    }
#endif
    std::memcpy(scr + i0, im + i0, sizeof(Pixel) * std::size_t(i1 - i0));
    if (out)
        std::memcpy(out + i0, im + i0, sizeof(Pixel) * std::size_t(i1 - i0));
}

// One row of the drawing over the image into scr, and into out too when it is given: the
// drawing's transparent stretches show the image as it is.
void ComposeRow(Pixel const* im, Pixel const* dr, Pixel* scr, Pixel* out, int w)
{
    // Walks the row in chunks of 8 pixels. With 20 pixels and one drawn at 9, pixels 0 to 7 are
    // copied; from 8 no full chunk follows the drawn one, so 8 to 19 are blended together.
    for (int i = 0; i < w;) {
        const int z = ZeroChunksEnd(dr, i, w);
        if (z > i) {
            CopyImage(im, scr, out, i, z);
            i = z;
            continue;
        }
        // Chunks with something drawn, and a tail of fewer than 8 pixels, are blended.
        int e = i + 8;
        while (e + 8 <= w && !ChunkZero(dr + e))
            e += 8;
        if (e + 8 > w)
            e = w;
        BlendPixels_FastBlend(im + i, dr + i, scr + i, e - i);
        // Taken from the finished pixels, which saves blending them a second time.
        if (out)
            std::memcpy(out + i, scr + i, sizeof(Pixel) * std::size_t(e - i));
        i = e;
    }
}

// The span of a drawing row that is not 0: from its first such pixel to after its last.
void DrawnSpan(Pixel const* dr, int w, int& begin, int& end)
{
    // Whole empty chunks are skipped first, then single pixels. The search from the right needs no
    // lower bound for its last step, because the pixel at a is known not to be 0.
    int a = ZeroChunksEnd(dr, 0, w);
    while (a < w && dr[a] == 0)
        ++a;
    if (a == w) {
        begin = end = 0;
        return;
    }
    int b = w;
    while (b - 8 > a && ChunkZero(dr + b - 8))
        b -= 8;
    while (dr[b - 1] == 0)
        --b;
    begin = a;
    end = b;
}

// The drawing composited over the image into the screen block, rows y ... y + h - 1 from
// column x, and into out as well when it is given (the pixel for (x, y), outStride pixels a
// row); false, with out left, when the screen block is not one of the overlay's size, whose
// pixels are then blitted by the block itself. Outside the rows' drawn spans (found first
// where not known) the image is copied as it is.
bool ComposeRows(cOSPixelBlock* screenBlock, RGBABlock const* image, RGBABlock const* drawing, int x, int y, int w,
                 int h, int* drawnBegin, int* drawnEnd, unsigned char* drawnKnown, Pixel* out = nullptr,
                 std::ptrdiff_t outStride = 0)
{
    auto const* os = dynamic_cast<cMacOSXPixelBlock const*>(screenBlock);
    RGBABlock* screen = os ? os->Block() : nullptr;
    const int W = image->width;
    if (!screen || !screen->pixels || screen->width != W || drawing->width != W || screen->height != image->height ||
        drawing->height != image->height || x < 0 || y < 0 || x + w > W || y + h > image->height) {
        screenBlock->Blit(image, x, y, drawing, x, y, x, y, w, h);
        return false;
    }
    for (int j = 0; j < h; ++j) {
        const int row = y + j;
        const std::size_t at = std::size_t(row) * std::size_t(W);
        // A row is searched once and its span kept until Drew marks it unknown again.
        if (!drawnKnown[row]) {
            DrawnSpan(drawing->pixels + at, W, drawnBegin[row], drawnEnd[row]);
            drawnKnown[row] = 1;
        }
        // The drawn span in columns of this request, limited to it. For a span from 100 to 300 and
        // a request of 100 columns from 80, s0 is 20 and s1 is 100. An empty span gives 0 and 0,
        // and the last copy takes the whole row.
        const int s0 = std::clamp(drawnBegin[row] - x, 0, w), s1 = std::clamp(drawnEnd[row] - x, s0, w);
        Pixel const* im = image->pixels + at + x;
        Pixel* scr = screen->pixels + at + x;
        Pixel* o = out ? out + j * outStride : nullptr;
        CopyImage(im, scr, o, 0, s0);
        if (s1 > s0)
            ComposeRow(im + s0, drawing->pixels + at + x + s0, scr + s0, o ? o + s0 : nullptr, s1 - s0);
        CopyImage(im, scr, o, s1, w);
    }
    return true;
}

} // namespace

// While plain, Compose did nothing, so the screen block may hold anything. It gets the whole
// picture now, after which composing the invalid rectangle is enough to keep it right.
void cHud::Unplain()
{
    mPlain = false;
    auto const* os = dynamic_cast<cMacOSXPixelBlock const*>(mScreen);
    RGBABlock* screen = os ? os->Block() : nullptr;
    if (screen && screen->pixels && screen->width == mWidth && screen->height == mHeight) {
        const std::size_t W = std::size_t(mWidth);
        RowBands(0, mHeight - 1, Band(mWidth), [&](int a, int b) {
            std::memcpy(screen->pixels + std::size_t(a) * W, mImage->pixels + std::size_t(a) * W,
                        sizeof(Pixel) * W * std::size_t(b - a + 1));
        });
    } else if (mScreen) {
        mScreen->Blit(mImage, 0, 0, 0, 0, mWidth, mHeight);
    }
}

void cHud::Compose(int x0, int y0, int x1, int y1)
{
    // Corners are inclusive and have to be inside the overlay; callers clamp them. In the plain
    // state the picture is shown directly and there is nothing to compose.
    if (mPlain || !mScreen || x1 < x0 || y1 < y0)
        return;
    const int w = x1 - x0 + 1;
    RowBands(y0, y1, Band(w), [&](int a, int b) {
        ComposeRows(mScreen, mImage, mDrawing, x0, a, w, b - a + 1, mDrawnBegin.data(), mDrawnEnd.data(),
                    mDrawnKnown.data());
    });
}

void cHud::Validate()
{
    if (!mInvalid)
        return;
    mInvalid = false;
    // A rectangle wholly outside ends up reversed, such as columns 0 to -1, and Compose ignores
    // it. The clamped corners remain for InvalidRect.
    mX0 = std::max(mX0, 0);
    mY0 = std::max(mY0, 0);
    mX1 = std::min(mX1, mWidth - 1);
    mY1 = std::min(mY1, mHeight - 1);
    Compose(mX0, mY0, mX1, mY1);
}

void cHud::ValidateAll()
{
    // The whole overlay is composed even when nothing is marked invalid, which also replaces a
    // video frame laid into the screen block.
    Validate();
    Compose(0, 0, mWidth - 1, mHeight - 1);
}

namespace {

// The clip of a blit request; false when nothing is left.
bool ClipBlit(int W, int H, int& sx, int& sy, int& dx, int& dy, int& w, int& h)
{
    // Cutting at the source moves the destination by the same amount, and the reverse: sx -10, dx
    // 0 and w 50 become 0, 10 and 40. W and H limit the source; the far sides of the destination
    // are left to the caller.
    if (sx < 0) {
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (w < 1)
        return false;
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    if (h < 1)
        return false;
    if (dx < 0) {
        w += dx;
        sx -= dx;
        dx = 0;
    }
    if (w < 1)
        return false;
    if (dy < 0) {
        h += dy;
        sy -= dy;
        dy = 0;
    }
    if (h < 1)
        return false;
    w = std::min(w, W - sx);
    h = std::min(h, H - sy);
    return w >= 1 && h >= 1;
}

} // namespace

void cHud::BlitToBlock(RGBABlock* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    // Even when nothing is to be copied the invalid part is composed, so the overlay is up to date
    // on every way out.
    if (!dst || !mScreen || !ClipBlit(mWidth, mHeight, sx, sy, dx, dy, w, h)) {
        Validate();
        return;
    }
    // The screen block's own pixels are copied straight when it has them.
    auto const* os = dynamic_cast<cMacOSXPixelBlock const*>(mScreen);
    RGBABlock const* screen = os ? os->Block() : nullptr;
    if (mPlain) {
        // Nothing is drawn: the image is copied as it is.
        Validate();
        screen = mImage;
    }
    // Without usable pixels the copy goes through the BlitToBlock of the screen block instead.
    if (screen && (!screen->pixels || screen->width < sx + w || screen->height < sy + h))
        screen = nullptr;
    w = std::min(w, dst->width - dx);
    h = std::min(h, dst->height - dy);
    if (w < 1 || h < 1) {
        Validate();
        return;
    }
    // The invalid rows met by the copy are composed band by band just before their copy.
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    if (mInvalid) {
        mInvalid = false;
        x0 = std::max(mX0, 0);
        y0 = std::max(mY0, 0);
        x1 = std::min(mX1, mWidth - 1);
        y1 = std::min(mY1, mHeight - 1);
        mX0 = x0;
        mY0 = y0;
        mX1 = x1;
        mY1 = y1;
        if (x1 >= x0 && y1 >= y0) {
            // Invalid rows above and below the copied ones are composed here, the others in the
            // bands. For rows 80 to 200 invalid and 50 rows copied from 100, these are 80 to 99
            // and 150 to 200.
            Compose(x0, y0, x1, std::min(y1, sy - 1));
            Compose(x0, std::max(y0, sy + h), x1, y1);
        }
    }
    RowBands(0, h - 1, Band(w), [&](int a, int b) {
        const int ca = std::max(sy + a, y0), cb = std::min(sy + b, y1);
        // Rows composed over just the columns copied go to dst as they are composed.
        bool along = false;
        if (x1 >= x0 && ca <= cb) {
            // Composing straight into dst works only if the invalid columns are exactly those
            // copied; otherwise it would write too few pixels or too many.
            along = screen && x0 == sx && x1 == sx + w - 1;
            Pixel* const out = along ? dst->pixels + std::size_t(dy + ca - sy) * dst->width + dx : nullptr;
            // The call stands before the test of along, so the rows are composed in either case.
            // When it answers false nothing was put into dst, and the loop below copies these rows
            // too.
            along = ComposeRows(mScreen, mImage, mDrawing, x0, ca, x1 - x0 + 1, cb - ca + 1, mDrawnBegin.data(),
                                mDrawnEnd.data(), mDrawnKnown.data(), out, dst->width) &&
                    along;
        }
        if (screen) {
            for (int j = a; j <= b; ++j)
                if (!along || sy + j < ca || sy + j > cb)
                    std::memcpy(dst->pixels + std::size_t(dy + j) * dst->width + dx,
                                screen->pixels + std::size_t(sy + j) * screen->width + sx,
                                sizeof(Pixel) * std::size_t(w));
        } else {
            mScreen->BlitToBlock(sx, sy + a, w, b - a + 1, dx, dy + a, w, b - a + 1, dst);
        }
    });
}

void cHud::BlitToScreen(HReq* req, int sx, int sy, int dx, int dy, int w, int h)
{
    Validate();
    if (!mScreen || !ClipBlit(mWidth, mHeight, sx, sy, dx, dy, w, h))
        return;
    if (!AIBlit(req, dx, dy, w, h, *ScreenBlock(), sx, sy, w, h)) {
        // When the partial blit fails, the whole overlay is composed and blitted, placed so that
        // (sx, sy) still falls on (dx, dy): with sx 10 and dx 100 its left side goes to 90.
        Compose(0, 0, mWidth - 1, mHeight - 1);
        AIBlit(req, dx - sx, dy - sy, mWidth, mHeight, *ScreenBlock(), 0, 0, mWidth, mHeight);
    }
}

void cHud::BlitInvalidToScreen(HReq* req, int x, int y)
{
    if (!mInvalid || !mScreen)
        return;
    // Clamped before Validate to see whether anything is left to show. A rectangle wholly outside
    // is left pending. The place (x, y) is that of the overlay's own corner in the requester.
    const int x0 = std::max(mX0, 0), y0 = std::max(mY0, 0);
    const int x1 = std::min(mX1, mWidth - 1), y1 = std::min(mY1, mHeight - 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w < 1 || h < 1)
        return;
    Validate();
    if (!AIBlit(req, x0 + x, y0 + y, w, h, *ScreenBlock(), x0, y0, w, h)) {
        Compose(0, 0, mWidth - 1, mHeight - 1);
        AIBlit(req, x, y, mWidth, mHeight, *ScreenBlock(), 0, 0, mWidth, mHeight);
    }
}

void cHud::BlitVideo(cOSPixelBlock const* video, cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2,
                     cPoint2D const& p3, bool videoOnly)
{
    Validate();
    if (!video || !mScreen)
        return;
    // The frame is laid into the screen block, which now holds the composition.
    if (mPlain)
        Unplain();
    // The corners are overlay pixels and are not mapped. The frame stays until this area is
    // composed again, which is why Validate comes first.
    mScreen->Blit(video, p0, p1, p2, p3);
    if (videoOnly)
        return;
    // The box around the frame, both ends included: corners from 10.7 to 20.2 give columns 10 to
    // 20, 11 wide. Picture and drawing are blended over the frame there.
    const int x0 = int(std::min({p0.x, p1.x, p2.x, p3.x})), x1 = int(std::max({p0.x, p1.x, p2.x, p3.x}));
    const int y0 = int(std::min({p0.y, p1.y, p2.y, p3.y})), y1 = int(std::max({p0.y, p1.y, p2.y, p3.y}));
    mScreen->Blend(mImage, x0, y0, mDrawing, x0, y0, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}
