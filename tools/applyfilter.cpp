/*
 * Runs an operation record over one image or a range of them. ApplyFilter16 picks the frames and
 * fills in the record, then hands it to SingleImage or Range. Both open an undo stack before
 * calling the operation and end it on each way out, closing it to keep the step or cancelling it
 * after a stop. The operation changes HImage.page while HImage.undo holds the untouched image, so
 * a stopped single image is restored from there; a range is restored from copies of its frames.
 */
#include "tools/applyfilter.h"

#include "blend/preserveclip.h"
#include "platform/quitflag.h"
#include "platform/stopflags.h"
#include "blend/toolcontext.h"
#include "core/wstring.h"
#include "display/generatedisplay.h"
#include "project/copyundo.h"
#include "project/editundo.h"
#include "project/himage.h"
#include "project/imageedit.h"
#include "project/layer.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/paintundo.h"
#include "project/preservemode.h"
#include "project/projecthooks.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "project/workgauge.h"
#include "raster/rgbablock.h"
#include "requester/aigauge.h"
#include "tools/previewrefresh.h"
#include "tools/stencil.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cstdlib>

FilterFonc* CurFilterFonc = nullptr;

namespace {

// Whether the user broke the run off: a stop (the gauge's, a stop key's) or a
// pending quit.
bool UserBroke()
{
    return stop != 0 || QuitPending();
}

// The current image reloaded from the layer, page and untouched copy alike.
void ReloadCurrent(cMultiProject* project)
{
    // Needed after frames were swapped back in the layer, because the two buffers do not follow
    // such a swap by themselves.
    if (HImage.undo && HImage.page && project->mCurrentLayer) {
        project->mCurrentLayer->Edit(HImage.undo, project->CurrentFrame());
        CopyUndo(HImage.undo, HImage.page);
    }
}

void WholeChanged(ToolContext* ctx)
{
    if (ctx->SetChangeCB)
        ctx->SetChangeCB(ctx, 0, 0, ctx->Width, ctx->Height);
    ToolDry(0);
}

void SingleImage(FilterFonc* op, cMultiProject* project)
{
    ToolContext* ctx = op->context;
    if (!project->CurrentImageIsEditable())
        return;
    ULOpenStack();
    // The stack is already open here, so a refusal has to close it before leaving.
    if (op->begin && !op->begin(op)) {
        ULCloseStack(op->name);
        return;
    }
    // A zero from the operation is not enough to undo the work: unless the user broke off, the
    // result is still blended and recorded below.
    if (!op->apply(op, 0, 0) && UserBroke()) {
        // Stopped: the image as it was before, no undo step.
        CopyUndo(HImage.undo, HImage.page);
        project->RefreshArea(0, 0, ctx->Width, ctx->Height, 0);
        if (op->finish)
            op->finish(op);
        ToolDry(0);
        ULCancelStack();
        return;
    }
    if (ctx->Preserve)
        ClipBlend16PreserveTrans(ctx, 0, 0, ctx->Width, ctx->Height, ctx->PreserveMode);
    if (!op->noStencil)
        BlendCurrentImageWithStencil();
    WholeChanged(ctx);
    project->RefreshArea(0, 0, ctx->Width, ctx->Height, 0);
    if (op->finish)
        op->finish(op);
    ToolDry(0);
    // The undo step is taken after the preserve clip and the stencil blend, so it records the
    // final image.
    MultiUndo_DoUndoAndCompressImage(project);
    ULCloseStack(op->name);
}

void Range(FilterFonc* op, cMultiProject* project, cLayer* layer, int seed)
{
    ToolContext* ctx = op->context;
    // Collects the frames as they were before the run. If it is null the run still goes on, but
    // with neither restoring nor an undo step for the layer.
    cPackAnim* saved = AnimInitAnim(op->name ? op->name : "");
    MultiUndo_DoUndoAndCompressImage(project);
    ULOpenStack();
    if (op->begin && !op->begin(op)) {
        ULCloseStack(op->name);
        delete saved;
        return;
    }
    const int start = project->CurrentFrame();
    const int keptMode = GetCurrentPreserveMode();
    // The run works with bits 0x30 of the preserve mode cleared; the mode as it was comes back
    // after the loop.
    const int rangeMode = keptMode & ~0x30;
    SetCurrentPreserveMode(rangeMode);
    cAIGauge gauge(cWString(op->title ? op->title : "", cWString::eDefault), true);
    gauge.Size(op->count);
    bool stopped = false;
    for (int i = op->first; i <= op->last; ++i) {
        pu_ChangeCurrentImageEx(i, 1);
        nProjectHooks::ProxyTouch(project);
        // The stencil belongs to one image, so each frame gets its own, and the page is copied
        // afresh from the undo image. When none is needed, the one left from the frame before is
        // freed.
        if (DUNeedStencilBuffer()) {
            DUGenerateStencil();
            CopyUndo(HImage.undo, HImage.page);
        } else {
            FreeStencil();
        }
        // Must come before the operation touches the frame. Appending in loop order makes entry k
        // of the sequence frame first + k, which the restore below relies on.
        if (saved)
            layer->PasteToAnim(i, saved, saved->Count());
        op->position = i;
        op->field = 0;
        // Reseeding before each image makes an operation that uses std::rand draw the same numbers
        // on all of them.
        if (op->sameSeed)
            std::srand(unsigned(seed));
        // The operation gets a zero-based index and the last index: frames 3 to 6 give indexes 0
        // to 3, with 3 as the last.
        if (!op->apply(op, i - op->first, op->count - 1)) {
            // An operation that ends the run by itself keeps the images done so far; only a break
            // by the user leads to the restore.
            stopped = UserBroke();
            break;
        }
        if (ctx->Preserve)
            ClipBlend16PreserveTrans(ctx, 0, 0, ctx->Width, ctx->Height, rangeMode);
        if (!op->noStencil)
            BlendCurrentImageWithStencil();
        WholeChanged(ctx);
        if (!op->noRefresh)
            project->RefreshArea(0, 0, ctx->Width, ctx->Height, 0);
        if (gauge.Trace(i - op->first + 1)) {
            // A stop that arrives on the last image comes too late to matter: all the work is
            // done, so it is kept.
            stopped = i < op->last;
            break;
        }
    }
    SetCurrentPreserveMode(keptMode);
    MultiUndo_CompressImage(project);
    // Stopped: every image done so far goes back to what it was, and no undo
    // step is left.
    bool const restore = stopped && saved;
    if (restore) {
        // Only frames that were reached have an entry. A run from 3 broken off at 5 swaps back 3,
        // 4 and 5 and leaves later frames alone.
        for (int k = 0; k < saved->Count(); ++k)
            layer->SwapFromAnim(op->first + k, saved, k);
        delete saved;
        // Cleared so that the undo step below is not made from the deleted sequence.
        saved = nullptr;
    }
    pu_ChangeCurrentImageEx(start, 1);
    // Comes after the return to the starting frame, since it reloads whichever frame is current.
    if (restore)
        ReloadCurrent(project);
    if (saved)
        MakeUndoFilterLayer(saved, op->first, 1);
    if (op->finish)
        op->finish(op);
    if (restore)
        ULCancelStack();
    else
        ULCloseStack(op->name);
    nProjectHooks::ProxyChange(project);
    PURedrawInterface(false);
    PUGenerateDisplay(1);
}

} // namespace

int ApplyFilter16(FilterFonc* op)
{
    if (!op || !op->apply)
        return 0;
    // The local object's destructor pops the busy pointer, so each return below restores it.
    const int pointer = nWorkGauge::PushBusy();
    struct Restore {
        int shape;
        ~Restore() { nWorkGauge::PopBusy(shape); }
    } restore{pointer};

    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project ? project->mCurrentLayer : nullptr;
    if (!layer || !layer->Usable())
        return 0;
    const int current = project->CurrentFrame();
    const int seed = std::rand();
    int first = current, last = current;
    bool selection = false;
    if (layer->mType == kLayerAnimation) {
        int a = 0, b = 0;
        if (nProjectHooks::LPGetImageSelection(0, &a, &b)) {
            // The selection's ends may come in either order.
            first = std::min(a, b), last = std::max(a, b);
            selection = true;
        }
    } else if (layer->mType != kLayerStill && layer->mType != kLayerInstance) {
        return 0;
    }
    // A range wholly outside the layer is refused; one that overlaps it is clipped. On a layer
    // from 5 to 20, a selection of 18 to 25 becomes 18 to 20, a count of 3.
    if (last < layer->Start() || first > layer->Stop())
        return 0;
    last = std::min(last, layer->Stop());
    first = std::max(first, layer->Start());

    CurFilterFonc = op;
    op->count = last - first + 1;
    op->context = &HImage.ToolCtx;
    ++op->context->OperationCount;
    ToolDry(0);
    op->first = first;
    op->last = last;
    op->position = first;
    // A panel selection takes the range path even when it holds a single image.
    if (op->count == 1 && !selection)
        SingleImage(op, project);
    else
        Range(op, project, layer, seed);

    PreviewRefresh(0, 0, HImage.page ? HImage.page->width : 0, HImage.page ? HImage.page->height : 0);
    --op->context->OperationCount;
    CurFilterFonc = nullptr;
    return op->count;
}

int FoncExec(FilterFonc* op, int index, int last)
{
    auto fn = reinterpret_cast<int (*)(int, int, void*)>(op->user2);
    // The callback wants a count where the driver gives a last index: a last index of 3 is passed
    // on as 4. Without a function the result is 0, which ends a range run.
    const int result = fn ? fn(index, last + 1, op->user3) : 0;
    if (op->context)
        MultiUndo_SetZone(0, 0, op->context->Width - 1, op->context->Height - 1);
    return result;
}

int ExecSequenceFilter(char const* name, char const* title, int (*fn)(int, int, void*), void* data)
{
    // The record can live on the stack because ApplyFilter16 finishes with it, and clears
    // CurFilterFonc, before it returns.
    FilterFonc op;
    op.name = name;
    op.title = title;
    op.apply = FoncExec;
    op.user2 = reinterpret_cast<void*>(fn);
    op.user3 = data;
    return ApplyFilter16(&op);
}

int FilterNeedRefresh()
{
    return !CurFilterFonc || !CurFilterFonc->noRefresh ? 1 : 0;
}
