/*
 * Collects dabs in the context's stroke mask and warps the image through that mask. WarpDot merges
 * a dab into the mask and marks its area wet, WarpBlend applies the warp kernel to a rectangle of
 * the page through the mask, and WarpDry ends the stroke by clearing the wet area. WarpPreview
 * works apart from the stroke: it draws the dab on the image, has it shown and puts the saved
 * pixels back. The kernel is kept in the tool and chosen from the draw mode when the tool is made
 * and when a stroke dries.
 */
#include "tools/brushes/warp.h"

#include "blend/drawmode.h"
#include "blend/kernels_warp.h"
#include "blend/maskblend.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/profile.h"
#include "raster/blockcopy.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/brushes/brusheditpanel.h"
#include "tools/brushes/maskpanel.h"
#include "tools/brushes/brushmodes.h"
#include "tools/penconnection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The address of this record identifies the brush: IsWarpbrush compares pointers, so a copy with
// equal values would not count.
const AirbrushKind kWarpbrushKind = {23356, "vl_warpbrush", 30.0, 5, 100, 0, true, 40, false, false, false, false,
                                     AirbrushTable};

namespace {

constexpr int kWarpIn = 32;
constexpr int kWarpOut = 33;
constexpr BrushModeLine kWarpModes[] = {{kWarpIn, 24251, "Warp In"}, {kWarpOut, 24250, "Warp Out"}};

BlendMIFunc KernelOf(int mode)
{
    return mode == kWarpOut ? Blend16WarpIn : Blend16WarpOut;
}

NewTool* DuplicateWarp(NewTool* header);

// Used for new tools and for duplicates, so a slot added here reaches both. The mode lists are
// static and shared by all warp brushes.
void InstallWarp(Airbrush16Tool* tool)
{
    NewTool& h = tool->Header;
    h.ResetParam = WarpResetParam;
    h.Duplicate = DuplicateWarp;
    h.Blend = WarpBlend;
    h.Preview = WarpPreview;
    h.Dry = WarpDry;
    h.Dot = WarpDot;
    h.UseGradient = 0;
    static BrushModeLists lists;
    RefreshBrushModeLists(lists, kWarpModes);
    h.ModePopup = lists.localised;
    h.ModeKeywords = lists.keywords;
}

NewTool* DuplicateWarp(NewTool* header)
{
    // The settings are copied first and the slots installed over them; a null copy is passed on as
    // null.
    Airbrush16Tool* tool = AirCopySettings(AsAirbrush(header));
    if (!tool)
        return nullptr;
    InstallWarp(tool);
    return &tool->Header;
}

Airbrush16Tool* ToolOf(ToolContext* ctx)
{
    return ctx ? AsAirbrush(ctx->Tool) : nullptr;
}

} // namespace

bool IsWarpbrush(const Airbrush16Tool* tool)
{
    return tool && tool->Kind == &kWarpbrushKind;
}

NewTool* GetWarpbrush16Tool()
{
    Airbrush16Tool* tool = AsAirbrush(MakeAirbrushOfKind(kWarpbrushKind));
    if (!tool)
        return nullptr;
    tool->Header.DrawMode = kWarpIn;
    tool->ConSize = 0;
    tool->GrainSeed = std::rand();
    // The step fields are set before AirStepDistance so that it works from the new values.
    tool->StepOn = 1;
    tool->StepValue = 6.25;
    AirStepDistance(tool);
    tool->WarpKernel = KernelOf(kWarpIn);
    InstallWarp(tool);
    return &tool->Header;
}

void WarpPreviewTable(unsigned char* table, int power)
{
    // Power is turned into a byte threshold n: entries below n rise in a straight line and the
    // rest are 255. Power 50 gives n = 127, and entry 64 becomes 128. Power 0 gives n = 0, so
    // every entry is 255 and the division by n is never reached. As n is at most 255, entry 255 is
    // 255 in every table.
    const int n = std::clamp(power, 0, 100) * 255 / 100;
    for (int i = 0; i < 256; ++i)
        table[i] = i < n ? static_cast<unsigned char>(i * (255.0 / n)) : 255;
}

void WarpDot(ToolContext* ctx, cPointDevice* sample, int flags)
{
    Airbrush16Tool* tool = ToolOf(ctx);
    if (!tool || !sample)
        return;
    if (!MaskDotDue(tool, sample, flags))
        return;
    const double p = GetTConnectionValue(sample, tool->ConPower);
    MaskBlock* dab = tool->Dab;
    if (!dab || !ctx->StrokeMask)
        return;
    // Whole pixels only.
    const int x = int(std::trunc(sample->X + 1e-9)) - tool->HandleX;
    const int y = int(std::trunc(sample->Y + 1e-9)) - tool->HandleY;
    // Button bit 2 overrides the context's own mask blend; mode 0 is the fallback when the context
    // has none.
    BlendMMFunc kernel = sample->Buttons & 2 ? GetFoncBlendMM(2) : ctx->BlendMM ? ctx->BlendMM : GetFoncBlendMM(0);
    ClipBlendMasks(dab, 0, 0, ctx, x, y, dab->width, dab->height, p, kernel);
    MaskMarkWet(ctx, tool, x, y, dab->width, dab->height);
}

void WarpBlend(ToolContext* ctx, int x, int y, int w, int h)
{
    Airbrush16Tool* tool = ToolOf(ctx);
    if (!tool || !ctx->StrokeMask || !ctx->Image)
        return;
    if (!MaskStrokeClip(ctx, x, y, w, h))
        return;
    // The mask is read at the same (x, y) as the page, since the two share coordinates. A tool
    // without a stored kernel takes the one for its draw mode.
    ClipBlendMaskImage(ctx->StrokeMask, x, y, x, y, w, h, ctx, tool->OpacityTable,
                       tool->WarpKernel ? tool->WarpKernel : KernelOf(tool->Header.DrawMode));
}

void WarpDry(ToolContext* ctx, int code)
{
    Airbrush16Tool* tool = ToolOf(ctx);
    // Codes 2 and 3 leave the stroke, the kernel and the saved image as they are.
    if (!tool || code == 2 || code == 3)
        return;
    if (code == 9) {
        rgbablock_free(tool->SavedImage);
        // Set to null so that the next preview does not use the freed block.
        tool->SavedImage = nullptr;
    }
    tool->WarpKernel = KernelOf(tool->Header.DrawMode);
    // The callback runs before the wet area is cleared, so it can still read the stroke.
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    AirClearWet(ctx, tool);
    DrawAirMask(tool, 1, 1, 1);
}

void WarpPreview(ToolContext* ctx, cPointDevice* sample, int)
{
    Airbrush16Tool* tool = ToolOf(ctx);
    if (!tool || !sample || ctx->GhostBrush() || !ctx->Image)
        return;
    // Runs before Dab and the handle are read, because the connections may change the dab's size,
    // aspect and angle.
    MaskRequantise(tool, GetTConnectionValue(sample, tool->ConSize), GetTConnectionValue(sample, tool->ConAspect),
                  GetTConnectionValue(sample, tool->ConAngle));
    MaskBlock* dab = tool->Dab;
    if (!dab)
        return;
    const int x = int(sample->X) - tool->HandleX, y = int(sample->Y) - tool->HandleY;
    // Without a block to hold the old pixels the preview is not drawn, as it could not be taken
    // off again.
    if (!MaskBlockOfSize(tool->SavedImage, dab->width, dab->height))
        return;
    HCopyClipBlock(ctx->Image, x, y, tool->SavedImage, 0, 0, dab->width, dab->height);
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    // The table is rebuilt only when the power changes. Its last entry is 255 once it has been
    // filled, so any other value there marks a table not built yet.
    if (tool->Power != tool->PreviewPower || tool->PreviewTable[255] != 255) {
        WarpPreviewTable(tool->PreviewTable, tool->Power);
        tool->PreviewPower = tool->Power;
    }
    ClipBlendMaskImage(dab, 0, 0, x, y, dab->width, dab->height, ctx, tool->PreviewTable,
                       GetFoncBlendMI(nDrawMode::kPreview));
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, x, y, dab->width, dab->height);
    // Restores the image after the callback has shown the dab, and before the unlock, so the
    // preview leaves no trace in the picture.
    HCopyClipBlock(tool->SavedImage, 0, 0, ctx->Image, x, y, dab->width, dab->height);
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
}

void WarpResetParam(NewTool* header)
{
    Airbrush16Tool* t = AsAirbrush(header);
    if (!t)
        return;
    HReq* p = t->Panel;
    t->Radius = 30.0;
    t->Power = 5;
    t->Opacity = 100;
    t->GrainSeed = std::rand();
    t->ConAspect = t->ConAngle = t->ConPower = t->ConSize = 0;
    t->Aspect = 100;
    t->Angle = 0;
    t->StepOn = 1;
    t->Grain = 0;
    t->Dry = 0;
    t->StepValue = 12.5;
    // Derived from the radius and step set above: 30 * 12.5 / 100 = 3.75. It must follow both.
    t->StepDistance = t->Radius * t->StepValue / 100;
    t->Profile->Reset();
    MaskPanelProfileReset(t);
    // The dab and the table are rebuilt after all the fields they may depend on are set; the
    // panel's gadgets follow. The draw mode is not reset.
    DrawAirMask(t, 1, 1, 1);
    AirFillTable(t);
    AirPanelSetReal(p, 25, t->Radius);
    AirPanelSetInt(p, 30, t->Power);
    SetTConnectionButton(p, 17, 0);
    SetTConnectionButton(p, 22, 0);
    SetTConnectionButton(p, 32, 0);
    SetTConnectionButton(p, 27, 0);
    AirPanelSetInt(p, 15, t->Aspect);
    AirPanelSetInt(p, 20, t->Angle);
    AirPanelCheck(p, 40, 1);
    AirPanelCheck(p, 50, 0);
    AirPanelSetReal(p, 41, t->StepValue);
    MaskPanelDrawMask(t);
}
