/*
 * Puts an acquired image either into a project made to its size or into a layer of the current
 * project. The first path copies the pixels one to one; the second adds a layer or an image, then
 * scales and centres the picture on the page. Both write the same pixels to HImage.page and, when
 * there is one, HImage.undo, then report the whole page as changed before the display is
 * refreshed.
 */
#include "app/twainimage.h"

#include "app/acquiremode.h"
#include "app/faitsizeundo.h"
#include "app/keylayers.h"
#include "display/maxizoom.h"
#include "layerpanel/lpaddimage.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "raster/blockcopy.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/reqprojectchange.h"
#include "tools/tooldry.h"

#include <cstring>

namespace {

void Clear(RGBABlock* block)
{
    // The null test lets the caller pass HImage.undo unchecked. Widening each size to size_t first
    // keeps the product from overflowing int.
    if (block && block->pixels)
        std::memset(block->pixels, 0, sizeof(Pixel) * size_t(block->width) * size_t(block->height));
}

void ReportPage(RGBABlock const* page)
{
    FaitSizeUndo(0, 0, page->width, page->height);
}

// A new project of the image's size holding it.
void AsNewProject(RGBABlock const* image, cMultiProject const* current)
{
    // Frame rate and field order follow the current project; without one they are 30.0 and 0.
    cMultiProject* made = MultiProject_NewEx(image->width, image->height, "", current ? current->mFrameRate : 30.0,
                                             1.0, current ? current->mFieldOrder : 0, 0);
    // HImage.page is looked at only after the project is made, so the copy goes to the page in
    // place by then.
    if (!made || !HImage.page)
        return;
    HClipBlockBlock(image, 0, 0, HImage.page, 0, 0, image->width, image->height);
    if (HImage.undo)
        HClipBlockBlock(image, 0, 0, HImage.undo, 0, 0, image->width, image->height);
    ReportPage(HImage.page);
    ToolDry(0);
    OpenMultiMaxiZoom();
    ReqProjectChange();
    made->RefreshDisplay();
    made->RefreshHud();
}

} // namespace

void GereTWainImage(RGBABlock const* image, int count)
{
    if (!image)
        return;
    cMultiProject* project = cMultiProject::Current();
    if (count < 1 && sgAcquireMode == kAcquireNewProject) {
        AsNewProject(image, project);
        return;
    }
    if (count < 1 && sgAcquireMode == kAcquireNewLayer) {
        Key_NewLayer();
    } else if (count >= 1 || sgAcquireMode == kAcquireNewImage) {
        // A count of 1 or more comes here whatever the mode, even kAcquireNewProject.
        Key_LayerMakeAnim();
        LPAddImage(1, 0);
    } else {
        return;
    }

    // Read after the layer calls above, so that a page they put in place is the one drawn on.
    RGBABlock* page = HImage.page;
    if (!project || !page)
        return;
    int w = 0, h = 0;
    nField::Fit(image->width, image->height, 1.0, project->mWidth, project->mHeight, project->mPixelRatio, w, h);
    // With a page 1920 wide and a fitted width of 1440, x is 240. An odd remainder leaves its
    // extra pixel on the right or at the bottom.
    const int x = (project->mWidth - w) / 2;
    const int y = (project->mHeight - h) / 2;
    // The fitted image may not cover the page, so whatever lies around it is blanked first.
    Clear(page);
    Clear(HImage.undo);
    if (w > 0 && h > 0) {
        nField::BlitTrilinear(image, nField::kFrame, page, nField::kFrame, x, y, w, h, 0);
        if (HImage.undo)
            nField::BlitTrilinear(image, nField::kFrame, HImage.undo, nField::kFrame, x, y, w, h, 0);
    }
    ReportPage(page);
    ToolDry(0);
    project->RefreshDisplay();
}
