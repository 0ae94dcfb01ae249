/*
 * Saves the page to the hold file and reads it back, recording undo for the whole page and
 * refreshing the display after a successful fetch.
 */
#include "app/holdfetch.h"

#include "app/faitsizeundo.h"
#include "formats/hold.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "tools/tooldry.h"

int GereDHOLD()
{
    return HoldBlock(HImage.page);
}

void GereDFETCH()
{
    if (!HoldWritten() || !HImage.page)
        return;
    ToolDry(0);
    // On a refusal neither the undo nor the refresh follows.
    if (cLoadRefusal const refusal = FetchBlock(HImage.page)) {
        WarnLoadRefusal(refusal, HoldPath());
        return;
    }
    FaitSizeUndo(0, 0, HImage.page->width, HImage.page->height);
    ToolDry(0);
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshDisplay();
}
