// Script commands that move the page's pixels: panning, twirl, wave, drop
// shadow, speed trails, the perspective wrap of the custom brush, the panto
// offset, the field copies and the page flips. Numbers that are not finite
// leave the page as it was.
#include "blend/kernels_colour.h"
#include "core/truncint.h"
#include "display/screenmarks.h"
#include "filterstack/filters/classic/classicshadow.h"
#include "filterstack/filters/classic/classicspeed.h"
#include "pluginhost/cmdformat.h"
#include "pluginhost/effectepilogue.h"
#include "pluginhost/effectpage.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/hostpage.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scripthooks.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/field.h"
#include "raster/motionengines.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/perspectivewrap.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Falls back to 1.0, square pixels, when no project is current.
double PixelRatio()
{
    cMultiProject const* project = cMultiProject::Current();
    return project ? project->mPixelRatio : 1.0;
}

} // namespace

int CMDpanning(RexxMsg*, char* arguments)
{
    // The numbers must be read before RunEffect is called: the function passed to it captures
    // nothing and takes its values from the shared args and argf arrays.
    RexxReadNumbers(arguments, 3);
    return nEffectPage::RunEffect(true, [] {
        // Only the two offsets are tested for being finite; the third number serves as a plain on
        // or off flag.
        if (RexxFiniteNumbers(2))
            cRenderPanning(HImage.undo, HImage.page, argf[0], argf[1], args[2] != 0 ? 1 : 0, 1, nField::kFrame);
    });
}

int CMDtornado(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 4);
    return nEffectPage::RunEffect(true, [] {
        // The engine takes the numbers in another order than the script gives them: the third
        // comes first, then the first, second and fourth.
        if (RexxFiniteNumbers(4))
            cRenderTornado(HImage.undo, HImage.page, args[2], args[0], args[1], args[3], nField::kFrame,
                           PixelRatio());
    });
}

int CMDwave(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 6);
    return nEffectPage::RunEffect(true, [] {
        // The order changes here as well, and the fifth number is a percentage. Arguments 10 20 30
        // 40 50 60 reach the engine as 30, 10, 20, 60, 40 and 0.5.
        if (RexxFiniteNumbers(6))
            cRenderWave(HImage.undo, HImage.page, argf[2], argf[0], argf[1], argf[5], argf[3], argf[4] / 100.0,
                        nField::kFrame, PixelRatio());
    });
}

int CMDshadow(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 7);
    return nEffectPage::RunEffect(true, [] {
        // All seven numbers are tested before any is used, so one bad value stops the whole
        // shadow.
        if (!RexxFiniteNumbers(7))
            return;
        // A negative blur becomes 0 and a huge one stops at the page limit, whereas the colour
        // numbers below wrap to their low byte, 256 becoming 0.
        const int blur = std::clamp(args[3], 0, nEffectPage::PageLimit());
        const Pixel colour = nPixel::Make(255, unsigned(args[4]) & 0xffu, unsigned(args[5]) & 0xffu,
                                          unsigned(args[6]) & 0xffu);
        // Scripts give the angle in degrees and the filter takes radians, so 90 is passed as about
        // 1.5708.
        FaitShadowQuorvel(HImage.undo, argf[0] * std::numbers::pi / 180.0, args[1], blur, args[2], colour, 0);
    });
}

int CMDspeed(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 3);
    return nEffectPage::RunEffect(false, [] {
        // The last two numbers change places: the third, held to 0 to 100, is passed before the
        // second, held to 0 up to the page limit.
        SpeedQuorvel(args[0], std::clamp(args[2], 0, 100), std::clamp(args[1], 0, nEffectPage::PageLimit()));
    });
}

int CMDperswrap(RexxMsg*, char* arguments)
{
    ToolContext* const ctx = nHost::Page().context;
    // A function rather than a stored pointer, because the image is looked up twice: once to see
    // that there is a brush, once more after the tool has been dried.
    auto const brushImage = [ctx]() -> RGBABlock* {
        cb_ImageAnim* anim = GetToolCustombrush16Anim(ctx);
        return anim ? cb_GetImage(anim, -1) : nullptr;
    };
    RexxReadNumbers(arguments, 10);
    // The tests come before ToolDry, so a missing brush, a missing page or a number that is not
    // finite ends the command with nothing touched.
    if (!brushImage() || !HImage.page || !RexxFiniteNumbers(9))
        return 0;
    // The first eight numbers are four corners as x, y pairs; the ninth is the smooth flag.
    double const* c = argf;
    const int smooth = args[8];
    ToolDry(0);
    // Drying the tool may have replaced the brush's cached image.
    if (RGBABlock* brush = brushImage())
        NewPers(brush, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], smooth);
    EffectPutBack();
    if (nHost::FilterNeedRefresh())
        if (cMultiProject* project = cMultiProject::Current()) {
            // A smooth wrap redraws the whole display; a plain one redraws only the box around the
            // four corners.
            if (smooth) {
                project->RefreshDisplay();
            } else {
                // Corners far off the page are held near it before the margin.
                auto const near = [](double v, int size) { return std::clamp(TruncInt(v), -2, size + 2); };
                const int w = HImage.page->width, h = HImage.page->height;
                // Two pixels of margin on each side. With corners from x 10 to 50 on a page 100
                // wide, x0 is 8 and x1 is 52. A corner at 5000 is first held at 102, which makes
                // x1 104.
                const int x0 = near(std::min({c[0], c[2], c[4], c[6]}), w) - 2;
                const int x1 = near(std::max({c[0], c[2], c[4], c[6]}), w) + 2;
                const int y0 = near(std::min({c[1], c[3], c[5], c[7]}), h) - 2;
                const int y1 = near(std::max({c[1], c[3], c[5], c[7]}), h) + 2;
                // Both edges belong to the area, hence the + 1: 8 to 52 is 45 columns.
                project->RefreshArea(x0, y0, x1 - x0 + 1, y1 - y0 + 1, 0);
            }
        }
    ExitEffect(1, 0);
    return 0;
}

int CMDpanto(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    // Drying comes before the new offset is stored, so the offset does not change under work that
    // is still pending.
    ToolDry(0);
    PantoX = args[0];
    PantoY = args[1];
    return 0;
}

int CMDcopyfield(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    ToolDry(0);
    CopyTrame(HImage.page, args[0]);
    ExitEffect(1, 1);
    return 0;
}

int CMDdoublefield(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    // Without a spare page there is no second image to interleave, so the command fails before the
    // tool is dried.
    if (!HImage.spare) {
        ReplyFail(msg);
        return 0;
    }
    ToolDry(0);
    // The number only decides which of the two images comes first. The page is the last operand
    // both times, so the spare serves only as input.
    if (args[0] == 0)
        Entrelace(HImage.spare, HImage.page, HImage.page);
    else
        Entrelace(HImage.page, HImage.spare, HImage.page);
    ExitEffect(1, 0);
    return 0;
}

int CMDflipimagex(RexxMsg*, char*)
{
    nScript::FlipScreenX();
    return 0;
}

int CMDflipimagey(RexxMsg*, char*)
{
    nScript::FlipScreenY();
    return 0;
}
