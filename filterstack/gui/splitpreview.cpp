// The preview image: the stack rendered from the untouched image, the whole
// image or one side of a split line shown filtered; the split line drawn on
// the overlay and dragged from outside the image; the mode popup.
#include "blend/preserveclip.h"
#include "blend/toolcontext.h"
#include "core/error.h"
#include "core/localstring.h"
#include "core/runmultiproc.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/gui/widgettools.h"
#include "filterstack/meta/metacontext.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/previewsettings.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/preservemode.h"
#include "project/undolist.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aipopup.h"
#include "requester/busypointer.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "tools/newfoncdraw.h"
#include "tools/stencil.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nFilterStack {

namespace {

// The popup line and the label of each mode; another mode shows the first label.
struct cPreviewModeText {
    int line;
    int label;
};
constexpr cPreviewModeText kPreviewModes[6] = {{25754, 25726}, {25755, 25715}, {25756, 25716},
                                 {25757, 25717}, {25758, 25718}, {25759, 25725}};

// A stored fraction as the preview uses it: within 0..1, 0.5 for no number.
double SplitFraction(double f)
{
    if (std::isnan(f))
        return 0.5;
    return std::clamp(f, 0.0, 1.0);
}

// The split column (row) of a fraction of size: truncated, within 0..size.
int SplitAt(double fraction, int size)
{
    double const at = double(size) * SplitFraction(fraction);
    return std::clamp(int(at), 0, size);
}

// Rows [first, last] of a copy, each a run of n pixels per row starting at
// column x of the same row in both blocks.
struct cPreviewRowCopy {
    Pixel const* src;
    Pixel* dst;
    int width;
    int x;
    int n;
};

int PreviewCopyRows(void*, int first, int last, void* data)
{
    auto const* c = static_cast<cPreviewRowCopy const*>(data);
    for (int y = first; y <= last; ++y) {
        std::size_t const at = std::size_t(y) * std::size_t(c->width) + std::size_t(c->x);
        std::memcpy(c->dst + at, c->src + at, std::size_t(c->n) * sizeof(Pixel));
    }
    return 0;
}

// Copies the rectangle (x, y0)-(x + n, y1) from src to dst, rows in parallel.
void PreviewCopyArea(RGBABlock const* src, RGBABlock* dst, int x, int n, int y0, int y1)
{
    if (n <= 0 || y1 <= y0)
        return;
    cPreviewRowCopy c{src->pixels, dst->pixels, src->width, x, n};
    RunMultiProc(PreviewCopyRows, y0, y1 - 1, &c);
}

bool PreviewSameSize(RGBABlock const* a, RGBABlock const* b)
{
    return a && b && a->pixels && b->pixels && a->width == b->width && a->height == b->height;
}

} // namespace

// ---- the preview image

void cStackGUI::DrawPreview(NewFoncDraw* record, int, int, int, int)
{
    ToolContext* ctx = record ? record->Context : nullptr;
    RGBABlock* page = ctx ? ctx->Image : nullptr;
    RGBABlock* source = ctx ? ctx->UndoImage : nullptr;
    if (!PreviewSameSize(source, page) || page->width < 1 || page->height < 1) {
        mPreviewDirty = false;
        return;
    }
    int const W = page->width, H = page->height;
    int const mode = int(nFilterStack::PreviewMode());
    if (mode == kPreviewNone) {
        PreviewCopyArea(source, page, 0, W, 0, H);
        if (ctx->PreviewChangeCB)
            ctx->PreviewChangeCB(ctx, 0, 0, W, H);
        mPreviewDirty = false;
        return;
    }
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->CurrentImageIsEditable() || !mStack) {
        mPreviewDirty = false;
        return;
    }
    cBusyPointer busy;
    ULOpenStack();
    mStack->BeginRenderRange(0, 0);
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    int const preserve = GetCurrentPreserveMode();
    {
        cLayer const* layer = project->mCurrentLayer;
        cRenderContext context(project->mWidth, project->mHeight, project->mFrameRate, project->mPixelRatio,
                               nField::eFieldOrder(project->mFieldOrder), layer ? layer->Start() : 0,
                               layer ? layer->Stop() : 0, project->CurrentFrame(), 0.1, true);
        if (cError* error = mStack->Render(source, page, context))
            cError::Delete(error);
    }
    ClipBlend16PreserveTrans(ctx, 0, 0, W, H, ctx->PreserveMode);
    BlendCurrentImageWithStencil();
    switch (mode) {
    case kPreviewSplitLeft:
        PreviewCopyArea(source, page, 0, SplitAt(nFilterStack::PreviewSplitX(), W), 0, H);
        break;
    case kPreviewSplitRight: {
        int const s = SplitAt(nFilterStack::PreviewSplitX(), W);
        PreviewCopyArea(source, page, s, W - s, 0, H);
        break;
    }
    case kPreviewSplitBottom:
        PreviewCopyArea(source, page, 0, W, SplitAt(nFilterStack::PreviewSplitY(), H), H);
        break;
    case kPreviewSplitTop:
        PreviewCopyArea(source, page, 0, W, 0, SplitAt(nFilterStack::PreviewSplitY(), H));
        break;
    default:
        break;
    }
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, 0, 0, W, H);
    // Only the displays keep the preview: the image data is the untouched image
    // again. Nothing writes the source while the preview is made (the stack
    // reads it, the preserve and stencil steps write the page), so it serves as
    // the untouched copy.
    PreviewCopyArea(source, page, 0, W, 0, H);
    if (GetCurrentPreserveMode() != preserve)
        SetCurrentPreserveMode(preserve);
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
    mStack->EndRenderRange(0, 0);
    mPreviewDirty = false;
    MUCancel();
    ULCancelStack();
}

// ---- the mode

void cStackGUI::ShowPreviewMode()
{
    if (!mReq)
        return;
    int const mode = int(nFilterStack::PreviewMode());
    int const label = mode >= 0 && mode < 6 ? kPreviewModes[mode].label : kPreviewModes[0].label;
    AIChangeButtonName(mReq, kPreviewMode, Local(label));
}

void cStackGUI::PreviewMode(int mode)
{
    if (mode == int(nFilterStack::PreviewMode()))
        return;
    nFilterStack::PreviewMode(ePreviewMode(mode));
    ShowPreviewMode();
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshHud();
    RedrawPreview();
}

int cStackGUI::DoPreviewMode()
{
    int const mode = int(nFilterStack::PreviewMode());
    PopTool pop;
    for (int i = 0; i < 6; ++i)
        pop.AddLine(GetLocalString(kPreviewModes[i].line), i, (i == mode ? kPopChecked : 0) | kPopNotPath, nullptr);
    int const answer = AIOpenPopup(pop.GetPop(), mode);
    if (answer >= 0)
        PreviewMode(answer);
    return 1;
}

// ---- the split line

namespace {

// What a press outside the split began: 0 nothing, 1 the split is dragged,
// 2 a press away from the split. Shared by every display.
int sSplitAction = 0;
double sSplitLastX = 0.0, sSplitLastY = 0.0;

bool SplitVertical(int mode)
{
    return mode == kPreviewSplitLeft || mode == kPreviewSplitRight;
}

bool IsSplitMode(int mode)
{
    return mode >= kPreviewSplitLeft && mode <= kPreviewSplitTop;
}

cHudContext* SplitOverlay(ToolContext* ctx)
{
    if (ctx && ctx->Hud)
        return ctx->Hud;
    return cMultiProject::Current();
}

void SplitForwardMove(cMetaContext* context, NewFoncDraw* record, cPointDevice const* device)
{
    if (!context)
        return;
    if (auto* hud = dynamic_cast<cMetaHudContext*>(context))
        hud->DrawingContext(record ? record->Context : nullptr);
    context->MetaMoveEvent(device); // the context may be gone after this
}

} // namespace

void cStackGUI::MetaRefreshHud(NewFoncDraw* record)
{
    ToolContext* ctx = record ? record->Context : nullptr;
    int const mode = int(nFilterStack::PreviewMode());
    cHudContext* hud = SplitOverlay(ctx);
    // Without an effect there is nothing to compare: no split line.
    if (ctx && hud && IsSplitMode(mode) && LineCount() > 0) {
        Pixel const colour = nPixel::Make(255, 255, mSplitHover ? 255 : 0, 0);
        double const W = ctx->Width, H = ctx->Height;
        double const sx = SplitFraction(nFilterStack::PreviewSplitX()) * W;
        double const sy = SplitFraction(nFilterStack::PreviewSplitY()) * H;
        switch (mode) {
        case kPreviewSplitLeft:
        case kPreviewSplitRight: {
            auto const kind = cHudContext::eHandle(mode == kPreviewSplitLeft ? 6 : 7);
            hud->DrawHandle(cPoint2D(sx, 0), kind, colour, mSplitHover);
            hud->DrawHandle(cPoint2D(sx, H), kind, colour, mSplitHover);
            hud->DrawLine(cPoint2D(sx, 100000), cPoint2D(sx, -100000), colour);
            break;
        }
        case kPreviewSplitBottom:
            hud->DrawHandle(cPoint2D(0, sy), cHudContext::eHandle(4), colour, mSplitHover);
            hud->DrawHandle(cPoint2D(W, sy), cHudContext::eHandle(4), colour, mSplitHover);
            hud->DrawLine(cPoint2D(100000, sy), cPoint2D(-100000, sy), colour);
            break;
        default:
            hud->DrawHandle(cPoint2D(0, sy), cHudContext::eHandle(5), colour, mSplitHover);
            hud->DrawHandle(cPoint2D(W, sy), cHudContext::eHandle(5), colour, mSplitHover);
            hud->DrawLine(cPoint2D(-100000, sy), cPoint2D(100000, sy), colour);
            break;
        }
    }
    if (mMeta) {
        if (auto* meta = dynamic_cast<cMetaHudContext*>(mMeta))
            meta->DrawingContext(ctx);
        mMeta->MetaRefreshHud();
    }
}

void cStackGUI::MetaMoveEvent(NewFoncDraw* record, cPointDevice const* device)
{
    ToolContext* ctx = record ? record->Context : nullptr;
    int const mode = int(nFilterStack::PreviewMode());
    if (!device || !ctx || !IsSplitMode(mode) || ctx->Width < 1 || ctx->Height < 1) {
        SplitForwardMove(mMeta, record, device);
        return;
    }
    double const W = ctx->Width, H = ctx->Height;
    double const px = device->X, py = device->Y;
    bool const button = (device->Buttons & 1u) != 0;
    bool const wasHover = mSplitHover;
    bool moved = false;
    if (sSplitAction == 0) {
        if (!button) {
            mSplitHover = false;
            // Inside the image the filter's handles keep the canvas.
            if (px <= 0 || py <= 0 || px >= W || py >= H) {
                cHudContext* hud = cMultiProject::Current();
                double const sx = SplitFraction(nFilterStack::PreviewSplitX()) * W;
                double const sy = SplitFraction(nFilterStack::PreviewSplitY()) * H;
                cPoint2D const p(px, py);
                double d;
                if (!hud)
                    d = SplitVertical(mode) ? std::fabs(px - sx) : std::fabs(py - sy);
                else if (SplitVertical(mode))
                    d = std::min(std::fabs(hud->Pick(cPoint2D(sx, 0), p).x), std::fabs(hud->Pick(cPoint2D(sx, H), p).x));
                else
                    d = std::min(std::fabs(hud->Pick(cPoint2D(0, sy), p).y), std::fabs(hud->Pick(cPoint2D(W, sy), p).y));
                if (d < 8.0)
                    mSplitHover = true;
            }
        } else {
            sSplitAction = wasHover ? 1 : 2;
        }
        sSplitLastX = px;
        sSplitLastY = py;
    } else if (sSplitAction == 1) {
        if (button) {
            if (SplitVertical(mode))
                nFilterStack::PreviewSplitX(SplitFraction(nFilterStack::PreviewSplitX() + (px - sSplitLastX) / W));
            else
                nFilterStack::PreviewSplitY(SplitFraction(nFilterStack::PreviewSplitY() + (py - sSplitLastY) / H));
            sSplitLastX = px;
            sSplitLastY = py;
            moved = true;
        } else {
            sSplitAction = 0;
        }
    } else if (!button) {
        sSplitAction = 0;
    }
    if (mSplitHover != wasHover || sSplitAction != 0)
        if (cMultiProject* project = cMultiProject::Current())
            project->RefreshHud();
    if (moved)
        RedrawPreview();
    if (sSplitAction == 1 || mSplitHover)
        return;
    SplitForwardMove(mMeta, record, device);
}

} // namespace nFilterStack
