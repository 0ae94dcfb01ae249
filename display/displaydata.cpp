#include "display/displaydata.h"

#include "project/multiproject.h"
#include "raster/rgbablock.h"

// Stand-in: the layer compositor of the canvas display does not exist yet: the composite keeps what
// the current project's work block holds.
void HGetDisplayData(int, int, Pixel*, int, int, int) {}

Pixel HGetPixelDisplay(int x, int y)
{
    cMultiProject* project = cMultiProject::Current();
    RGBABlock* work = project ? project->mWork : nullptr;
    if (!work || x < 0 || y < 0 || x >= work->width || y >= work->height)
        return 0;
    return work->pixels[static_cast<long>(y) * work->width + x];
}

void DUMakeDisplayImageToBlock(RGBABlock*, cMultiProject*, int, int) {}
