/*
 * Implements the airbrush family: making and copying its tools, building the dab and handling a
 * stroke. AirDown starts a stroke, AirDot stamps the dab into the context's stroke mask, AirBlend
 * merges that mask into the image through the opacity table, and AirDry finishes and clears it.
 * Tools of the family share this code and differ by the AirbrushKind they point to, which gives
 * defaults, the table function and kernel choices. The Mask functions do the work common to
 * mask-based brushes.
 */
#include "tools/brushes/airbrush.h"
#include "tools/brushes/airspacing.h"

#include "blend/drawmode.h"
#include "blend/kernels_colour.h"
#include "blend/maskblend.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/profile.h"
#include "core/wstring.h"
#include "raster/blockcopy.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "tools/brushes/brusheditpanel.h"
#include "tools/brushes/brushparams.h"
#include "tools/brushes/maskpanel.h"
#include "tools/brushes/oil.h"
#include "tools/brushshape.h"
#include "tools/metafonction.h"
#include "tools/penconnection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

const AirbrushKind kAirbrushKind = {23350, "vl_airbrush", 30.0, 30, 100, 10, false, 64, true, false, false, false,
                                    AirbrushTable};

namespace {

// The record's identity: AsAirbrush knows the family by it.
void DeleteAir(NewTool* header, int)
{
    if (Airbrush16Tool* tool = AsAirbrush(header))
        MaskFree(tool);
}

// Declared ahead because NewAirbrush installs it, while its own body reaches NewAirbrush through
// AirCopySettings.
NewTool* DuplicateAir(NewTool* header);


Airbrush16Tool* NewAirbrush(const AirbrushKind& kind, char const* name)
{
    // The memory is zeroed and no constructor runs, so a field not set below starts as zero or
    // null.
    void* memory = std::calloc(1, sizeof(Airbrush16Tool));
    if (!memory)
        return nullptr;
    auto* tool = static_cast<Airbrush16Tool*>(memory);
    // Comes before the assignments below, which replace the defaults it fills in.
    FillDefaultTool(&tool->Header);
    NewTool& h = tool->Header;
    h.Name = ToolStrDup(name);
    h.UseGradient = 0;
    h.DeleteTool = DeleteAir;
    h.Edit = EditAirTool;
    h.SaveParam = AirSaveParam;
    h.LoadParam = AirLoadParam;
    h.ResetParam = AirResetParam;
    h.ToolCMD = AirToolCMD;
    h.Duplicate = DuplicateAir;
    h.Blend = AirBlend;
    h.Down = AirDown;
    h.Dry = AirDry;
    h.Dot = AirDot;
    h.Reach = AirReach;
    h.Pass = AirPass;
    MaskInstall(tool);
    // Only the address is kept, so a kind has to outlive its tools.
    tool->Kind = &kind;
    tool->Radius = kind.radius;
    tool->Power = kind.power;
    tool->Opacity = kind.opacity;
    tool->ConPower = kind.conPower;
    tool->StepOn = 1;
    // Needs the radius and StepOn, so it follows them.
    AirStepDistance(tool);
    return MaskFinishNew(tool, name) ? tool : nullptr;
}

NewTool* DuplicateAir(NewTool* header)
{
    Airbrush16Tool* tool = AirCopySettings(AsAirbrush(header));
    return tool ? &tool->Header : nullptr;
}

} // namespace

Airbrush16Tool* AirCopySettings(Airbrush16Tool* from)
{
    if (!from)
        return nullptr;
    // The copy starts with the defaults of the same kind; the source's settings are then laid over
    // them.
    Airbrush16Tool* tool = NewAirbrush(*from->Kind, from->Header.Name);
    if (!tool)
        return nullptr;
    tool->Grain = from->Grain;
    // A fresh seed gives the copy a grain pattern of its own.
    tool->GrainSeed = std::rand();
    tool->Light = from->Light;
    MaskCopySettings(tool, from);
    return tool;
}

double AirGrainRadius(int grain)
{
    // A grain of 0 means no grain and is tested by the callers; here 2 and any unlisted value give
    // the middle radius.
    switch (grain) {
    case 1: return 8.0;
    case 3: return 1.5;
    default: return 4.0;
    }
}

Airbrush16Tool* AsAirbrush(NewTool* tool)
{
    // The delete callback serves as the type tag, so replacing it on a tool would hide that tool
    // from the functions here. The cast relies on Header being at the start of the record.
    return tool && tool->DeleteTool == DeleteAir ? reinterpret_cast<Airbrush16Tool*>(tool) : nullptr;
}

NewTool* MakeAirbrushOfKind(const AirbrushKind& kind)
{
    Airbrush16Tool* tool = NewAirbrush(kind, GetLocalString(kind.nameText));
    return tool ? &tool->Header : nullptr;
}

NewTool* GetAirbrush16Tool()
{
    return MakeAirbrushOfKind(kAirbrushKind);
}

MaskBlock* MaskBrushTraits<Airbrush16Tool>::NewDab(Airbrush16Tool const& tool, double s, double a, double g)
{
    const double p = tool.Power / 100.0;
    // The oil brush builds its dab at full gain: its power weighs the merge.
    const double gain = tool.Kind == &kOilbrushKind ? 1.0 : std::clamp(tool.Kind->linearGain ? p : p * p, 0.0, 1.0);
    // Clamped before scaling and again after, so a large s cannot push the dab past the limit.
    const double radius = MaskClampRadius(s * MaskClampRadius(tool.Radius));
    // The value g is a fraction of a turn added to the tool's angle in degrees: 0.25 adds 90
    // degrees, and 1 a full turn, which leaves the direction as set.
    const double aspect = tool.Aspect / 100.0 * a, angle = tool.Angle * kMaskPi / 180.0 + 2 * kMaskPi * g;
    return tool.Grain ? MakeGrainShapeRatioAngle(tool.Profile, gain, radius, aspect, angle, AirGrainRadius(tool.Grain),
                                                 MaskClampRadius(tool.Radius), tool.GrainSeed)
                      : MakeToolsShapeRatioAngle(tool.Profile, gain, radius, aspect, angle);
}

MaskBlock* MaskBrushTraits<Airbrush16Tool>::Shape(Airbrush16Tool const& tool, double gain, double radius,
                                                  double aspect, double angle)
{
    // Unlike NewDab, this takes gain, radius and angle ready-made and only chooses between the
    // grained and the plain shape.
    if (tool.Grain)
        return MakeGrainShapeRatioAngleEx(tool.Profile, gain, radius, aspect, angle, AirGrainRadius(tool.Grain),
                                          MaskClampRadius(tool.Radius), tool.GrainSeed, 1.0);
    return MakeToolsShapeRatioAngleEx(tool.Profile, gain, radius, aspect, angle, 1.0);
}

int DrawAirMask(Airbrush16Tool* tool, double s, double a, double g)
{
    return MaskDrawMask(tool, s, a, g);
}

void AirbrushTable(unsigned char* table, int opacity)
{
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(std::clamp(i * long(opacity) / 100, 0L, 255L));
}

void AirFillTable(Airbrush16Tool* tool)
{
    tool->Kind->fillTable(tool->OpacityTable, tool->Opacity);
}

void AirStepDistance(Airbrush16Tool* tool)
{
    // The distance is stored, so this must run again when the radius, StepOn or StepValue changes.
    // A radius of 30 with a StepValue of 10 gives 3; with steps off it is 0.
    tool->StepDistance = tool->StepOn ? tool->Radius * tool->StepValue * 0.01 : 0.0;
}

void AirDown(ToolContext* ctx, cPointDevice* sample, int)
{
    Airbrush16Tool* tool = MaskToolOf<Airbrush16Tool>(ctx);
    if (!tool || !sample)
        return;
    tool->Carry = 0;
    // Settled once per stroke: with Dry set, button bit 2 makes the whole stroke erase the image
    // instead of taking away from the mask.
    tool->RightErase = (sample->Buttons & 2) && tool->Dry ? 1 : 0;
    tool->LastSample = *sample;
}

void AirDot(ToolContext* ctx, cPointDevice* sample, int flags)
{
    Airbrush16Tool* tool = MaskToolOf<Airbrush16Tool>(ctx);
    if (!tool || !sample)
        return;
    // The spacing check comes first, so a sample that is not due leaves the mask untouched.
    if (!MaskDotDue(tool, sample, flags))
        return;
    const double p = GetTConnectionValue(sample, tool->ConPower);
    MaskBlock* dab = tool->Dab;
    if (!dab || !ctx->StrokeMask)
        return;
    const double x = sample->X - tool->HandleX + 0.5, y = sample->Y - tool->HandleY + 0.5;
    // Floor, not truncation, so positions left of or above the page round the same way as others:
    // -0.3 becomes -1, not 0.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    // In an erasing stroke the dots still add to the mask, because AirBlend uses that mask to
    // erase.
    const bool subtract = (sample->Buttons & 2) && !tool->RightErase;
    BlendMMFunc kernel;
    // A kind with random kernels overrides the context's own kernel; otherwise that one is used
    // when adding, with kernel 0 as the fallback.
    if (tool->Kind->randomKernels)
        kernel = GetFoncBlendMM(subtract ? 5 : 4);
    else if (subtract)
        kernel = GetFoncBlendMM(2);
    else
        kernel = ctx->BlendMM ? ctx->BlendMM : GetFoncBlendMM(0);
    // The blend gets the fractional position, while the wet area is marked in whole pixels.
    ClipBlendMasks(dab, 0, 0, ctx, x, y, dab->width, dab->height, p, kernel);
    MaskMarkWet(ctx, tool, ix, iy, dab->width, dab->height);
}

void AirBlend(ToolContext* ctx, int x, int y, int w, int h)
{
    Airbrush16Tool* tool = MaskToolOf<Airbrush16Tool>(ctx);
    if (!tool || !ctx->StrokeMask || !ctx->Image)
        return;
    // Erasing takes precedence over the context's kernel, and the tool's draw mode is used only
    // when there is none.
    BlendMIFunc kernel = tool->RightErase ? GetFoncBlendMI(nDrawMode::kErase) : ctx->BlendMI;
    if (!kernel)
        kernel = GetFoncBlendMI(tool->Header.DrawMode);
    if (MaskStrokeClip(ctx, x, y, w, h))
        ClipBlendMaskImage(ctx->StrokeMask, x, y, x, y, w, h, ctx, tool->OpacityTable, kernel);
}

void AirDry(ToolContext* ctx, int code)
{
    Airbrush16Tool* tool = MaskToolOf<Airbrush16Tool>(ctx);
    // Code 2 leaves the stroke as it is: nothing is traced, cleared or rebuilt.
    if (!tool || code == 2)
        return;
    if (code == 9) {
        rgbablock_free(tool->SavedImage);
        // Nulled so that a later call does not free the same image again.
        tool->SavedImage = nullptr;
    }
    // The gradient and the callback run before the wet area is cleared, while the stroke is still
    // there for them.
    AirTraceGradient(ctx);
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    AirClearWet(ctx, tool);
    // Rebuilds the dab with neutral factors, ready for the next stroke.
    DrawAirMask(tool, 1, 1, 1);
}

void AirClearWet(ToolContext* ctx, Airbrush16Tool* tool)
{
    MaskClearWet(ctx, tool);
}
