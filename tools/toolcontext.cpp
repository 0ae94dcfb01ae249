/*
 * Connects tools to the page: fills a tool's context from the current project and supplies the
 * callbacks by which painting is marked, blended and shown. ContextChangeCB widens the undo zone
 * and holds back one dirty rectangle; the parts that a distant new rectangle leaves uncovered go
 * through Finish, and ContextRefreshCB finishes what is still held. ContextDryCB flushes that
 * rectangle and then settles the undo zone. Dirty and preview rectangles belong to a context,
 * while the undo zone, the lock and the pantograph cross are shared by all contexts.
 */
#include "blend/drawmode.h"
#include "blend/maskblend.h"
#include "blend/preserveclip.h"
#include "blend/toolcontext.h"
#include "colour/gradient.h"
#include "core/processlock.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/preservemode.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"
#include "raster/pointdevice.h"
#include "tools/fillcontext.h"
#include "tools/newtool.h"
#include "tools/pens.h"
#include "tools/shapesettings.h"

#include <algorithm>
#include <cstdlib>


namespace {

// The undo zone, inclusive corners; UndoF counts the rectangles in it.
int UndoX1 = 0, UndoY1 = 0, UndoX2 = 0, UndoY2 = 0, UndoF = 0;
// The pantograph cross.
double sgCrossPantoX = 0, sgCrossPantoY = 0;
int sgPantoIsOn = 0;

// Built on first use and common to all contexts, so a lock taken through one context also holds
// for the others.
nOS::cProcessLock& ToolContextLock()
{
    static nOS::cProcessLock lock;
    return lock;
}

void RedrawCross()
{
    if (sgPantoIsOn)
        MultiProject_PreviewHandle(sgCrossPantoX, sgCrossPantoY, 10.0, 9);
}

void Refresh(int x, int y, int w, int h, unsigned long flags)
{
    if (w < 1 || h < 1)
        return;
    if (cMultiProject* p = cMultiProject::Current())
        p->RefreshArea(x, y, w, h, flags);
    // The cross comes after the area refresh so that it ends up on top of the repainted part.
    RedrawCross();
}

// Clips (x, y, w, h) to the image; false when nothing remains.
bool ClipToImage(const ToolContext* ctx, int& x, int& y, int& w, int& h)
{
    if (!ctx->Image)
        return false;
    // At width 100, x -5 with w 20 becomes x 0 with w 15. The arguments change only when true is
    // returned.
    long x1 = std::max<long>(x, 0), y1 = std::max<long>(y, 0);
    long x2 = std::min<long>(long(x) + w, ctx->Width), y2 = std::min<long>(long(y) + h, ctx->Height);
    if (x2 <= x1 || y2 <= y1)
        return false;
    x = int(x1), y = int(y1), w = int(x2 - x1), h = int(y2 - y1);
    return true;
}

// Blends, preserves and shows one finished rectangle of the image.
void Finish(ToolContext* ctx, int x, int y, int w, int h)
{
    if (!ClipToImage(ctx, x, y, w, h))
        return;
    // The order matters: preserving works on the blended pixels, and the display is refreshed once
    // both are done.
    if (ctx->Tool && ctx->Tool->Blend)
        ctx->Tool->Blend(ctx, x, y, w, h);
    if (ctx->Preserve)
        ClipBlend16PreserveTrans(ctx, x, y, w, h, ctx->PreserveMode);
    Refresh(x, y, w, h, 0);
}

// Calls fn on the strips of (px, py, pw, ph) that (x, y, w, h) leaves uncovered.
template <class F>
void Strips(int px, int py, int pw, int ph, int x, int y, int w, int h, F fn)
{
    // Inclusive right and bottom edges. For an old rectangle (0, 0, 10, 10) and a new one (4, 3,
    // 10, 10) the strips are (0, 0, 4, 10) and (4, 0, 6, 3). They do not overlap, so no pixel is
    // finished twice. When the rectangles lie apart fn can get a size below 1, which Finish and
    // Refresh both drop.
    const int pr = px + pw - 1, pb = py + ph - 1;
    if (x > px)
        fn(px, py, std::min(x - 1, pr) - px + 1, ph);
    const int cx = std::max(px, x);
    if (y > py)
        fn(cx, py, pr - cx + 1, std::min(y - 1, pb) - py + 1);
    if (y + h < py + ph) {
        const int top = std::max(y + h, py);
        fn(cx, top, pr - cx + 1, pb - top + 1);
    }
    const int rx = std::max(x + w, px);
    const int top = std::max(y, py), bottom = std::min(y + h - 1, pb);
    if (rx <= pr && top <= bottom)
        fn(rx, top, pr - rx + 1, bottom - top + 1);
}

} // namespace

// The context's Tool has to be set beforehand, since it decides whether the gradient fields are
// filled or cleared.
void FillDefaultToolContext(ToolContext* ctx)
{
    cMultiProject* project = cMultiProject::Current();
    ctx->Project = project;
    ctx->Width = HImage.page ? HImage.page->width : 0;
    ctx->Height = HImage.page ? HImage.page->height : 0;
    ctx->UndoImage = HImage.undo;
    ctx->Image = HImage.page;
    ctx->Spare = HImage.spare;
    // The workspace keeps its stroke mask in this context: StrokeMask stays.
    ctx->Paper = HImage.paper;
    // Pointers to the pens themselves, so a later pen change shows without a refill.
    ctx->ColorA = &APen;
    ctx->ColorB = &BPen;
    ctx->Aspect = project && project->mPixelRatio > 0 ? project->mPixelRatio : 1.0;
    ctx->Hud = project ? project->HudContext() : nullptr;
    if (ctx->Tool && ctx->Tool->UseGradient) {
        ctx->GradientColor = GetColorGradient();
        ctx->GradientFull = GetFullGradient();
        ctx->GradientNoise = GetColorGradientNoise();
        ctx->GradientDithering = GetColorGradientDithering();
    } else {
        ctx->GradientColor = ctx->GradientFull = nullptr;
        ctx->GradientNoise = ctx->GradientDithering = 0;
    }
    // Filled only when empty, so a blend function chosen earlier survives a refill; the same goes
    // for BlendMI below.
    if (!ctx->BlendMM)
        ctx->BlendMM = GetFoncBlendMM(0);
    ctx->Stencil = HImage.stencilOn && HImage.stencil ? HImage.stencil : nullptr;
    if (!ctx->BlendMI)
        ctx->BlendMI = GetFoncBlendMI(0);
    ctx->PreserveMode = GetCurrentPreserveMode();
    ctx->Preserve = ctx->PreserveMode != 0;
    // Bit 16 is tested first and wins when both are set: mode 48 gives 2 and 1, not 1 and 2.
    if (ctx->PreserveMode & 16)
        ctx->LineProtect = 2, ctx->LineProtectOther = 1;
    else if (ctx->PreserveMode & 32)
        ctx->LineProtect = 1, ctx->LineProtectOther = 2;
    else
        ctx->LineProtect = 0, ctx->LineProtectOther = 0;
    ctx->ChangeCB = ContextChangeCB;
    ctx->SetChangeCB = SetChangeCB;
    ctx->DryCB = ContextDryCB;
    ctx->PreviewChangeCB = ContextPreviewChangeCB;
    ctx->ClearPreviewCB = ContextClearPreviewCB;
    ctx->FreePreviewCB = ContextFreePreviewCB;
    ctx->RefreshCB = ContextRefreshCB;
    ctx->LockCB = ContextLockCB;
    ctx->UnlockCB = ContextUnlockCB;
}

// Takes inclusive corners. Marks (10, 10, 20, 20) and (30, 5, 40, 15) grow the shared zone to (10,
// 5, 40, 20), while MultiUndo_SetZone gets each clipped rectangle on its own.
void WetPosition(ToolContext* ctx, int x1, int y1, int x2, int y2)
{
    if (x2 < 0 || y2 < 0 || x1 >= ctx->Width || y1 >= ctx->Height || x2 < x1 || y2 < y1)
        return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, ctx->Width - 1);
    y2 = std::min(y2, ctx->Height - 1);
    if (UndoF == 0) {
        UndoX1 = x1, UndoY1 = y1, UndoX2 = x2, UndoY2 = y2;
    } else {
        UndoX1 = std::min(UndoX1, x1), UndoY1 = std::min(UndoY1, y1);
        UndoX2 = std::max(UndoX2, x2), UndoY2 = std::max(UndoY2, y2);
    }
    ++UndoF;
    MultiUndo_SetZone(x1, y1, x2, y2);
}

// The corners are written even when the result is false, but then they are only remains of an
// earlier zone.
bool GetUndoZone(int* x1, int* y1, int* x2, int* y2)
{
    *x1 = UndoX1, *y1 = UndoY1, *x2 = UndoX2, *y2 = UndoY2;
    return UndoF != 0;
}

// Marks the undo zone alone; the rectangle does not become dirty, so this call leads to no blend
// or refresh.
void SetChangeCB(ToolContext* ctx, int x, int y, int w, int h)
{
    WetPosition(ctx, x, y, x + w - 1, y + h - 1);
}

void ContextChangeCB(ToolContext* ctx, int x, int y, int w, int h)
{
    if (ctx->PreviewOn) {
        // Only the preview outside the new rectangle is refreshed here; the inside is shown when
        // the rectangle is finished.
        ClipContextPreview(ctx, x, y, w, h);
        ctx->PreviewOn = 0;
    }
    if (!ClipToImage(ctx, x, y, w, h))
        return;
    WetPosition(ctx, x, y, x + w - 1, y + h - 1);
    if (!ctx->Dirty) {
        ctx->Dirty = 1;
        ctx->DirtyX = x, ctx->DirtyY = y, ctx->DirtyW = w, ctx->DirtyH = h;
        return;
    }
    const int px = ctx->DirtyX, py = ctx->DirtyY, pw = ctx->DirtyW, ph = ctx->DirtyH;
    // The edges of all four sides must lie within 15 pixels. (0, 0, 40, 40) and (10, 5, 40, 40)
    // differ by at most 10, so they merge into (0, 0, 50, 45) and nothing is finished yet.
    const bool near = std::abs(px - x) <= 15 && std::abs(py - y) <= 15 && std::abs((px + pw) - (x + w)) <= 15 &&
                      std::abs((py + ph) - (y + h)) <= 15;
    if (near || ctx->MergeAlways) {
        const int x1 = std::min(px, x), y1 = std::min(py, y);
        ctx->DirtyW = std::max(px + pw, x + w) - x1;
        ctx->DirtyH = std::max(py + ph, y + h) - y1;
        ctx->DirtyX = x1, ctx->DirtyY = y1;
        return;
    }
    // The overlap stays pending with the new rectangle, so it is blended later together with the
    // new paint instead of twice.
    Strips(px, py, pw, ph, x, y, w, h, [ctx](int sx, int sy, int sw, int sh) { Finish(ctx, sx, sy, sw, sh); });
    ctx->DirtyX = x, ctx->DirtyY = y, ctx->DirtyW = w, ctx->DirtyH = h;
}

void ContextRefreshCB(ToolContext* ctx)
{
    if (!ctx->Dirty)
        return;
    ctx->Dirty = 0;
    Finish(ctx, ctx->DirtyX, ctx->DirtyY, ctx->DirtyW, ctx->DirtyH);
}

void ContextDryCB(ToolContext* ctx)
{
    // The held rectangle must be blended into the image before the copy below uses those pixels.
    ContextRefreshCB(ctx);
    if (UndoF == 0)
        return;
    if (ctx->Image && ctx->UndoImage) {
        // A zone left from a page of another size is clipped to these blocks.
        const int x1 = std::max(UndoX1, 0), y1 = std::max(UndoY1, 0);
        const int x2 = std::min({UndoX2, ctx->Image->width - 1, ctx->UndoImage->width - 1});
        const int y2 = std::min({UndoY2, ctx->Image->height - 1, ctx->UndoImage->height - 1});
        if (x2 >= x1 && y2 >= y1)
            HCopyBlock(ctx->Image, x1, y1, ctx->UndoImage, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    }
    // Reached even without both blocks: the zone is given up, and the next mark starts a new one.
    UndoF = 0;
}

void ClipContextPreview(ToolContext* ctx, int x, int y, int w, int h)
{
    Strips(ctx->PreviewX, ctx->PreviewY, ctx->PreviewW, ctx->PreviewH, x, y, w, h,
           [](int sx, int sy, int sw, int sh) { Refresh(sx, sy, sw, sh, 0); });
}

// Refreshes the strips the old preview leaves with flags 0 and the new rectangle with flags 2, so
// the overlap is refreshed once.
void ContextPreviewChangeCB(ToolContext* ctx, int x, int y, int w, int h)
{
    if (ctx->PreviewOn)
        ClipContextPreview(ctx, x, y, w, h);
    Refresh(x, y, w, h, 2);
    ctx->PreviewOn = 1;
    ctx->PreviewX = x, ctx->PreviewY = y, ctx->PreviewW = w, ctx->PreviewH = h;
}

void ContextClearPreviewCB(ToolContext* ctx)
{
    if (!ctx->PreviewOn)
        return;
    Refresh(ctx->PreviewX, ctx->PreviewY, ctx->PreviewW, ctx->PreviewH, 0);
    ctx->PreviewOn = 0;
}

// Forgets the preview without refreshing its area, unlike ContextClearPreviewCB.
void ContextFreePreviewCB(ToolContext* ctx)
{
    ctx->PreviewOn = 0;
}

void ContextLockCB(ToolContext*)
{
    ToolContextLock().Lock();
}

void ContextUnlockCB(ToolContext*)
{
    ToolContextLock().Unlock();
}

void TCSetCursorPos(ToolContext* ctx, cPointDevice* dev)
{
    // The old cross is dealt with first, while its coordinates are still stored.
    if (sgPantoIsOn)
        MultiProject_PreviewHandle(sgCrossPantoX, sgCrossPantoY, 10.0, 8);
    if (ctx && dev && ctx->Tool && ctx->Tool->DrawMode == 18) {
        // The cross sits at the pointer less the pantograph offset: pointer X 120 and offset 50
        // give 70.
        sgCrossPantoX = dev->X - PantoX;
        sgCrossPantoY = dev->Y - PantoY;
        MultiProject_PreviewHandle(sgCrossPantoX, sgCrossPantoY, 10.0, 9);
        sgPantoIsOn = 1;
    } else {
        sgPantoIsOn = 0;
    }
}
