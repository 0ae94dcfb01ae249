/*
 * Keeps the brush pixel that lies under the pointer in CenterX and CenterY of the tool record,
 * either computed from a fixed position or picked on the canvas. Picking runs as a meta function:
 * StartHandleEditor resets the shared phase, AddMetaHandle reads the pointer device at each step,
 * and HudMetaHandle draws from the globals that step leaves behind. The size and rotation overlays
 * read the same ready flag and corner globals, which the steps of those edits fill.
 */
#include "tools/custombrush/brushhandle.h"

#include "core/localstring.h"
#include "project/himage.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "tools/axislock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/metafonction.h"

#include <algorithm>
#include <cmath>

// 0 while the outline follows the pointer, 1 once the left button is down and the drag is running.
int sGPhase = 0;
// Stays 0 until an edit's first step has filled the positions, so an overlay drawn earlier does
// not show those of a previous edit.
unsigned char sgHudReady = 0;
cPoint2D sgHud1, sgHud2, sgHud3, sgHud4;
cPoint2D sgHudHandle, sgHudXY;
double TempHandleX = 0, TempHandleY = 0;
double sgHandleDownX = 0, sgHandleDownY = 0;

namespace {

constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);

bool HasBrush(Custombrush16Tool* t)
{
    return t && (t->Brush || t->ChangedBrush);
}

void RefreshOverlay()
{
    if (cMultiProject* p = cMultiProject::Current())
        p->RefreshHud();
}

void StartHandleEditor()
{
    if (GetMeta() == AddMetaHandle)
        return;
    sGPhase = 0;
    sgHudReady = 0;
    FaitMetaFonctionEx(AddMetaHandle, QuitMetaHandle, nullptr, HudMetaHandle);
}

void CloseHandleEditor()
{
    if (GetMeta() == AddMetaHandle)
        CloseMetaFonction();
}

// The image with its red outline in the quadrilateral.
void DrawBrushQuad(cHudContext* hud, const RGBABlock* image, const cPoint2D& a, const cPoint2D& b,
                   const cPoint2D& c, const cPoint2D& d)
{
    if (image)
        hud->DrawImage(image, a, b, c, d, 1.0);
    hud->DrawLine(a, b, kRed);
    hud->DrawLine(b, c, kRed);
    hud->DrawLine(c, d, kRed);
    hud->DrawLine(d, a, kRed);
}

} // namespace

// The last pixel is at w - 1, h - 1 and the centre uses integer division: a 5 x 4 brush has its
// centre at (2, 2) and its bottom right at (4, 3).
void HandlePosition(int handle, int w, int h, int* x, int* y)
{
    switch (handle) {
    case kCBHandleTopLeft: *x = 0, *y = 0; break;
    case kCBHandleTopRight: *x = w - 1, *y = 0; break;
    case kCBHandleBottomLeft: *x = 0, *y = h - 1; break;
    case kCBHandleBottomRight: *x = w - 1, *y = h - 1; break;
    default: *x = w / 2, *y = h / 2; break;
    }
}

void CalcHandle(Custombrush16Tool* t)
{
    if (!t)
        return;
    // The custom position has no formula: CenterX and CenterY keep their values until the editor's
    // release step writes them.
    if (t->Handle == kCBHandleCustom) {
        StartHandleEditor();
        return;
    }
    cb_ImageAnim* brush = CustombrushInUse(t);
    if (!brush)
        return;
    HandlePosition(t->Handle, brush->Width, brush->Height, &t->CenterX, &t->CenterY);
}

void RedrawHandleName(HReq* panel, int handle)
{
    static constexpr int kNames[] = {23605, 23601, 23602, 23603, 23604, 23606};
    if (panel && handle >= 0 && handle <= 5)
        AISetButtonName(panel, 50, 0, "%s", GetLocalString(kNames[handle]));
}

void SetCustombrush16Handle(ToolContext* ctx, int x, int y)
{
    if (Custombrush16Tool* t = ContextCustombrush(ctx)) {
        t->CenterX = x;
        t->CenterY = y;
    }
}

void CustomBrush_SetHandle(double x, double y)
{
    Custombrush16Tool* t = GetCustombrushRecord();
    if (!t || !std::isfinite(x) || !std::isfinite(y))
        return;
    // The clamp keeps the conversion within int, as it is undefined for larger values; the
    // fraction is dropped towards zero, so -2.9 gives -2.
    t->CenterX = int(std::clamp(x, -1e9, 1e9));
    t->CenterY = int(std::clamp(y, -1e9, 1e9));
    t->Handle = kCBHandleCustom;
    RedrawHandleName(t->PanelReq, t->Handle);
}

void CustomBrush_GetHandle(double* x, double* y)
{
    Custombrush16Tool* t = GetCustombrushRecord();
    *x = t ? t->CenterX : 0;
    *y = t ? t->CenterY : 0;
}

void CB_ChangeHandle()
{
    Custombrush16Tool* t = CurrentCustombrush();
    if (!HasBrush(t))
        return;
    CloseHandleEditor();
    // Steps through 0 to 5 and wraps: 4 gives 5, which makes CalcHandle open the editor, 5 gives
    // 0, and a value out of range such as 9 gives 1.
    t->Handle = (t->Handle < 0 || t->Handle > 5 ? 1 : t->Handle + 1) % 6;
    RedrawHandleName(t->PanelReq, t->Handle);
    CalcHandle(t);
}

void CB_MoveCustomHandle()
{
    Custombrush16Tool* t = CurrentCustombrush();
    if (!HasBrush(t))
        return;
    // Without this, StartHandleEditor would return early for an editor already running and its
    // phase would not go back to 0.
    CloseHandleEditor();
    t->Handle = kCBHandleCustom;
    RedrawHandleName(t->PanelReq, t->Handle);
    StartHandleEditor();
}

int AddMetaHandle()
{
    cPointDevice* dev = &HImage.device;
    TestLockAxePDev(dev);
    TempHandleX = dev->X;
    TempHandleY = dev->Y;
    if (dev->Buttons & 2u) {
        CloseMetaFonction();
        return 0;
    }
    Custombrush16Tool* t = GetCustombrushRecord();
    if (!t) {
        CloseMetaFonction();
        return 0;
    }
    const bool left = (dev->Buttons & 1u) != 0;
    if (sGPhase == 0) {
        sgHudReady = 1;
        // Places the brush's top-left pixel so that the present handle falls under the pointer:
        // CenterX 10 and a pointer at 110 give 100. The values freeze once the drag starts, so the
        // pointer then moves over a brush that stands still.
        sgHandleDownX = dev->X - t->CenterX;
        sgHandleDownY = dev->Y - t->CenterY;
        RefreshOverlay();
        if (left)
            sGPhase = 1;
        return 0;
    }
    if (left) {
        RefreshOverlay();
        return 0;
    }
    // On release the handle is the pointer's offset into the frozen brush: top-left 100 and a
    // release at 125.6 give 25. It may lie outside the brush.
    t->CenterX = int(std::clamp(std::trunc(TempHandleX - sgHandleDownX), -1e9, 1e9));
    t->CenterY = int(std::clamp(std::trunc(TempHandleY - sgHandleDownY), -1e9, 1e9));
    t->Handle = kCBHandleCustom;
    RedrawHandleName(t->PanelReq, t->Handle);
    CloseMetaFonction();
    return 0;
}

// Nothing to restore: the step writes CenterX and CenterY only on release, so leaving with the
// right button keeps them.
void QuitMetaHandle() {}

void HudMetaHandle(cHudContext* hud)
{
    Custombrush16Tool* t = GetCustombrushRecord();
    if (!hud || !sgHudReady || !t)
        return;
    const RGBABlock* image = t->ChangeImage(-1);
    const double w = image ? image->width : t->Width, h = image ? image->height : t->Height;
    // The far corners are on the last pixel, hence the - 1: a width of 20 from x 100 ends at 119.
    const double x0 = sgHandleDownX, y0 = sgHandleDownY, x1 = x0 + w - 1, y1 = y0 + h - 1;
    DrawBrushQuad(hud, image, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1});
    hud->DrawReticule({TempHandleX, TempHandleY}, kRed);
}

void HudMetaSize(cHudContext* hud)
{
    Custombrush16Tool* t = GetCustombrushRecord();
    if (!hud || !sgHudReady || !t)
        return;
    DrawBrushQuad(hud, t->ChangeImage(-1), sgHud1, sgHud2, sgHud3, sgHud4);
    hud->DrawHandle(sgHud3, cHudContext::eHandle(0), kRed, false);
    hud->DrawHandle(sgHud1, cHudContext::eHandle(0), kRed, false);
}

void HudMetaRotation(cHudContext* hud)
{
    Custombrush16Tool* t = GetCustombrushRecord();
    if (!hud || !sgHudReady || !t)
        return;
    DrawBrushQuad(hud, t->ChangeImage(-1), sgHud1, sgHud2, sgHud3, sgHud4);
    hud->DrawLine(sgHudHandle, sgHudXY, kRed);
    hud->DrawHandle(sgHudXY, cHudContext::eHandle(0), kRed, false);
    hud->DrawHandle(sgHudHandle, cHudContext::eHandle(1), kRed, true);
}

int PreviewHudCBrush(ToolContext* ctx, const cPoint2D& p1, const cPoint2D& p2, const cPoint2D& p3,
                     const cPoint2D& p4, cHudContext* hud)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t || !hud || !t->Brush)
        return 0;
    const RGBABlock* image = cb_GetImage(t->Brush, 0);
    if (!image)
        return 0;
    hud->DrawImage(image, p1, p2, p3, p4, 1.0);
    return 1;
}
