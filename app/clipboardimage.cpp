/*
 * Carries images between the system clipboard and the custom brush, the displayed image or a new
 * layer, with an RGBABlock on the program's side. Copying the displayed image borrows HImage.undo
 * as its drawing surface and afterwards fills it with the page's pixels again.
 */
#include "app/clipboardimage.h"

#include <algorithm>

#include "app/faitsizeundo.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "platform/clipboard.h"
#include "project/himage.h"
#include "project/layeredit.h"
#include "project/multiproject.h"
#include "display/displaydata.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/tooldry.h"

namespace {

// The image of the custom brush as it is used (its current image); null when
// there is none.
RGBABlock* CurrentBrushImage()
{
    cb_ImageAnim* brush = GetToolCustombrush16Anim(&HImage.ToolCtx);
    return brush ? cb_GetImage(brush, -1) : nullptr;
}

} // namespace

int GereSaveClipboard()
{
    RGBABlock* brush = CurrentBrushImage();
    if (!brush) {
        HWarn(GetLocalString(2370));
        return 0;
    }
    BlockToClipboard(brush);
    return 0;
}

int GereLoadClipboard()
{
    int w = 0, h = 0;
    // A non-zero answer means there is no image; w and h count only after a zero.
    if (GetClipboardSize(&w, &h) != 0) {
        HWarn(GetLocalString(2373));
        return 0;
    }
    // The size comes from outside the program, so the allocation can fail and the user is then
    // told the size.
    RGBABlock* block = AllocOutsideBlock(w, h);
    if (!block) {
        WarnOutsideSize(w, h);
        return 0;
    }
    ClipboardToBlock(block);
    Custombrush16FromBlock(&HImage.ToolCtx, block);
    return 1;
}

int GereSaveImageClipboard()
{
    cMultiProject* project = cMultiProject::Current();
    RGBABlock* scratch = HImage.undo;
    RGBABlock* page = HImage.page;
    if (!project || !scratch || !page)
        return 0;
    ToolDry(0);
    DUMakeDisplayImageToBlock(scratch, project, project->CurrentFrame(), 1);
    BlockToClipboard(scratch);
    // The pixel count is taken from the page, so the copy is made only when both blocks have the
    // same size; otherwise it could run past the end of scratch.
    if (scratch->width == page->width && scratch->height == page->height)
        std::copy_n(page->pixels, std::size_t(page->width) * std::size_t(page->height), scratch->pixels);
    return 0;
}

int GereNewLayerClipboard()
{
    PUUserNewLayer(nullptr, "", 1);
    // Fetched only after the new layer has been made, so that the paste goes to the page that is
    // current then.
    if (RGBABlock* page = HImage.page) {
        ClipboardToBlock(page);
        FaitSizeUndo(0, 0, page->width, page->height);
    }
    ToolDry(0);
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshDisplay();
    return 1;
}
