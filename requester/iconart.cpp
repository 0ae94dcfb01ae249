// Every icon is a few vector shapes in its 21 x 21 cell (pixel i spans i to i + 1),
// sampled 4 x 4 per pixel for soft edges: the coverage goes to the alpha table,
// the colour of the shape that covers a pixel most to the index table.
#include "requester/iconart.h"

#include "requester/iconsheet.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Palette entries.
enum : unsigned char { kInk = 1, kWhite, kGrey, kDark, kRed, kGreen, kBlue, kYellow, kOrange, kSky, kBrown, kLight };

// The position in this table is the palette index, so the rows must stay in the order of the enum
// above. Row 0 has no name there: it is the index of pixels that no shape has touched. kInk is row
// 1 and kLight is row 12.
constexpr unsigned char kColours[][3] = {
    {0, 0, 0},       {24, 26, 30},    {250, 250, 250}, {150, 154, 160}, {80, 84, 92},
    {214, 52, 44},   {56, 170, 72},   {48, 100, 210},  {240, 200, 48},  {236, 130, 40},
    {120, 180, 236}, {140, 90, 50},   {206, 210, 216},
};

// A point in cell coordinates, in pixels, with y growing downwards. A 21-pixel cell has its centre
// at 10.5, which is why that number recurs in the artwork.
struct cPt {
    double x, y;
};

// Each public shape gives Shape a bounding box and a test for "is this point inside", Shape counts
// the samples that pass in each pixel, and Put blends that count into the two tables. The canvas
// borrows the tables and doesn't free them. Shapes land in the cell last given to At.
class cCanvas {
public:
    cCanvas(unsigned char* index, unsigned char* alpha) : mIndex(index), mAlpha(alpha) {}

    // Shapes that follow are drawn in the icon's cell, mirrored when asked.
    void At(MenuImage const& icon, bool mirrorX = false, bool mirrorY = false)
    {
        // The cell and both mirror flags stay in force until the next call. Because the flags
        // default to false, a plain At(icon) also ends any mirroring left by the icon before.
        mIcon = icon;
        mMirrorX = mirrorX;
        mMirrorY = mirrorY;
    }

    void Line(double x0, double y0, double x1, double y1, double width, unsigned char c)
    {
        // The line is the set of points within r of the segment, so its ends are round and reach r
        // past the end points. That is why the bounding box is widened by r on all four sides.
        const double r = width / 2;
        Shape(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, c,
              [=](double x, double y) {
                  const double dx = x1 - x0, dy = y1 - y0;
                  // This is the squared length. Together with the r * r comparison below it spares
                  // a square root for each sample.
                  const double len = dx * dx + dy * dy;
                  // t is how far along the segment the sample projects: 0 at the start, 1 at the
                  // end. For the line (4, 17) to (14, 7) and the point (9, 12) it is (5 * 10 + 5 *
                  // 10) / 200 = 0.5. A segment of no length takes t = 0 and so draws a disc of
                  // radius r instead of dividing by zero.
                  double t = len > 0 ? ((x - x0) * dx + (y - y0) * dy) / len : 0;
                  // Without the clamp the line would run on past both end points, as far as the
                  // bounding box allows.
                  t = std::clamp(t, 0.0, 1.0);
                  const double ex = x0 + t * dx - x, ey = y0 + t * dy - y;
                  return ex * ex + ey * ey <= r * r;
              });
    }
    // Joins neighbouring points with separate lines whose round ends fill the corners. The path is
    // left open, so a closed outline must repeat its first point at the end. Fewer than two points
    // draw nothing.
    void Lines(std::initializer_list<cPt> pts, double width, unsigned char c)
    {
        const cPt* p = pts.begin();
        for (size_t i = 1; i < pts.size(); ++i)
            Line(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, width, c);
    }
    void Box(double x0, double y0, double x1, double y1, unsigned char c)
    {
        // The right and bottom edges are excluded, so boxes that share an edge never claim the
        // same sample. Box(5, 5, 16, 16) fills pixels 5 to 15 each way, 11 x 11 in all.
        Shape(x0, y0, x1, y1, c, [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    void Frame(double x0, double y0, double x1, double y1, double w, unsigned char c)
    {
        // The four bars lie inside the given rectangle, so a frame takes up the same area as a Box
        // with the same corners.
        Box(x0, y0, x1, y0 + w, c);
        Box(x0, y1 - w, x1, y1, c);
        Box(x0, y0, x0 + w, y1, c);
        Box(x1 - w, y0, x1, y1, c);
    }
    void Disc(double cx, double cy, double r, unsigned char c)
    {
        Shape(cx - r, cy - r, cx + r, cy + r, c,
              [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
    }
    // r is the radius of the middle of the stroke, which reaches w / 2 to either side. Angles are
    // in degrees and must lie within 0 to 360. An arc whose start is greater than its end passes
    // through 0: from 300 to 60 is the 120 degrees facing right.
    void Ring(double cx, double cy, double r, double w, unsigned char c, double from = 0, double to = 360)
    {
        const double a0 = from * M_PI / 180, a1 = to * M_PI / 180;
        Shape(cx - r - w, cy - r - w, cx + r + w, cy + r + w, c, [=](double x, double y) {
            const double d = std::hypot(x - cx, y - cy);
            if (std::fabs(d - r) > w / 2)
                return false;
            double a = std::atan2(cy - y, x - cx); // counter-clockwise from the right, y up
            // atan2 gives -pi to pi. Negative angles are moved up a full turn so that they compare
            // with a0 and a1, which run from 0 to 2 pi.
            if (a < 0)
                a += 2 * M_PI;
            // For 300 to 60 the second form applies: 330 passes by a >= a0, 30 passes by a <= a1,
            // and 180 passes neither.
            return a0 <= a1 ? a >= a0 && a <= a1 : a >= a0 || a <= a1;
        });
    }
    void Ellipse(double cx, double cy, double rx, double ry, unsigned char c)
    {
        Shape(cx - rx, cy - ry, cx + rx, cy + ry, c, [=](double x, double y) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1;
        });
    }
    void Poly(std::initializer_list<cPt> pts, unsigned char c)
    {
        std::vector<cPt> p(pts);
        // The starting bounds lie beyond any coordinate used in a cell, and the wrong way round,
        // so the first point replaces them all.
        double x0 = 99, y0 = 99, x1 = -99, y1 = -99;
        for (cPt q : p) {
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        Shape(x0, y0, x1, y1, c, [p](double x, double y) {
            // Even-odd rule: each edge that crosses the sample's height to its right flips the
            // answer, so concave outlines such as the stars work too. In the triangle (5, 3), (18,
            // 10.5), (5, 18), the point (6, 10) has one crossing to its right, near x = 17.1, and
            // is inside.
            bool in = false;
            // j starts at the last point and then trails i by one, so the outline closes itself
            // and the first point need not be repeated.
            for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
                if ((p[i].y > y) != (p[j].y > y) &&
                    x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                    in = !in;
            return in;
        });
    }
    // Dashes along a line: on for dash, off for gap.
    void Dashed(double x0, double y0, double x1, double y1, double width, unsigned char c, double dash = 2,
                double gap = 2)
    {
        // s and e are distances along the line in pixels, turned into points by dividing by len. A
        // line of no length never enters the loop, so that division is not reached.
        const double len = std::hypot(x1 - x0, y1 - y0);
        for (double s = 0; s < len; s += dash + gap) {
            const double e = std::min(len, s + dash);
            Line(x0 + (x1 - x0) * s / len, y0 + (y1 - y0) * s / len, x0 + (x1 - x0) * e / len,
                 y0 + (y1 - y0) * e / len, width, c);
        }
    }

private:
    // The bounds and the inside test are both in unmirrored cell coordinates. The bounds only
    // limit which pixels are visited, so they may be too large, but if they are too small the
    // shape is cut off.
    template <class Inside>
    void Shape(double x0, double y0, double x1, double y1, unsigned char c, Inside inside)
    {
        if (mMirrorX) {
            // Reflection swaps the two ends, so the new left edge comes from the old right one: in
            // a 21-pixel cell, 4 to 13 becomes 8 to 17. Both are worked out before either is
            // overwritten.
            const double a = mIcon.width - x1, b = mIcon.width - x0;
            x0 = a, x1 = b;
        }
        if (mMirrorY) {
            const double a = mIcon.height - y1, b = mIcon.height - y0;
            y0 = a, y1 = b;
        }
        // Clamping to the cell keeps a shape from spilling into the neighbouring icon. The last
        // column is inclusive, so a shape that ends on a whole number visits one column too many;
        // that column scores no hits and is skipped.
        const int i0 = std::max(0, int(std::floor(x0))), i1 = std::min(mIcon.width - 1, int(std::ceil(x1)));
        const int j0 = std::max(0, int(std::floor(y0))), j1 = std::min(mIcon.height - 1, int(std::ceil(y1)));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                int hits = 0;
                for (int v = 0; v < 4; ++v)
                    for (int u = 0; u < 4; ++u) {
                        // Samples sit at 0.125, 0.375, 0.625 and 0.875 of a pixel, so they never
                        // fall on its borders.
                        double x = i + (u + 0.5) / 4, y = j + (v + 0.5) / 4;
                        // The pixel walk is in sheet order, so each sample is reflected back to
                        // where the shape was described. That way no inside test has to know about
                        // mirroring.
                        if (mMirrorX)
                            x = mIcon.width - x;
                        if (mMirrorY)
                            y = mIcon.height - y;
                        // The test's true or false adds 1 or 0, giving a count of 0 to 16.
                        hits += inside(x, y);
                    }
                if (hits)
                    Put(mIcon.x + i, mIcon.y + j, hits, c);
            }
    }
    // x and y are sheet positions and are not checked here. Shape's clamp keeps them inside the
    // cell, and the cell itself must lie inside the sheet.
    void Put(int x, int y, int hits, unsigned char c)
    {
        const int at = y * kIconSheetWidth + x;
        // Scales 0 to 16 hits to 0 to 255, rounded: 16 hits give 255, 8 give 128 and 1 gives 16.
        const unsigned cover = unsigned(hits * 255 + 8) / 16;
        const unsigned old = mAlpha[at];
        // What was there before shows through only where the new shape leaves the pixel uncovered.
        // An old value of 255 under a cover of 128 keeps 127, and the sum is 255 again.
        const unsigned under = old * (255 - cover) / 255;
        mAlpha[at] = static_cast<unsigned char>(std::min(255u, cover + under));
        // A pixel holds one colour index, so the larger visible share wins and a tie goes to the
        // newer shape. Over a full pixel, 128 beats 127 and recolours it, while 4 hits give 64
        // against 191 and leave the old colour.
        if (cover >= under)
            mIndex[at] = c;
    }

    // Both tables are row by row, kIconSheetWidth bytes to a row, and belong to the caller, who
    // must keep them alive while the canvas is in use.
    unsigned char* mIndex;
    unsigned char* mAlpha;
    MenuImage mIcon{};
    bool mMirrorX = false, mMirrorY = false;
};

// Unlike the helpers below, this one doesn't choose a cell: the caller must call At first.
void Padlock(cCanvas& k, bool open)
{
    k.Box(4, 10, 17, 19, kOrange);
    k.Frame(4, 10, 17, 19, 1, kBrown);
    k.Box(9.5, 13, 11.5, 16, kInk);
    // The open shackle's right leg stops at y = 7, three pixels above the body, where the closed
    // one runs down to the body at 10. It also stands one pixel further right.
    if (open)
        k.Lines({{6.5, 10}, {6.5, 6}, {9.5, 3}, {12.5, 3}, {15.5, 6}, {15.5, 7}}, 1.8, kDark);
    else
        k.Lines({{6.5, 10}, {6.5, 6}, {9.5, 3}, {11.5, 3}, {14.5, 6}, {14.5, 10}}, 1.8, kDark);
}

void Transport(cCanvas& k, MenuImage const& icon, bool back, int mark)
{
    // Only the rightward picture is described; back reflects the whole cell, so the triangle's tip
    // moves from x = 13 to x = 8 and the mark goes to the left side.
    k.At(icon, back);
    k.Poly({{4, 4}, {13, 10.5}, {4, 17}}, kInk);
    if (mark == 1) // to the end
        k.Box(14, 4, 17, 17, kInk);
    else if (mark == 2) // next key: a key frame diamond
        k.Poly({{16, 6.5}, {19.5, 10.5}, {16, 14.5}, {12.5, 10.5}}, kYellow);
    else // next image
        k.Box(14, 6, 16, 15, kInk);
}

// Two outlines serve four directions: left is the right arrow mirrored in x, and down is the up
// arrow mirrored in y. The up arrow's tip at y = 3 lands at 18.
void Arrow(cCanvas& k, MenuImage const& icon, bool mirrorX, bool mirrorY, bool vertical)
{
    k.At(icon, mirrorX, mirrorY);
    if (vertical) // pointing up
        k.Poly({{10.5, 3}, {18, 12}, {13.5, 12}, {13.5, 18}, {7.5, 18}, {7.5, 12}, {3, 12}}, kInk);
    else // pointing right
        k.Poly({{18, 10.5}, {9, 3}, {9, 7.5}, {3, 7.5}, {3, 13.5}, {9, 13.5}, {9, 18}}, kInk);
}

void Gradient(cCanvas& k, MenuImage const& icon, int steps)
{
    k.At(icon);
    // steps must be at least 1. The division is in floating point so that the bands always fill
    // the 15 pixels: four steps are 3.75 wide each, with soft edges between them.
    const double w = 15.0 / steps;
    for (int i = 0; i < steps; ++i) {
        // A single band is tested first, since as band 0 it would otherwise be white. Five bands
        // come out as white, light, dark, light, ink; two are white and ink.
        const unsigned char c = steps == 1 ? kGrey : (i == 0 ? kWhite : i == steps - 1 ? kInk : i % 2 ? kLight : kDark);
        k.Box(3 + w * i, 4, 3 + w * (i + 1), 17, c);
    }
    k.Frame(3, 4, 18, 17, 1, kDark);
}

// Two arrow heads at the ends of a line, pointing out (grow) or in (shrink).
void Resize(cCanvas& k, MenuImage const& icon, bool vertical, bool grow)
{
    k.At(icon);
    k.Frame(6, 6, 15, 15, 1, kGrey);
    // (dx, dy) is a unit direction and (x, y) the middle of the head's base. The tip lies 4 ahead
    // and the corners 3 to each side: head(10.5, 5, 0, -1) has its tip at (10.5, 1) and corners at
    // x = 13.5 and 7.5.
    auto head = [&](double x, double y, double dx, double dy) {
        k.Poly({{x + dx * 4, y + dy * 4}, {x - dy * 3, y + dx * 3}, {x + dy * 3, y - dx * 3}}, kInk);
    };
    // Growing puts the tips at 1 and 20, outside the grey frame. Shrinking turns the heads round,
    // with tips at 7 and 14, inside it.
    if (vertical) {
        k.Line(10.5, 2, 10.5, 19, 1.5, kInk);
        if (grow)
            head(10.5, 5, 0, -1), head(10.5, 16, 0, 1);
        else
            head(10.5, 3, 0, 1), head(10.5, 18, 0, -1);
    } else {
        k.Line(2, 10.5, 19, 10.5, 1.5, kInk);
        if (grow)
            head(5, 10.5, -1, 0), head(16, 10.5, 1, 0);
        else
            head(3, 10.5, 1, 0), head(18, 10.5, -1, 0);
    }
}

void Dots(cCanvas& k, MenuImage const& icon, double r)
{
    k.At(icon);
    k.Disc(10.5, 10.5, r, kInk);
}

void Swatch(cCanvas& k, MenuImage const& icon, unsigned char c)
{
    k.At(icon);
    k.Disc(10.5, 10.5, 7, c);
    // The ring's stroke runs from 6.5 to 7.5 and so straddles the disc's edge. It has to come
    // after the disc to cover that edge.
    k.Ring(10.5, 10.5, 7, 1, kDark);
}

// A curved arrow around the centre: clockwise or not.
void Turn(cCanvas& k, MenuImage const& icon, bool clockwise)
{
    // The shapes below describe the counter-clockwise arrow: the arc leaves 120 degrees open at
    // the lower left, and the head points down at its left end. Mirroring in x makes it clockwise.
    k.At(icon, clockwise);
    k.Ring(10.5, 11.5, 6, 2, kInk, 300, 180);
    k.Poly({{1.5, 9}, {8.5, 9}, {4.5, 15}}, kInk);
}

// Within one icon the order of calls matters, as later shapes lie over earlier ones. Between icons
// it doesn't, because each starts with its own At and Shape clips to that cell. The helpers that
// take an icon call At themselves.
void Artwork(cCanvas& k)
{
    k.At(ImageUnLock);
    Padlock(k, true);
    k.At(ImageLock);
    Padlock(k, false);

    k.At(ImageSound);
    k.Poly({{3, 8}, {7, 8}, {11, 4}, {11, 17}, {7, 13}, {3, 13}}, kInk);
    k.Ring(11, 10.5, 4.5, 1.4, kInk, 300, 60);
    k.Ring(11, 10.5, 7.5, 1.4, kInk, 300, 60);

    k.At(ImageLoop);
    // The arc runs 290 degrees, from 100 through 0 to 30; the arrow head fills part of the opening
    // at the upper right.
    k.Ring(10.5, 10.5, 6, 2, kInk, 100, 30);
    k.Poly({{13, 4}, {19, 6}, {15, 10}}, kInk);

    k.At(ImageStop);
    k.Box(5, 5, 16, 16, kInk);
    k.At(ImagePause);
    k.Box(5, 4, 9, 17, kInk);
    k.Box(12, 4, 16, 17, kInk);
    k.At(ImageSmallPlay);
    k.Poly({{7, 6}, {15, 10.5}, {7, 15}}, kInk);
    k.At(ImagePlay);
    k.Poly({{5, 3}, {18, 10.5}, {5, 18}}, kInk);

    Transport(k, ImageGoEnd, false, 1);
    Transport(k, ImageNextKey, false, 2);
    Transport(k, ImageNextImage, false, 0);
    Transport(k, ImagePrevImage, true, 0);
    Transport(k, ImagePrevKey, true, 2);
    Transport(k, ImageGoBegin, true, 1);

    k.At(ImageRexxDraw);
    k.Lines({{3, 15}, {6, 8}, {9, 14}, {12, 6}, {15, 13}, {18, 5}}, 1.6, kInk);
    k.At(ImageRexxNone);
    k.Ring(10.5, 10.5, 7, 2, kRed);
    k.Line(5.5, 15.5, 15.5, 5.5, 2, kRed);
    k.At(ImageRexxCircle);
    k.Ring(10.5, 10.5, 7, 1.6, kInk);
    k.At(ImageRexxRect);
    k.Frame(3, 5, 18, 16, 1.6, kInk);
    k.At(ImageRexxLigne);
    k.Line(3, 17, 18, 4, 1.6, kInk);
    k.At(ImageRexxPoint);
    k.Disc(10.5, 10.5, 2.5, kInk);

    k.At(ImageCENTER);
    k.Ring(10.5, 10.5, 5, 1.4, kInk);
    k.Line(10.5, 2, 10.5, 19, 1, kInk);
    k.Line(2, 10.5, 19, 10.5, 1, kInk);
    k.At(ImageVECTEUR);
    k.Line(4, 17, 14, 7, 1.8, kInk);
    k.Poly({{18, 3}, {16.5, 11}, {10, 4.5}}, kInk);
    k.At(ImageMAX);
    k.Box(3, 3, 18, 5, kInk);
    k.Poly({{10.5, 6}, {16, 12}, {12.5, 12}, {12.5, 18}, {8.5, 18}, {8.5, 12}, {5, 12}}, kInk);
    k.At(ImagePART);
    k.Ring(10.5, 10.5, 7, 1.4, kInk);
    // The corner at (15.5, 5.5) is 7.07 from the centre, practically on the ring of radius 7, so
    // three points are enough to make the wedge follow the circle.
    k.Poly({{10.5, 10.5}, {10.5, 3.5}, {15.5, 5.5}, {17.5, 10.5}}, kInk);

    Gradient(k, ImageGRAD05, 5);
    Gradient(k, ImageGRAD04, 4);
    Gradient(k, ImageGRAD03, 3);
    Gradient(k, ImageGRAD02, 2);
    Gradient(k, ImageGRAD01, 1);

    k.At(ImageNoTrans);
    // The four squares meet at 10.5, in the middle of a pixel. Put blends coverages rather than
    // adding them, so two halves of 128 give 63 + 128 = 191 there.
    k.Box(3, 3, 10.5, 10.5, kLight);
    k.Box(10.5, 10.5, 18, 18, kLight);
    k.Box(10.5, 3, 18, 10.5, kGrey);
    k.Box(3, 10.5, 10.5, 18, kGrey);
    k.Line(4, 17, 17, 4, 2, kRed);

    Turn(k, ImageRot270, false);
    Turn(k, ImageRot90, true);

    k.At(ImageFlipV);
    k.Poly({{4, 9}, {17, 9}, {10.5, 3}}, kInk);
    k.Poly({{4, 12}, {17, 12}, {10.5, 18}}, kGrey);
    k.At(ImageFlipH);
    k.Poly({{9, 4}, {9, 17}, {3, 10.5}}, kInk);
    k.Poly({{12, 4}, {12, 17}, {18, 10.5}}, kGrey);

    k.At(ImageDouble);
    k.Frame(2, 2, 19, 19, 1, kInk);
    k.Box(5, 5, 12, 12, kGrey);
    k.Line(11, 11, 16, 16, 1.5, kInk);
    k.Poly({{17, 17}, {17, 12}, {12, 17}}, kInk);
    Resize(k, ImageHalveV, true, false);
    Resize(k, ImageHalveH, false, false);
    Resize(k, ImageDoubleV, true, true);
    Resize(k, ImageDoubleH, false, true);
    k.At(ImageOptimize);
    k.Poly({{10.5, 2}, {12.5, 8.5}, {19, 10.5}, {12.5, 12.5}, {10.5, 19}, {8.5, 12.5}, {2, 10.5}, {8.5, 8.5}},
           kYellow);
    k.At(ImageHalve);
    k.Frame(2, 2, 19, 19, 1, kGrey);
    k.Box(6, 6, 15, 15, kInk);

    k.At(ImageFonts);
    k.Lines({{3, 18}, {10.5, 3}, {18, 18}}, 2, kInk);
    k.Line(6.5, 12.5, 14.5, 12.5, 1.6, kInk);
    k.At(ImageOil);
    // At y = 11 the disc is 2 above its centre and reaches about 4.6 to each side, which matches
    // the triangle's base from 6 to 15. The two join into one drop; ImageWet uses the same shapes
    // in another colour.
    k.Disc(10.5, 13, 5, kBrown);
    k.Poly({{10.5, 2}, {15, 11}, {6, 11}}, kBrown);
    k.At(ImageSpecial);
    k.Poly({{10.5, 2}, {13, 8}, {19, 8.5}, {14.5, 12.5}, {16, 19}, {10.5, 15.5}, {5, 19}, {6.5, 12.5}, {2, 8.5},
            {8, 8}},
           kOrange);
    k.At(ImageWet);
    k.Disc(10.5, 13, 5, kBlue);
    k.Poly({{10.5, 2}, {15, 11}, {6, 11}}, kBlue);
    k.At(ImagePencil);
    k.Poly({{15, 2}, {19, 6}, {7, 18}, {3, 14}}, kYellow);
    k.Poly({{3, 14}, {7, 18}, {2, 19}}, kInk);
    k.At(ImageWarp);
    for (int i = 0; i < 3; ++i) {
        const double y = 5 + 5.5 * i;
        k.Lines({{2, y}, {6, y - 2}, {10.5, y}, {15, y + 2}, {19, y}}, 1.4, kInk);
    }
    k.At(ImageAero);
    k.Poly({{12, 9}, {19, 2}, {19, 6}, {14, 11}}, kDark);
    // Only the first point names its type: the list's type is deduced from it, and the other
    // points can then be plain braces.
    for (cPt p : {cPt{5, 14}, {8, 12}, {9, 16}, {4, 18}, {11, 14}, {7, 9}, {3, 11}, {12, 18}})
        k.Disc(p.x, p.y, 1, kInk);
    k.At(ImagePlume);
    k.Poly({{18, 2}, {15, 12}, {6, 15}, {9, 6}}, kLight);
    k.Line(18, 2, 3, 18, 1.2, kInk);
    k.At(ImagePointe);
    k.Poly({{10.5, 19}, {4, 8}, {7, 3}, {14, 3}, {17, 8}}, kDark);
    k.Line(10.5, 18, 10.5, 9, 1, kWhite);
    k.Disc(10.5, 9, 1.5, kWhite);
    k.At(ImageBrush);
    k.Line(18, 2, 10, 10, 2.5, kBrown);
    k.Poly({{9, 9}, {12, 12}, {6, 18}, {2, 19}, {3, 15}}, kInk);

    k.At(ImageSelectFlood);
    // The fill comes first, and the dashes then run over its four edges using the same corners.
    k.Poly({{4, 10}, {11, 3}, {18, 10}, {11, 17}}, kSky);
    k.Dashed(4, 10, 11, 3, 1, kInk);
    k.Dashed(11, 3, 18, 10, 1, kInk);
    k.Dashed(18, 10, 11, 17, 1, kInk);
    k.Dashed(11, 17, 4, 10, 1, kInk);
    k.At(ImageSelectCircle);
    // Nine arcs of 20 degrees with equal gaps. The last one is 320 to 340, so none passes 360.
    for (int a = 0; a < 360; a += 40)
        k.Ring(10.5, 10.5, 7, 1.2, kInk, a, a + 20);
    k.At(ImageSelectSpline);
    k.Dashed(3, 16, 7, 5, 1.2, kInk);
    k.Dashed(7, 5, 12, 12, 1.2, kInk);
    k.Dashed(12, 12, 18, 4, 1.2, kInk);
    k.At(ImageSelectFHand);
    k.Dashed(4, 5, 15, 3, 1.2, kInk);
    k.Dashed(15, 3, 18, 15, 1.2, kInk);
    k.Dashed(18, 15, 7, 18, 1.2, kInk);
    k.Dashed(7, 18, 4, 5, 1.2, kInk);
    k.At(ImageSelectRect);
    k.Dashed(3, 4.5, 18, 4.5, 1.2, kInk);
    k.Dashed(18, 4.5, 18, 16.5, 1.2, kInk);
    k.Dashed(18, 16.5, 3, 16.5, 1.2, kInk);
    k.Dashed(3, 16.5, 3, 4.5, 1.2, kInk);

    k.At(ImageZoomArea);
    k.Ring(8.5, 8.5, 5.5, 2, kInk);
    k.Line(12.5, 12.5, 18, 18, 3, kInk);
    k.At(ImageCrop);
    k.Lines({{5, 2}, {5, 16}, {19, 16}}, 2, kInk);
    k.Lines({{2, 5}, {16, 5}, {16, 19}}, 2, kGrey);
    k.At(ImageWrap);
    k.Frame(5, 5, 16, 16, 1, kGrey);
    k.Ring(10.5, 10.5, 8, 1.5, kInk, 20, 160);
    k.Ring(10.5, 10.5, 8, 1.5, kInk, 200, 340);
    k.At(ImageTransform);
    k.Frame(4, 4, 17, 17, 1, kInk);
    // Each handle is a 4 x 4 square centred on a corner of the frame, so it reaches 2 pixels
    // outside it.
    for (cPt p : {cPt{4, 4}, {17, 4}, {4, 17}, {17, 17}})
        k.Box(p.x - 2, p.y - 2, p.x + 2, p.y + 2, kBlue);
    k.At(ImagePan);
    k.Line(10.5, 4, 10.5, 17, 1.5, kInk);
    k.Line(4, 10.5, 17, 10.5, 1.5, kInk);
    k.Poly({{10.5, 1}, {14, 5}, {7, 5}}, kInk);
    k.Poly({{10.5, 20}, {14, 16}, {7, 16}}, kInk);
    k.Poly({{1, 10.5}, {5, 7}, {5, 14}}, kInk);
    k.Poly({{20, 10.5}, {16, 7}, {16, 14}}, kInk);
    k.At(ImageMagic);
    k.Line(3, 18, 13, 8, 2, kInk);
    k.Poly({{16, 2}, {17, 5}, {20, 5.5}, {17.5, 7.5}, {18, 11}, {15.5, 9}, {12.5, 10.5}, {13.5, 7.5}, {11, 5},
            {14.5, 5}},
           kYellow);
    k.At(ImageFlood);
    k.Poly({{3, 9}, {10, 2}, {17, 9}, {10, 16}}, kGrey);
    // Drawn over the lower half of the grey diamond. On the shared sloping edges the new cover is
    // never less than what remains of the old, so blue wins there as well.
    k.Poly({{3, 9}, {17, 9}, {10, 16}}, kBlue);
    k.Disc(17.5, 15, 2, kBlue);

    k.At(ImageSpline);
    k.Lines({{2, 17}, {4, 11}, {7, 7}, {10.5, 8}, {13, 12}, {16, 13}, {19, 5}}, 1.6, kInk);
    k.At(ImageSpline2);
    // The same seven points as ImageSpline, plus the corner (19, 17), which closes the area under
    // the curve for filling.
    k.Poly({{2, 17}, {4, 11}, {7, 7}, {10.5, 8}, {13, 12}, {16, 13}, {19, 5}, {19, 17}}, kInk);
    k.At(ImageRect);
    k.Frame(3, 5, 18, 16, 1.6, kInk);
    k.At(ImageRect2);
    k.Box(3, 5, 18, 16, kInk);
    k.At(ImageEllipse);
    k.Ring(10.5, 10.5, 7, 1.6, kInk);
    k.At(ImageEllipse2);
    k.Disc(10.5, 10.5, 7.5, kInk);
    k.At(ImageLigne);
    k.Line(3, 18, 18, 3, 1.8, kInk);
    k.At(ImagePoly);
    // The first point is repeated because Lines doesn't close the outline.
    k.Lines({{3, 17}, {6, 4}, {15, 7}, {18, 17}, {3, 17}}, 1.6, kInk);

    Dots(k, ImageBrush1, 1.5);
    Dots(k, ImageBrush2, 3.5);
    Dots(k, ImageBrush3, 6.5);
    Turn(k, ImageRedo, true);
    Turn(k, ImageUndo, false);
    k.At(ImageClear);
    k.Line(4, 4, 17, 17, 2.5, kRed);
    k.Line(17, 4, 4, 17, 2.5, kRed);
    k.At(ImageDraw1);
    k.Lines({{2, 14}, {5, 8}, {9, 6}, {12, 10}, {15, 14}, {19, 9}}, 2, kInk);
    k.At(ImageDraw2);
    for (cPt p : {cPt{3, 14}, {5.5, 8.5}, {9, 6}, {12, 10}, {15, 14}, {18, 9.5}})
        k.Disc(p.x, p.y, 1.3, kInk);
    k.At(ImageSinglePoint);
    k.Disc(10.5, 10.5, 1.8, kInk);
    k.At(ImagePoint);
    k.Disc(5, 15, 1.8, kInk);
    k.Disc(10.5, 10.5, 1.8, kInk);
    k.Disc(16, 6, 1.8, kInk);

    // Outlines only: the button's label "TB" is drawn over the picture.
    k.At(ImageCustomPanel);
    // The frames are 4.5 wide and 5.5 apart, which leaves one pixel between them; the last ones
    // end at 18.5. Blue marks the diagonal.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            k.Frame(3 + 5.5 * i, 3 + 5.5 * j, 7.5 + 5.5 * i, 7.5 + 5.5 * j, 1, i == j ? kBlue : kGrey);
    k.At(ImageLightTable);
    k.Box(7, 2, 19, 13, kLight);
    k.Frame(7, 2, 19, 13, 1, kGrey);
    k.Box(2, 8, 14, 19, kWhite);
    k.Frame(2, 8, 14, 19, 1, kInk);
    Swatch(k, ImageProxyGreen, kGreen);
    Swatch(k, ImageProxyRed, kRed);
    k.At(ImageTools);
    k.Line(5, 16, 14, 7, 2.5, kDark);
    // From 90 round to 0 is 270 degrees, which leaves the upper right quarter open.
    k.Ring(15, 6, 3.5, 2, kDark, 90, 0);
    k.Line(5, 5, 16, 16, 2, kGrey);

    k.At(ImageCloseP);
    k.Box(3, 2, 16, 19, kWhite);
    k.Frame(3, 2, 16, 19, 1, kInk);
    k.Line(11, 11, 18, 18, 2, kRed);
    k.Line(18, 11, 11, 18, 2, kRed);
    k.At(ImageSaveP);
    k.Box(3, 3, 18, 18, kBlue);
    k.Box(6, 3, 15, 9, kLight);
    k.Box(6, 12, 15, 18, kWhite);
    k.At(ImageOpenP);
    k.Poly({{2, 5}, {8, 5}, {10, 7}, {17, 7}, {17, 17}, {2, 17}}, kOrange);
    k.Poly({{5, 10}, {20, 10}, {17, 17}, {2, 17}}, kYellow);
    k.At(ImageNewP);
    k.Poly({{4, 2}, {13, 2}, {17, 6}, {17, 19}, {4, 19}}, kWhite);
    // The outline runs half a pixel inside the filled sheet, so a stroke of width 1 at 4.5 covers
    // exactly 4 to 5, the sheet's border pixel.
    k.Lines({{4.5, 2.5}, {12.5, 2.5}, {16.5, 6.5}, {16.5, 18.5}, {4.5, 18.5}, {4.5, 2.5}}, 1, kInk);
    k.Lines({{12.5, 2.5}, {12.5, 6.5}, {16.5, 6.5}}, 1, kInk);
    Swatch(k, ImageBlueC, kBlue);
    Swatch(k, ImageGreenC, kGreen);
    Swatch(k, ImageRedC, kRed);
    k.At(ImagePT);
    k.Box(2, 11, 19, 18, kDark);
    k.Line(17, 2, 10, 11, 2, kInk);
    k.Disc(10, 11.5, 1.5, kYellow);
    k.At(ImageStencil);
    k.Box(3, 3, 18, 18, kDark);
    k.Disc(10.5, 10.5, 4.5, kWhite);

    k.At(ImageFullScreen);
    k.Frame(5, 5, 16, 16, 1, kGrey);
    for (int q = 0; q < 4; ++q) {
        // Bit 0 of q selects the right side and bit 1 the bottom, and sx and sy point from that
        // corner inwards. For q = 3 the triangle is (19, 19), (13, 19), (19, 13).
        const double sx = q & 1 ? -1 : 1, sy = q & 2 ? -1 : 1;
        const double cx = q & 1 ? 19 : 2, cy = q & 2 ? 19 : 2;
        k.Poly({{cx, cy}, {cx + sx * 6, cy}, {cx, cy + sy * 6}}, kInk);
    }
    k.At(ImageCoord);
    k.Lines({{4, 2}, {4, 17}, {19, 17}}, 1.5, kInk);
    k.Poly({{4, 1}, {7, 5}, {1, 5}}, kInk);
    k.Poly({{20, 17}, {16, 14}, {16, 20}}, kInk);
    k.Disc(12, 9, 1.8, kRed);
    k.At(ImageNavigator);
    k.Ring(10.5, 10.5, 8, 1, kGrey);
    k.Poly({{10.5, 2}, {13, 10.5}, {8, 10.5}}, kRed);
    k.Poly({{10.5, 19}, {13, 10.5}, {8, 10.5}}, kDark);
    k.At(ImageLayer);
    k.Poly({{10.5, 9}, {19, 13}, {10.5, 17}, {2, 13}}, kDark);
    // Drawn second so that it hides the part of the dark sheet it overlaps, between y = 9 and 12.
    k.Poly({{10.5, 4}, {19, 8}, {10.5, 12}, {2, 8}}, kSky);
    k.At(ImagePapier);
    k.Box(3, 2, 18, 19, kWhite);
    k.Frame(3, 2, 18, 19, 1, kGrey);
    for (int i = 0; i < 4; ++i)
        k.Line(5, 6 + 3.5 * i, 16, 5 + 3.5 * i, 0.8, kLight);
    k.At(ImageGuides);
    k.Dashed(7.5, 1, 7.5, 20, 1, kSky);
    k.Dashed(1, 13.5, 20, 13.5, 1, kSky);
    k.Frame(2, 2, 19, 19, 1, kGrey);
    k.At(ImageGrille);
    // The lines fall at 3.5, 8, 12.5 and 17. Those on a half fill one pixel exactly, while those
    // on a whole number spread over two at half cover.
    for (int i = 0; i < 4; ++i) {
        k.Line(3.5 + 4.5 * i, 3, 3.5 + 4.5 * i, 18, 1, kInk);
        k.Line(3, 3.5 + 4.5 * i, 18, 3.5 + 4.5 * i, 1, kInk);
    }
    k.At(ImageFaitPal);
    k.Box(3, 3, 10, 10, kRed);
    k.Box(11, 3, 18, 10, kGreen);
    k.Box(3, 11, 10, 18, kBlue);
    k.Box(11, 11, 18, 18, kYellow);
    k.At(ImageCycle);
    k.Ring(10.5, 10.5, 6.5, 1.8, kInk, 20, 160);
    k.Ring(10.5, 10.5, 6.5, 1.8, kInk, 200, 340);
    k.Poly({{1, 9}, {8, 9}, {4.5, 13}}, kInk);
    k.Poly({{20, 12}, {13, 12}, {16.5, 8}}, kInk);
    k.At(ImageMain);
    k.Poly({{5, 2}, {5, 17}, {9, 13}, {12, 19}, {14.5, 18}, {11.5, 12}, {16, 12}}, kWhite);
    k.Lines({{5, 2}, {5, 17}, {9, 13}, {12, 19}, {14.5, 18}, {11.5, 12}, {16, 12}, {5, 2}}, 1, kInk);

    Arrow(k, ImageDroite, false, false, false);
    Arrow(k, ImageGauche, true, false, false);
    Arrow(k, ImageHaut, false, false, true);
    Arrow(k, ImageBas, false, true, true);

    // The toolkit's own marks.
    k.At(ImageCheck);
    // These marks have cells of their own sizes, and their coordinates start at the mark's own
    // corner. Shape clips to that size, here 11 x 8.
    k.Lines({{1, 4}, {4, 7}, {10, 1}}, 1.8, kInk);
    k.At(ImagePopRight);
    k.Poly({{0.5, 0.5}, {6, 5.5}, {0.5, 10.5}}, kInk);
    k.At(ImagePopUp);
    k.Poly({{0, 0}, {9, 0}, {4.5, 5}}, kInk);
    k.At(ImageSLIDE);
    k.Box(0, 0, 7, 7, kDark);
    // Inset by one pixel on each side, which leaves the dark box showing as a border.
    k.Box(1, 1, 6, 6, kLight);
    k.At(ImageMiniSlider);
    k.Poly({{0, 3.5}, {4, 0}, {4, 7}}, kInk);
    k.Poly({{10, 3.5}, {6, 0}, {6, 7}}, kInk);
    k.At(ImageMaximize);
    k.Frame(0, 0, 9, 10, 1, kInk);
    k.Box(0, 0, 9, 3, kInk);
}

} // namespace

void DrawIconSheet(unsigned char* index, unsigned char* alpha, unsigned char* palette)
{
    // The alpha table must be zero before any drawing, since Put blends with what it finds there.
    // Index 0 with alpha 0 is what the space between shapes keeps.
    std::fill(index, index + kIconSheetWidth * kIconSheetHeight, 0);
    std::fill(alpha, alpha + kIconSheetWidth * kIconSheetHeight, 0);
    // Entries past the named colours: a grey ramp.
    for (int i = 0; i < 256; ++i)
        palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = static_cast<unsigned char>(i);
    // This replaces the start of the ramp and so has to follow it. The 13 rows of the table take
    // entries 0 to 12; grey remains from 13 to 255.
    for (size_t i = 0; i < sizeof(kColours) / sizeof(kColours[0]); ++i)
        std::copy(kColours[i], kColours[i] + 3, palette + 3 * i);
    cCanvas canvas(index, alpha);
    Artwork(canvas);
}
