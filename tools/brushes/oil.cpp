/*
 * Paints oil strokes by building up a mask and then colouring it. OilDot blends a due dab into the
 * stroke mask, and OilBlend lays that mask on the image through the tool's opacity and colour
 * tables. OilDry closes the stroke and rebuilds the tables from the current A pen. InstallOil
 * hooks these functions into a tool's header, for new and duplicated tools alike. The tables are
 * cached in the tool, so a change of light, opacity or pen shows only after MakeOilColor has run
 * again.
 */
#include "tools/brushes/oil.h"

#include "blend/blendloglut.h"
#include "blend/drawmode.h"
#include "blend/maskblend.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/profile.h"
#include "core/wstring.h"
#include "raster/degrade.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "tools/brushes/brusheditpanel.h"
#include "tools/brushes/maskpanel.h"
#include "tools/brushes/brushmodes.h"
#include "tools/penconnection.h"
#include "tools/pens.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

const AirbrushKind kOilbrushKind = {23352, "vl_oilbrush", 30.0, 50, 100, 0, false, 128, false, false, true, false,
                                    OilbrushTable};

namespace {

constexpr BrushModeLine kOilModes[] = {{0, 23850, "color"}, {2, 23852, "behind"}, {6, 23856, "erase"}};

NewTool* DuplicateOil(NewTool* header);

// DrawMode must be set before this call, as the blend kernel is looked up from it here and then
// kept in the tool. The mode lists are static: all oil tools point at the same ones.
void InstallOil(Airbrush16Tool* tool)
{
    NewTool& h = tool->Header;
    h.ResetParam = OilResetParam;
    h.Duplicate = DuplicateOil;
    h.Blend = OilBlend;
    h.Dry = OilDry;
    h.Dot = OilDot;
    static BrushModeLists lists;
    RefreshBrushModeLists(lists, kOilModes);
    h.ModePopup = lists.localised;
    h.ModeKeywords = lists.keywords;
    tool->OilKernel = GetFoncBlendOilMI(h.DrawMode);
}

NewTool* DuplicateOil(NewTool* header)
{
    Airbrush16Tool* tool = AirCopySettings(AsAirbrush(header));
    if (!tool)
        return nullptr;
    InstallOil(tool);
    // White stands in until OilDry or OilResetParam rebuilds the tables from the A pen.
    MakeOilColor(tool, nPixel::Make(255, 255, 255, 255));
    return &tool->Header;
}

} // namespace

bool IsOilbrush(const Airbrush16Tool* tool)
{
    // Compares the address, so another kind with equal values is still not an oil brush.
    return tool && tool->Kind == &kOilbrushKind;
}

NewTool* GetOilbrush16Tool()
{
    Airbrush16Tool* tool = AsAirbrush(MakeAirbrushOfKind(kOilbrushKind));
    if (!tool)
        return nullptr;
    tool->Header.DrawMode = nDrawMode::kColor;
    tool->ConSize = 10;
    tool->Grain = 2;
    tool->GrainSeed = std::rand();
    tool->Light = 40.0;
    tool->StepOn = 0;
    tool->StepValue = 12.5;
    tool->StepDistance = tool->StepValue * tool->Radius / 100;
    InstallOil(tool);
    DrawAirMask(tool, 1, 1, 1);
    MakeOilColor(tool, nPixel::Make(255, 255, 255, 255));
    return &tool->Header;
}

void OilbrushTable(unsigned char* table, int opacity)
{
    // Opacity 50 gives o = 127, so entry 10 is 10 * 127 / 25 = 50 and entries from 25 on are 127.
    const int o = std::clamp(opacity, 0, 100) * 255 / 100;
    table[0] = 0;
    for (int i = 1; i < 25; ++i)
        table[i] = static_cast<unsigned char>(i * o / 25);
    for (int i = 25; i < 256; ++i)
        table[i] = static_cast<unsigned char>(o);
}

void MakeOilColor(Oilbrush16Tool* tool, Pixel colour)
{
    // Stored values are taken unchecked; the tables use them within range.
    const double light = std::isfinite(tool->Light) ? std::clamp(tool->Light, 0.0, 100.0) : 0.0;
    // Light 40 gives l = 102: a red of 200 is lit to 255, where it saturates, and shaded to 98.
    // Alpha is left as it is.
    const unsigned l = unsigned(255 * light / 100);
    auto up = [l](unsigned v) { return std::min(v + l, 255u); };
    auto down = [l](unsigned v) { return v > l ? v - l : 0u; };
    const unsigned a = nPixel::Alpha(colour), r = nPixel::Red(colour), g = nPixel::Green(colour),
                   b = nPixel::Blue(colour);
    const Pixel lit = nPixel::Make(a, up(r), up(g), up(b));
    const Pixel shaded = nPixel::Make(a, down(r), down(g), down(b));
    // Two ramps of 256 laid end to end, lit to plain and plain to shaded, so the pen's own colour
    // sits at the middle of the 512.
    FaitDegrade(lit, colour, 256, tool->OilColours);
    FaitDegrade(colour, shaded, 256, tool->OilColours + 256);
    OilbrushTable(tool->OpacityTable, tool->Opacity);
}

void FillOilLogTable(double* table, int power, double p)
{
    p = std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 0.0;
    const double f = std::clamp(power, 0, 100) / 1000.0 * p;
    // Entries up to t stay 0, and the rest rise to f at entry 255. With power 50 and p = 0.5, t is
    // 128 and the table climbs to 0.025. For t of 255 or 256 no entry passes the test, so the
    // division by 255 - t is never reached with zero or less.
    const int t = int((1 - p) * 256);
    for (int i = 0; i < 256; ++i)
        table[i] = i <= t ? 0.0 : (i - t) * f / (255 - t);
}

void OilDot(ToolContext* ctx, cPointDevice* sample, int flags)
{
    Airbrush16Tool* tool = ctx ? AsAirbrush(ctx->Tool) : nullptr;
    if (!tool || !sample)
        return;
    if (!MaskDotDue(tool, sample, flags))
        return;
    const double p = GetTConnectionValue(sample, tool->ConPower);
    MaskBlock* dab = tool->Dab;
    if (!dab || !ctx->StrokeMask)
        return;
    const double x = sample->X - tool->HandleX + 0.5, y = sample->Y - tool->HandleY + 0.5;
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double power = std::clamp(tool->Power, 0, 100) / 1000.0;
    // The table is shared, so it is refilled for this dab before the blend. In the second call
    // below, p is not passed on and counts only through this table; the first call scales its
    // strength by p directly.
    FillOilLogTable(gBlendLogLut, tool->Power, p);
    // With RightErase set, the right button lays an ordinary dab here and OilBlend does the
    // erasing.
    if ((sample->Buttons & 2) && !tool->RightErase)
        ClipBlendMasks(dab, 0, 0, ctx, x, y, dab->width, dab->height, std::clamp(p, 0.0, 1.0) * power,
                       GetFoncBlendMM(2));
    else
        ClipBlendMasks(dab, 0, 0, ctx, x, y, dab->width, dab->height, power, GetFoncBlendMM(6));
    MaskMarkWet(ctx, tool, ix, iy, dab->width, dab->height);
}

void OilBlend(ToolContext* ctx, int x, int y, int w, int h)
{
    Airbrush16Tool* tool = ctx ? AsAirbrush(ctx->Tool) : nullptr;
    if (!tool || !ctx->StrokeMask || !ctx->Image)
        return;
    if (!MaskStrokeClip(ctx, x, y, w, h))
        return;
    if (tool->RightErase)
        ClipBlendMaskImage(ctx->StrokeMask, x, y, x, y, w, h, ctx, tool->OpacityTable,
                           GetFoncBlendMI(nDrawMode::kErase));
    else
        ClipBlendOilMaskImage(ctx->StrokeMask, x, y, x, y, w, h, ctx, tool->OpacityTable,
                              tool->OilColours,
                              tool->OilKernel ? tool->OilKernel : GetFoncBlendOilMI(tool->Header.DrawMode));
}

void OilDry(ToolContext* ctx, int code)
{
    Airbrush16Tool* tool = ctx ? AsAirbrush(ctx->Tool) : nullptr;
    if (!tool || code == 2 || code == 3)
        return;
    // Code 9 also drops the saved image, and the pointer is cleared so that it cannot be freed
    // twice.
    if (code == 9) {
        rgbablock_free(tool->SavedImage);
        tool->SavedImage = nullptr;
    }
    tool->OilKernel = GetFoncBlendOilMI(tool->Header.DrawMode);
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    AirClearWet(ctx, tool);
    // The pen may have changed since the last stroke, so the colours are made afresh for the next
    // one.
    MakeOilColor(tool, ctx->PenA());
    DrawAirMask(tool, 1, 1, 1);
}

void ChangeGrainName(HReq* panel, int grain)
{
    if (grain >= 0 && grain <= 3)
        AISetButtonName(panel, 45, 1, cWString(GetLocalString(23281 + grain), cWString::eDefault));
}

void OilResetParam(NewTool* header)
{
    Airbrush16Tool* t = AsAirbrush(header);
    if (!t)
        return;
    HReq* p = t->Panel;
    // A wet stroke is dried first, while the tool still has the settings it was painted with.
    if (t->Dry)
        ToolDry(0);
    t->Dry = 0;
    t->Radius = 30.0;
    t->Power = 50;
    t->Opacity = 100;
    t->Light = 40.0;
    t->Grain = 2;
    t->GrainSeed = std::rand();
    t->ConAspect = t->ConAngle = t->ConPower = 0;
    t->ConSize = 10;
    t->Aspect = 100;
    t->Angle = 0;
    t->StepOn = 0;
    t->StepValue = 12.5;
    AirPanelSetReal(p, 25, t->Radius);
    AirPanelSetInt(p, 30, t->Power);
    AirPanelSetInt(p, 35, t->Opacity);
    AirPanelSetInt(p, 15, t->Aspect);
    AirPanelSetInt(p, 20, t->Angle);
    AirPanelSetReal(p, 52, t->Light);
    AirPanelSetReal(p, 41, t->StepValue);
    ChangeGrainName(p, t->Grain);
    SetTConnectionButton(p, 17, t->ConAspect);
    SetTConnectionButton(p, 22, t->ConAngle);
    SetTConnectionButton(p, 32, t->ConPower);
    SetTConnectionButton(p, 27, t->ConSize);
    AirPanelCheck(p, 40, 0);
    AirPanelCheck(p, 50, 0);
    // The step is a percentage of the radius: 12.5 * 30 / 100 = 3.75. It must follow the new
    // radius and step value.
    t->StepDistance = t->StepValue * t->Radius / 100;
    t->Profile->Reset();
    MaskPanelProfileReset(t);
    // The mask is redrawn after the profile reset, and the panel's picture of it comes last.
    DrawAirMask(t, 1, 1, 1);
    MakeOilColor(t, APen);
    MaskPanelDrawMask(t);
}
