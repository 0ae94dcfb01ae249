// Redrawing a display window: project rectangles mapped to the display, the
// picture resampled into the overlay's image block, the overlay to the screen.
#include "display/displayarea.h"
#include "display/hud.h"
#include "display/maxizoom.h"

#include "core/parallelprocess.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "requester/hreq.h"
#include "requester/screenclip.h"

#include <algorithm>
#include <cmath>

namespace {

// Refresh and reduction divide by the zoom and cast the quotient to int, so zero, negative,
// infinite and NaN zooms are turned away first.
bool ValidZoom(double z)
{
    return std::isfinite(z) && z > 0;
}

// Box reduction of a rectangle of destination rows, n x n source pixels each.
class cSmallMapJob : public nOS::cParallelProcess {
public:
    // c0 and c1 are the first and last destination columns, both included; the rows arrive through
    // Run() as a range, also inclusive.
    cSmallMapJob(RGBABlock const* src, RGBABlock* dst, int n, int c0, int c1)
        : mSrc(src), mDst(dst), mN(n), mC0(c0), mC1(c1)
    {
    }
    void Apply() override {}
    void Run(int first, int last) override
    {
        const int W = mSrc->width, H = mSrc->height, n = mN;
        const float scale = 1.0f / float(n * n);
        for (int j = first; j <= last; ++j) {
            Pixel* out = mDst->pixels + std::size_t(j) * mDst->width;
            for (int i = mC0; i <= mC1; ++i) {
                unsigned sum[4] = {0, 0, 0, 0};
                for (int b = 0; b < n; ++b) {
                    // Blocks that hang over the bottom or right edge repeat the last row or
                    // column, so the divisor stays n * n. With H = 10 and n = 4, destination row 2
                    // reads source rows 8, 9, 9 and 9.
                    Pixel const* row = mSrc->pixels + std::size_t(std::min(n * j + b, H - 1)) * W;
                    for (int a = 0; a < n; ++a) {
                        const Pixel p = row[std::min(n * i + a, W - 1)];
                        sum[0] += p & 0xffu;
                        sum[1] += (p >> 8) & 0xffu;
                        sum[2] += (p >> 16) & 0xffu;
                        sum[3] += p >> 24;
                    }
                }
                Pixel v = 0;
                // The average is truncated, not rounded: at n = 2 a channel sum of 1019 gives
                // 254.75 and is stored as 254.
                for (int k = 0; k < 4; ++k)
                    v |= Pixel(std::clamp(int(float(sum[k]) * scale), 0, 255)) << (8 * k);
                out[i] = v;
            }
        }
    }
    using nOS::cParallelProcess::Run;

private:
    RGBABlock const* mSrc;
    RGBABlock* mDst;
    int mN, mC0, mC1;
};

} // namespace

// Widens the project rectangle by a margin, since display pixels just outside it also sample it,
// updates the reduced picture when the zoom is 0.5 or less, and passes the bounding box in overlay
// pixels to RefreshDisplayArea().
void MaxiZoom::Refresh(int x, int y, int w, int h, unsigned long flags)
{
    if (reqMode == 0 || !mProject || !hud || !ValidZoom(zoomX) || !ValidZoom(zoomY) || layouts > 0)
        return;
    const int W = mProject->mWidth, H = mProject->mHeight;
    long long xw = x, yw = y, ww = w, hw = h;
    if (zoomX > 0.5) {
        xw -= 1;
        yw -= 1;
        ww += 2;
        hw += 2;
    } else {
        // The margin is at least one reduced block: zoom 0.25 gives n = 5, so a rectangle at x =
        // 20, w = 10 becomes x = 15, w = 20 before it is cut to the picture.
        const long long n = (long long)(1.0 / zoomX) + 1;
        xw = std::max(0LL, xw - n);
        yw = std::max(0LL, yw - n);
        ww += 2 * n;
        if (xw + ww >= W)
            ww = W - xw;
        hw += 2 * n;
        if (yw + hw >= H)
            hw = H - yw;
        if (ww >= 1 && hw >= 1)
            DoSmallMap(int(xw), int(yw), int(ww), int(hw));
    }
    nGeometry::cContext2D c;
    ProjectToHud(c);
    // All four corners are mapped because a rotated display turns the rectangle; two opposite
    // corners would not bound it.
    const cPoint2D p[4] = {c.Apply(cPoint2D(double(xw), double(yw))), c.Apply(cPoint2D(double(xw + ww), double(yw))),
                           c.Apply(cPoint2D(double(xw + ww), double(yw + hw))),
                           c.Apply(cPoint2D(double(xw), double(yw + hw)))};
    // A corner lying on a pixel boundary takes in the neighbouring pixel too: edges at 10.0 and
    // 20.0 give columns 9 to 20, a width of 12.
    const double e = double(1e-5f);
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (cPoint2D const& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // std::clamp lets NaN through, and converting NaN to int is undefined, so the test comes
    // before fit().
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return;
    // Corners of huge zooms stay within the overlay's reach before becoming integers.
    auto fit = [](double v, int limit) { return int(std::clamp(v, -2.0, double(limit) + 1)); };
    // Both limits lie outside the overlay, so a box wholly off it still fails the clipping that
    // follows: off the left it becomes x = -2, w = 1, which is cut to w = -1.
    const int ix0 = fit(std::floor(x0 - e), hud->Width()), iy0 = fit(std::floor(y0 - e), hud->Height());
    const int ix1 = fit(std::floor(x1 + e), hud->Width()), iy1 = fit(std::floor(y1 + e), hud->Height());
    RefreshDisplayArea(ix0, iy0, ix1 - ix0 + 1, iy1 - iy0 + 1, flags);
}

namespace {

// With kFillOutside the area's pixels outside the picture are laid in the background colour.
constexpr unsigned long kFillOutside = 0x80000000ul;

} // namespace

// Takes overlay pixels, not project ones. It clips the area, chooses the picture to sample with
// the matching transform, and lets cDisplayArea fill the overlay's image block.
void MaxiZoom::RefreshDisplayArea(int x, int y, int w, int h, unsigned long flags)
{
    if (reqMode == 0 || !mProject || !hud || !mProject->mWork || !ValidZoom(zoomX) || !ValidZoom(zoomY))
        return;
    const int HW = hud->Width(), HH = hud->Height();
    // What is cut off the left also comes off the width: x = -3, w = 10 becomes x = 0, w = 7.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (x + w > HW) {
        if (x >= HW)
            return;
        w = HW - x;
    }
    if (y + h > HH) {
        if (y >= HH)
            return;
        h = HH - y;
    }
    if (w < 1 || h < 1)
        return;
    RGBABlock* dest = hud->ImageBlock(x, y, w, h);
    // Filtering is chosen when either axis is shown below the sgAARatio zoom, but dropped at 1:1
    // on a quarter turn, where display and picture pixels match one to one.
    bool filtered = sgAARatio > zoomX || sgAARatio > zoomY;
    if (zoomX == 1.0 && zoomY == 1.0 && std::fabs(std::fmod(angle, 90.0)) < 0.001)
        filtered = false;
    // 256 is full strength; a video opacity of 0.5 gives 128.
    int fade = 256;
    if (zoomVideo)
        fade = int(256 * std::clamp(mProject->mVideoOpacity, 0.0, 1.0));
    RGBABlock const* source;
    nGeometry::cContext2D toSource;
    // The threshold has to match the one in Refresh(), which updates the reduced picture for zooms
    // of 0.5 and below.
    if (zoomX > 0.5) {
        source = mProject->mWork;
        HudToProject(toSource);
    } else {
        // The reduced picture is made here when no refresh has made it yet.
        const int n = std::max(1, int(std::min(1.0 / zoomX, double(std::max(mProject->mWidth, mProject->mHeight)))));
        // A map with another factor belongs to an earlier zoom. At zoom 0.3 the factor is 3, and
        // the transform scaled by 1/3 makes up the rest of the reduction.
        if ((!smallMap || smallMapFactor != n) && !DoSmallMap(0, 0, mProject->mWidth, mProject->mHeight))
            return;
        source = smallMap;
        HudToProject(toSource, 1.0 / smallMapFactor);
    }
    if (source->width < 1 || source->height < 1)
        return;
    cDisplayArea job(source, dest, x, y, w, h, filtered, toSource, fade, columns, (flags & kFillOutside) != 0,
                     DisplayBackgroundColour());
    job.Apply();
    ++draws;
}

// Brings the reduced picture up to date for a project rectangle. False means no usable picture,
// zoom or memory; a rectangle that covers no block is a success with nothing to do.
bool MaxiZoom::DoSmallMap(int x, int y, int w, int h)
{
    if (!mProject || !mProject->mWork || !ValidZoom(zoomX))
        return false;
    RGBABlock const* src = mProject->mWork;
    const int W = src->width, H = src->height;
    if (W < 1 || H < 1)
        return false;
    // Blocks wider than the picture only repeat its edge: the factor stops there.
    const int n = std::max(1, int(std::min(1.0 / zoomX, double(std::max(W, H)))));
    if (!smallMap || smallMapFactor != n) {
        // The old map goes before the new one is allocated, and its byte count with it. If the
        // allocation fails, smallMap stays null, so the next call tries again.
        delete smallMap;
        smallMap = nullptr;
        smallMapHeld.Set(0);
        smallMapFactor = n;
        // Sizes are rounded up so a partial edge block gets its own pixel: 1001 pixels at n = 4
        // give 251.
        RGBABlock* made = AllocBlockFast(std::max(2, (W + n - 1) / n), std::max(2, (H + n - 1) / n));
        if (!made)
            return false;
        smallMapHeld.Set(BlockBytes(made->width, made->height));
        // The minimum of 2 can leave pixels that no source block covers, and those keep this
        // colour: a 5 x 5 picture at n = 5 computes one pixel of a 2 x 2 map.
        made->Fill(DisplayBackgroundColour());
        smallMap = made;
        // A new map holds no picture yet, so the caller's rectangle gives way to the whole
        // picture.
        x = 0;
        y = 0;
        w = W;
        h = H;
    }
    x = std::max(x, 0);
    y = std::max(y, 0);
    // The start is rounded down and the end up, taking in partly touched blocks: x = 5, w = 6, n =
    // 4 gives columns 1 to 2, source pixels 4 to 11.
    const int c0 = x / n, r0 = y / n;
    const int c1 = std::min((std::min(x + w, W) + n - 1) / n, smallMap->width) - 1;
    const int r1 = std::min((std::min(y + h, H) + n - 1) / n, smallMap->height) - 1;
    if (c0 > c1 || r0 > r1)
        return true;
    cSmallMapJob job(src, smallMap, n, c0, c1);
    job.RunMulti(r0, r1);
    return true;
}

void MaxiZoom::RefreshAll()
{
    // A program that leaves shows nothing more (the panels put back as their
    // places are stored would make the picture of a large page again).
    if (!hud || !mProject || QuitCertain())
        return;
    nGeometry::cContext2D toHud, toProject;
    ProjectToHud(toHud);
    HudToProject(toProject);
    // The overlay gets its transforms before the layouts test, so they follow the window even
    // while the picture itself is held back.
    hud->SetTransforms(toHud, toProject, angle);
    hudDirty = 1;
    if (layouts > 0)
        return;
    // One pass over the whole overlay: the picture resampled, the rest in the background colour.
    if (reqMode == 0 || !mProject->mWork || !ValidZoom(zoomX) || !ValidZoom(zoomY)) {
        hud->ImageBlock()->Fill(DisplayBackgroundColour());
        return;
    }
    if (zoomX <= 0.5 && !DoSmallMap(0, 0, mProject->mWidth, mProject->mHeight)) {
        hud->ImageBlock()->Fill(DisplayBackgroundColour());
        return;
    }
    RefreshDisplayArea(0, 0, hud->Width(), hud->Height(), kFillOutside);
}

// Parts outside the display area come from the requester's screen image, the area itself from the
// overlay. The left and right strips take the full height and the upper and lower ones just the
// area's columns, so they do not overlap. With the area in columns 10 to 109, a refresh of x = 0,
// w = 120 clips columns 0 to 9 and 110 to 119.
void MaxiZoom::RefreshReq(HReq* r, int x, int y, int w, int h)
{
    if (!r || !r->image || !r->shown || busy)
        return;
    if (!hud) {
        HClipWinScreen(r, x, y, HImage.screen, w, h);
        return;
    }
    const int ax0 = areaX, ay0 = areaY, ax1 = areaX + areaW - 1, ay1 = areaY + areaH - 1;
    const int x1 = x + w - 1, y1 = y + h - 1;
    if (x < ax0)
        HClipWinScreen(r, x, y, HImage.screen, std::min(x1, ax0 - 1) - x + 1, h);
    if (x1 > ax1) {
        const int from = std::max(x, ax1 + 1);
        HClipWinScreen(r, from, y, HImage.screen, x1 - from + 1, h);
    }
    const int cx0 = std::max(x, ax0), cx1 = std::min(x1, ax1);
    if (cx0 <= cx1) {
        if (y < ay0)
            HClipWinScreen(r, cx0, y, HImage.screen, cx1 - cx0 + 1, std::min(y1, ay0 - 1) - y + 1);
        if (y1 > ay1) {
            const int from = std::max(y, ay1 + 1);
            HClipWinScreen(r, cx0, from, HImage.screen, cx1 - cx0 + 1, y1 - from + 1);
        }
    }
    if (x > areaX + areaW || y > areaY + areaH || x + w < areaX || y + h < areaY)
        return;
    // Cleared before the call, so a request raised while the overlay is being drawn survives until
    // the next pass.
    if (hudDirty && mProject) {
        hudDirty = 0;
        mProject->RefreshHud(hud);
    }
    if (zoomVideo && mProject && mProject == cMultiProject::Current() && videoPause == 0)
        return;
    // The whole area is copied, whatever part of it was asked for.
    hud->BlitToScreen(r, 0, 0, areaX, areaY, areaW, areaH);
}

// Runs as a post event: pending overlay drawing is done first, so that what it invalidates can go
// to the screen in the same pass.
void MaxiZoom::PostEvent()
{
    if (!req || !req->image || !req->shown || busy)
        return;
    if (hudDirty && hud && mProject) {
        hudDirty = 0;
        mProject->RefreshHud(hud);
    }
    if (!zoomVideo && hud)
        hud->BlitInvalidToScreen(req, areaX, areaY);
}
