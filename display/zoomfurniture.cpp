/*
 * Builds and maintains what surrounds the page in a display window: gadgets, title, scroll bars,
 * info text, the selected window and the hidden state. CreateButtons is the core; it lays out the
 * gadgets for the present mode and makes a new overlay, and Resize, Hide and HideAllButtonMode go
 * through it. RecalcSliders derives the scroll values from zoom, angle and centre and passes the
 * view on to the navigator through NavInfo. A requester leads to its display through its user
 * data, which ZoomOfReq checks, and CurrentSelectedReq holds the selected window for the whole
 * program.
 */
#include "display/zoomfurniture.h"

#include "display/displayhooks.h"
#include "display/hud.h"
#include "display/maxizoom.h"
#include "display/navigator.h"
#include "display/zoommessage.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "project/projectname.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/contact.h"
#include "requester/depthshow.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/ownplace.h"
#include "requester/reqbutton.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/toolkithooks.h"
#include "requester/reqlist.h"
#include "requester/reqwheel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// A plain pointer that owns nothing. Code that closes a window clears it, and MultiZoom_SelectReq
// still checks that it is valid before using it.
HReq* CurrentSelectedReq = nullptr;

namespace {

cWString Loc(int id)
{
    return cWString(GetLocalString(id), cWString::eDefault);
}

cWString Text(char const* s)
{
    return cWString(s, cWString::eDefault);
}

cWString Fmt(char const* format, double v)
{
    // The format has to take exactly one double; text beyond 63 characters is cut off.
    char b[64];
    std::snprintf(b, sizeof b, format, v);
    return Text(b);
}

cWString FmtInt(char const* format, int v)
{
    char b[64];
    std::snprintf(b, sizeof b, format, v);
    return Text(b);
}

// A frame number as the layer panel shows it: a number or a time code.
cWString TC(cMultiProject const* p, int frame)
{
    if (p && p->mTimeCodeMode)
        return nToolkit::MakeTimeCode(frame, p->mFrameRate);
    return FmtInt("%d", frame);
}

// The project's file name without its folder; the untitled text without a file.
cWString ProjectTitle(cMultiProject const* p)
{
    char const* name = ProjectShownName(p);
    return name[0] ? Text(name) : Loc(25091);
}

cWString LayerTitle(cMultiProject const* p)
{
    if (!p || !p->mCurrentLayer || !p->mCurrentLayer->mName[0])
        return Loc(28720);
    return Text(p->mCurrentLayer->mName);
}

// Accepts each message without acting on it; the gadgets inside this panel are set up by RemoteUI.
int RemoteFonc(HReq*, int, void*)
{
    return 1;
}

void AddDrag(HReq* r, int id, int x, int y, int w, char const* label, int help, char const* action, bool repeat)
{
    AIAddDragButton(r, id, x, y, w, 0, label);
    // The action name is attached together with the help text, so a gadget with help 0 gets
    // neither.
    if (help)
        AISetButtonInfoEx(r, id, GetLocalString(help), action);
    if (repeat)
        AISetRepeatMode(r, id, 1);
}

} // namespace

// Brings an angle in degrees to a whole number from -179 to 180. So 270 becomes -90, -180 becomes
// 180, and 539.6 is rounded to 540 and shown as 180. An angle that is not finite gives 0, as it
// could not be converted to int.
int ZoomTitleAngle(double angle)
{
    double r = std::round(angle); // half away from zero
    if (!std::isfinite(r))
        return 0;
    r = std::fmod(r, 360.0);
    if (r > 180)
        r -= 360;
    if (r <= -180)
        r += 360;
    return static_cast<int>(r);
}

MaxiZoom* ZoomOfReq(HReq* req)
{
    // Other panels carry user data of their own: only a display window's is a display.
    if (!req || !IsValidReq(req) || req->messageFunction != ZoomMessageFonc)
        return nullptr;
    // Read back as the MultiDisplay pointer that was stored, then cast down. It is null while
    // Reopen or Hide closes a window, so such a window counts as no display.
    auto* d = static_cast<MultiDisplay*>(AIGetUserData(req));
    return d ? static_cast<MaxiZoom*>(d) : nullptr;
}

// Can be called again at any time: it first removes the gadgets with ids 0 to 22. A window that is
// not floating gets just the drawing area over its whole inside, a floating one with hidden
// furniture the area within a thin edge, and otherwise the full set. It ends with a new overlay,
// which centres the page, so callers that want the page kept in place restore the centre
// afterwards.
void MaxiZoom::CreateButtons()
{
    HReq* r = req;
    if (!r)
        return;
    const int W = r->innerWidth, H = r->innerHeight;
    for (int id = 0; id <= 22; ++id)
        AIRemoveButton(r, id);
    // The scroll and zoom row, the play bar and the frame fields stay in sight.
    r->rowsInSight = reqMode == 1 && !hideAllButtons ? FurnitureRowsInSight(r->height - (r->innerTop + H)) : 0;
    // The requester's limits are outer sizes, so the border (outer less inner size) is added to
    // the inner minimum.
    r->minWidth = (hideAllButtons ? kZoomBareMin : kZoomMinW) + r->width - W;
    r->minHeight = (hideAllButtons ? kZoomBareMin : kZoomMinH) + r->height - H;
    // The preferences take its own place from StoreOwnGeometry.
    r->storesOwnPlace = 1;
    if (reqMode != 1) {
        AIAddInvertButton(r, kZoomArea, 0, 0, W - 1, H - 1, nullptr);
        AIPassWheel(r, kZoomArea);
    } else if (hideAllButtons) {
        AIAddInvertButton(r, kZoomArea, 1, 2, W - 2, H - 3, nullptr);
        AIPassWheel(r, kZoomArea);
    } else {
        AIAddInvertButton(r, kZoomArea, 1, 2, W - 20, H - 61, nullptr);
        AIPassWheel(r, kZoomArea);
        const int R = H - kFurnitureRows;
        // Positions in this row count from the right edge, so a wider window stretches the slider
        // alone. At a width of 800 the slider runs from 1 to 479 and the left arrow starts at 480.
        AIAddSlider(r, kZoomHSlider, 1, R, W - 322, 16, 1, 1, 0, 0, 0, 0, 1);
        AISetButtonInfo(r, kZoomHSlider, GetLocalString(22370));
        AddDrag(r, kZoomScrollLeft, W - 320, R, 16, "<", 22370, "ScrollLeft", true);
        AddDrag(r, kZoomScrollRight, W - 304, R, 16, ">", 22370, "ScrollRight", true);
        AIAddPopupButton(r, kZoomToggles, W - 285, R, 79, 0, GetLocalString(22360));
        AISetButtonInfo(r, kZoomToggles, GetLocalString(22361));
        AIAddStatButton(r, kZoomWholeFrame, W - 203, R, 16, 0, "B");
        AISetButtonInfoEx(r, kZoomWholeFrame, GetLocalString(22362), "AllField");
        AIAddStatButton(r, kZoomField1, W - 187, R, 16, 0, "1");
        AISetButtonInfoEx(r, kZoomField1, GetLocalString(22363), "FirstField");
        AIAddStatButton(r, kZoomField2, W - 171, R, 16, 0, "2");
        AISetButtonInfoEx(r, kZoomField2, GetLocalString(22364), "SecondField");
        // Has to follow the three field buttons, whose state it sets.
        ZoomFieldButtons(this);
        AddDrag(r, kZoomKnob, W - 152, R, 20, "@", 22365, nullptr, false);
        AddDrag(r, kZoomHand, W - 132, R, 20, "#", 22357, nullptr, false);
        AddDrag(r, kZoomOut, W - 109, R, 16, "-", 22352, "ZoomOut", true);
        AddDrag(r, kZoomIn, W - 93, R, 16, "+", 22353, "ZoomIn", true);
        AIAddTextButton(r, kZoomField, W - 76, R, 54, "");
        AISetButtonInfo(r, kZoomField, GetLocalString(22354));
        AISetTextButtonUnit(r, kZoomField, Loc(1050));
        AIAddMiniSlider(r, kZoomMiniSlider, W - 21, R, "");
        if (HReq* sub = AIAddReqButton(r, kZoomRemote, 1, H - 38, W - 2, 36, RemoteFonc))
            nDisplayHooks::RemoteUI(sub, mProject);
        // The column on the right counts from the bottom edge in steps of 16, and the vertical
        // slider takes the height that is left above it.
        AIAddStatButton(r, kZoomAspect, W - 18, H - 125, 16, 0, "A");
        AISetButtonInfoEx(r, kZoomAspect, GetLocalString(22358), "ToggleAspect");
        AIChangeStatButton(r, kZoomAspect, aspectOn);
        AIAddActionButton(r, kZoomOneOne, W - 18, H - 109, 16, 0, "1");
        AISetButtonInfoEx(r, kZoomOneOne, GetLocalString(22355), "ZoomOneOne");
        AIAddActionButton(r, kZoomFit, W - 18, H - 93, 16, 0, "F");
        AISetButtonInfoEx(r, kZoomFit, GetLocalString(22356), "ZoomFit");
        AISetRightButtonMode(r, kZoomFit, 1);
        AIAddStatButton(r, kZoomVideo, W - 18, H - 77, 16, 0, "V");
        AISetButtonInfoEx(r, kZoomVideo, GetLocalString(22359), "ZoomVideo");
        AISetRightButtonMode(r, kZoomVideo, 1);
        // New gadgets know nothing of the former state, so the switches are set again from the
        // record.
        AIChangeStatButton(r, kZoomVideo, zoomVideo);
        AIAddSlider(r, kZoomVSlider, W - 18, 2, 16, H - 161, 0, 0, 0, 1, 1, 0, 2);
        AISetButtonInfo(r, kZoomVSlider, GetLocalString(22371));
        AddDrag(r, kZoomScrollUp, W - 18, H - 160, 16, "^", 22371, "ScrollUp", true);
        AddDrag(r, kZoomScrollDown, W - 18, H - 144, 16, "v", 22371, "ScrollDown", true);
    }
    // The area, the knob and the hand report the press, the moves while held and the release.
    for (int id : {kZoomArea, kZoomKnob, kZoomHand}) {
        AISetImmediateMode(r, id, 1);
        AISetRightButtonMode(r, id, 1);
    }
    delete hud;
    hud = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    if (!AIGetButtonPos(r, kZoomArea, &x, &y, &w, &h, 1)) {
        // Without a drawing area there is no overlay and the size is -1. Code that uses them has
        // to test hud or raise the size to 0.
        areaX = areaY = 0;
        areaW = areaH = -1;
        AISetButtonCursor(r, kZoomArea, 1);
        return;
    }
    areaX = x + 1;
    areaY = y + 1;
    MakeHud(w - 1, h - 1); // fills the image and centres the anchor
    AISetButtonCursor(r, kZoomArea, 1);
}

void MaxiZoom::DrawName()
{
    if (!req)
        return;
    // The zoom is shown as a percentage of the horizontal factor: 0.5 reads 50.00, in the title
    // and in the zoom field alike.
    cWString title = Text("[") + ProjectTitle(mProject) + Text("]  ") + Fmt("%.2f", 100 * zoomX) +
                     Text("%   ") + FmtInt("%d", ZoomTitleAngle(angle)) + Loc(1051) + Text("  [") +
                     LayerTitle(mProject) + Text("]");
    AIRenameReq(req, title);
    AISetTextButton(req, kZoomField, Fmt("%.2f", 100 * zoomX));
}

cWString MaxiZoom::GetAreaInfo() const
{
    cMultiProject* p = mProject;
    if (!p)
        return cWString();
    // Frames count from 0 inside and are shown with the project's first frame added. With a first
    // frame of 1 and a last index of 99 the text reads 1 to 100, with a length of 100.
    const int F = p->FirstFrame(), L = ProjectGetLastImageNum(p);
    cWString s = Loc(22190) + Text("\n  ") + ProjectTitle(p) + Text(" [ ") + TC(p, F) + Text(" , ") + TC(p, F + L) +
                 Text("  (") + TC(p, L + 1) + Text(")") + Text(" ]\n");
    char b[128];
    std::snprintf(b, sizeof b, "%d x %d\n", p->mWidth, p->mHeight);
    s += Text("  ") + Loc(22198) + Text(b);
    s += Text("  ") + Loc(22195) + Fmt("%0.03f\n", p->mFrameRate);
    // Shows the inverse of the stored ratio, and 0 where the ratio is 0 and has no inverse.
    s += Text("  ") + Loc(22193) + Fmt("%0.03f\n", p->mPixelRatio != 0 ? 1.0 / p->mPixelRatio : 0.0);
    s += Text("  ") + Loc(22194);
    // An order outside 0 to 2 has no text and leaves the entry empty.
    if (p->mFieldOrder >= 0 && p->mFieldOrder <= 2)
        s += Loc(22120 + p->mFieldOrder);
    s += Text("\n") + Loc(40) + Text("\n");
    // The small addition makes up for rounding before the fraction is cut off: 100 * 0.29 is
    // slightly below 29 in a double and would read 28.
    const double pct = std::trunc(100 * zoomX + 0.0001);
    s += Loc(22199) + Text("\n  ") + FmtInt("%d", std::isfinite(pct) ? static_cast<int>(pct) : 0) + Text("%  ") +
         FmtInt("%d", ZoomTitleAngle(angle)) + Loc(1051) + Text("\n") + Text("\n");
    // Both ends are included in the length: a layer from 4 to 9 has 6 frames, shown as 5 to 10
    // when the project starts at 1.
    const int start = p->mCurrentLayer ? p->mCurrentLayer->Start() : 0;
    const int stop = p->mCurrentLayer ? p->mCurrentLayer->Stop() : 0;
    s += Loc(22189) + Text("\n  ") + LayerTitle(p) + Text(" [ ") + TC(p, F + start) + Text(" , ") + TC(p, F + stop) +
         Text("  (") + TC(p, stop - start + 1) + Text(")") + Text(" ]") + Text("\n\n");
    int a = 0, e = 0;
    if (nProjectHooks::LPGetImageSelection(2, &a, &e))
        s += Loc(22188) + Text("\n") + Text(" [ ") + TC(p, F + a) + Text(" , ") + TC(p, F + e) + Text("  (") +
             TC(p, e - a + 1) + Text(")") + Text(" ]") + Text("\n\n");
    s += Loc(22187) + TC(p, F + p->CurrentFrame());
    return s;
}

// Null empties the navigator. A display of a project that is not current, or one without an
// overlay, leaves the navigator as it is, so windows in the background cannot take it over.
void NavInfo(MaxiZoom* z)
{
    if (!z) {
        ClearNavigatorPosition();
        return;
    }
    if (!z->mProject || z->mProject != cMultiProject::Current() || !z->hud)
        return;
    nGeometry::cContext2D c;
    z->HudToProject(c);
    // The corners of the drawing area in project coordinates, clockwise from the top left. They
    // may lie outside the page, and with a rotated view they form a turned rectangle.
    const cPoint2D p0 = c.Apply(cPoint2D(0, 0)), p1 = c.Apply(cPoint2D(z->areaW, 0)),
                   p2 = c.Apply(cPoint2D(z->areaW, z->areaH)), p3 = c.Apply(cPoint2D(0, z->areaH));
    SetNavigatorPosition(p0, p1, p2, p3, z->zoomX, z->angle, z->aspectOn != 0, z);
}

// The scroll range is twice the page's box plus the overlay. A box of 400 in an overlay of 800
// with the centre at 400 gives a total of 1600, 800 visible and a position of 400, the middle. The
// position falls as the page moves right. With set false the gadgets stay untouched, but the
// fields and the navigator are still renewed. To be called after each change of zoom, angle,
// centre or overlay, as SlideZoom computes from these fields.
void MaxiZoom::RecalcSliders(bool set)
{
    const int W = mProject ? mProject->mWidth : 0, H = mProject ? mProject->mHeight : 0;
    nGeometry::cContext2D c;
    ProjectToHud(c);
    const cPoint2D q[4] = {c.Apply(cPoint2D(0, 0)), c.Apply(cPoint2D(W, 0)), c.Apply(cPoint2D(W, H)),
                           c.Apply(cPoint2D(0, H))};
    double minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (cPoint2D const& p : q) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double sx = maxX - minX, sy = maxY - minY;
    const double ow = hud ? hud->Width() : 0, oh = hud ? hud->Height() : 0;
    hScrollMin = static_cast<int>(-sx);
    hScrollMax = static_cast<int>(sx + ow);
    vScrollMin = static_cast<int>(-sy);
    vScrollMax = static_cast<int>(sy + oh);
    hScrollTotal = static_cast<int>(2 * sx + ow);
    hScrollVisible = static_cast<int>(ow);
    hScrollPos = static_cast<int>(sx + ow - centerHudX - ow / 2);
    vScrollTotal = static_cast<int>(2 * sy + oh);
    vScrollVisible = static_cast<int>(oh);
    vScrollPos = static_cast<int>(sy + oh - centerHudY - oh / 2);
    if (set && req) {
        AIChangeSlider(req, kZoomHSlider, hScrollTotal, hScrollVisible, hScrollPos, 0, 0, 0);
        AIChangeSlider(req, kZoomVSlider, 0, 0, 0, vScrollTotal, vScrollVisible, vScrollPos);
    }
    NavInfo(this);
}

// Turns the centre from overlay into screen coordinates. With the window at 100, an area offset of
// 2 and a centre of 398 it is 500. Once the window stands at 300, RestoreCenterScreen gives 198,
// which is the same spot on the screen.
void MaxiZoom::SaveCenterScreen()
{
    if (!req)
        return;
    int x = 0, y = 0;
    AIGetReqPosEx(req, &x, &y, 0);
    centerScreenX = static_cast<int>(x + centerHudX + areaX);
    centerScreenY = static_cast<int>(y + centerHudY + areaY);
}

void MaxiZoom::RestoreCenterScreen()
{
    if (!req)
        return;
    int x = 0, y = 0;
    AIGetReqPosEx(req, &x, &y, 0);
    centerHudX = centerScreenX - x - areaX;
    centerHudY = centerScreenY - y - areaY;
}

void MaxiZoom::StoreReqGeometry()
{
    if (!req || reqMode != 1)
        return;
    // A maximized window keeps the place and size it goes back to.
    AIGetReqNormalPos(req, &reqX, &reqY);
    AIGetReqNormalSize(req, &reqW, &reqH);
}

// Prepares place, size and centre for the preferences. A window that was moved into sight is
// described as if it still stood at its own place, so that the shift does not creep into the
// stored values.
void MaxiZoom::StoreOwnGeometry()
{
    if (!req)
        return;
    if (reqMode != 0)
        SaveCenterScreen();
    if (reqMode != 1)
        return;
    StoreReqGeometry();
    if (req->maximized || !AIReqFitted(req))
        return;
    // As at its own place: moved there the page goes with the window, and a
    // new size keeps the page's centre where it is on the screen.
    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqOwnRect(req, &x, &y, &w, &h);
    // Replaces the centre that SaveCenterScreen took from the present position. With an own place
    // of 1500, an area offset of 2 and a centre of 400 it is 1902. OpenMultiMaxiZoom subtracts the
    // stored corner again.
    centerScreenX = static_cast<int>(x + centerHudX + areaX);
    centerScreenY = static_cast<int>(y + centerHudY + areaY);
    reqX = x;
    reqY = y;
    reqW = std::max(w, hideAllButtons ? kZoomBareMin : kZoomMinW);
    reqH = std::max(h, hideAllButtons ? kZoomBareMin : kZoomMinH);
}

// Calls may nest: each raise of busy needs one EndBusy, and only the outermost one repaints, once
// and for the whole window.
void MaxiZoom::EndBusy()
{
    if (--busy == 0 && req && req->refreshFunction)
        req->refreshFunction(req, 0, 0, req->width, req->height);
}

// Swaps the window for a placeholder so that the record stays reachable. Geometry and centre are
// read while the real window still exists; Full and Show bring it back from them.
void MaxiZoom::Hide()
{
    if (reqMode == 0 || !req)
        return;
    StoreReqGeometry();
    SaveCenterScreen();
    HReq* old = req;
    AIPutUserData(old, nullptr);
    req = nullptr;
    AICloseReq(old);
    reqMode = 0;
    char title[] = "Project Window";
    req = AIOpenMaxiGhostReq(title, ZoomMessageFonc);
    if (req) {
        AIPutUserData(req, static_cast<MultiDisplay*>(this));
        req->refreshFunction = ZoomRefreshCB;
    }
    // Only the address is compared here, the closed requester itself is not touched.
    if (CurrentSelectedReq == old)
        CurrentSelectedReq = nullptr;
    CreateButtons();
    RecalcSliders(true);
}

// Takes an inner size and raises it to the minimum of the present furniture. The page ends up
// centred in the new overlay; callers that want it to stay on its spot save the centre before and
// restore it after.
void MaxiZoom::Resize(int x, int y, int w, int h)
{
    if (hideAllButtons) {
        w = std::max(w, kZoomBareMin);
        h = std::max(h, kZoomBareMin);
    } else {
        if (w < kZoomMinW + 1)
            w = kZoomMinW;
        if (h < kZoomMinH + 1)
            h = kZoomMinH;
    }
    ++busy;
    if (req) {
        // Gadgets and overlay of the old size go before the window changes, so nothing outdated is
        // there while it takes its new size.
        for (int id = 0; id <= 22; ++id)
            AIRemoveButton(req, id);
        delete hud;
        hud = nullptr;
        AIResizeReq(req, x, y, w, h);
    }
    CreateButtons();
    hudDirty = 1;
    DrawName();
    RecalcSliders(true);
    RefreshAll();
    EndBusy();
    if (req)
        AISetButtonCursor(req, kZoomArea, 1);
}

void MaxiZoom::HideAllButtonMode(bool mode)
{
    if ((hideAllButtons != 0) == mode)
        return;
    hideAllButtons = mode ? 1 : 0;
    // The full furniture needs more room than a bare window may have. Resize then enlarges the
    // window and rebuilds the gadgets, which is all that is left to do.
    if (!mode && req && (req->innerWidth < kZoomMinW || req->innerHeight < kZoomMinH)) {
        int x = 0, y = 0;
        AIGetReqPosEx(req, &x, &y, 0);
        Resize(x, y, req->innerWidth, req->innerHeight);
        return;
    }
    ++busy;
    // In the hidden state the centre saved by Hide still counts and must not be overwritten by
    // that of the placeholder.
    if (reqMode != 0)
        SaveCenterScreen();
    if (req)
        for (int id = 0; id <= 22; ++id)
            AIRemoveButton(req, id);
    delete hud;
    hud = nullptr;
    CreateButtons();
    RestoreCenterScreen();
    RecalcSliders(true);
    hudDirty = 1;
    RefreshAll();
    DrawName();
    EndBusy();
}

// Takes the mark from the former window, if it still exists, and gives it to the new one. A
// requester that is no display is remembered but not marked, and null leaves nothing selected.
void MultiZoom_SelectReq(HReq* req)
{
    if (req == CurrentSelectedReq)
        return;
    if (CurrentSelectedReq && IsValidReq(CurrentSelectedReq)) {
        AISetButtonCursor(CurrentSelectedReq, kZoomArea, 0);
        SelectReq(CurrentSelectedReq, 0);
    }
    if (MaxiZoom* z = ZoomOfReq(req)) {
        AISetButtonCursor(req, kZoomArea, 1);
        SelectReq(req, 1);
        NavInfo(z);
    }
    CurrentSelectedReq = req;
}

// Returns 1 only if the current project was changed. A window whose project is already current is
// neither raised nor selected here.
int SelectProjectZoom(HReq* req)
{
    MaxiZoom* z = ZoomOfReq(req);
    if (!z || !z->mProject || z->mProject == cMultiProject::Current())
        return 0;
    AIMaxiReqToFront(req, 0);
    MultiZoom_SelectReq(req);
    MultiProject_Change(z->mProject->mID);
    // Needed again after the change: the call made while selecting came when the project was not
    // yet current, and NavInfo ignored it.
    NavInfo(z);
    return 1;
}

void ZoomChangeMaxiReqMode(int mode, void* display)
{
    if (!display)
        return;
    auto* z = static_cast<MaxiZoom*>(static_cast<MultiDisplay*>(display));
    ChangeMaxiReqMode(mode, z->req);
    // The requester is read from the record again, because Full, Show and Hide put a new one in
    // its place.
    if (z->mProject && z->mProject == cMultiProject::Current() && z->req) {
        AIMaxiReqToFront(z->req, 0);
        MultiZoom_SelectReq(z->req);
    }
}

void ToggleNavZoomVideo(void* display)
{
    if (!display)
        return;
    auto* z = static_cast<MaxiZoom*>(static_cast<MultiDisplay*>(display));
    if (!z->mProject)
        return;
    if (z->zoomVideo) {
        z->mProject->StopVideo();
        z->zoomVideo = 0;
    } else {
        // The flag follows the answer of the start, so a video that fails to start leaves the
        // button off.
        z->zoomVideo = z->mProject->StartVideo() ? 1 : 0;
    }
    if (z->req) {
        AIChangeStatButton(z->req, kZoomVideo, z->zoomVideo);
        z->RefreshAll();
    }
}

void ZoomSetField(void* display, int field)
{
    if (!display)
        return;
    auto* z = static_cast<MaxiZoom*>(static_cast<MultiDisplay*>(display));
    // A project without fields has nothing to choose, so the request is dropped.
    if (!z->mProject || z->mProject->mFieldOrder == 0)
        return;
    MultiProject_SetCurrentField(z->mProject, field);
    z->mProject->RefreshDisplay();
}

void ZoomFieldButtons(MaxiZoom* z)
{
    if (!z || !z->req)
        return;
    const bool fields = z->mProject && z->mProject->mFieldOrder != 0;
    // The ids of the three buttons have to follow one another in the order whole frame, first,
    // second field, matching mCurrentField 0, 1 and 2. Without fields all three are switched off
    // and disabled.
    for (int i = 0; i < 3; ++i) {
        AIChangeStatButton(z->req, kZoomWholeFrame + i, fields && z->mProject->mCurrentField == i);
        AIActivateButton(z->req, kZoomWholeFrame + i, fields ? 1 : 0);
    }
}
