// Temporary previews drawn straight into a display's overlay image block (lines,
// handles, ellipses, labels) and erased by redrawing the display under them.
#include "display/displaypreviews.h"
#include "display/hud.h"
#include "display/maxizoom.h"
#include "display/screenmarks.h"

#include "platform/services.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "platform/waketime.h"
#include "project/multiproject.h"
#include "raster/invert.h"
#include "raster/lineclip.h"
#include "raster/rgbablock.h"
#include "requester/hreq.h"

#include <algorithm>
#include <cmath>

// Shift of the dash pattern along x, read by LinePrevPixel. GereGhostLinePosition moves it with
// the clock, which makes the dashes march.
int sgPrevPos = 0;

namespace {

// Travels as the void pointer through the clipping and line walking down to LinePrevPixel. The
// flags change on the way: the skip bit is cleared once used, so each segment needs its own
// context.
struct cLineContext {
    MaxiZoom* display;
    unsigned long flags;
};

// Also guards the callers, which use z->hud without a further check. A display with no requester
// counts as visible as long as the other two conditions hold.
bool Hidden(MaxiZoom* z)
{
    return z->reqMode == 0 || !z->hud || (z->req && !z->req->shown);
}

// The project pixel under an overlay pixel, or -1 outside the project.
bool UnderPixel(MaxiZoom* z, int x, int y, int* px, int* py)
{
    const cPoint2D p = z->hud->ToProject(cPoint2D(x, y));
    // Positions that are not finite or are huge are refused, because converting them to int is
    // undefined. The result may still lie outside the picture, so callers check its bounds. The
    // small addition below lifts values that fell just short of a whole number: 6.999995 becomes
    // 7, not 6.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e9 || std::fabs(p.y) > 1e9)
        return false;
    *px = int(p.x + 1e-5);
    *py = int(p.y + 1e-5);
    return true;
}

} // namespace

// Draws one pixel of a preview line; the first matching case decides. Flags above 255 are
// themselves the colour to write, 2 leaves out one pixel, 4 draws marching dashes, 1 picks black
// or white against the picture, and anything else erases.
void LinePrevPixel(int x, int y, void* data)
{
    cLineContext* c = static_cast<cLineContext*>(data);
    MaxiZoom* z = c->display;
    cHud* hud = z->hud;
    const unsigned long f = c->flags;
    if (x < 0 || y < 0 || x >= hud->Width() || y >= hud->Height())
        return;
    // One pixel is asked for, but the address is worked out from the start of the whole overlay,
    // hence the full row width.
    Pixel* pixel = hud->ImageBlock(x, y, 1, 1)->pixels + std::size_t(y) * hud->Width() + x;
    if (f > 255) {
        *pixel = Pixel(f);
        return;
    }
    // Leaves out the first pixel of a segment, which the previous one already ended on, then
    // clears the bit so the rest is drawn.
    if (f & 2) {
        c->flags &= ~2ul;
        return;
    }
    const Pixel white = 0xffffffffu, black = nPixel::Make(255, 0, 0, 0);
    if (f & 4) {
        // Squares of four pixels, alternating in x and in y, so that vertical lines are dashed
        // too. With a shift of 0, x = 5 is white in row 0 and black in row 4; with a shift of 3,
        // row 0 turns black there.
        int phase = ((x + sgPrevPos) >> 2) & 1;
        if (y & 4)
            phase ^= 1;
        *pixel = phase ? white : black;
        return;
    }
    int px = 0, py = 0;
    const bool mapped = UnderPixel(z, x, y, &px, &py);
    cMultiProject* p = z->mProject;
    if (f & 1) {
        // Outside the picture the contrast is taken against the display's background.
        Pixel under = DisplayBackgroundColour();
        if (mapped && p && p->mWork && px >= 0 && py >= 0 && px < p->mWork->width && py < p->mWork->height)
            under = p->mWork->pixels[std::size_t(py) * p->mWork->width + px];
        // Splits at mid grey: three components of 128 add up to 384 and get black, three of 127
        // add up to 381 and get white.
        const unsigned sum = nPixel::Red(under) + nPixel::Green(under) + nPixel::Blue(under);
        *pixel = sum > 383 ? black : white;
        return;
    }
    *pixel = DisplayBackgroundColour();
    // The background just written is enough outside the picture; a mapped pixel is redrawn from
    // the project on top of it.
    if (mapped)
        z->Refresh(px, py, 1, 1, 0);
}

void DrawPrevZoom(double x0, double y0, double x1, double y1, void* data)
{
    HDrawLineFonc(int(x0), int(y0), int(x1), int(y1), LinePrevPixel, data);
}

namespace {

// Takes overlay coordinates and clips to the overlay; the limits are inclusive, hence the width
// and height less one.
void Segment(MaxiZoom* z, double x0, double y0, double x1, double y1, unsigned long flags)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    cLineContext c{z, flags};
    clipping_linef(x0, y0, x1, y1, 0, 0, z->hud->Width() - 1, z->hud->Height() - 1, DrawPrevZoom, nullptr, &c);
}

} // namespace

void MaxiZoom_PreviewLine(MultiDisplay* d, double x0, double y0, double x1, double y1, unsigned long flags)
{
    MaxiZoom* z = static_cast<MaxiZoom*>(d);
    if (Hidden(z))
        return;
    const cPoint2D a = z->hud->ToHud(cPoint2D(x0, y0)), b = z->hud->ToHud(cPoint2D(x1, y1));
    Segment(z, a.x, a.y, b.x, b.y, flags);
}

// The centre is in project coordinates but the size is in overlay pixels, so a handle keeps its
// size at any zoom. Bit 8 draws a cross, otherwise a square.
void MaxiZoom_PreviewHandle(MultiDisplay* d, double x, double y, double size, unsigned long flags)
{
    MaxiZoom* z = static_cast<MaxiZoom*>(d);
    if (Hidden(z) || !std::isfinite(size))
        return;
    const cPoint2D h = z->hud->ToHud(cPoint2D(x, y));
    const double s = std::trunc(std::clamp(size, -1e6, 1e6));
    if (flags & 8) {
        Segment(z, h.x, h.y - s, h.x, h.y + s, flags);
        Segment(z, h.x - s, h.y, h.x + s, h.y, flags);
        return;
    }
    // Each side starts on the corner where the previous one ended, so bit 2 keeps the corners from
    // being handled twice.
    Segment(z, h.x - s, h.y - s, h.x + s, h.y - s, flags | 2);
    Segment(z, h.x + s, h.y - s, h.x + s, h.y + s, flags | 2);
    Segment(z, h.x + s, h.y + s, h.x - s, h.y + s, flags | 2);
    Segment(z, h.x - s, h.y + s, h.x - s, h.y - s, flags | 2);
}

void MaxiZoom_PreviewEllipse(MultiDisplay* d, double cx, double cy, double rx, double ry, double angle,
                             unsigned long flags)
{
    MaxiZoom* z = static_cast<MaxiZoom*>(d);
    if (z->reqMode == 0 || !z->hud)
        return;
    // The radii become overlay pixels here. One of them may be zero, which flattens the ellipse to
    // a line; with both zero there is nothing to draw.
    const double a = rx * z->zoomX, b = ry * z->zoomY;
    if ((a == 0 && b == 0) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(angle))
        return;
    const cPoint2D h = z->hud->ToHud(cPoint2D(cx, cy));
    const double c = std::cos(angle), s = std::sin(angle);
    auto E = [&](double t) {
        return cPoint2D(h.x + c * a * std::cos(t) + s * b * std::sin(t), h.y - s * a * std::cos(t) + c * b * std::sin(t));
    };
    // The larger radius sets the number of points: 20 up to a radius of 20, then about one per
    // pixel of radius, so 100 gives some 100 chords of about 6 pixels.
    const double m = std::max(std::fabs(a), std::fabs(b));
    // Very large radii would step below a pixel for ever: at most a few thousand points.
    const double step = m > 20 ? std::max(2 * M_PI / m, 2 * M_PI / 4096) : 0.3141592653589793;
    const cPoint2D start = E(0);
    cPoint2D prev = start;
    // Points that stay within the same pixel are passed over, so a small ellipse does not produce
    // segments without length.
    auto moved = [](cPoint2D const& p, cPoint2D const& q) {
        return std::floor(p.x) != std::floor(q.x) || std::floor(p.y) != std::floor(q.y);
    };
    for (double t = step; t < 2 * M_PI; t += step) {
        const cPoint2D p = E(t);
        if (moved(p, prev)) {
            Segment(z, std::trunc(prev.x), std::trunc(prev.y), std::trunc(p.x), std::trunc(p.y), flags | 2);
            prev = p;
        }
    }
    // The loop stops short of a full turn; this closes the outline back to its first point.
    if (moved(start, prev))
        Segment(z, std::trunc(prev.x), std::trunc(prev.y), std::trunc(start.x), std::trunc(start.y), flags | 2);
}

void MaxiZoom_PreviewText(MultiDisplay* d, double x, double y, char const* text, unsigned long flags)
{
    MaxiZoom* z = static_cast<MaxiZoom*>(d);
    if (Hidden(z) || !text)
        return;
    const cWString label(text, cWString::eDefault);
    const cPoint2D t = z->hud->ToHud(cPoint2D(x, y));
    if (!std::isfinite(t.x) || !std::isfinite(t.y) || std::fabs(t.x) > 1e9 || std::fabs(t.y) > 1e9)
        return;
    const int tx = int(t.x), ty = int(t.y);
    const int w = StringLength(label);
    if (w <= 0)
        return;
    // Places the label around the point, and the first bit tested wins when two are set. For a
    // text 40 wide at x = 100, the left edge is 106 with bit 524288, 52 with bit 262144 and 80
    // with neither.
    const int top = (flags & 65536) ? ty - 18 : (flags & 131072) ? ty + 4 : ty - 10;
    const int left = (flags & 524288) ? tx + 6 : (flags & 262144) ? tx - w - 8 : tx - w / 2;
    RGBABlock* block = AllocBlock(w + 6, 22);
    if (!block)
        return;
    HTextTrans(block, 2, 4, label, 0xffffffffu);
    cHud* hud = z->hud;
    // Bit 1 inverts the overlay through the text; without it the label's rectangle is erased by
    // filling it with the background and refreshing the project below. Erasing needs the same
    // text, position and placement bits as drawing, since the rectangle is derived from them.
    if (flags & 1) {
        HClipNotBlock(block, 0, 0, hud->ImageBlock(left, top, w + 6, 22), left, top, w + 6, 22);
    } else {
        RGBABlock* image = hud->ImageBlock(left, top, w + 6, 22);
        const Pixel bg = DisplayBackgroundColour();
        for (int j = std::max(top, 0); j <= std::min(top + 21, hud->Height() - 1); ++j)
            for (int i = std::max(left, 0); i <= std::min(left + w + 5, hud->Width() - 1); ++i)
                image->pixels[std::size_t(j) * image->width + i] = bg;
        // The far corner is rounded up so that project pixels only partly under the label are
        // refreshed too.
        const cPoint2D p0 = hud->ToProject(cPoint2D(left, top)), p1 = hud->ToProject(cPoint2D(left + w + 6, top + 22));
        const int rx = int(p0.x + 1e-5), ry = int(p0.y + 1e-5);
        z->Refresh(rx, ry, int(std::ceil(p1.x + 1e-5)) - rx, int(std::ceil(p1.y + 1e-5)) - ry, 0);
    }
    delete block;
}

// One pixel of shift per hundredth of a second: at 12.34 s the count is 1234, and 1234 & 7 is 2.
void GereGhostLinePosition()
{
    // Only the phase within the eight pixels of a dash and its gap counts.
    sgPrevPos = int(std::llround(fCurrentTime() * 100.0) & 7);
}

// The wait goes with the clock rate above: 0.02 s times 100 is 2. A shift of 4, half the pattern,
// would look the same in both directions.
void WakeForGhostLine()
{
    // Two pixels a step: they still march one way.
    WakeIn(0.02);
}

// The preview functions cast their MultiDisplay back to MaxiZoom without a check, so these
// pointers may only be set on a real MaxiZoom.
void MaxiZoom_InstallCallbacks(MaxiZoom* z)
{
    z->mRefresh = MaxiZoom_RefreshArea;
    z->mRefreshPixel = MaxiZoom_RefreshPixel;
    z->mPointerWrap = MaxiZoom_PointerWrap;
    z->mPreviewLine = MaxiZoom_PreviewLine;
    z->mPreviewEllipse = MaxiZoom_PreviewEllipse;
    z->mPreviewHandle = MaxiZoom_PreviewHandle;
    z->mPreviewText = MaxiZoom_PreviewText;
    z->mPreviewClear = MaxiZoom_PreviewClear;
    z->mSelectionChanged = MaxiZoom_SelectionChange;
    z->mOverlay = MaxiZoom_HudContext;
}
