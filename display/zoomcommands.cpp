/*
 * Carries out the view changes of a display window: zoom, scrolling, rotation, pixel aspect, the
 * switch between floating and maximized, and the opening of a new window with its first geometry.
 * Free functions take an untyped display pointer and hand on to MaxiZoom, while coded commands
 * come in through ZoomCommand and RefreshChange. The view is held in shared fields (zoomX, zoomY,
 * angle, centerHudX, centerHudY); a command changes them, then calls RecalcSliders for the scroll
 * bars and navigator and RefreshAll for the picture. Full, Show and FitReq rebuild the window
 * between a saved and a restored screen centre, so that the page stays put.
 */
#include "display/zoomcommands.h"

#include "core/textnumber.h"
#include "display/hud.h"
#include "display/maxizoom.h"
#include "display/navigator.h"
#include "display/zoomfurniture.h"
#include "display/zoommessage.h"

#include "core/functor.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/multiproject.h"
#include "project/playcommand.h"
#include "project/projectdisplay.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aievents.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/contact.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/ownplace.h"
#include "requester/reqdock.h"
#include "requester/reqinsight.h"
#include "requester/reqplace.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

int ZoomReqMode = 0;

namespace {

// False until one window has looked at the stored preferences; later windows get a computed,
// cascaded place instead of landing on the stored one again.
bool sFirstPass = false;
// What PrefInt gives for a stored centre that is missing or no number.
constexpr int kNoCentre = INT_MIN;
// A display window: title popup, maximize gadget, resizable.
constexpr unsigned long kZoomOpenFlags = 0x41040;

// The cast goes through MultiDisplay because the untyped pointer has to hold the address of that
// base; a direct cast to MaxiZoom would skip the adjustment between the two.
MaxiZoom* Zoom(void* display)
{
    return display ? static_cast<MaxiZoom*>(static_cast<MultiDisplay*>(display)) : nullptr;
}

// NaN, infinity, zero and negative factors all fail. Fit relies on this: it computes its factor by
// a division that can have a zero below the line.
bool GoodFactor(double f)
{
    return std::isfinite(f) && f > 0;
}

// The transform is built anew on each call, so it follows a change of zoom, angle or centre at
// once. SetFactorPos and SetZoomNavAngle depend on that when they measure a point before and after
// a change.
cPoint2D ToHud(MaxiZoom const* z, cPoint2D const& p)
{
    nGeometry::cContext2D c;
    z->ProjectToHud(c);
    return c.Apply(p);
}

cPoint2D ToProject(MaxiZoom const* z, cPoint2D const& p)
{
    nGeometry::cContext2D c;
    z->HudToProject(c);
    return c.Apply(p);
}

int PageW(MaxiZoom const* z)
{
    return z->mProject ? z->mProject->mWidth : 0;
}

int PageH(MaxiZoom const* z)
{
    return z->mProject ? z->mProject->mHeight : 0;
}

// A missing project and a ratio that is zero, negative or not finite count as square pixels, so
// displayAspect stays usable as a factor for zoomY.
double ProjectAspect(cMultiProject const* p)
{
    return p && std::isfinite(p->mPixelRatio) && p->mPixelRatio > 0 ? p->mPixelRatio : 1.0;
}

// Bounding box of the page corners on the overlay.
void PageBox(MaxiZoom const* z, double* x0, double* y0, double* x1, double* y1)
{
    // All four corners are needed: once the page is rotated, any of them can be the outermost one.
    const int W = PageW(z), H = PageH(z);
    const cPoint2D q[4] = {ToHud(z, cPoint2D(0, 0)), ToHud(z, cPoint2D(W, 0)), ToHud(z, cPoint2D(W, H)),
                           ToHud(z, cPoint2D(0, H))};
    *x0 = *x1 = q[0].x;
    *y0 = *y1 = q[0].y;
    for (cPoint2D const& p : q) {
        *x0 = std::min(*x0, p.x);
        *x1 = std::max(*x1, p.x);
        *y0 = std::min(*y0, p.y);
        *y1 = std::max(*y1, p.y);
    }
}

// The default goes to the preferences as text and comes back through the same parser as a stored
// value. Text that is no number, or a number beyond a million either way, gives def. That is why
// INT_MIN works as kNoCentre: it lies out of range, so it cannot be mistaken for a stored centre.
int PrefInt(char const* key, int def)
{
    char buf[64];
    char d[32];
    std::snprintf(d, sizeof d, "%d", def);
    nPlatformHooks::LoadPrefString(cWString(L"Display"), cWString(key, cWString::eDefault), buf, cWString(d, cWString::eDefault),
                   sizeof buf);
    char const* end = nullptr;
    const int v = TextInt(buf, &end);
    if (end == buf || v < -1000000 || v > 1000000)
        return def;
    return v;
}

// There is no range check here, unlike PrefInt; the caller tests the zoom with GoodFactor before
// it uses it. The default keeps six decimals on its way through the text.
double PrefDouble(char const* key, double def)
{
    char buf[64];
    char d[64];
    std::snprintf(d, sizeof d, "%f", def);
    nPlatformHooks::LoadPrefString(cWString(L"Display"), cWString(key, cWString::eDefault), buf, cWString(d, cWString::eDefault),
                   sizeof buf);
    char const* end = nullptr;
    const double v = TextReal(buf, &end);
    return end == buf ? def : v;
}

// A mode of 0 is stored as 1, so a shutdownMode other than 0 marks a window on its way out. It has
// to be set before the close, and the navigator lets go of the display first.
void ZoomShutdown(MultiDisplay* d, int mode)
{
    MaxiZoom* z = static_cast<MaxiZoom*>(d);
    NavForgetDisplay(z);
    z->shutdownMode = mode ? mode : 1;
    if (z->req)
        AICloseReq(z->req);
}

void ZoomCommand(MultiDisplay* d, void* data, int code)
{
    static_cast<MaxiZoom*>(d)->RefreshChange(data, static_cast<unsigned long>(code));
}

// Opens the window's requester again in another layout, keeping the record and its place.
void Reopen(MaxiZoom* z, int mode, unsigned long flags)
{
    // The record is detached from the old requester before the close: with the user data cleared,
    // ZoomOfReq finds no display for messages sent during it, and the record lives on.
    // CurrentSelectedReq would otherwise keep pointing at a closed requester.
    HReq* old = z->req;
    if (old) {
        AIPutUserData(old, nullptr);
        z->req = nullptr;
        if (CurrentSelectedReq == old)
            CurrentSelectedReq = nullptr;
        AICloseReq(old);
    }
    z->reqMode = mode;
    // The remembered size is raised to the minimum of the present furniture, which may have been
    // shown or hidden since the size was stored.
    const int w = std::max(z->reqW, z->hideAllButtons ? kZoomBareMin : kZoomMinW);
    const int h = std::max(z->reqH, z->hideAllButtons ? kZoomBareMin : kZoomMinH);
    HReq* r = AIOpenMaxiReq(w, h, z->reqX, z->reqY, flags, nullptr, ZoomMessageFonc);
    if (!r) {
        // Parked on a placeholder so that the record stays reachable.
        char title[] = "Project Window";
        r = AIOpenMaxiGhostReq(title, ZoomMessageFonc);
        z->reqMode = 0;
    }
    z->req = r;
    if (!r)
        return;
    AIPutUserData(r, static_cast<MultiDisplay*>(z));
    r->refreshFunction = ZoomRefreshCB;
    // The window may come up in another mode than the one asked for, so the real one is recorded.
    // A placeholder keeps mode 0.
    const int actual = AIGetMaxiReqMode(r);
    if (actual >= 0 && z->reqMode != 0)
        z->reqMode = actual;
    z->CreateButtons();
}

} // namespace

void ZoomResetFirstPass()
{
    sFirstPass = false;
}

// Gives the middle of that part of the drawing area which lies on the monitor at (x, y); without a
// window or monitor, the middle of the whole area. For an area 800 wide whose monitor begins 500
// pixels in and runs on past its right edge, x is (500 + 800) / 2 = 650.
cPoint2D MaxiZoom::GetCenter(int x, int y) const
{
    int mx = 0, my = 0, mw = 0, mh = 0;
    if (!req || !AIGetMonitor(req, kZoomArea, x, y, &mx, &my, &mw, &mh)) {
        mx = my = 0;
        mw = areaW;
        mh = areaH;
    } else {
        // The monitor in drawing-area coordinates.
        mx -= areaX;
        my -= areaY;
    }
    return cPoint2D((std::max(mx, 0) + std::min(mx + mw, areaW)) / 2, (std::max(my, 0) + std::min(my + mh, areaH)) / 2);
}

// Measures where the project point lies on the overlay before and after the change and moves the
// centre back by the difference. With the centre at 400 and the point drawn at 500, doubling the
// zoom puts it at 600; the centre becomes 300 and the point is at 500 again. A bad factor changes
// nothing.
void MaxiZoom::SetFactorPos(double f, double px, double py)
{
    if (!GoodFactor(f))
        return;
    const cPoint2D a = ToHud(this, cPoint2D(px, py));
    zoomX = f;
    // The vertical factor is derived from the horizontal one, so calling ChangeFactor with the
    // present zoomX is the way to apply a new displayAspect.
    zoomY = f * displayAspect;
    const cPoint2D b = ToHud(this, cPoint2D(px, py));
    centerHudX += a.x - b.x;
    centerHudY += a.y - b.y;
    RecalcSliders(true);
    DrawName();
    RefreshAll();
}

void MaxiZoom::ChangeFactor(double f)
{
    if (!GoodFactor(f))
        return;
    // Without an overlay the area's size stands in. It is -1 when the window has no drawing area,
    // hence the lower limit of 0.
    const int W = hud ? hud->Width() : std::max(areaW, 0), H = hud ? hud->Height() : std::max(areaH, 0);
    const cPoint2D c = ToProject(this, cPoint2D(W / 2, H / 2));
    SetFactorPos(f, c.x, c.y);
    RecalcSliders(true);
    DrawName();
    RefreshAll();
}

// Measures the page at the present zoom and scales that zoom by the ratio to the space, less 20
// pixels. An overlay 820 wide with a page box of 1600 at zoom 2 gives 800 / 1600 = 0.5, so a new
// zoom of 1. The box includes the rotation. Without a project the box has no extent, the factor is
// not finite and SetFactorPos refuses it.
void MaxiZoom::Fit()
{
    if (!hud)
        return;
    const int W = hud->Width();
    int H = hud->Height();
    // A window that fills the free area lies partly behind the panels along
    // its bottom (the layer panel): the page fits the part in sight.
    if (reqMode == 2 && req) {
        // The end of the free part is asked for in the coordinates of the requester's own
        // position, so the area's offset is added first. A strip of 20 pixels or less is ignored
        // and the full height used.
        const int top = req->top + areaY;
        const int bottom = AIEndAboveBottomPanels(req, req->left + areaX, top, W, H);
        if (bottom - top > 20)
            H = std::min(H, bottom - top);
    }
    // The centre is set before the zoom, because SetFactorPos then holds the page's middle at this
    // place.
    centerHudX = W / 2;
    centerHudY = H / 2;
    double x0, y0, x1, y1;
    PageBox(this, &x0, &y0, &x1, &y1);
    const double s = std::min((W - 20) / (x1 - x0), (H - 20) / (y1 - y0));
    // An area of 20 pixels or less leaves no room: the zoom stays.
    SetFactorPos(s * zoomX, PageW(this) / 2, PageH(this) / 2);
}

// Keeps the zoom and shapes a floating window to the page's box with 10 pixels on each side. An
// inner width of 800 with an area of 779 has 21 pixels of furniture; a page box of 600 then asks
// for 21 + 600 + 20 = 641.
void MaxiZoom::FitReq()
{
    if (reqMode != 1 || !req || !hud)
        return;
    double bx0, by0, bx1, by1;
    PageBox(this, &bx0, &by0, &bx1, &by1);
    const int x0 = static_cast<int>(std::floor(bx0)), x1 = static_cast<int>(std::floor(bx1));
    const int y0 = static_cast<int>(std::floor(by0)), y1 = static_cast<int>(std::floor(by1));
    // reqX and reqY are read below, so they have to be brought up to date first.
    StoreReqGeometry();
    SaveCenterScreen();
    int w = (req->innerWidth - areaW) + (x1 - x0) + 20;
    int h = (req->innerHeight - areaH) + (y1 - y0) + 20;
    // The window's corner moves along with the page box, so the page can stay where it is on the
    // screen; the corner stays at least 5 pixels from the origin.
    int x = std::max(reqX + x0 - 10, 5), y = std::max(reqY + y0 - 10, 5);
    int sx = 0, sy = 0, sw = 0, sh = 0;
    GetDisplayLimits(&sx, &sy, &sw, &sh);
    w = std::min(w, sw - 10);
    h = std::min(h, sh - 10);
    Resize(x, y, w, h);
    // Resize rebuilds the overlay and centres the page in it; this puts the page back to its saved
    // place on the screen.
    RestoreCenterScreen();
    RecalcSliders(true);
    RefreshAll();
}

// Coming from the hidden state the centre is not saved again: Hide did that while there was still
// a real window to measure.
void MaxiZoom::Full()
{
    if (reqMode == 2)
        return;
    if (reqMode == 1)
        SaveCenterScreen();
    Reopen(this, 2, 0x1040);
    // The factor stays the same; the call derives zoomY again and lays out the sliders for the new
    // overlay before the centre is restored.
    ChangeFactor(zoomX);
    RestoreCenterScreen();
    RecalcSliders(true);
    DrawName();
    RefreshAll();
    MultiZoom_SelectReq(req);
    if (req)
        AISetButtonCursor(req, kZoomArea, 1);
}

void MaxiZoom::Show()
{
    if (reqMode == 1)
        return;
    if (reqMode == 2)
        SaveCenterScreen();
    Reopen(this, 1, 0x41040);
    // The place is the one the window had before, so it is not moved on to avoid the corners of
    // other windows. This comes before RestoreCenterScreen, which needs the window's final
    // position.
    KeepControlsInSight(this, true);
    ChangeFactor(zoomX);
    RestoreCenterScreen();
    DrawName();
    RecalcSliders(true);
    RefreshAll();
    MultiZoom_SelectReq(req);
    if (req)
        AISetButtonCursor(req, kZoomArea, 1);
}

// Only zoomY follows the switch. At zoomX 2 with a pixel ratio of 1.1 it is 2.2 when on and 2 when
// off.
void MaxiZoom::Aspect(bool on)
{
    aspectOn = on ? 1 : 0;
    if (req)
        AIChangeStatButton(req, kZoomAspect, aspectOn);
    displayAspect = on ? ProjectAspect(mProject) : 1.0;
    ChangeFactor(zoomX);
    RecalcSliders(true);
    if (hud) {
        hudDirty = 1;
        RefreshAll(); // reloads the transforms, clears the picture and redraws the page
    }
}

void MaxiZoom::ResetHud()
{
    MakeHud(areaW, areaH);
    ChangeFactor(zoomX);
    RefreshAll();
}

// Directions are laid out as on a keypad: 7, 8, 9 go up, 1, 2, 3 down, 1, 4, 7 left and 3, 6, 9
// right; 5 and other numbers do nothing.
void MaxiZoom::SlideZoom(int d)
{
    const bool left = d == 1 || d == 4 || d == 7, right = d == 3 || d == 6 || d == 9;
    const bool down = d == 1 || d == 2 || d == 3, up = d == 7 || d == 8 || d == 9;
    if (!left && !right && !down && !up)
        return;
    // This reverses the formula of RecalcSliders, so the scroll fields must be up to date. With a
    // maximum of 1200, a position of 400 and 800 visible the centre is 400; a step left gives 1200
    // - (368 + 400) = 432, which moves the page 32 pixels to the right.
    const double nx = hScrollMax - (hScrollPos + (left ? -32 : right ? 32 : 0) + hScrollVisible / 2);
    const double ny = vScrollMax - (vScrollPos + (up ? -32 : down ? 32 : 0) + vScrollVisible / 2);
    if (left || right) {
        if (!(up || down) && nx == centerHudX)
            return;
    }
    if ((up || down) && ny == centerHudY)
        return;
    if (left || right)
        centerHudX = nx;
    if (up || down)
        centerHudY = ny;
    RecalcSliders(true);
    RefreshAll();
}

// The frame is drawn into the quadrilateral of the four page corners, so playback follows zoom,
// scroll and rotation without any scaling here.
void MaxiZoom::BlitVideo(cOSPixelBlock* frame, bool playback)
{
    if (!hud || !frame || !req)
        return;
    const int W = PageW(this), H = PageH(this);
    hud->BlitVideo(frame, ToHud(this, cPoint2D(0, 0)), ToHud(this, cPoint2D(W, 0)), ToHud(this, cPoint2D(W, H)),
                   ToHud(this, cPoint2D(0, H)), playback);
    hud->BlitToScreen(req, 0, 0, areaX, areaY, hud->Width(), hud->Height());
}

namespace {

void VideoCheck(MaxiZoom* z)
{
    // An unmatched resume leaves the count at 0, so that the next pause counts from there.
    if (--z->videoPause < 0)
        z->videoPause = 0;
    if (z->mProject)
        z->mProject->UnpauseVideo();
    // Playback can have ended by itself in the meantime; the flag and the button are then switched
    // off and the still page is drawn again.
    if (z->mProject && !z->mProject->VideoIsRunning() && z->zoomVideo) {
        z->mProject->StopVideo();
        z->zoomVideo = 0;
        if (z->req)
            AIChangeStatButton(z->req, kZoomVideo, 0);
        z->RefreshAll();
    }
}

// Each pause is to be matched by one VideoCheck. The pairs in RefreshChange are 0x8 with 0x4,
// 0x4000 with 0x2000, and the start with the end of playback.
void VideoPause(MaxiZoom* z)
{
    ++z->videoPause;
    if (z->mProject)
        z->mProject->PauseVideo();
}

// Gadgets a click may reach while playback runs.
bool PassesPlayback(int id, bool option)
{
    switch (id) {
    case -6: case -5: case -4: case -2: case 0: case 3: case 4: case 5: case 6: case 7: case 8: case 10:
    case 12: case 13: case 14: case 15: case 16: case 17:
        return true;
    // This gadget passes only with the qualifier that the caller tests; an id not listed here is
    // refused.
    case 1:
        return option;
    default:
        return false;
    }
}

} // namespace

// The bits are tested in a fixed order and the first match alone is handled, even if code carries
// several. What data points to depends on that bit. The result is 1, also for an unknown code,
// except for a playback command or click test without data and for a click that is refused.
int MaxiZoom::RefreshChange(void* data, unsigned long code)
{
    if (code & 0x800000) {
        ResetHud();
    } else if (code & 0x1000000) {
        // The bytes are switches, some followed by a value: 0 with 1 for the hidden furniture, 2
        // with 3 for the aspect, 4 for zoom 1, 5 for a fit, 6 for a place given as four ints from
        // byte 8 on. The place is applied before the fit, so that the page is fitted to the new
        // size.
        unsigned char const* b = static_cast<unsigned char const*>(data);
        if (!b)
            return 1;
        if (b[0])
            HideAllButtonMode(b[1] != 0);
        if (b[6]) {
            int v[4];
            // Copied rather than read through an int pointer, since a byte block gives no promise
            // of alignment.
            std::memcpy(v, b + 8, sizeof v);
            if (reqMode == 1 || reqMode == 2)
                SaveCenterScreen();
            Resize(v[0], v[1], v[2], v[3]);
            RestoreCenterScreen();
            RecalcSliders(true);
            RefreshAll();
        }
        if (b[4])
            ChangeFactor(1.0);
        if (b[5])
            Fit();
        if (b[2])
            Aspect(b[3] != 0);
    } else if (code & 0x200000) {
    } else if (code & 0x100000) {
        DrawName();
    } else if (code & 0x40000) {
        RefreshAll();
    } else if (code & 0x1000) {
        if (req)
            AIChangeReqDepthPriority(req, 0);
    } else if (code & 0x40) {
        if (req) {
            AISetButtonCursor(req, kZoomArea, 1);
            MultiZoom_SelectReq(req);
        }
        NavInfo(this);
    } else if (code & 0x80) {
        MultiZoom_SelectReq(req);
    } else if (code & 0x4) {
        if (req)
            AISetButtonCursor(req, kZoomArea, 1);
        VideoCheck(this);
    } else if (code & 0x8) {
        if (req)
            AISetButtonCursor(req, kZoomArea, 0);
        VideoPause(this);
        if (hud && req) {
            hud->Clear();
            hud->BlitInvalidToScreen(req, areaX, areaY);
        }
    } else if (code & 0x10) {
        DrawName();
    } else if (code & 0x100) {
        if (req) {
            AIMaxiReqToFront(req, 0);
            MultiZoom_SelectReq(req);
        }
    } else if (code & 0x200) {
        if (req)
            AIReqToBack(req);
    } else if (code & 0x10000) {
        hudDirty = 1;
    } else if (code & 0x8000) {
        if (!data)
            return 0;
        auto const* play = static_cast<cPlayDisplayCmd const*>(data);
        switch (play->sub) {
        case kPlayShow:
            BlitVideo(play->block, true);
            break;
        case kPlayStart:
            VideoPause(this);
            // Calls the repaint directly for the drawing area alone, with a missing area's size of
            // -1 raised to 0.
            if (req && req->refreshFunction)
                req->refreshFunction(req, areaX, areaY, std::max(areaW, 0), std::max(areaH, 0));
            break;
        case kPlayEnd:
            VideoCheck(this);
            break;
        default:
            break;
        }
    } else if (code & 0x400000) {
        // A frame that still arrives after the video was switched off is dropped.
        if (zoomVideo)
            BlitVideo(static_cast<cOSPixelBlock*>(data), false);
    } else if (code & 0x20000) {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (!m || !req)
            return 0;
        HReq* under = nullptr;
        int id = 0;
        // The click counts only if this very window lies under the pointer, not another requester
        // on top of it. The consent is given both in the message's id and in the result.
        if (AITestContactReq(static_cast<int>(m->x), static_cast<int>(m->y), &under, &id) && under == req &&
            PassesPlayback(id, (m->qualifiers & 4) != 0)) {
            m->id = 1;
            return 1;
        }
        return 0;
    } else if (code & 0x80000) {
        ZoomFieldButtons(this);
    } else if (code & 0x2000) {
        VideoCheck(this);
    } else if (code & 0x4000) {
        VideoPause(this);
    } else if (code & 0x20) {
        // The small map and the aspect were made for the project's former format, so both are
        // renewed before the page is fitted.
        delete smallMap;
        smallMap = nullptr;
        smallMapHeld.Set(0);
        displayAspect = aspectOn ? ProjectAspect(mProject) : 1.0;
        Fit();
        RecalcSliders(true);
        if (req) {
            DrawName();
            RefreshAll();
        }
    }
    return 1;
}

// A page below four fifths of the free area both ways gets its own size plus 40 and 80: 400 x 300
// in 1600 x 1000 gives 440 x 380. A larger one is scaled to five sixths of the limiting side: 1920
// x 1080 gives 1333 x 749, so 1373 x 829. The minimum size is applied last and wins.
void ZoomFirstSize(int pw, double ph, int zw, int zh, bool bare, int* outW, int* outH)
{
    int W, H;
    if (pw < (4 * zw) / 5 && ph < (4 * zh) / 5) {
        W = pw + 40;
        H = static_cast<int>(ph) + 80;
    } else {
        const double r = ph > 0 ? pw / ph : 1.0;
        int W0, H0;
        // A free area without height is the narrow case.
        if (zh > 0 && static_cast<double>(zw) / zh > r) {
            H0 = (5 * zh) / 6;
            W0 = static_cast<int>(r * H0);
        } else {
            W0 = (5 * zw) / 6;
            H0 = r > 0 ? static_cast<int>(W0 / r) : W0;
        }
        W = W0 + 40;
        H = H0 + 80;
    }
    // Keeps a page that just misses the first case from being given more room than it needs. For
    // 1290 x 100 in 1600 x 1000 the scaled size is 1333 x 103, and the window is cut to 1350 x
    // 180.
    if (pw < W - 60)
        W = pw + 60;
    if (H - 80 > ph)
        H = static_cast<int>(ph) + 80;
    const int minW = bare ? kZoomBareMin : kZoomMinW, minH = bare ? kZoomBareMin : kZoomMinH;
    W = std::max(W, minW);
    H = std::max(H, minH);
    *outW = W;
    *outH = H;
}

double ZoomFirstFactor(double f)
{
    if (!(f < 1.0))
        return 1.0;
    double const* t = TableZoom();
    for (int i = 1; t[i] > 0; ++i)
        if (!(t[i] < f))
            return t[i - 1];
    return 1.0;
}

namespace {

// The first zoom for the window's drawing area: the page (pw x ph, ph with the
// pixel aspect) whole at a table factor, or 1:1.
void SetFirstZoom(MaxiZoom* z, double pw, double ph)
{
    // A factor of the table, or 1: finite and positive.
    (void)z->SetZoom(ZoomFirstFactor(std::min(static_cast<double>(z->areaW) / pw, z->areaH / ph)));
}

// Whether another floating display window has its corner at (x, y).
bool DisplayCornerTaken(HReq const* w, int x, int y)
{
    for (int i = 0; i < sgReqList.Count(); ++i) {
        HReq* const r = static_cast<HReq*>(sgReqList[i]);
        // A null w excludes no window; the opening code uses that while its own window does not
        // exist yet. Other requesters and maximized displays do not count.
        if (r && r != w && r->shown && r->left == x && r->top == y && ZoomOfReq(r) && AIGetMaxiReqMode(r) == 1)
            return true;
    }
    return false;
}

// The page fitted anew to a window made shorter or narrower, its centre in the middle.
void FitPageAgain(MaxiZoom* z)
{
    // The page's size is divided by in SetFirstZoom, so an empty page is left alone.
    if (z->hud && z->mProject && z->mProject->mWidth > 0 && z->mProject->mHeight > 0) {
        SetFirstZoom(z, z->mProject->mWidth, z->mProject->mHeight * z->displayAspect);
        z->centerHudX = std::trunc(z->hud->Width() * 0.5);
        z->centerHudY = std::trunc(z->hud->Height() * 0.5);
    }
}

} // namespace

// Asks for a place where the furniture rows are visible and then either shrinks or just moves the
// window. The id is noted at the start because the window may be gone after a call; pointer and id
// together tell it from another requester at the same address.
void KeepControlsInSight(MaxiZoom* z, bool stored)
{
    HReq* const w = z ? z->req : nullptr;
    if (!w || !IsValidReq(w) || !w->shown || AIGetMaxiReqMode(w) != 1) // floating only
        return;
    int const id = w->id;
    cPlaceRect const asked{w->left, w->top, w->width, w->height};
    int const borderW = w->width - w->innerWidth, borderH = w->height - w->innerHeight;
    // The limits are given for the inner size but the places here are outer ones, so the border is
    // added.
    int const minW = (z->hideAllButtons ? kZoomBareMin : kZoomMinW) + borderW;
    int const minH = (z->hideAllButtons ? kZoomBareMin : kZoomMinH) + borderH;
    // A fit: the window's own place stays what it was asked at.
    cFitToScreen fit;
    // Cascaded windows step past one another's corners; a stored place is the
    // user's own and stays.
    std::function<bool(int, int)> cornerTaken;
    if (!stored)
        cornerTaken = [w](int x, int y) { return DisplayCornerTaken(w, x, y); };
    cPlaceRect const to = AIPlaceRowsInSight(w, asked, minW, minH, cornerTaken);
    if (!IsValidReq(w, id) || z->req != w)
        return;
    if (to.w < w->width || to.h < w->height) {
        // As a drag of its border would: the window lays itself out anew and
        // the page is fitted to it again.
        AIReqRectMsg rect{to.x + w->innerLeft, to.y + w->innerTop, to.w - borderW, to.h - borderH, 0, 0};
        {
            MaxiZoom::cLayout const layout(z);
            AISendMessage(w, kAIMsgTakeRect, &rect);
        }
        if (IsValidReq(w, id) && z->req == w)
            FitPageAgain(z);
    } else if (to.x != w->left || to.y != w->top) {
        AIMoveReq(w, to.x + w->innerLeft, to.y + w->innerTop, 0);
    }
    if (IsValidReq(w, id) && z->req == w)
        z->StoreReqGeometry();
}

// Returns 1 once the window is open, and 0 without a current project, without memory or when the
// requester fails to open. The geometry is settled first, then the requester is opened, then
// gadgets and overlay are built, and only then is the zoom set, since it depends on the real
// drawing area.
int OpenMultiMaxiZoom()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    MaxiZoom* z = new (std::nothrow) MaxiZoom;
    if (!z) {
        HWarn(GetLocalString(1000));
        return 0;
    }
    AIRegisterPostEvent(cFunctor0(z, &MaxiZoom::PostEvent));
    z->mName = "Project Window";
    z->mClose = ZoomShutdown;
    z->mCommand = ZoomCommand;
    z->mProject = project;
    z->aspectOn = 1;
    z->displayAspect = ProjectAspect(project);

    int zx = 0, zy = 0, zw = 0, zh = 0;
    CalcDockingZone(&zx, &zy, &zw, &zh);
    const int PW = project->mWidth;
    const double PH = project->mHeight * z->displayAspect;
    int W = 0, H = 0;
    ZoomFirstSize(PW, PH, zw, zh, z->hideAllButtons != 0, &W, &H);
    int X = 0, Y = 0;
    AIGetCascadePos(&X, &Y, W, H);
    z->centerScreenX = X + W / 2;
    z->centerScreenY = Y + H / 2;
    z->angle = 0;
    z->zoomX = 1.0;
    z->zoomY = z->displayAspect;

    // The new window takes over the screen centre of a maximized one that shows another project.
    // It comes into play when a stored zoom is restored without a stored centre.
    if (MaxiZoom* sel = ZoomOfReq(CurrentSelectedReq);
        sel && sel->reqMode == 2 && sel->mProject != project) {
        sel->SaveCenterScreen();
        z->centerScreenX = sel->centerScreenX;
        z->centerScreenY = sel->centerScreenY;
    }

    bool savedGeometry = false, savedCentre = false;
    int storedX = 0, storedY = 0; // the stored place, before it is held to the screen
    double savedZoom = 0;
    if (!sFirstPass) {
        // Only a view saved for a page of this size is taken; without one the computed view stays.
        if (PrefInt("DisplayW", -1) == PW && PrefInt("DisplayH", -1) == project->mHeight) {
            savedGeometry = true;
            z->hideAllButtons = PrefInt("HideAllButtons", 0) ? 1 : 0;
            int const centreX = PrefInt("CenterX", kNoCentre), centreY = PrefInt("CenterY", kNoCentre);
            savedCentre = centreX != kNoCentre && centreY != kNoCentre;
            if (savedCentre) {
                z->centerScreenX = centreX;
                z->centerScreenY = centreY;
            }
            z->aspectOn = PrefInt("PixelAspectRatio", z->aspectOn) ? 1 : 0;
            z->displayAspect = z->aspectOn ? ProjectAspect(project) : 1.0;
            // The stored corner is kept apart from X and Y, which the fitting below may change;
            // the stored centre makes sense only together with it.
            X = storedX = PrefInt("ReqX", X);
            Y = storedY = PrefInt("ReqY", Y);
            W = PrefInt("ReqW", W);
            H = PrefInt("ReqH", H);
            const int minW = z->hideAllButtons ? kZoomBareMin : kZoomMinW;
            const int minH = z->hideAllButtons ? kZoomBareMin : kZoomMinH;
            AIFitStoredPlace(&X, &Y, &W, &H, minW, minH, kZoomOpenFlags);
            // A zoom that is not a positive number keeps the computed one.
            savedZoom = PrefDouble("Zoom", 0);
            z->zoomY = z->zoomX * z->displayAspect;
        }
        // Read even when the stored page size does not match: the mode does not depend on the
        // page.
        ZoomReqMode = PrefInt("ReqMode", 0);
        sFirstPass = true;
    }

    unsigned long flags = kZoomOpenFlags;
    if (!savedGeometry)
        flags |= kOpenCascade;
    if (ZoomReqMode)
        flags |= kOpenMaximized;
    // A window that opens floating opens in sight of its controls at once (as
    // KeepControlsInSight would move it), so that it is laid out once; the
    // place it was asked at stays its own.
    bool const inSight = AIMaxiReqOpensFloating() && !(flags & kOpenMaximized);
    cPlaceRect asked{}, at{};
    if (inSight) {
        asked = AIOpenPlace(W, H, X, Y, flags);
        cReqFrame const frame = AIReqFrame(flags);
        int const borderW = frame.left + frame.right, borderH = frame.top + frame.bottom;
        int const minW = z->hideAllButtons ? kZoomBareMin : kZoomMinW;
        int const minH = z->hideAllButtons ? kZoomBareMin : kZoomMinH;
        // Cascaded windows step past one another's corners; a stored place is
        // the user's own and stays.
        std::function<bool(int, int)> cornerTaken;
        if (!savedGeometry)
            cornerTaken = [](int x, int y) { return DisplayCornerTaken(nullptr, x, y); };
        int const rows = z->hideAllButtons ? 0 : FurnitureRowsInSight(frame.bottom);
        at = AIPlaceRowsInSightToOpen(rows, asked, minW + borderW, minH + borderH, cornerTaken);
        // Turns the outer place into the inner one that the open call takes. An outer place of
        // 100, 80 with 808 x 628 and a frame of 4 left, 4 right, 24 above and 4 below gives 104,
        // 104 with 800 x 600.
        X = at.x + frame.left;
        Y = at.y + frame.top;
        W = std::max(at.w - borderW, minW);
        H = std::max(at.h - borderH, minH);
        // The cascade step is already part of this place; left set, the flag would ask for another
        // one.
        flags &= ~kOpenCascade;
    }
    HReq* r = AIOpenMaxiReq(W, H, X, Y, flags, nullptr, ZoomMessageFonc);
    if (!r) {
        // The registration refers to the record, so it has to go before the record does.
        AIUnregisterPostEvent(cFunctor0(z, &MaxiZoom::PostEvent));
        delete z;
        return 0;
    }
    if (inSight) {
        int const borderW = r->width - r->innerWidth, borderH = r->height - r->innerHeight;
        // Records the place that was asked for, not the one moved into sight; StoreOwnGeometry
        // reads it back for the preferences.
        AISetReqOwnRect(r, asked.x + r->innerLeft, asked.y + r->innerTop, asked.w - borderW, asked.h - borderH);
    }
    z->req = r;
    z->reqMode = std::max(AIGetMaxiReqMode(r), 0);
    z->StoreReqGeometry();
    AIPutUserData(r, static_cast<MultiDisplay*>(z));
    r->refreshFunction = ZoomRefreshCB;
    {
        // Laid out once, then drawn once below.
        MaxiZoom::cLayout const layout(z);
        z->CreateButtons();

        bool const madeSmaller = inSight && (at.w < asked.w || at.h < asked.h) && z->hud && PW > 0 &&
                                 project->mHeight > 0;
        // A view stored whole (zoom and centre) comes back as it was stored,
        // also in a window made smaller than its stored place; without one the
        // page is fitted to a window made smaller.
        if (savedGeometry && GoodFactor(savedZoom) && (savedCentre || !madeSmaller)) {
            // The stored centre is where the page was at the stored place: a
            // window held to the screen or moved into sight takes its page along.
            (void)z->SetZoom(savedZoom); // a good factor, as checked
            z->RestoreCenterScreen();
            if (inSight) {
                // Takes the offset between stored centre and stored corner, wherever the window
                // really opened. With a centre of 500, a corner of 100 and an area offset of 2
                // this is 398, even if the window now stands at 300.
                z->centerHudX = z->centerScreenX - storedX - z->areaX;
                z->centerHudY = z->centerScreenY - storedY - z->areaY;
            }
        } else if (madeSmaller) {
            FitPageAgain(z);
        } else if (z->hud) {
            SetFirstZoom(z, PW, PH);
        }
        MultiProject_AddDisplay(z);
        MultiZoom_SelectReq(r);
        if (!inSight)
            KeepControlsInSight(z, savedGeometry); // opened maximized: fitted once laid out
    }
    z->RecalcSliders(true);
    z->hudDirty = 1;
    z->RefreshAll();
    z->DrawName();
    return 1;
}

void SetZoomNavPos(void* display, int direction)
{
    if (MaxiZoom* z = Zoom(display))
        z->SlideZoom(direction);
}

void SetZoomShowAspect(void* display, bool on)
{
    if (MaxiZoom* z = Zoom(display))
        z->Aspect(on);
}

void SetZoomNavCmd(void* display, int cmd)
{
    MaxiZoom* z = Zoom(display);
    if (!z)
        return;
    // Makes the window's project current first, because NavInfo ignores displays of other
    // projects. A command other than 0, 1 or 2 does just this.
    SelectProjectZoom(z->req);
    if (cmd == 0)
        z->Fit();
    else if (cmd == 1)
        z->ChangeFactor(1.0);
    else if (cmd == 2)
        z->FitReq();
}

void SetZoomFactor(void* display, double factor, int once)
{
    MaxiZoom* z = Zoom(display);
    if (!z || !z->req || !GoodFactor(factor))
        return;
    z->ChangeFactor(factor);
    z->RecalcSliders(true);
    z->DrawName();
    if (!once)
        z->RefreshAll();
}

void SetZoomFactorPos(void* display, double factor, double px, double py, int)
{
    if (MaxiZoom* z = Zoom(display))
        z->SetFactorPos(factor, px, py);
}

// Shifts the centre by the distance from p to the page's middle. In an overlay 800 wide with the
// page's middle at 300 and p at 500, the centre becomes 400 + 300 - 500 = 200 and p lands at 400.
// Fractions are cut off.
void SetZoomNavigator(void* display, cPoint2D const& p)
{
    MaxiZoom* z = Zoom(display);
    if (!z || !z->req || !z->hud)
        return;
    const int W = z->hud->Width(), H = z->hud->Height();
    const cPoint2D c = ToHud(z, cPoint2D(PageW(z) * 0.5, PageH(z) * 0.5));
    const cPoint2D q = ToHud(z, p);
    if (!std::isfinite(q.x) || !std::isfinite(q.y))
        return;
    z->centerHudX = std::trunc(W * 0.5 + c.x - q.x);
    z->centerHudY = std::trunc(H * 0.5 + c.y - q.y);
    z->RecalcSliders(true);
    z->RefreshAll();
}

void SetZoomNavAngle(void* display, double angle)
{
    MaxiZoom* z = Zoom(display);
    if (!z || !std::isfinite(angle))
        return;
    SelectProjectZoom(z->req);
    // The project point under the visible middle must be found with the old angle. After the turn
    // the centre is moved by as much as that point has wandered.
    const cPoint2D g = z->GetCenter(z->areaW / 2, z->areaH / 2);
    const cPoint2D p = ToProject(z, g);
    z->angle = angle;
    const cPoint2D h = ToHud(z, p);
    z->centerHudX += g.x - h.x;
    z->centerHudY += g.y - h.y;
    z->RecalcSliders(true);
    z->DrawName();
    z->RefreshAll();
}
