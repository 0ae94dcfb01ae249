// Script commands that run a whole-image effect over the page: blend, field
// smoothing, box, Gaussian and median blurs, convolutions, emboss, mosaic and
// noise. Each ends the stroke, runs its engine and ends through the effect
// epilogue; none replies.
#include "display/screenmarks.h"
#include "filterstack/filters/blur/gaussianblur.h"
#include "filterstack/filters/blur/medianengine.h"
#include "filterstack/filters/classic/convolve.h"
#include "filterstack/filters/stylize/emboss.h"
#include "pluginhost/effectepilogue.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "raster/cubicblur.h"
#include "raster/displacementengines.h"
#include "raster/rgbablock.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

bool HasPage()
{
    return HImage.page && HImage.page->pixels;
}

// The engines that read the untouched copy need it at the page's size.
bool HasPageAndUndo()
{
    return HasPage() && HImage.undo && HImage.undo->pixels && HImage.undo->width == HImage.page->width &&
           HImage.undo->height == HImage.page->height;
}

// Sizes and radii from scripts go no further than the page's larger side.
int PageLimit()
{
    return HasPage() ? std::max({HImage.page->width, HImage.page->height, 1}) : 1;
}

int LimitToPage(int v)
{
    return std::min(v, PageLimit());
}

double LimitToPage(double v)
{
    return std::min(v, double(PageLimit()));
}

// Ends the stroke, runs the effect when there is a page, then the epilogue.
template <class Effect> int RunEffect(bool needsUndo, Effect effect)
{
    ToolDry(0);
    if (needsUndo ? HasPageAndUndo() : HasPage())
        effect();
    EffectEpilogue();
    return 0;
}

// The kernel of count × count numbers, row by row, centred in the 5 × 5 matrix.
int Convolve(char* arguments, int count)
{
    RexxReadNumbers(arguments, count * count);
    int matrix[25] = {};
    int const offset = (5 - count) / 2;
    for (int y = 0; y < count; ++y)
        for (int x = 0; x < count; ++x)
            matrix[(y + offset) * 5 + x + offset] = args[y * count + x];
    return RunEffect(false, [&matrix, count] {
        if (count == 3)
            ExecuteF33_2(HImage.page, matrix);
        else
            ExecuteF55_2(HImage.page, matrix);
    });
}

} // namespace

int CMDblend(RexxMsg*, char*)
{
    return RunEffect(false, [] { cRenderBlend blend(HImage.page); });
}

int CMDfixmotion(RexxMsg*, char*)
{
    return RunEffect(false, [] { FastFieldCopy(HImage.page); });
}

int CMDsmooth(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    int const radius = LimitToPage(args[0]);
    return RunEffect(false, [radius] { RenderCubicBlurOnRGB(HImage.page, radius); });
}

int CMDsmoothdensity(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    int const radius = LimitToPage(args[0]);
    return RunEffect(false, [radius] { RenderCubicBlurOnAlpha(HImage.page, radius); });
}

int CMDgblur(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    double const h = argf[0];
    double const v = argf[1] == 0 ? h : argf[1];
    bool const usable = std::isfinite(h) && std::isfinite(v);
    double const sizeX = LimitToPage(h), sizeY = LimitToPage(v);
    return RunEffect(false, [=] {
        if (usable)
            FaitQuorvelGBlur(sizeX, sizeY);
    });
}

int CMDcrazyblur(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    int const mode = args[0];
    int const radius = LimitToPage(args[1]);
    return RunEffect(true, [=] {
        if (radius >= 0)
            QuorvelCrazyBlur(mode, radius);
    });
}

int CMDconvolve33(RexxMsg*, char* arguments)
{
    return Convolve(arguments, 3);
}

int CMDconvolve55(RexxMsg*, char* arguments)
{
    return Convolve(arguments, 5);
}

int CMDbump(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 3);
    double const angle = double(args[0]) * std::numbers::pi / 180.0;
    int const strength = args[1];
    int const blur = LimitToPage(args[2]);
    return RunEffect(false, [=] { FaitRexxEmboss(angle, strength, blur, 0); });
}

int CMDmosaic(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 3);
    int const w = LimitToPage(args[0]), h = LimitToPage(args[1]);
    bool const smooth = args[2] != 0;
    return RunEffect(true, [=] { cRenderMosaic mosaic(HImage.undo, HImage.page, w, h, smooth); });
}

int CMDnoise(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    int const radius = LimitToPage(args[0]);
    int const percent = args[1];
    return RunEffect(true, [=] { cRenderNoise noise(HImage.undo, HImage.page, radius, percent); });
}
