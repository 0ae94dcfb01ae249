/*
 * Answers the messages of a display window's requester and turns presses, drags and sliders into
 * changes of the window's zoom, angle and centre. ZoomMessageFonc gets the display from the
 * requester's user data, handles window messages itself and passes gadget messages to the helpers
 * above it. A drag takes a snapshot at the press into file-level variables, which the track
 * messages read and the up or away message ends, so one drag can run at a time. Most changes write
 * the display's fields first and then recalculate the sliders and refresh. Closing can be refused
 * by the user; otherwise it detaches the display from everything that refers to it and deletes it.
 */
#include "display/zoommessage.h"

#include "display/displayflags.h"
#include "display/displayhooks.h"
#include "display/gridguides.h"
#include "display/hud.h"
#include "display/maxizoom.h"
#include "display/navigator.h"
#include "display/navzoom.h"
#include "display/overlaytoggles.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"

#include "core/functor.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/pointerstate.h"
#include "project/displaylut.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "project/puredraw.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aievents.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/depthshow.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/numberrequest.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The drag under way; one for all display windows.
int sEditkIDZoomArea = 0;
// Button that began the area drag: 1 pans, or rotates when sgAnimDisk is set, and 2 zooms. Track
// messages go by this value, not by their own buttons.
int sSlideButton = 0;
bool sgAnimDisk = false;
// Snapshot points. sDown, sButtonCenter and sDXY are in drawing-area coordinates; sCenter and
// sPivot are project points that must stay put on screen while zooming or rotating.
cPoint2D sDown, sButtonCenter, sCenter, sPivot, sDXY;
// sDX and sDY change role with the gadget: for the area and knob they hold the centre at the
// press, for the hand the pointer at the press, with the centre then in sDXY.
double sDX = 0, sDY = 0, sAngle = 0, sZoom = 1;
// Owned copy of the page, held while the hand's wrap preview overwrites the page itself. Non-null
// means that a preview is pending and the page still has to be restored.
RGBABlock* sgTempBlock = nullptr;

constexpr double kRad = 180.0 / M_PI;

// Direction in degrees. Callers pass dx as centre minus pointer, so a pointer right of the centre
// gives 180 and one straight below gives 90. A pointer exactly on the centre gives 0.
double Atan2Deg(double dy, double dx)
{
    return dy == 0 && dx == 0 ? 0.0 : std::atan2(dy, dx) * kRad;
}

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

// Call after the zoom, angle or centre has been written. Passing false for name skips DrawName, as
// scroll steps do, since they change neither zoom nor angle.
void Redraw(MaxiZoom* z, bool name = true)
{
    z->RecalcSliders(true);
    if (name)
        z->DrawName();
    z->RefreshAll();
}

void DiskToMiddle(MaxiZoom* z)
{
    if (z->hud)
        z->hud->mDiskCentre = cPoint2D(z->hud->Width() * 0.5, z->hud->Height() * 0.5);
}

// Sets one anchor coordinate from a slider knob position; false when unchanged.
bool AnchorFromKnob(double& anchor, int end, int knob, int pos)
{
    // The anchor runs against the knob: with end 1000, knob 300 and pos 200 it becomes 1000 - (200
    // + 150) = 650, and moving the knob up by 32 lowers it to 618.
    const double v = static_cast<float>(end - (pos + knob / 2));
    if (v == anchor)
        return false;
    anchor = v;
    return true;
}

// Puts the saved page back and frees the copy. It does nothing without a copy, so calling it twice
// is harmless; if the page has gone meanwhile, the copy is just freed.
void EndWrapPreview()
{
    if (!sgTempBlock)
        return;
    if (HImage.page)
        HClipBlockBlock(sgTempBlock, 0, 0, HImage.page, 0, 0, sgTempBlock->width, sgTempBlock->height);
    delete sgTempBlock;
    // Cleared before the display is regenerated, so ZoomWrapPreviewActive already answers false
    // during that call.
    sgTempBlock = nullptr;
    PUGenerateDisplay(1);
}

void EndRotation(MaxiZoom* z, bool clearOption)
{
    // Bit 0 is the user's lasting choice to show the disk, bit 1 shows it for the length of a drag
    // or popup. A normal end keeps bit 0; clearOption drops both.
    ShowAnimatorDisk = clearOption ? 0 : (ShowAnimatorDisk & 1);
    sgAnimDisk = false;
    if (clearOption)
        DiskToMiddle(z);
    z->RefreshAll();
    sEditkIDZoomArea = 0;
}

// Shows the disk while the menu is open, applies the choice and leaves no drag active, so the
// button's later up message finds nothing to end.
void RotationPopup(MaxiZoom* z)
{
    ShowAnimatorDisk |= 2;
    z->hudDirty = 1;
    PopTool pop;
    pop.AddLine(GetLocalString(22301), 1, 0, "ZoomRotateReset");
    pop.AddLine(GetLocalString(22304), 2, 0, "ZoomRotateAdd15");
    pop.AddLine(GetLocalString(22305), 3, 0, "ZoomRotateSub15");
    pop.AddSeparator();
    pop.AddLine(GetLocalString(22302), 4, 0, nullptr);
    pop.AddSeparator();
    static constexpr int kAngles[] = {30, 45, 60, 90, 120, 135, 150, 180, -30, -45, -60, -90, -120, -135, -150};
    for (int a : kAngles) {
        char label[16];
        std::snprintf(label, sizeof label, "%d\xb0", a);
        // Item codes double as angles: -30 is coded 360 - 30 = 330 and -150 as 210. The smallest
        // is 30, which keeps them clear of the commands 1 to 4.
        pop.AddLine(label, a < 0 ? 360 + a : a, 0, nullptr);
    }
    const int choice = AIOpenPopup(pop.GetPop(), 0);
    if (choice == 1) {
        NavZoomRotationReset();
    } else if (choice == 2) {
        NavZoomRotationAdd(15);
    } else if (choice == 3) {
        NavZoomRotationAdd(-15);
    } else if (choice == 4) {
        double a = z->angle;
        // A negative result or a non-finite number leaves the angle unchanged.
        if (HAngleRequest(GetLocalString(22303), &a, -360000, 360000) >= 0 && std::isfinite(a))
            z->angle = a;
    } else if (choice >= 30) {
        z->angle = choice;
    }
    ShowAnimatorDisk &= 1;
    Redraw(z);
    sEditkIDZoomArea = 0;
}

void TogglesPopup()
{
    cMultiProject* p = cMultiProject::Current();
    // Stencil and paper are flags of the current project, so without one they show unticked; the
    // other items read global switches.
    const int bg = p ? p->mBackgroundFlags : 0;
    PopTool pop;
    pop.AddLine(GetLocalString(22380), 10, ShowGrid ? 1 : 0, "ToggleShowGrid");
    pop.AddLine(GetLocalString(22381), 20, ShowGuides ? 1 : 0, "ToggleShowGuides");
    pop.AddSeparator();
    pop.AddLine(GetLocalString(22382), 30, (bg & 65536) ? 1 : 0, "ToggleShowStencil");
    pop.AddLine(GetLocalString(22383), 40, (bg & 16384) ? 1 : 0, "ToggleShowPaper");
    pop.AddLine(GetLocalString(22384), 50, ShowSelection ? 1 : 0, "ToggleShowSelection");
    pop.AddSeparator();
    pop.AddLine(GetLocalString(22385), 60, ShowSafeArea ? 1 : 0, "ToggleSafeArea");
    pop.AddLine(GetLocalString(22387), 80, ShowAnimatorCharts ? 1 : 0, "ToggleAnimatorCharts");
    pop.AddLine(GetLocalString(22388), 90, ShowAnimatorDisk ? 1 : 0, "ToggleAnimatorDisk");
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
}

// Without qualifier 4 the press selects the window, and 0 is answered only when its project was
// already current; a press that switches projects is used up by the switch. With qualifier 4 it
// starts a pan, zoom or rotation drag and records everything DragArea needs.
int PressArea(HReq* req, MaxiZoom* z, AIGadgetMsg const* m)
{
    if (!(m->qualifiers & 4)) {
        if (SelectProjectZoom(req)) {
            sEditkIDZoomArea = 0;
            return 1;
        }
        AISetButtonCursor(req, kZoomArea, 1);
        sEditkIDZoomArea = 0;
        if (GetNavigatorUser() != z)
            NavInfo(z);
        if (z->mHostDraw)
            z->mHostDraw(z);
        return 0;
    }
    SelectProjectZoom(req);
    sEditkIDZoomArea = 1;
    sButtonCenter = z->GetCenter(static_cast<int>(m->x), static_cast<int>(m->y));
    if (z->hud)
        z->hud->mDiskCentre = sButtonCenter;
    sDX = z->centerHudX;
    sDY = z->centerHudY;
    sDown = cPoint2D(m->x, m->y);
    sZoom = z->zoomX;
    sSlideButton = m->buttons;
    // Offset between the display's angle and the pointer's direction, so rotation starts without a
    // jump. At angle 30 with the pointer at direction 180 the offset is -150; moving to direction
    // 90 gives 90 - 150 = -60.
    sAngle = z->angle - Atan2Deg(m->y - sButtonCenter.y, sButtonCenter.x - m->x);
    // Both project points must be taken here, while zoom, angle and centre still have their values
    // from the press.
    sCenter = ToProject(z, sDown);
    sPivot = ToProject(z, sButtonCenter);
    const bool ctrl = (m->qualifiers & 2) != 0;
    if (m->buttons == 1 && ctrl) {
        ShowAnimatorDisk |= 2;
        sgAnimDisk = true;
        z->hudDirty = 1;
    }
    return 1;
}

void DragArea(MaxiZoom* z, AIGadgetMsg const* m)
{
    if (sEditkIDZoomArea != 1)
        return;
    if (sgAnimDisk)
        z->hudDirty = 1;
    const cPoint2D P(m->x, m->y);
    if (sSlideButton == 1 && sgAnimDisk) {
        // sDown follows the pointer while rotating, so a track message without movement is
        // skipped. Pan and zoom need sDown to stay at the press point.
        if (P.x == sDown.x && P.y == sDown.y)
            return;
        z->angle = Atan2Deg(P.y - sButtonCenter.y, sButtonCenter.x - P.x) + sAngle;
        // The new angle has moved the pivot on screen. Mapping it again and adding the difference
        // to the centre brings it back under sButtonCenter, so this must come after the angle is
        // set.
        const cPoint2D h = ToHud(z, sPivot);
        z->centerHudX += sButtonCenter.x - h.x;
        z->centerHudY += sButtonCenter.y - h.y;
        Redraw(z);
        sDown = P;
    } else if (sSlideButton == 1) {
        // Measured from the press, not the last message, so errors do not add up: centre 400,
        // pressed at 100 and now at 130 gives 430.
        z->centerHudX = sDX - sDown.x + P.x;
        z->centerHudY = sDY - sDown.y + P.y;
        Redraw(z);
    } else if (sSlideButton == 2) {
        const double d = P.x - sDown.x;
        // Each pixel to the right multiplies the starting zoom by 1.005 and each to the left
        // divides by it: from 1.0, 100 pixels give about 1.65 or 0.61.
        double f = d > 0 ? sZoom * std::pow(1.005, d) : sZoom / std::pow(1.005, -d);
        // Written as a negated test so that NaN also ends up at the lower limit of 0.05; an
        // infinite factor is dropped below, before the display is touched.
        if (!(f >= 0.05))
            f = 0.05;
        if (!std::isfinite(f))
            return;
        z->zoomX = f;
        z->zoomY = f * z->displayAspect;
        // Uses the new zoom to find where the pressed project point has gone, then shifts the
        // centre so that it lies under sDown again.
        const cPoint2D h = ToHud(z, sCenter);
        z->centerHudX += sDown.x - h.x;
        z->centerHudY += sDown.y - h.y;
        Redraw(z);
    }
}

// The pointer over the knob in drawing-area coordinates.
cPoint2D KnobPoint(HReq* req, MaxiZoom* z, AIGadgetMsg const* m)
{
    int kx = 0, ky = 0;
    AIGetButtonPos(req, kZoomKnob, &kx, &ky, nullptr, nullptr, 1);
    // Adds the knob's position to the message's coordinates and takes off the drawing area's
    // origin, so the pointer can be compared with the middle of the area.
    return cPoint2D(kx + m->x - z->areaX, ky + m->y - z->areaY);
}

// Rotates about the middle of the drawing area. Button 2 opens the menu instead and starts no
// drag, so its up and away messages fall through the sEditkIDZoomArea tests.
void Knob(HReq* req, MaxiZoom* z, int message, AIGadgetMsg const* m)
{
    const double W = z->hud ? z->hud->Width() : 0, H = z->hud ? z->hud->Height() : 0;
    if (message == kAIMsgGadgetDown) {
        if (m->buttons == 2) {
            RotationPopup(z);
            return;
        }
        SelectProjectZoom(req);
        sEditkIDZoomArea = 1;
        ShowAnimatorDisk |= 2;
        sgAnimDisk = true;
        const cPoint2D P = KnobPoint(req, z, m);
        sDX = z->centerHudX;
        sDY = z->centerHudY;
        // The halves are cut to whole numbers here and in the track branch alike; the two must
        // match or the angle would jump at the first move.
        sAngle = z->angle - Atan2Deg(P.y - static_cast<int>(H) / 2, static_cast<int>(W) / 2 - P.x);
        sZoom = z->zoomX;
        sDown = P;
        sSlideButton = m->buttons;
        sCenter = ToProject(z, P);
        sPivot = ToProject(z, cPoint2D(W * 0.5, H * 0.5));
    } else if (message == kAIMsgGadgetTrack) {
        if (sEditkIDZoomArea != 1)
            return;
        const cPoint2D P = KnobPoint(req, z, m);
        z->angle = Atan2Deg(P.y - static_cast<int>(H) / 2, static_cast<int>(W) / 2 - P.x) + sAngle;
        const cPoint2D h = ToHud(z, sPivot);
        z->centerHudX += W * 0.5 - h.x;
        z->centerHudY += H * 0.5 - h.y;
        Redraw(z);
    } else if (sEditkIDZoomArea == 1) {
        EndRotation(z, message == kAIMsgGadgetAway);
    }
}

// Button 2 previews the page shifted with wrap-around; other buttons pan the view at four times
// the pointer's movement, so 10 pixels move the centre by 40.
void Hand(MaxiZoom* z, int message, AIGadgetMsg const* m)
{
    if (message == kAIMsgGadgetDown) {
        sDX = m->x;
        sDY = m->y;
        sDXY = cPoint2D(z->centerHudX, z->centerHudY);
        delete sgTempBlock;
        sgTempBlock = nullptr;
        if (m->buttons == 2 && HImage.page)
            sgTempBlock = HImage.page->Duplicate();
    } else if (message == kAIMsgGadgetTrack) {
        if (m->buttons != 2) {
            z->centerHudX = sDXY.x + 4 * (m->x - sDX);
            z->centerHudY = sDXY.y + 4 * (m->y - sDY);
            z->RecalcSliders(true);
            z->RefreshAll();
            return;
        }
        // Without the page copy there is no wrap preview.
        if (!sgTempBlock || !HImage.page || !z->mProject)
            return;
        const cPoint2D a = ToProject(z, cPoint2D(sDX, sDY)), b = ToProject(z, cPoint2D(m->x, m->y));
        const int w = sgTempBlock->width, h = sgTempBlock->height;
        const double ddx = b.x - a.x, ddy = b.y - a.y;
        // Rules out a zero divisor for the remainders below and values too large for the
        // conversion to int.
        if (w < 1 || h < 1 || !std::isfinite(ddx) || !std::isfinite(ddy) || std::fabs(ddx) > 1e9 || std::fabs(ddy) > 1e9)
            return;
        // The remainder keeps the shift within one page size, so nine copies, one page apart,
        // cover the page. With w 1000 and a shift of 1300, dx is 300 and the copies start at -700,
        // 300 and 1300. Drawing from the untouched copy keeps shifts from piling up.
        const int dx = static_cast<int>(ddx) % w, dy = static_cast<int>(ddy) % h;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                HClipBlockBlock(sgTempBlock, 0, 0, HImage.page, dx + i * w, dy + j * h, w, h);
        z->mProject->RefreshArea(0, 0, z->mProject->mWidth, z->mProject->mHeight, 0);
    } else if (message == kAIMsgGadgetUp) {
        if (m->buttons == 2 || sgTempBlock)
            EndWrapPreview();
    } else if (message == kAIMsgGadgetAway && m->buttons == 2) {
        EndWrapPreview();
    }
}

// Steps in through NavZoomStepIn, or to 0.1 from anything smaller. Stepping out takes the last
// table entry below the current zoom and keeps the zoom if there is none; the table ends at a
// value that is not positive.
void ZoomStep(MaxiZoom* z, bool in)
{
    const double v = z->zoomX;
    double f;
    if (in)
        f = v < 0.1 ? 0.1 : NavZoomStepIn(v);
    else if (v <= 0.125)
        f = 0.1;
    else {
        f = v;
        for (double const* t = TableZoom(); *t > 0; ++t)
            if (*t < v)
                f = *t;
    }
    z->ChangeFactor(f);
    Redraw(z);
}

// Only the drawing area sets answer; for other gadgets the caller's value stands. Zoom and scroll
// buttons act here, on the press.
void GadgetDown(HReq* req, MaxiZoom* z, AIGadgetMsg const* m, int* answer)
{
    switch (m->id) {
    case kZoomArea:
        *answer = PressArea(req, z, m);
        break;
    case kZoomIn:
        ZoomStep(z, true);
        break;
    case kZoomOut:
        ZoomStep(z, false);
        break;
    case kZoomKnob:
        Knob(req, z, kAIMsgGadgetDown, m);
        break;
    case kZoomHand:
        Hand(z, kAIMsgGadgetDown, m);
        break;
    case kZoomScrollRight:
    case kZoomScrollLeft:
        if (AnchorFromKnob(z->centerHudX, z->hScrollMax, z->hScrollVisible,
                           z->hScrollPos + (m->id == kZoomScrollRight ? 32 : -32)))
            Redraw(z, false);
        break;
    case kZoomScrollDown:
    case kZoomScrollUp:
        if (AnchorFromKnob(z->centerHudY, z->vScrollMax, z->vScrollVisible,
                           z->vScrollPos + (m->id == kZoomScrollDown ? 32 : -32)))
            Redraw(z, false);
        break;
    case kZoomToggles:
        TogglesPopup();
        break;
    default:
        break;
    }
}

void GadgetUp(HReq* req, MaxiZoom* z, AIGadgetMsg const* m)
{
    switch (m->id) {
    case kZoomArea:
        if (sEditkIDZoomArea == 1) {
            ShowAnimatorDisk &= 1;
            sgAnimDisk = false;
            z->RefreshAll();
            sEditkIDZoomArea = 0;
            DiskToMiddle(z);
        }
        break;
    case kZoomField: {
        // The field holds a percentage: 250 becomes 2.5. Anything under 1 percent, or not a
        // number, is not applied and the name is drawn again; the upper limit is 100.0, or 10000
        // percent.
        const double v = AITextButtonReal(req, kZoomField) / 100;
        if (!(v >= 0.01)) {
            z->DrawName();
            break;
        }
        z->ChangeFactor(std::min(v, 100.0));
        Redraw(z);
        break;
    }
    case kZoomMiniSlider:
        z->RefreshAll();
        break;
    case kZoomFit:
        if (m->buttons == 2)
            z->FitReq();
        else
            z->Fit();
        break;
    case kZoomOneOne:
        z->ChangeFactor(1.0);
        break;
    case kZoomKnob:
        Knob(req, z, kAIMsgGadgetUp, m);
        break;
    case kZoomHand:
        Hand(z, kAIMsgGadgetUp, m);
        break;
    case kZoomAspect:
        z->Aspect(!z->aspectOn);
        break;
    case kZoomVideo:
        if (m->buttons == 2) {
            nDisplayHooks::ToggleDeviceSetPanel();
            break;
        }
        SelectProjectZoom(req);
        ToggleNavZoomVideo(z);
        break;
    case kZoomScrollRight:
    case kZoomScrollLeft:
    case kZoomScrollDown:
    case kZoomScrollUp:
        z->RefreshAll();
        break;
    case kZoomWholeFrame:
    case kZoomField1:
    case kZoomField2:
        if (z->mProject && z->mProject->mFieldOrder != 0) {
            SelectProjectZoom(req);
            // The ids 18, 19 and 20 become fields 0, 1 and 2, so these three gadget ids must stay
            // consecutive and in this order.
            MultiProject_SetCurrentField(z->mProject, m->id - kZoomWholeFrame);
            z->mProject->RefreshDisplay();
        }
        break;
    default:
        break;
    }
}

// Without a display, or in mode 0, the requester is simply resized. Otherwise the centre is saved
// before and restored after, and the layout object must be destroyed before the restore, hence the
// inner block.
void ResizeTo(HReq* req, MaxiZoom* z, int x, int y, int w, int h, bool resetCursor)
{
    if (!z || z->reqMode == 0) {
        AIResizeReq(req, x, y, w, h);
    } else {
        ++z->busy;
        z->SaveCenterScreen();
        {
            MaxiZoom::cLayout const layout(z);
            z->Resize(x, y, w, h);
        }
        z->RestoreCenterScreen();
        z->RecalcSliders(true);
        z->RefreshAll();
        z->EndBusy();
    }
    if (resetCursor)
        AISetButtonCursor(req, kZoomArea, 1);
}

// Returns 0 only when the user declines to close, which leaves display and project as they are; 1
// lets the requester close. A display whose req is already null has been detached and is not
// handled twice.
int Close(HReq* req, MaxiZoom* z, AIReqCloseMsg const* m)
{
    if (z && z->reqMode == 1)
        z->StoreReqGeometry();
    ZoomReqMode = AIGetMaxiReqMode(req) == 2 ? 1 : 0;
    if (!z || !z->req)
        return 1;
    const bool final = m && m->final;
    const bool modifiers = (QualifierWord() & 3) != 0;
    // The question comes only for the project's last master display with unsaved changes, and not
    // on a final close, when the project itself is closing the window, or with a qualifier of mask
    // 3 held.
    if (z->shutdownMode == 0 && !final && z->mProject && MultiProject_CompteMasterDisplay(z->mProject) <= 1 &&
        !modifiers && z->mProject->mChangeCount != z->mProject->mSavedChangeCount) {
        SelectReq(req, 1);
        AIMaxiReqToFront(req, 1);
        if (!HDemande(GetLocalString(25401), nullptr, nullptr)) {
            if (z->mProject != cMultiProject::Current())
                SelectReq(req, 0);
            return 0;
        }
    }
    if (z->zoomVideo && z->mProject) {
        z->mProject->StopVideo();
        z->zoomVideo = 0;
    }
    NavForgetDisplay(z);
    if (CurrentSelectedReq == req)
        CurrentSelectedReq = nullptr;
    // From here on messages for this requester find no display, and ZoomMessageFonc checks for
    // that.
    AIPutUserData(req, nullptr);
    z->req = nullptr;
    // A window the project closes itself is already out of its list.
    if (z->shutdownMode == 0)
        MultiProject_RemoveDisplay(z, 0);
    if (z->zoomVideo && z->mProject) {
        z->mProject->StopVideo();
        z->zoomVideo = 0;
    }
    // Must precede the delete, or the registered functor would keep pointing at a freed display.
    AIUnregisterPostEvent(cFunctor0(z, &MaxiZoom::PostEvent));
    if (z == GetNavigatorUser())
        ClearNavigatorPosition();
    delete z;
    return 1;
}

} // namespace

// True from a button 2 press on the hand, if the page could be copied, until the preview ends.
bool ZoomWrapPreviewActive()
{
    return sgTempBlock != nullptr;
}

void ZoomRefreshCB(HReq* r, int x, int y, int w, int h)
{
    if (MaxiZoom* z = ZoomOfReq(r))
        z->RefreshReq(r, x, y, w, h);
}

// The first switch takes messages that may come without a display or data, so each case tests what
// it uses; after it both are known to be non-null. Most cases answer 1; closing and a press in the
// drawing area may answer 0.
int ZoomMessageFonc(HReq* req, int message, void* data)
{
    // The user data is read as a MultiDisplay pointer and then cast down, so whoever stores it
    // must store that base pointer.
    MaxiZoom* z = static_cast<MaxiZoom*>(static_cast<MultiDisplay*>(AIGetUserData(req)));
    // Valid to read only for gadget messages; the other cases cast data to their own structure.
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgOpened:
        if (z && z->reqMode == 1)
            z->StoreReqGeometry();
        return 1;
    case kAIMsgAskClose:
        return Close(req, z, static_cast<AIReqCloseMsg*>(data));
    case kAIMsgTakeBrush:
        if (z && z->hud && req->image)
            z->hud->BlitToBlock(req->image, 0, 0, z->areaX, z->areaY, z->hud->Width(), z->hud->Height());
        return 1;
    case kAIMsgTakeRect:
    case kAIMsgDockResized: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        if (r)
            ResizeTo(req, z, r->x, r->y, r->w, r->h, message == kAIMsgTakeRect);
        return 1;
    }
    case kAIMsgResizing: {
        auto* r = static_cast<AIReqResizeMsg*>(data);
        if (r) {
            const bool bare = z && z->hideAllButtons;
            // Corrects the proposed size in the message itself: 300 by 100 becomes 589 by 200 with
            // furniture, but stays as it is when the furniture is hidden.
            r->w = std::max(r->w, bare ? kZoomBareMin : kZoomMinW);
            r->h = std::max(r->h, bare ? kZoomBareMin : kZoomMinH);
        }
        return 1;
    }
    case kAIMsgMoved: {
        auto* mv = static_cast<AIReqMoveMsg*>(data);
        if (!z)
            return 1;
        if (mv && mv->mode == 1)
            SelectProjectZoom(req);
        if (z->reqMode == 1)
            z->StoreReqGeometry();
        return 1;
    }
    case kAIMsgMaxiHidden:
        if (z && z->req)
            z->Hide();
        return 1;
    case kAIMsgMaxiShown:
        if (!z)
            return 1;
        if (z->reqMode == 0) {
            z->Show();
        } else {
            ++z->busy;
            z->Show();
            z->EndBusy();
        }
        if (z->reqMode == 1)
            z->StoreReqGeometry();
        return 1;
    case kAIMsgMaxiRaised:
        if (z && z->req) {
            // The geometry is stored before Full changes the window.
            if (z->reqMode == 1)
                z->StoreReqGeometry();
            ++z->busy;
            z->Full();
            z->EndBusy();
        }
        return 1;
    case kAIMsgTitlePopup:
        if (z)
            z->HideAllButtonMode(!z->hideAllButtons);
        return 1;
    case kAIMsgHelpBubble: {
        auto* b = static_cast<AIBubbleMsg*>(data);
        if (!z || !b)
            return 1;
        if (b->id == -2)
            AISetButtonInfo(req, -2, z->GetAreaInfo());
        else if (b->id == -9)
            AISetButtonInfo(req, -9, GetLocalString(z->hideAllButtons ? 22366 : 22367));
        return 1;
    }
    case kAIMsgColourAt: {
        // Data: gadget id, colour, x, y.
        struct Query {
            std::int32_t id;
            Pixel colour;
            std::int32_t x, y;
        };
        auto* q = static_cast<Query*>(data);
        if (!z || !q || q->id != kZoomArea || !z->mProject || !z->mProject->mWork)
            return 1;
        const cPoint2D p = ToProject(z, cPoint2D(q->x, q->y));
        RGBABlock const* work = z->mProject->mWork;
        // Compared before the conversion to int, which would turn -0.5 into a valid 0. The work
        // block is tested apart from the project's size because its own width and height bound the
        // pixel index. Outside, the colour is left untouched.
        if (p.x >= 0 && p.y >= 0 && p.x < z->mProject->mWidth && p.y < z->mProject->mHeight &&
            p.x < work->width && p.y < work->height)
            q->colour = InvertDisplayLut(z->mProject->mDisplayLut,
                                         work->pixels[static_cast<int>(p.y) * work->width + static_cast<int>(p.x)]);
        return 1;
    }
    default:
        break;
    }
    if (!z || !data)
        return 1;
    switch (message) {
    case kAIMsgGadgetDown: {
        int answer = 1;
        GadgetDown(req, z, g, &answer);
        return answer;
    }
    case kAIMsgGadgetUp:
        GadgetUp(req, z, g);
        return 1;
    case kAIMsgGadgetAway:
        if (g->id == kZoomArea && sEditkIDZoomArea == 1) {
            // Leaving clears the user's lasting choice too, unlike the up message, which keeps bit
            // 0.
            ShowAnimatorDisk = 0;
            sgAnimDisk = false;
            DiskToMiddle(z);
            z->RefreshAll();
            sEditkIDZoomArea = 0;
        } else if (g->id == kZoomKnob) {
            Knob(req, z, kAIMsgGadgetAway, g);
        } else if (g->id == kZoomHand) {
            Hand(z, kAIMsgGadgetAway, g);
        }
        return 1;
    case kAIMsgGadgetTrack:
        if (g->id == kZoomArea)
            DragArea(z, g);
        else if (g->id == kZoomKnob)
            Knob(req, z, kAIMsgGadgetTrack, g);
        else if (g->id == kZoomHand)
            Hand(z, kAIMsgGadgetTrack, g);
        return 1;
    case kAIMsgMiniSlider:
        if (g->id == kZoomMiniSlider) {
            const int n = g->step;
            // Each step scales the current zoom by 1.02, so messages build on each other: 10 steps
            // give about 1.22 times, -10 about 0.82 times.
            double f = n > 0 ? z->zoomX * std::pow(1.02, n) : z->zoomX / std::pow(1.02, -n);
            if (!(f >= 0.05))
                f = 0.05;
            z->ChangeFactor(f);
            Redraw(z);
        }
        return 1;
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease: {
        auto* s = static_cast<AISliderMsg*>(data);
        bool changed = false;
        if (s->id == kZoomHSlider)
            changed = AnchorFromKnob(z->centerHudX, z->hScrollMax, z->hScrollVisible, s->posX);
        else if (s->id == kZoomVSlider)
            changed = AnchorFromKnob(z->centerHudY, z->vScrollMax, z->vScrollVisible, s->posY);
        // A slider message that leaves the anchor unchanged causes no redraw.
        if (changed) {
            z->RecalcSliders(false);
            z->RefreshAll();
        }
        return 1;
    }
    default:
        return 1;
    }
}
