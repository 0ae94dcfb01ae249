/*
 * Turns pointer, key and refresh events on the canvas into messages for one plug-in, whose session
 * is kept in sgMeta. InstallMetaPlugIn ends the running meta function, fills sgMeta and registers
 * GereMetaPlugIn, which passes each event to the freehand, shape or click handling according to
 * the kind. The phase carries a stroke from one event to the next, with 0 for idle. A shape
 * preview is erased at the next event from the stored coordinates, so these may change only after
 * the erase. PlugInMetaQuit clears up, sends the quit message and then forgets the plug-in.
 */
#include "pluginhost/metaplugin.h"

#include "core/limits.h"
#include "display/screenmarks.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "pluginhost/pifilterinfo.h"
#include "pluginhost/plugreq.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/refreshscreen.h"
#include "raster/pointdevice.h"
#include "tools/axislock.h"
#include "tools/metafonction.h"
#include "tools/newtool.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMetaMsgQuit = 1000, kMetaMsgClick = 1001, kMetaMsgFreehand = 1002, kMetaMsgLine = 1003, kMetaMsgRect = 1004,
              kMetaMsgCircle = 1005, kMetaMsgEllipse = 1006, kMetaMsgRefresh = 1007, kMetaMsgKey = 1008;

// Values marked 16.16 are fixed point with 65536 to the pixel, so 10.5 is stored as 688128.
struct cMetaState {
    PIFilterInfo* info = nullptr;
    int kind = 0;
    bool preview = false;
    bool interpolate = true;
    // Clicks, shapes and raw freehand use 0 and 1. Interpolated freehand adds 2, reached once a
    // second sample is held as a control point.
    int phase = 0;
    // The button of the press is kept because the release has to name it when no button is down
    // any more.
    int button = 1;
    std::int32_t originX = 0, originY = 0; // 16.16
    int lastX = 0, lastY = 0;              // the rubber band's end, whole pixels
    std::int32_t radiusX = 0, radiusY = 0; // 16.16
    std::int32_t cornerX = 0, cornerY = 0; // 16.16, the rectangle's (constrained) corner
    // MetaFreehand: the curve start and the last sample (16.16, pressure).
    std::int32_t startX = 0, startY = 0, startP = 0;
    std::int32_t prevX = 0, prevY = 0, prevP = 0;
};

cMetaState sgMeta;

void SendMeta(int message, std::initializer_list<intptr_t> words)
{
    if (!sgMeta.info)
        return;
    // The block starts zeroed, so words a message does not list arrive as 0. A list must not be
    // longer than PIMsgBlock.
    PIMsgBlock block{};
    std::size_t i = 0;
    for (intptr_t w : words)
        block[i++] = w;
    Call_PIMsg(sgMeta.info, message, nullptr, &block);
}

int MetaCtrl()
{
    return ctrl ? 1 : 0;
}

// Pixels as a 16.16 value, held within the 32-bit range.
std::int32_t MetaFixed(double pixels)
{
    // Converting a double outside the 32-bit range is undefined, so it is clamped first: 40000
    // pixels become 2147483647.
    return std::int32_t(std::clamp(pixels * 65536.0, -2147483648.0, 2147483647.0));
}

// The pointer's whole-pixel position.
int MetaPixel(std::int32_t v)
{
    // The division drops the fraction towards zero: -32768, half a pixel left of 0, gives 0, where
    // a shift would give -1.
    return int(v / 65536);
}

void EffaceMetaPlugIn()
{
    // Lines and ellipses are taken away by the same preview call with a last argument of 0 instead
    // of 1, rectangles by HRCopyScreen. Each needs the very coordinates it was drawn with, so this
    // has to run before an event updates them.
    switch (sgMeta.kind) {
    case 2:
        MultiProject_PreviewLine(MetaPixel(sgMeta.originX) + 0.5, MetaPixel(sgMeta.originY) + 0.5, sgMeta.lastX + 0.5,
                                 sgMeta.lastY + 0.5, 0);
        break;
    case 3:
        if (sgMeta.phase)
            HRCopyScreen(nullptr, MetaPixel(sgMeta.originX), MetaPixel(sgMeta.originY), sgMeta.lastX, sgMeta.lastY,
                         nullptr);
        break;
    case 4:
    case 5:
        if (sgMeta.phase)
            MultiProject_PreviewEllipse(sgMeta.originX / 65536.0, sgMeta.originY / 65536.0,
                                        sgMeta.radiusX / 65536.0, sgMeta.radiusY / 65536.0, 0, 0);
        break;
    default:
        break;
    }
}

void MetaToolPreview()
{
    // The tool's own preview is left out while the left button is down.
    if (!sgMeta.preview || BoutonG)
        return;
    if (NewTool* tool = HImage.CurrentTool; tool && tool->Preview)
        tool->Preview(&HImage.ToolCtx, &HImage.device, 1);
}

int MetaPressedButton()
{
    // Meaningful only while a button is held: the left one wins when both are down, and 2 is also
    // the answer when neither is.
    return BoutonG ? 1 : 2;
}

// The axis lock of the shape tools on the pointer (16.16), around the origin
// when origin is set.
void MetaLock(std::int32_t* x, std::int32_t* y, bool origin)
{
    // The lock works on a copy, so the shared device keeps the real pointer position and only the
    // two coordinates come back.
    cPointDevice p = HImage.device;
    p.X = *x / 65536.0;
    p.Y = *y / 65536.0;
    if (origin)
        TestLockAxeOrigineXYPDev(sgMeta.originX / 65536.0, sgMeta.originY / 65536.0, &p);
    else
        TestLockAxePDev(&p);
    *x = MetaFixed(p.X);
    *y = MetaFixed(p.Y);
}

std::int32_t MetaMean(std::int32_t a, std::int32_t b)
{
    // The sum is made in 64 bits because two 16.16 values can exceed the 32-bit range before they
    // are halved.
    return std::int32_t((std::int64_t(a) + b) / 2);
}

void MetaCurve(std::int32_t x, std::int32_t y, std::int32_t p)
{
    // The curve ends halfway between the previous and the new sample and uses the previous one as
    // its control point, so successive curves join without a corner. With start 0, previous 10 and
    // new 20 it runs to 15; a next sample at 40 then draws from 15 to 30 around 20.
    std::int32_t const ex = MetaMean(sgMeta.prevX, x), ey = MetaMean(sgMeta.prevY, y), ep = MetaMean(sgMeta.prevP, p);
    ReqMetaDrawPression(sgMeta.startX / 65536.0, sgMeta.startY / 65536.0, sgMeta.prevX / 65536.0,
                        sgMeta.prevY / 65536.0, ex / 65536.0, ey / 65536.0, sgMeta.startP, ep, sgMeta.prevP);
    sgMeta.startX = ex;
    sgMeta.startY = ey;
    sgMeta.startP = ep;
    sgMeta.prevX = x;
    sgMeta.prevY = y;
    sgMeta.prevP = p;
}

void MetaFreehand(bool down)
{
    std::int32_t x = FX, y = FY;
    MetaLock(&x, &y, false);
    EffaceMetaPlugIn();
    MetaToolPreview();
    int const pressure = std::clamp(Pression, 0, 255);
    // Without interpolation each event with a button down sends its own sample, and nothing is
    // held back.
    if (!sgMeta.interpolate) {
        if (down) {
            if (sgMeta.phase == 0)
                sgMeta.button = MetaPressedButton();
            SendMeta(kMetaMsgFreehand, {x, y, sgMeta.phase == 0 ? sgMeta.button : MetaPressedButton(), pressure, MetaCtrl(), 0});
            sgMeta.phase = 1;
        } else if (sgMeta.phase) {
            // A release is marked by the negated button, so button 1 ends with -1, at pressure 0.
            SendMeta(kMetaMsgFreehand, {x, y, -sgMeta.button, 0, MetaCtrl(), 0});
            sgMeta.phase = 0;
        }
        return;
    }
    if (down) {
        if (sgMeta.phase == 0) {
            ToolDry(0);
            sgMeta.button = MetaPressedButton();
            SendMeta(kMetaMsgFreehand, {x, y, sgMeta.button, pressure, MetaCtrl(), 0});
            sgMeta.startX = sgMeta.prevX = x;
            sgMeta.startY = sgMeta.prevY = y;
            sgMeta.startP = sgMeta.prevP = pressure;
            sgMeta.phase = 1;
        } else if (sgMeta.phase == 1) {
            // The second sample sends nothing: it becomes the control point, and a curve can be
            // drawn only when the next sample arrives.
            sgMeta.prevX = x;
            sgMeta.prevY = y;
            sgMeta.prevP = pressure;
            sgMeta.phase = 2;
        } else {
            MetaCurve(x, y, pressure);
        }
    } else if (sgMeta.phase) {
        // The last curve stops halfway to the release position; the message after it carries that
        // position itself. If no second sample came, the control point is still the press.
        MetaCurve(x, y, pressure);
        SendMeta(kMetaMsgFreehand, {x, y, -sgMeta.button, 0, MetaCtrl(), 0});
        sgMeta.phase = 0;
    }
}

// Kinds 2 to 5: the shape between the press and the release.
void MetaShape(bool down)
{
    std::int32_t x = FX, y = FY;
    if (sgMeta.phase && down && (sgMeta.kind == 2 || sgMeta.kind == 5))
        MetaLock(&x, &y, true);
    EffaceMetaPlugIn();
    MetaToolPreview();
    if (sgMeta.phase == 0) {
        if (!down)
            return;
        sgMeta.originX = x;
        sgMeta.originY = y;
        sgMeta.button = MetaPressedButton();
        // The end starts on the origin and the radii at 0, so the erase at the next event works on
        // an empty shape.
        sgMeta.lastX = MetaPixel(x);
        sgMeta.lastY = MetaPixel(y);
        sgMeta.radiusX = sgMeta.radiusY = 0;
        sgMeta.cornerX = x;
        sgMeta.cornerY = y;
        sgMeta.phase = 1;
        return;
    }
    // The subtraction is done in 64 bits, as two 32-bit positions can lie further apart than 32
    // bits hold.
    double const dx = (std::int64_t(x) - sgMeta.originX) / 65536.0, dy = (std::int64_t(y) - sgMeta.originY) / 65536.0;
    if (down) {
        switch (sgMeta.kind) {
        case 2:
            sgMeta.lastX = MetaPixel(x);
            sgMeta.lastY = MetaPixel(y);
            MultiProject_PreviewLine(MetaPixel(sgMeta.originX) + 0.5, MetaPixel(sgMeta.originY) + 0.5,
                                     sgMeta.lastX + 0.5, sgMeta.lastY + 0.5, 1);
            break;
        case 3: {
            std::int64_t cx = x, cy = y;
            // Shift makes a square from the longer distance and keeps the pointer's side on each
            // axis. From 100,100 with the pointer at 130,80 the side is 30 and the corner 130,70.
            if (shift) {
                std::int64_t const side =
                    std::max(std::llabs(std::int64_t(x) - sgMeta.originX), std::llabs(std::int64_t(y) - sgMeta.originY));
                cx = sgMeta.originX + (x < sgMeta.originX ? -side : side);
                cy = sgMeta.originY + (y < sgMeta.originY ? -side : side);
            }
            sgMeta.cornerX = std::int32_t(cx);
            sgMeta.cornerY = std::int32_t(cy);
            sgMeta.lastX = MetaPixel(sgMeta.cornerX);
            sgMeta.lastY = MetaPixel(sgMeta.cornerY);
            HREorScreen(nullptr, MetaPixel(sgMeta.originX), MetaPixel(sgMeta.originY), sgMeta.lastX, sgMeta.lastY, nullptr);
            break;
        }
        case 4:
            // Both radii take the distance from the origin: 3 across and 4 down give 5 pixels,
            // stored as 327680.
            sgMeta.radiusX = sgMeta.radiusY = MetaFixed(std::sqrt(dx * dx + dy * dy));
            MultiProject_PreviewEllipse(sgMeta.originX / 65536.0, sgMeta.originY / 65536.0, sgMeta.radiusX / 65536.0,
                                        sgMeta.radiusY / 65536.0, 0, 1);
            break;
        default:
            sgMeta.radiusX = MetaFixed(std::fabs(dx));
            sgMeta.radiusY = MetaFixed(std::fabs(dy));
            MultiProject_PreviewEllipse(sgMeta.originX / 65536.0, sgMeta.originY / 65536.0, sgMeta.radiusX / 65536.0,
                                        sgMeta.radiusY / 65536.0, 0, 1);
            break;
        }
        return;
    }
    ToolDry(0);
    // The phase is back to 0 before the message goes out, so the shape already counts as finished
    // while the plug-in handles it.
    sgMeta.phase = 0;
    switch (sgMeta.kind) {
    case 2:
        SendMeta(kMetaMsgLine, {sgMeta.originX, sgMeta.originY, x, y, sgMeta.button, MetaCtrl(), 0});
        break;
    case 3:
        // The stored corner is sent instead of the release position, which keeps the square that
        // was last previewed with shift.
        SendMeta(kMetaMsgRect, {sgMeta.originX, sgMeta.originY, sgMeta.cornerX, sgMeta.cornerY, sgMeta.button, MetaCtrl(), 0});
        break;
    case 4: {
        std::int32_t const radius = MetaFixed(std::sqrt(dx * dx + dy * dy));
        SendMeta(kMetaMsgCircle, {sgMeta.originX, sgMeta.originY, radius, sgMeta.button, MetaCtrl(), 0});
        break;
    }
    default:
        SendMeta(kMetaMsgEllipse, {sgMeta.originX, sgMeta.originY, MetaFixed(std::fabs(dx)),
                           MetaFixed(std::fabs(dy)), sgMeta.button, MetaCtrl(), 0});
        break;
    }
}

void PIRefreshPreview(int x0, int y0, int x1, int y1)
{
    ToolDry(0);
    // Here the buttons are a mask, 1 for left and 2 for right, so both together give 3 and none
    // gives 0.
    SendMeta(kMetaMsgRefresh, {x0, y0, x1, y1, (BoutonG ? 1 : 0) + (BoutonD ? 2 : 0), MetaCtrl(), 0, 0});
}

int PlugInKeyboardHook(int code, char const* text, int qualifiers, int buttons)
{
    if (!sgMeta.info)
        return 0;
    PIMsgBlock block{};
    block[0] = code;
    block[1] = reinterpret_cast<intptr_t>(text);
    block[2] = qualifiers;
    block[3] = buttons;
    // The plug-in's answer becomes the hook's result; without a plug-in it is 0.
    return Call_PIMsg(sgMeta.info, kMetaMsgKey, nullptr, &block);
}

void SplitMetaCurve(double sx, double sy, double cx, double cy, double ex, double ey, double sp, double ep, double cp,
                int depth)
{
    // The cross product divided by the chord's longer extent tells how far the control point lies
    // off the chord, and the curve is split when that exceeds half a pixel. For a chord from 0,0
    // to 10,0 a control point at 5,1 gives 10 * 2 > 10 and splits; at 5,0.4 it gives 8 and does
    // not. The depth limit bounds the recursion.
    double const cross = std::fabs((cx - sx) * (ey - sy) - (cy - sy) * (ex - sx));
    if (depth < nLimits::kStrokeHalvings && cross * 2 > std::max(std::fabs(ex - sx), std::fabs(ey - sy))) {
        // Halving the control lines gives two curves that meet at mx, my and together trace the
        // same path; the pressure is halved in the same way. The first half has to be sent first
        // to keep the points in stroke order.
        double const m1x = (sx + cx) / 2, m1y = (sy + cy) / 2, m1p = (sp + cp) / 2;
        double const m2x = (cx + ex) / 2, m2y = (cy + ey) / 2, m2p = (cp + ep) / 2;
        double const mx = (m1x + m2x) / 2, my = (m1y + m2y) / 2, mp = (m1p + m2p) / 2;
        SplitMetaCurve(sx, sy, m1x, m1y, mx, my, sp, mp, m1p, depth + 1);
        SplitMetaCurve(mx, my, m2x, m2y, ex, ey, mp, ep, m2p, depth + 1);
        return;
    }
    // A flat part sends only its end point, since its start was the end of the part before it or
    // the press.
    SendMeta(kMetaMsgFreehand, {intptr_t(MetaFixed(ex)), intptr_t(MetaFixed(ey)), sgMeta.button,
                        int(std::clamp(sp, 0.0, 255.0)), MetaCtrl(), 0});
}

} // namespace

void ReqMetaDrawPression(double sx, double sy, double cx, double cy, double ex, double ey, double startPressure,
                         double endPressure, double controlPressure)
{
    // Samples that are not numbers, or whose positions have no 16.16 value, are dropped.
    for (double v : {sx, sy, cx, cy, ex, ey})
        if (!std::isfinite(v) || std::fabs(v) >= 32767.0)
            return;
    for (double v : {startPressure, endPressure, controlPressure})
        if (!std::isfinite(v))
            return;
    SplitMetaCurve(sx, sy, cx, cy, ex, ey, startPressure, endPressure, controlPressure, 0);
}

PIFilterInfo* MetaPlugIn()
{
    return sgMeta.info;
}

void InstallMetaPlugIn(PIFilterInfo* info, intptr_t word)
{
    ToolDry(0);
    // The running meta function has to end before sgMeta is reset: if it belongs to another
    // plug-in, its close callback still needs the old state to erase the preview and send the quit
    // message.
    CloseMetaFonction();
    sgMeta = cMetaState{};
    // The low 16 bits are the kind and the bits above are switches: 0x90001 is freehand with the
    // tool preview and the keys, and with interpolation, because bit 17 is clear.
    sgMeta.kind = int(word & 0xffff);
    sgMeta.preview = (word >> 16) & 1;
    sgMeta.interpolate = !((word >> 17) & 1);
    sgMeta.info = info;
    FaitMetaFonction(GereMetaPlugIn, PlugInMetaQuit);
    // Kind 7 takes the refreshes even without bit 18. Whoever receives them loses the tool's
    // pointer preview, whatever bit 16 says.
    if (sgMeta.kind == 7 || ((word >> 18) & 1)) {
        RefreshScreenFonc = PIRefreshPreview;
        sgMeta.preview = false;
    }
    if ((word >> 19) & 1)
        HImage.keyboardHook = PlugInKeyboardHook;
    MouseChange(0);
}

void CloseMetaPlugIn(PIFilterInfo* info)
{
    // Both tests are needed: the caller must be the installed plug-in, and the active meta
    // function must still be this one, so a plug-in cannot end somebody else's.
    if (info && info == sgMeta.info && GetMeta() == GereMetaPlugIn)
        CloseMetaFonction();
}

int GereMetaPlugIn()
{
    bool const down = BoutonG || BoutonD;
    switch (sgMeta.kind) {
    case 1:
        MetaFreehand(down);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        MetaShape(down);
        break;
    case 7:
        break;
    default:
        EffaceMetaPlugIn();
        // Kind 0 and unknown kinds report one click per press: phase 1 blocks further messages
        // until both buttons are up.
        if (sgMeta.phase == 0 && down) {
            ToolDry(0);
            SendMeta(kMetaMsgClick, {FX, FY, MetaPressedButton(), 0, MetaCtrl(), 0, 0});
            sgMeta.phase = 1;
        } else if (sgMeta.phase == 1 && !down) {
            sgMeta.phase = 0;
        }
        break;
    }
    return 0;
}

void PlugInMetaQuit()
{
    // The refresh callback is removed before the display is redrawn, and only if it is still the
    // one installed here.
    if (RefreshScreenFonc == PIRefreshPreview) {
        RefreshScreenFonc = nullptr;
        if (cMultiProject* project = cMultiProject::Current())
            project->RefreshDisplay();
    }
    EffaceMetaPlugIn();
    // The message must go out before info is cleared, as SendMeta sends nothing without it.
    SendMeta(kMetaMsgQuit, {});
    sgMeta.info = nullptr;
    if (HImage.keyboardHook == PlugInKeyboardHook)
        HImage.keyboardHook = nullptr;
}
