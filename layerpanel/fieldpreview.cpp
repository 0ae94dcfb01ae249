#include "layerpanel/fieldpreview.h"

#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <utility>

bool SpreadField(RGBABlock*& frame, RGBABlock*& work, nField::eFieldPosition field)
{
    if (!frame || !frame->pixels || (field != nField::kOddField && field != nField::kEvenField))
        return false;
    if (work && (work->width != frame->width || work->height != frame->height)) {
        rgbablock_free(work);
        work = nullptr;
    }
    if (!work)
        work = AllocOutsideBlock(frame->width, frame->height);
    if (!work || !work->pixels)
        return false;
    // nField::Copy refuses one block in both roles: every row of the work
    // block is written, from the frame's rows of that field only.
    nField::Copy(frame, field, work, nField::kFrame);
    std::swap(frame, work);
    return true;
}
