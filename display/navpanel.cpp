/*
 * Runs a floating panel that shows a thumbnail of the current project with the followed view
 * outlined on it, and sends its gadgets' actions to that view's window. OpenNavEx builds the
 * requester around a Nav record registered as a project display: project changes arrive through
 * the record's callbacks, user actions through NavMessageFonc. Zoom commands go out to the window,
 * whose report comes back through NavPanelRefresh. NavReq, sNav, the record's req and the
 * requester's user data refer to one another, so closing or rebuilding must unlink them before
 * anything is freed.
 */
#include "display/navpanel.h"

#include "core/textnumber.h"
#include "display/displayflags.h"
#include "display/displayhooks.h"
#include "display/generatedisplay.h"
#include "display/gridguides.h"
#include "display/maxizoom.h"
#include "display/navigator.h"
#include "display/overlaytoggles.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "platform/services.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "raster/blockcopy.h"
#include "raster/clipdraw.h"
#include "raster/field.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/contact.h"
#include "requester/hreq.h"
#include "requester/poptool.h"
#include "requester/reqgrab.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/textfilters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <strings.h>

namespace {

// The gadget rows end at x 175 (kFit at 159 plus 16, kToggles at 79 plus 96), so a smaller minimum
// width would cut them off.
constexpr int kMinW = 185, kMinH = 120;
// kWhole stands for three buttons, 70 to 72, one for each value of mCurrentField, so 71 and 72 are
// taken as well.
enum : int {
    kThumb = 10,
    kNewWindow = 20,
    kSlider = 30,
    kField = 31,
    kIn = 32,
    kOut = 33,
    kOneOne = 40,
    kFit = 50,
    kToggles = 60,
    kWhole = 70,
    kPlay = 80,
};

// The panel's record: the project talks to it as to a display (never a master).
struct Nav : MultiDisplay {
    // Null once the requester is unlinked, which keeps NavShutdown from closing it a second time.
    HReq* req = nullptr;
};

HReq* NavReq = nullptr;
Nav* sNav = nullptr;
// Negative means that no place is known yet; OpenNavEx then asks for a default one.
int ReqX = -1, ReqY = -1;
int ReqWidth = kMinW, ReqHeight = kMinH;
// Where the last drawing put the page inside the thumbnail button. The sizes start at 1 so that
// ButtonToProject has a divisor before anything is drawn.
double sgPreviewX = 1, sgPreviewY = 1, sgPreviewWidth = 1, sgPreviewHeight = 1;
bool sgPreviewAnim = false;
// When the preview's next frame is due (its last drawing tells).
double sgPreviewNext = 0;
int sgPreviewPosition = 0;
// The time at which the frame at sgPreviewPosition became due, not the time of the last drawing.
double sgPreviewTime = 0;

// Holds a factor between 1 and 10000 percent. NaN needs its own test, since std::clamp would hand
// it back unchanged.
double ClampFactor(double f)
{
    if (!std::isfinite(f))
        return 1.0;
    return std::clamp(f, 0.01, 100.0);
}

void ShowFactor()
{
    if (!NavReq)
        return;
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", NavFactor() * 100);
    AISetTextButton(NavReq, kField, cWString(b, cWString::eDefault));
}

void RedrawThumb()
{
    if (!NavReq)
        return;
    FaitPreview(AIGetButtonImage(NavReq, kThumb, 0));
    AIRefreshButton(NavReq, kThumb);
}

void FieldButtons(cMultiProject const* p)
{
    if (!NavReq)
        return;
    // Without a field order in the project the three buttons are all switched off and inactive.
    const bool fields = p && p->mFieldOrder != 0;
    for (int i = 0; i < 3; ++i) {
        AIChangeStatButton(NavReq, kWhole + i, fields && p->mCurrentField == i);
        AIActivateButton(NavReq, kWhole + i, fields ? 1 : 0);
    }
}

// Dragging and slider steps pass once as 1; the release then sends the reached factor again with
// 0.
void SetFactor(double f, int once)
{
    MaxiZoom* z = GetNavigatorUser();
    SetZoomFactor(z, f, once);
}

void NavRefreshArea(MultiDisplay*, int, int, int, int, unsigned long)
{
    RedrawThumb();
}

void NavRefreshPixel(MultiDisplay*, int, int, unsigned long)
{
    RedrawThumb();
}

// Ends the record's life: the pointer is invalid for the caller afterwards.
void NavShutdown(MultiDisplay* d, int)
{
    Nav* n = static_cast<Nav*>(d);
    if (n == sNav)
        sNav = nullptr;
    if (n->req) {
        HReq* r = n->req;
        n->req = nullptr;
        // Cleared before AICloseReq, so a kAIMsgAskClose raised by the closing finds no record and
        // does not remove or delete it again.
        AIPutUserData(r, nullptr);
        if (r == NavReq) {
            NavReq = nullptr;
            nDisplayHooks::NavigatorPanelToggle(0);
        }
        AICloseReq(r);
    }
    delete n;
}

void NavCommand(MultiDisplay*, void* data, int code)
{
    if (code & 0x20000) {
        auto* m = static_cast<AIGadgetMsg*>(data);
        HReq* under = nullptr;
        int id = 0;
        // The answer goes back in the message itself: id becomes 1 when the point lies on one of
        // the listed parts of this panel. Over other gadgets or another requester the message is
        // left as it came.
        if (m && NavReq && AITestContactReq(int(m->x), int(m->y), &under, &id) && under == NavReq) {
            switch (id) {
            case -6: case -5: case -4: case -2: case kThumb: case kSlider: case kIn: case kOut: case kOneOne:
            case kFit:
                m->id = 1;
                break;
            default:
                break;
            }
        }
        return;
    }
    if (code & (0x2 | 0x4 | 0x80000))
        FieldButtons(cMultiProject::Current());
}

// A null record makes a new panel and registers it. A given record is one whose requester was just
// closed for a rebuild; it is reused without being registered again.
void OpenNavEx(Nav* record)
{
    const bool fresh = record == nullptr;
    if (fresh) {
        record = new (std::nothrow) Nav;
        if (!record)
            return;
        record->mName = "Navigator";
        record->mRefresh = NavRefreshArea;
        record->mRefreshPixel = NavRefreshPixel;
        record->mClose = NavShutdown;
        record->mCommand = NavCommand;
        record->mProject = cMultiProject::Current();
        // The bits that NavCommand tests (0x2, 0x4, 0x20000 and 0x80000) all lie in this mask;
        // keep the two in step.
        record->mFlags = 0xA003F;
    }
    if (ReqX < 0 || ReqY < 0)
        AIReqDefaultPos(&ReqX, &ReqY, ReqWidth, ReqHeight);
    HReq* r = AIOpenReq(ReqWidth, ReqHeight, ReqX, ReqY, 0x40, GetLocalString(22200), NavMessageFonc);
    if (!r) {
        // A record passed in by the caller may still be listed by a project, so only one made here
        // is freed.
        if (fresh)
            delete record;
        return;
    }
    record->req = r;
    sNav = record;
    // Must be set before the gadgets are filled below: ShowFactor, FieldButtons and RedrawThumb do
    // nothing while NavReq is null.
    NavReq = r;
    // Stored as a MultiDisplay pointer because NavMessageFonc reads it back as one before
    // narrowing it to Nav. The void pointer in between keeps no type, so both ends must match.
    AIPutUserData(r, static_cast<MultiDisplay*>(record));
    // R and R2 are the tops of the two gadget rows. For an inner size of 185 by 120 they are 78
    // and 98, and the thumbnail is 166 by 69, ending at y 74, four pixels above the first row.
    const int W = r->innerWidth, H = r->innerHeight, R = H - 42, R2 = R + 20;
    const int bw = std::max(W - 19, 1), bh = std::max(H - 51, 1);
    AIAddInvertButton(r, kThumb, 9, 5, bw, bh, nullptr);
    AISetButtonInfo(r, kThumb, GetLocalString(22250));
    AISetImmediateMode(r, kThumb, 1);
    AISetRightButtonMode(r, kThumb, 1);
    // Once handed to the button the image is not freed here; an image without pixels is deleted,
    // and the button then goes without one.
    if (RGBABlock* image = new (std::nothrow) RGBABlock(bw, bh, true); image && image->pixels)
        AIChangeButtonImage(r, kThumb, image, 0);
    else
        delete image;
    AIAddActionButton(r, kNewWindow, 9, R, 20, 0, "N");
    AISetButtonInfoEx(r, kNewWindow, GetLocalString(22251), "OpenZoom");
    AIAddDragButton(r, kOut, 32, R, 16, 0, "-");
    AISetButtonInfoEx(r, kOut, GetLocalString(22252), "ZoomOut");
    AISetRepeatMode(r, kOut, 1);
    AIAddDragButton(r, kIn, 48, R, 16, 0, "+");
    AISetButtonInfoEx(r, kIn, GetLocalString(22253), "ZoomIn");
    AISetRepeatMode(r, kIn, 1);
    AIAddTextButton(r, kField, 65, R, 55, "");
    AISetTextButtonUnit(r, kField, cWString(GetLocalString(1050), cWString::eDefault));
    AISetButtonInfo(r, kField, GetLocalString(22254));
    AIAddMiniSlider(r, kSlider, 121, R, "");
    AIAddActionButton(r, kOneOne, 143, R, 16, 0, "1");
    AISetButtonInfoEx(r, kOneOne, GetLocalString(22255), "ZoomOneOne");
    AIAddActionButton(r, kFit, 159, R, 16, 0, "F");
    AISetButtonInfoEx(r, kFit, GetLocalString(22256), "ZoomFit");
    AIAddStatButton(r, kWhole, 9, R2, 16, 16, "B");
    AIAddStatButton(r, kWhole + 1, 25, R2, 16, 16, "1");
    AIAddStatButton(r, kWhole + 2, 41, R2, 16, 16, "2");
    AIAddStatButton(r, kPlay, 60, R2, 16, 16, ">");
    AIChangeStatButton(r, kPlay, sgPreviewAnim);
    AIAddPopupButton(r, kToggles, 79, R2, 96, 0, GetLocalString(22360));
    AISetButtonInfo(r, kToggles, GetLocalString(22361));
    ShowFactor();
    FieldButtons(record->mProject);
    RedrawThumb();
    // Registered last, so that a callback from the project finds a finished panel.
    if (fresh)
        MultiProject_AddDisplay(record);
    // sgPreviewAnim outlives the requester, so a rebuilt or reopened panel needs its ticks started
    // again to go on playing.
    if (sgPreviewAnim)
        AISetGrabTicks(r, 2);
}

int TogglesPopup()
{
    cMultiProject* p = cMultiProject::Current();
    const int bg = p ? p->mBackgroundFlags : 0;
    PopTool pop;
    // The result is 0 only when this first line cannot be added; a popup closed without a choice
    // still gives 1.
    if (!pop.AddLine(GetLocalString(22380), 10, ShowGrid ? 1 : 0, "ToggleShowGrid"))
        return 0;
    pop.AddLine(GetLocalString(22381), 20, ShowGuides ? 1 : 0, "ToggleShowGuides");
    pop.AddSeparator();
    pop.AddLine(GetLocalString(22382), 30, (bg & 65536) ? 1 : 0, "ToggleShowStencil");
    pop.AddLine(GetLocalString(22383), 40, (bg & 16384) ? 1 : 0, "ToggleShowPaper");
    pop.AddLine(GetLocalString(22384), 50, ShowSelection ? 1 : 0, "ToggleShowSelection");
    pop.AddSeparator();
    pop.AddLine(GetLocalString(22385), 60, ShowSafeArea ? 1 : 0, "ToggleSafeArea");
    pop.AddLine(GetLocalString(22387), 80, ShowAnimatorCharts ? 1 : 0, "ToggleAnimatorCharts");
    pop.AddLine(GetLocalString(22388), 90, ShowAnimatorDisk ? 1 : 0, "ToggleAnimatorDisk");
    // The cases are the ids given to AddLine above, so a new line needs both.
    switch (AIOpenPopup(pop.GetPop(), 0)) {
    case 10: ToggleShowGrid(); break;
    case 20: ToggleShowGuides(); break;
    case 30: ToggleDisplayStencil(); break;
    case 40: ToggleDisplayPaper(); break;
    case 50: ToggleDisplaySelection(); break;
    case 60: ToggleSafeArea(); break;
    case 80: ToggleAnimatorCharts(); break;
    case 90: ToggleAnimatorDisk(); break;
    default: break;
    }
    return 1;
}

// Factor and pointer x at the start of a zoom drag. Tracking works from these instead of adding up
// small moves.
double zoomf = 1.0;
int zoomx = 0;

} // namespace

HReq* NavPanelReq()
{
    return NavReq;
}

// The reverse of the mapping that FaitPreview uses for the outline. With the page drawn 100 wide
// from x 5 and a project 2000 wide, x 55 gives 1000. Points beside the page give coordinates
// outside it, and without a project the result is zero.
cPoint2D ButtonToProject(double x, double y)
{
    cMultiProject* p = cMultiProject::Current();
    const double W = p ? p->mWidth : 0, H = p ? p->mHeight : 0;
    return cPoint2D((x - sgPreviewX) * W / sgPreviewWidth, (y - sgPreviewY) * H / sgPreviewHeight);
}

void FaitPreview(RGBABlock* image)
{
    if (!image || !image->pixels)
        return;
    cMultiProject* p = cMultiProject::Current();
    image->Clear();
    // Without a project the thumbnail stays clear.
    if (!p || p->mWidth < 1 || p->mHeight < 1 || image->width < 2 || image->height < 2)
        return;
    const double a = std::isfinite(p->mPixelRatio) && p->mPixelRatio > 0 ? p->mPixelRatio : 1.0;
    // The page's shape as displayed, with its pixel ratio taken in. A 1920 by 1080 page with
    // square pixels in a 166 by 69 image has a q of about 1.78 against 2.41 for the image, so the
    // height decides: th is 62, tw 111, and the page starts at (27, 3).
    const double q = p->mWidth / (p->mHeight * a);
    const double bw = image->width * 0.9, bh = image->height * 0.9;
    int tw, th;
    if (bw / bh <= q) {
        tw = static_cast<int>(bw);
        th = static_cast<int>(std::ceil(bw / q));
    } else {
        th = static_cast<int>(bh);
        tw = static_cast<int>(std::ceil(q * bh));
    }
    tw = std::clamp(tw, 1, image->width);
    th = std::clamp(th, 1, image->height);
    const int tx = (image->width - tw) / 2, ty = (image->height - th) / 2;
    // Recorded for ButtonToProject, so that clicks match what is on screen.
    sgPreviewX = tx;
    sgPreviewY = ty;
    sgPreviewWidth = tw;
    sgPreviewHeight = th;
    const bool background = (p->mBackgroundFlags & (0x4 | 0x2000)) != 0;
    const Pixel black = nPixel::Make(255, 0, 0, 0);
    if (sgPreviewAnim) {
        const int L = std::max(ProjectGetLastImageNum(p), 0);
        const double now = fCurrentTime();
        const double rate = p->mFrameRate > 0 && std::isfinite(p->mFrameRate) ? p->mFrameRate : 25.0;
        const int n = static_cast<int>((now - sgPreviewTime) * rate);
        if (n != 0) {
            sgPreviewPosition += n;
            // Also catches a clock that went backwards, which makes n negative. Either way
            // playback restarts at image 0 with a fresh start time.
            if (sgPreviewPosition > L || sgPreviewPosition < 0) {
                sgPreviewPosition = 0;
                sgPreviewTime = now;
            } else {
                // Moves on by whole frames, not to now, so the leftover time counts toward the
                // next one. At 25 images a second, 0.1 s gives n = 2, the time advances by 0.08
                // and 0.02 s is carried over.
                sgPreviewTime += n / rate;
            }
        }
        sgPreviewNext = sgPreviewTime + 1.0 / rate;
        RGBABlock frame(tw, th, true);
        if (!frame.pixels)
            return;
        DUMakeDisplayThumbnailToBlock(&frame, p, sgPreviewPosition, 1);
        if (!background)
            HRectBlockBehind(&frame, 0, 0, tw - 1, th - 1, black);
        HRectBlock(&frame, 0, th - 2, tw - 1, th - 1, black);
        const int P = sgPreviewPosition;
        const int x0 = tw * P / (L + 1);
        // The marker stays at least one pixel wide. With tw 111 and 200 images, position 51 starts
        // at 28 and the next one does too, so x1 is held at 28.
        const int x1 = std::max(x0 + 1, tw * (P + 1) / (L + 1)) - 1;
        HRectBlock(&frame, x0, th - 2, x1, th - 1, nPixel::Make(255, 255, 255, 255));
        HClipBlockBlock(&frame, 0, 0, image, tx, ty, tw, th);
    } else if (p->mWork) {
        nField::eFieldPosition pos = nField::kFrame;
        // The field order decides which lines button 1 stands for: the odd field with order 1, the
        // even one with order 2. Button 0 shows the whole frame.
        if (p->mFieldOrder == 1 && p->mCurrentField != 0)
            pos = p->mCurrentField == 1 ? nField::kOddField : nField::kEvenField;
        else if (p->mFieldOrder == 2 && p->mCurrentField != 0)
            pos = p->mCurrentField == 1 ? nField::kEvenField : nField::kOddField;
        nField::Blend(p->mWork, pos, image, nField::kFrame, tx, ty, tw, th, 255, 0);
        if (!background)
            HRectBlockBehind(image, tx, ty, tx + tw - 1, ty + th - 1, black);
    }
    // With no followed window the stored corners may be left over from an earlier one, so no
    // outline is drawn.
    if (!GetNavigatorUser())
        return;
    // The outline of the followed view.
    cPoint2D pts[4];
    NavOutline(pts);
    const Pixel red = nPixel::Make(255, 255, 72, 72);
    // Held to a million either way before the cast, because converting a NaN or an out-of-range
    // double to int is undefined. A view larger than the page maps outside the thumbnail.
    auto map = [&](cPoint2D v, int* x, int* y) {
        const double fx = tw * v.x / p->mWidth + tx, fy = th * v.y / p->mHeight + ty;
        *x = std::isfinite(fx) ? static_cast<int>(std::clamp(fx, -1e6, 1e6)) : 0;
        *y = std::isfinite(fy) ? static_cast<int>(std::clamp(fy, -1e6, 1e6)) : 0;
    };
    for (int i = 0; i < 4; ++i) {
        int x0, y0, x1, y1;
        map(pts[i], &x0, &y0);
        map(pts[(i + 1) % 4], &x1, &y1);
        ClipDrawBlock(image, x0, y0, x1, y1, red);
    }
}

void NavPanelRefresh()
{
    if (!NavReq || !sNav)
        return;
    RedrawThumb();
    ShowFactor();
}

int NavMessageFonc(HReq* req, int message, void* data)
{
    // Meaningful for gadget messages only; the cases below that carry another kind of record cast
    // data again for themselves.
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgOpened:
        NavReq = req;
        nDisplayHooks::NavigatorPanelToggle(1);
        return 1;
    case kAIMsgAskClose: {
        auto* n = static_cast<Nav*>(static_cast<MultiDisplay*>(AIGetUserData(req)));
        // Keeps the place for the next opening and for SaveNavPrefs.
        AIGetReqPosEx(req, &ReqX, &ReqY, 0);
        if (NavReq == req)
            NavReq = nullptr;
        nDisplayHooks::NavigatorPanelToggle(0);
        if (n) {
            AIPutUserData(req, nullptr);
            // The requester is already closing, so NavShutdown must find no req to close.
            n->req = nullptr;
            // A navigator opened without a project is in no project's list: it goes here.
            if (!MultiProject_RemoveDisplay(n, 0x2))
                NavShutdown(n, 0x2);
        }
        return 1;
    }
    case kAIMsgTakeRect: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        auto* n = static_cast<Nav*>(static_cast<MultiDisplay*>(AIGetUserData(req)));
        if (!r || !n)
            return 1;
        ReqX = r->x;
        ReqY = r->y;
        ReqWidth = std::max(r->w, kMinW);
        ReqHeight = std::max(r->h, kMinH);
        // The record is unlinked first, so that closing the old requester leaves it alive for
        // OpenNavEx. After AICloseReq the old req must not be used.
        AIPutUserData(req, nullptr);
        n->req = nullptr;
        NavReq = nullptr;
        AICloseReq(req);
        OpenNavEx(n);
        return 1;
    }
    case kAIMsgValidateText: {
        auto* t = static_cast<AITextMsg*>(data);
        if (t && t->id == kField)
            AITextFilterReelPositif(t->text);
        return 1;
    }
    case kAIMsgResizing: {
        auto* r = static_cast<AIReqResizeMsg*>(data);
        if (!r)
            return 1;
        // This edge moves the origin, so x is moved back to keep the opposite side still: x 300
        // with w 150 becomes x 265 with w 185, and the right side stays at 450. Bit 8 does the
        // same for y and the height.
        if ((r->edges & 2) && r->w < kMinW) {
            r->x -= kMinW - r->w;
            r->w = kMinW;
        }
        if (r->edges & 4)
            r->w = std::max(r->w, kMinW);
        if ((r->edges & 8) && r->h < kMinH) {
            r->y -= kMinH - r->h;
            r->h = kMinH;
        }
        if (r->edges & 16)
            r->h = std::max(r->h, kMinH);
        return 1;
    }
    case kAIMsgDockResized: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        if (r)
            AIResizeReq(req, r->x, r->y, r->w, r->h);
        return 1;
    }
    case kAIMsgGrabTicks:
        if (sgPreviewAnim) {
            RedrawThumb();
            // The next tick draws the next frame when it is due.
            AISetTickDue(req, sgPreviewNext);
        }
        return 1;
    default:
        break;
    }
    if (!g)
        return 1;
    MaxiZoom* user = GetNavigatorUser();
    if (message == kAIMsgGadgetDown) {
        switch (g->id) {
        case kOut:
            SetFactor(NavZoomStepOut(NavFactor()), 0);
            break;
        case kIn:
            SetFactor(NavZoomStepIn(NavFactor()), 0);
            break;
        case kPlay:
            sgPreviewAnim = !sgPreviewAnim;
            // Playback starts at the project's current frame; without a project the old position
            // is kept until FaitPreview checks it.
            if (cMultiProject* p = cMultiProject::Current())
                sgPreviewPosition = p->CurrentFrame();
            sgPreviewTime = fCurrentTime();
            AIChangeStatButton(req, kPlay, sgPreviewAnim);
            RedrawThumb();
            AISetGrabTicks(req, sgPreviewAnim ? 2 : 0);
            break;
        case kToggles:
            return TogglesPopup();
        case kThumb:
            // Button 1 moves the view to the point under the pointer; another button starts a zoom
            // drag.
            if (g->buttons == 1) {
                SetZoomNavigator(user, ButtonToProject(g->x, g->y));
            } else {
                zoomf = NavFactor();
                zoomx = static_cast<int>(g->x);
            }
            break;
        default:
            break;
        }
    } else if (message == kAIMsgGadgetTrack && g->id == kThumb) {
        // In a zoom drag, 25 pixels to the left add 1.0 to the starting factor: from 1.0, a move
        // of 50 gives 3.0. Moving right lowers it, down to 0.01.
        if (g->buttons == 1)
            SetZoomNavigator(user, ButtonToProject(g->x, g->y));
        else
            SetFactor(ClampFactor((zoomx - g->x) / 25 + zoomf), 1);
    } else if (message == kAIMsgGadgetUp) {
        switch (g->id) {
        case kThumb:
            if (g->buttons == 2)
                SetFactor(NavFactor(), 0);
            break;
        case kSlider:
        case kIn:
        case kOut:
            SetFactor(NavFactor(), 0);
            break;
        case kNewWindow:
            OpenMultiMaxiZoom();
            break;
        case kField: {
            // Whole percents.
            const double pct = std::trunc(AITextButtonReal(req, kField));
            // Typing 33.9 sets 0.33, while 0 is held to 0.01 and 20000 to 100.
            SetFactor(ClampFactor(pct / 100), 0);
            // The factor it was held to, not the number typed.
            ShowFactor();
            break;
        }
        case kOneOne:
            SetZoomNavCmd(user, 1);
            break;
        case kFit:
            SetZoomNavCmd(user, 0);
            break;
        case kWhole:
        case kWhole + 1:
        case kWhole + 2:
            ZoomSetField(user, g->id - kWhole);
            break;
        default:
            break;
        }
    } else if (message == kAIMsgMiniSlider && g->id == kSlider) {
        // The slider's step counts in thousandths of a factor, so 50 adds 0.05.
        SetFactor(ClampFactor(NavFactor() + g->step / 1000.0), 1);
    }
    return 1;
}

void OpenNav()
{
    // There is one panel at a time: a second call brings the open one to the front.
    if (NavReq && IsValidReq(NavReq)) {
        AIReqToFront(NavReq, 1);
        return;
    }
    OpenNavEx(nullptr);
}

void CloseNav()
{
    if (NavReq && IsValidReq(NavReq))
        AICloseReq(NavReq);
}

namespace {

const cWString kSection(L"Navigator");

int ReadInt(char const* key, int def)
{
    char buf[64], d[32];
    std::snprintf(d, sizeof d, "%d", def);
    nPlatformHooks::LoadPrefString(kSection, cWString(key, cWString::eDefault), buf, cWString(d, cWString::eDefault),
                                   sizeof buf);
    char const* end = nullptr;
    const int v = TextInt(buf, &end);
    // Text without a number, or a value beyond 100000 either way, gives the default; it is not
    // clamped to the limit.
    return end == buf || v < -100000 || v > 100000 ? def : v;
}

void WriteInt(char const* key, int v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%d", v);
    nPlatformHooks::SavePrefString(kSection, cWString(key, cWString::eDefault), cWString(b, cWString::eDefault));
}

} // namespace

void LoadNavPrefs()
{
    // The size is read and fitted first because the default place depends on it. That place serves
    // where none is stored, and the second fit then checks place and size together.
    ReqWidth = ReadInt("WIN_W", kMinW);
    ReqHeight = ReadInt("WIN_H", kMinH);
    int x = 0, y = 0;
    AIFitStoredPlace(&x, &y, &ReqWidth, &ReqHeight, kMinW, kMinH, kOpenResizable);
    AIReqDefaultPos(&x, &y, ReqWidth, ReqHeight);
    ReqX = ReadInt("WIN_X", x);
    ReqY = ReadInt("WIN_Y", y);
    AIFitStoredPlace(&ReqX, &ReqY, &ReqWidth, &ReqHeight, kMinW, kMinH, kOpenResizable);
    (void)ReadInt("DockingMode", 2); // the panel always docks in mode 2
    char buf[16];
    nPlatformHooks::LoadPrefString(kSection, cWString(L"Display"), buf, cWString(L"OFF"), sizeof buf);
    if (strcasecmp(buf, "ON") == 0) {
        OpenNav();
        nDisplayHooks::NavigatorPanelToggle(1);
    } else {
        nDisplayHooks::NavigatorPanelToggle(0);
    }
}

void SaveNavPrefs()
{
    const bool open = NavReq && IsValidReq(NavReq);
    // A closed panel has no position to ask for, so the one kept in ReqX and ReqY is written.
    if (open)
        AIGetReqPosEx(NavReq, &ReqX, &ReqY, 0);
    WriteInt("DockingMode", 2);
    WriteInt("WIN_X", ReqX);
    WriteInt("WIN_Y", ReqY);
    WriteInt("WIN_W", ReqWidth);
    WriteInt("WIN_H", ReqHeight);
    nPlatformHooks::SavePrefString(kSection, cWString(L"Display"), cWString(open ? L"ON" : L"OFF"));
}
