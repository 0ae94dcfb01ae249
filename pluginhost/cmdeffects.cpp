// Script commands that run a whole-image effect over the page: blend, field
// smoothing, box, Gaussian and median blurs, convolutions, emboss, mosaic and
// noise. Each ends the stroke, runs its engine and ends through the effect
// epilogue; none replies.
#include "display/screenmarks.h"
#include "filterstack/filters/blur/gaussianblur.h"
#include "filterstack/filters/blur/medianengine.h"
#include "filterstack/filters/classic/convolve.h"
#include "filterstack/filters/stylize/emboss.h"
#include "pluginhost/effectpage.h"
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

// The kernel of count × count numbers, row by row, centred in the 5 × 5 matrix.
int Convolve(char* arguments, int count)
{
    RexxReadNumbers(arguments, count * count);
    int matrix[25] = {};
    int const offset = (5 - count) / 2;
    for (int y = 0; y < count; ++y)
        for (int x = 0; x < count; ++x)
            matrix[(y + offset) * 5 + x + offset] = args[y * count + x];
    return nEffectPage::RunEffect(false, [&matrix, count] {
        if (count == 3)
            ExecuteF33_2(HImage.page, matrix);
        else
            ExecuteF55_2(HImage.page, matrix);
    });
}

} // namespace

int CMDblend(RexxMsg*, char*)
{
    return nEffectPage::RunEffect(false, [] { cRenderBlend blend(HImage.page); });
}

int CMDfixmotion(RexxMsg*, char*)
{
    return nEffectPage::RunEffect(false, [] { FastFieldCopy(HImage.page); });
}

int CMDsmooth(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    int const radius = nEffectPage::LimitToPage(args[0]);
    return nEffectPage::RunEffect(false, [radius] { RenderCubicBlurOnRGB(HImage.page, radius); });
}

int CMDsmoothdensity(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    int const radius = nEffectPage::LimitToPage(args[0]);
    return nEffectPage::RunEffect(false, [radius] { RenderCubicBlurOnAlpha(HImage.page, radius); });
}

int CMDgblur(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    double const h = argf[0];
    double const v = argf[1] == 0 ? h : argf[1];
    bool const usable = std::isfinite(h) && std::isfinite(v);
    double const sizeX = nEffectPage::LimitToPage(h), sizeY = nEffectPage::LimitToPage(v);
    return nEffectPage::RunEffect(false, [=] {
        if (usable)
            FaitQuorvelGBlur(sizeX, sizeY);
    });
}

int CMDcrazyblur(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    int const mode = args[0];
    int const radius = nEffectPage::LimitToPage(args[1]);
    return nEffectPage::RunEffect(true, [=] {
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
    int const blur = nEffectPage::LimitToPage(args[2]);
    return nEffectPage::RunEffect(false, [=] { FaitRexxEmboss(angle, strength, blur, 0); });
}

int CMDmosaic(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 3);
    int const w = nEffectPage::LimitToPage(args[0]), h = nEffectPage::LimitToPage(args[1]);
    bool const smooth = args[2] != 0;
    return nEffectPage::RunEffect(true, [=] { cRenderMosaic mosaic(HImage.undo, HImage.page, w, h, smooth); });
}

int CMDnoise(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    int const radius = nEffectPage::LimitToPage(args[0]);
    int const percent = args[1];
    return nEffectPage::RunEffect(true, [=] { cRenderNoise noise(HImage.undo, HImage.page, radius, percent); });
}
