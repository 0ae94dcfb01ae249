// The gradient editor's views: its two sampled tables, the colour and alpha bars
// with their handles, and the result preview over a checkerboard.
#include "colour/gradient/gradienteditor.h"

#include <algorithm>
#include <cstdlib>

#include "colour/gradient/gradient.h"
#include "colour/gradient/gradienthooks.h"
#include "raster/clipdraw.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"

namespace {

constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
constexpr Pixel kWhite = 0xffffffffu;

// The bounds of a segment's halves: the views use 0.01 and 0.99 for mid points of 0 and 1.
double Mid(double mid)
{
    // Keeps some width in both halves. With a mid point of 0 the blend would jump from the first
    // colour straight to the average; with 0.01 it gets there over the first hundredth of the
    // segment.
    return mid == 0.0 ? 0.01 : mid == 1.0 ? 0.99 : mid;
}

template <class Point>
int After(cArray<Point> const& points, double x)
{
    int j = 0;
    const int n = points.Count();
    while (j < n && !(points[j].Pos > x))
        ++j;
    return j;
}

// Handle column of a position in an image w wide.
int Column(double pos, int w)
{
    // In an image 200 wide, 0 gives column 0, 0.5 gives 99 and 1 gives 199.
    const double x = w * pos - 0.5;
    // Converting a double outside the int range is undefined, so far positions are pinned. The
    // bound of 1000000000 also leaves room for the few pixels DrawP and DrawMP add. A position
    // that is not a number ends up at the negative bound.
    return x > -1e9 && x < 1e9 ? int(x) : (x > 0 ? 1000000000 : -1000000000);
}

} // namespace

// Blends in two straight ramps, from a to the average of both colours at the mid point, then on to
// b. For a channel going from 0 to 200 over 0 to 1 with mid 0.25, the average 100 is reached at
// 0.25, x = 0.125 gives 50 and x = 0.625 gives 150.
Pixel cPanelGradientEditor::MakeGradC(Pixel a, Pixel b, double p0, double p1, double mid, double x)
{
    // These two tests also protect the divisions below: past them x lies strictly between p0 and
    // p1, so the segment and both its halves have a width. At the ends the point's colour is
    // returned with its own alpha, while blended colours get 255.
    if (p0 >= x)
        return a;
    if (x >= p1)
        return b;
    const double m = Mid(mid);
    const double L = m * (p1 - p0), R = (1.0 - m) * (p1 - p0);
    const unsigned c[3] = {(nPixel::Red(a) + nPixel::Red(b)) >> 1, (nPixel::Green(a) + nPixel::Green(b)) >> 1,
                           (nPixel::Blue(a) + nPixel::Blue(b)) >> 1};
    const unsigned ca[3] = {nPixel::Red(a), nPixel::Green(a), nPixel::Blue(a)};
    const unsigned cb[3] = {nPixel::Red(b), nPixel::Green(b), nPixel::Blue(b)};
    unsigned out[3];
    if (p0 + L > x) {
        const double u = (x - p0) / L;
        for (int k = 0; k < 3; ++k)
            out[k] = unsigned(ca[k] * (1.0 - u) + c[k] * u);
    } else if (x > p1 - R) {
        const double u = 1.0 - (p1 - x) / R;
        for (int k = 0; k < 3; ++k)
            out[k] = unsigned(cb[k] * u + c[k] * (1.0 - u));
    } else {
        // Reached when x falls on the mid point itself, where neither ramp applies.
        for (int k = 0; k < 3; ++k)
            out[k] = c[k];
    }
    return nPixel::Make(255, out[0], out[1], out[2]);
}

// The same two ramps as MakeGradC, for one value. The result is not clamped, since a point's alpha
// may lie outside 0 to 255; callers clamp it. The average is a whole number, so 255 and 0 meet at
// 127.
int cPanelGradientEditor::MakeGradA(int a, int b, double p0, double p1, double mid, double x)
{
    if (p0 >= x)
        return a;
    if (x >= p1)
        return b;
    const double m = Mid(mid);
    const double L = m * (p1 - p0), R = (1.0 - m) * (p1 - p0);
    const int c = (a + b) / 2;
    if (p0 + L > x) {
        const double u = (x - p0) / L;
        return int(a * (1.0 - u) + c * u);
    }
    if (x > p1 - R) {
        const double u = 1.0 - (p1 - x) / R;
        return int(b * u + c * (1.0 - u));
    }
    return c;
}

void cPanelGradientEditor::GradUpdate()
{
    // The notices come as a pair around the change, and both are sent even when there is no
    // gradient.
    nGradientHooks::ToolDry(65539);
    cGradient* g = mGradient;
    if (g) {
        // Must precede reading the points, so that the tables are built from the updated colours.
        g->UpdateABColors();
        auto const& pc = g->ColorPoints();
        auto const& pa = g->AlphaPoints();
        const int nc = pc.Count(), na = pa.Count();
        double x = 0.0;
        // The 256 entries cover 0 to 1 with both ends included, hence the step of 1/255.
        for (int i = 0; i < 256; ++i, x += 1.0 / 255.0) {
            if (nc > 0) {
                const int j = After<GradientColorPoint>(pc, x);
                // Before the first point or past the last: that point's colour, as the tools' rows.
                if (j == 0)
                    mColorTable[i] = pc[0].Color;
                else if (j == nc)
                    mColorTable[i] = pc[nc - 1].Color;
                else
                    mColorTable[i] = MakeGradC(pc[j - 1].Color, pc[j].Color, pc[j - 1].Pos, pc[j].Pos,
                                               pc[j - 1].MPos, x);
            }
            if (na > 0) {
                const int j = After<GradientAlphaPoint>(pa, x);
                int a = j == 0    ? pa[0].Alpha
                        : j == na ? pa[na - 1].Alpha
                                  : MakeGradA(pa[j - 1].Alpha, pa[j].Alpha, pa[j - 1].Pos, pa[j].Pos,
                                              pa[j - 1].MPos, x);
                const unsigned ua = unsigned(std::clamp(a, 0, 255));
                // Uses the colour entry written just above, so the colour half of the loop has to
                // stay first.
                const Pixel c = mColorTable[i];
                // Channels are stored multiplied by alpha: a red of 200 at alpha 128 is stored as
                // 100. The colour table keeps the unmultiplied value.
                mFullTable[i] = nPixel::Make(ua, div255(nPixel::Red(c) * ua), div255(nPixel::Green(c) * ua),
                                             div255(nPixel::Blue(c) * ua));
            }
        }
    }
    nGradientHooks::ToolDry(3);
}

// Draws a box with a roof whose tip is at y - 5. At y = 30 the tip is on row 25, just below the
// bar's frame on row 24.
void cPanelGradientEditor::DrawP(RGBABlock* b, int x, int y, Pixel colour, bool selected)
{
    if (selected) {
        // The roof is filled row by row, two pixels narrower each time, and before the outline so
        // that the black edges stay on top.
        for (int k = 1; k <= 4; ++k)
            ClipDrawBlock(b, x - 5 + k, y - k, x + 5 - k, y - k, kWhite);
    }
    ClipDrawBlock(b, x - 5, y, x + 5, y, kBlack);
    ClipDrawBlock(b, x - 5, y, x, y - 5, kBlack);
    ClipDrawBlock(b, x + 5, y, x, y - 5, kBlack);
    ClipDrawBlock(b, x - 5, y, x - 5, y + 8, kBlack);
    ClipDrawBlock(b, x + 5, y, x + 5, y + 8, kBlack);
    ClipDrawBlock(b, x - 5, y + 8, x + 5, y + 8, kBlack);
    HRectBlock(b, x - 4, y + 1, x + 4, y + 7, kWhite);
    HRectBlock(b, x - 3, y + 2, x + 3, y + 6, colour);
}

// The mirror image of the roof in DrawP, tip down: at y = 0 the tip is on row 5, just above the
// frame on row 6.
void cPanelGradientEditor::DrawMP(RGBABlock* b, int x, int y, bool selected)
{
    if (selected) {
        for (int k = 1; k <= 4; ++k)
            ClipDrawBlock(b, x - 5 + k, y + k, x + 5 - k, y + k, kWhite);
    }
    ClipDrawBlock(b, x - 5, y, x + 5, y, kBlack);
    ClipDrawBlock(b, x - 5, y, x, y + 5, kBlack);
    ClipDrawBlock(b, x + 5, y, x, y + 5, kBlack);
}

// Mode 1 draws the colours, any other mode the alpha as opaque grey. Columns before the first
// point or past the last keep what the block held, unlike GradUpdate, which extends the end
// colours; callers clear the image first.
void cPanelGradientEditor::DrawGrad(RGBABlock* block, cGradient* g, int x0, int y0, int w, int h, int mode)
{
    if (!block || !g || h < 1)
        return;
    auto const& pc = g->ColorPoints();
    auto const& pa = g->AlphaPoints();
    for (int c = 0; c < w; ++c) {
        const double t = double(c) / w;
        Pixel p;
        if (mode == 1) {
            const int j = After<GradientColorPoint>(pc, t);
            // Also covers an empty list, where the index is 0, so no missing point is read.
            if (j == 0 || j == pc.Count())
                continue;
            p = MakeGradC(pc[j - 1].Color, pc[j].Color, pc[j - 1].Pos, pc[j].Pos, pc[j - 1].MPos, t);
        } else {
            const int j = After<GradientAlphaPoint>(pa, t);
            if (j == 0 || j == pa.Count())
                continue;
            const unsigned a = unsigned(
                std::clamp(MakeGradA(pa[j - 1].Alpha, pa[j].Alpha, pa[j - 1].Pos, pa[j].Pos, pa[j - 1].MPos, t), 0, 255));
            p = nPixel::Make(255, a, a, a);
        }
        const int x = x0 + c;
        if (x < 0 || x >= block->width)
            continue;
        // Rows are clipped to the block here and columns just above, because the pixels are
        // written directly.
        for (int y = std::max(0, y0); y < std::min(block->height, y0 + h); ++y)
            block->rows[y][x] = p;
    }
}

void cPanelGradientEditor::DrawColor()
{
    RGBABlock* b = mColorImage;
    if (!b || !mGradient)
        return;
    const int w = b->width;
    b->Clear();
    ClipDrawBlock(b, 0, 6, w - 1, 6, kBlack);
    ClipDrawBlock(b, 0, 24, w - 1, 24, kBlack);
    ClipDrawBlock(b, 0, 6, 0, 24, kBlack);
    ClipDrawBlock(b, w - 1, 6, w - 1, 24, kBlack);
    mGradient->UpdateABColors();
    auto const& pc = mGradient->ColorPoints();
    for (int i = 0; i < pc.Count(); ++i) {
        // mCurrent is an index whose list depends on mTypeC: 0 for colour points, 1 for alpha
        // points, 2 for colour mid points and 3 for alpha mid points. Both have to match for a
        // handle to show as selected.
        DrawP(b, Column(pc[i].Pos, w), 30, pc[i].Color, i == mGradient->mCurrent && mGradient->mTypeC == 0);
    }
    for (int i = 0; i + 1 < pc.Count(); ++i) {
        // A mid point belongs to the point on its left and is a fraction of the segment, so n
        // points have n - 1 of them. Points at 0.2 and 0.6 with a fraction of 0.5 put the handle
        // at 0.4.
        const double m = pc[i].Pos + (pc[i + 1].Pos - pc[i].Pos) * pc[i].MPos;
        DrawMP(b, Column(m, w), 0, i == mGradient->mCurrent && mGradient->mTypeC == 2);
    }
    // Fills rows 7 to 23 and columns 1 to w - 2, the inside of the frame drawn above.
    DrawGrad(b, mGradient, 1, 7, w - 2, 17, 1);
    AIRefreshButton(mReq, 14);
}

void cPanelGradientEditor::DrawAlpha()
{
    RGBABlock* b = mAlphaImage;
    if (!b || !mGradient)
        return;
    const int w = b->width;
    b->Clear();
    ClipDrawBlock(b, 0, 6, w - 1, 6, kBlack);
    ClipDrawBlock(b, 0, 24, w - 1, 24, kBlack);
    ClipDrawBlock(b, 0, 6, 0, 24, kBlack);
    ClipDrawBlock(b, w - 1, 6, w - 1, 24, kBlack);
    auto const& pa = mGradient->AlphaPoints();
    for (int i = 0; i < pa.Count(); ++i) {
        // Clamped for the grey only; the point keeps its stored alpha.
        const unsigned a = unsigned(std::clamp(pa[i].Alpha, 0, 255));
        DrawP(b, Column(pa[i].Pos, w), 30, nPixel::Make(255, a, a, a),
              i == mGradient->mCurrent && mGradient->mTypeC == 1);
    }
    for (int i = 0; i + 1 < pa.Count(); ++i) {
        const double m = pa[i].Pos + (pa[i + 1].Pos - pa[i].Pos) * pa[i].MPos;
        DrawMP(b, Column(m, w), 0, i == mGradient->mCurrent && mGradient->mTypeC == 3);
    }
    DrawGrad(b, mGradient, 1, 7, w - 2, 17, 2);
    AIRefreshButton(mReq, 15);
}

void cPanelGradientEditor::MakeCheckBoard(RGBABlock* b)
{
    // Four rows of 6 pixel squares cover the top 24 pixel rows, each row starting with the other
    // colour than the one before.
    for (int row = 0; row < 4; ++row) {
        const int top = row * 6;
        bool black = row % 2 == 0;
        for (int x = 0; x <= b->width; x += 6, black = !black)
            HRectBlock(b, x, top, x + 5, top + 5, black ? kBlack : kWhite);
    }
}

// The three blocks are walked with one index, so they must have the same size. Each pixel is read
// before it is written, so out may be the same block as top, as DrawResult uses it.
void cPanelGradientEditor::MixBlock(RGBABlock const* top, RGBABlock const* back, RGBABlock* out)
{
    const int n = out->width * out->height;
    const Pixel* t = top->pixels;
    const Pixel* k = back->pixels;
    Pixel* o = out->pixels;
    for (int i = 0; i < n; ++i) {
        const unsigned a = nPixel::Alpha(t[i]);
        if (a == 255) {
            o[i] = t[i] | 0xffu;
        } else if (a == 0) {
            o[i] = k[i] | 0xffu;
        } else {
            auto mix = [a](unsigned bk, unsigned tp) {
                return unsigned((bk * (255.0 - a) + tp * double(a)) * (1.0 / 255.0));
            };
            o[i] = nPixel::Make(255, mix(nPixel::Red(k[i]), nPixel::Red(t[i])), mix(nPixel::Green(k[i]), nPixel::Green(t[i])),
                                mix(nPixel::Blue(k[i]), nPixel::Blue(t[i])));
        }
    }
}

void cPanelGradientEditor::DrawGradAll(RGBABlock* b, int x0, int y0, int w, int h, int noise)
{
    if (h < 1 || w < 1)
        return;
    // Settings from files or scripts may lie outside 0 to 100.
    noise = std::clamp(noise, 0, 100);
    // A noise of 50 gives a range of 128 and shifts each pixel's index by -64 to 63.
    const int range = noise * 256 / 100;
    const int half = range / 2;
    for (int y = y0; y < y0 + h; ++y) {
        if (y < 0 || y >= b->height)
            continue;
        Pixel* row = b->rows[y];
        for (int c = 0; c < w; ++c) {
            const int x = x0 + c;
            int idx = c * 256 / w;
            // The test also avoids a remainder by zero when there is no noise.
            if (range > 0)
                idx += std::rand() % range - half;
            // Indexes past either end are mirrored back: -5 reads entry 5 and 260 reads 251. The
            // shift is at most 128 down or 127 up, so one reflection is enough.
            if (idx < 0)
                idx = -idx;
            if (idx > 255)
                idx = 511 - idx;
            if (x >= 0 && x < b->width)
                row[x] = mFullTable[idx];
        }
    }
}

void cPanelGradientEditor::DrawResult()
{
    RGBABlock* img = mResultImage;
    if (!img || !mGradient)
        return;
    const int W = img->width, H = img->height;
    RGBABlock back(W, H, false);
    if (!back.pixels)
        return;
    // Has to run before DrawGradAll, which reads the full table this rebuilds.
    GradUpdate();
    MakeCheckBoard(&back);
    DrawGradAll(img, 1, 1, W - 2, H - 2, mGradient->mNoise);
    const int dither = std::clamp(mGradient->mDither, 0, 100);
    if (dither) {
        Pixel* p = img->pixels;
        for (int i = 0; i < W * H; ++i) {
            const int a = int(nPixel::Alpha(p[i]));
            if (!a)
                continue;
            // The strength follows the opacity: a dither of 50 at alpha 255 gives 127, which
            // shifts the channels by -63 to 64.
            const int amp = int(float(dither * a) * 0.01f);
            if (!amp)
                continue;
            const int r = std::rand() % (amp + 1), h2 = amp >> 1;
            // One random shift serves all three channels, so the grain changes brightness evenly.
            // The upper limit is the alpha because the channels are already multiplied by it.
            auto d = [&](unsigned c) { return unsigned(std::clamp(int(c) - h2 + r, 0, a)); };
            p[i] = nPixel::Make(unsigned(a), d(nPixel::Red(p[i])), d(nPixel::Green(p[i])), d(nPixel::Blue(p[i])));
        }
    }
    MixBlock(img, &back, img);
    // The frame is drawn after mixing, over the border pixels that DrawGradAll leaves out.
    ClipDrawBlock(img, 0, 0, W - 1, 0, kBlack);
    ClipDrawBlock(img, 0, 0, 0, H - 1, kBlack);
    ClipDrawBlock(img, 0, H - 1, W - 1, H - 1, kBlack);
    ClipDrawBlock(img, W - 1, H - 1, W - 1, 0, kBlack);
    AIRefreshButton(mReq, 13);
}
