#include "tools/transformpreview.h"

#include "blend/selectionmask.h"
#include "display/displayflags.h"
#include "display/displayhooks.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/brushes/wrapreaders.h"
#include "tools/perspectivewrap.h"
#include "tools/selection.h"
#include "tools/stencil.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

struct BlockDeleter {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};

} // namespace

void TransformRefreshScreen(NewFoncDraw* mode, TransformPreview const& what, int* drawn)
{
    ToolContext* ctx = mode->Context;
    cMultiProject* project = cMultiProject::Current();
    if (!ctx)
        return;
    auto showPage = [&] {
        if (project)
            project->RefreshArea(0, 0, project->mWidth, project->mHeight, 0);
    };
    if (HImage.CurrentShape != mode) {
        if (ctx->FreePreviewCB)
            ctx->FreePreviewCB(ctx);
        showPage();
        return;
    }
    if (!what.preview) {
        showPage();
        return;
    }
    RGBABlock* page = ctx->Image;
    RGBABlock const* source = ctx->UndoImage;
    if (!page || !source || !page->pixels || !source->pixels)
        return;
    const bool tiled = ctx->Tool && ctx->Tool->DrawMode == 27;
    ToolDry(0);
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    const double* c = what.corners;
    std::unique_ptr<RGBABlock, BlockDeleter> copy(source->Duplicate());
    // A crossed quadrilateral cannot be warped: the page is shown unchanged.
    if (copy && copy->pixels && convexe(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7])) {
        if (what.image)
            page->Clear();
        else
            copy->Clear();
        SelectionMask* selection = what.mask && ShowSelection && IsStencilShown() ? GetSelectionMask() : nullptr;
        if (selection && selection->mask)
            BlendStencilToBlock(selection->mask, copy.get(), nDisplayHooks::StencilColor() | 0xffu, 0.5);
        PersWrap(copy.get(), page, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7],
                 WrapReader(ctx->LineProtectOther, tiled), WritePixels, tiled);
    }
    const int w = ctx->Width, h = ctx->Height;
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, 0, 0, w, h);
    // The preview lives in what the displays were given; the page is restored.
    const int rows = std::min({h, page->height, source->height});
    const int cols = std::min({w, page->width, source->width});
    for (int y = 0; y < rows; ++y)
        std::memcpy(page->rows[y], source->rows[y], sizeof(Pixel) * std::size_t(cols));
    *drawn |= 3;
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
}
