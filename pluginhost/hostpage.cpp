/*
 * Builds a fresh snapshot of the global page record at each call. The block and context pointers
 * are borrowed, so take a new snapshot after the page changes.
 */
#include "pluginhost/hostpage.h"

#include "platform/screen.h"
#include "project/himage.h"

namespace nHost {

cHostPage Page()
{
    cHostPage page;
    page.page = HImage.page;
    page.undo = HImage.undo;
    page.spare = HImage.spare;
    page.pageBlock = HImage.pageBlock;
    page.width = HImage.width;
    page.height = HImage.height;
    // Without a screen both sizes stay 0.
    if (HImage.screen) {
        page.screenWidth = HImage.screen->width;
        page.screenHeight = HImage.screen->height;
    }
    page.window = MacOSXGetWindow();
    page.context = &HImage.context;
    return page;
}

} // namespace nHost
