// The frame of the script commands that run a whole-image effect: the page
// (and the untouched copy the resampling engines read) they need, the limit
// of sizes given by scripts, and the run: end the stroke, run the effect when
// its images are there, then the effect epilogue.
#pragma once

#include "pluginhost/effectepilogue.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "tools/tooldry.h"

#include <algorithm>

namespace nEffectPage {

inline bool HasPage()
{
    return HImage.page && HImage.page->pixels;
}

// The engines that read the untouched copy need it at the page's size.
inline bool HasPageAndUndo()
{
    return HasPage() && HImage.undo && HImage.undo->pixels && HImage.undo->width == HImage.page->width &&
           HImage.undo->height == HImage.page->height;
}

// Sizes and radii from scripts go no further than the page's larger side.
inline int PageLimit()
{
    return HasPage() ? std::max({HImage.page->width, HImage.page->height, 1}) : 1;
}

inline int LimitToPage(int v)
{
    return std::min(v, PageLimit());
}

inline double LimitToPage(double v)
{
    return std::min(v, double(PageLimit()));
}

// Ends the stroke, runs the effect when there is a page (and its untouched
// copy when needed), then the epilogue.
template <class Effect> int RunEffect(bool needsUndo, Effect effect)
{
    ToolDry(0);
    if (needsUndo ? HasPageAndUndo() : HasPage())
        effect();
    EffectEpilogue();
    return 0;
}

} // namespace nEffectPage
