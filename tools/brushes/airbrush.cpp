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

constexpr double kPi = 3.14159265358979323846;

void DeleteAir(NewTool* header, int)
{
    Airbrush16Tool* tool = AsAirbrush(header);
    if (!tool)
        return;
    if (tool->Panel)
        AICloseReq(tool->Panel);
    tool->Panel = nullptr;
    rgbablock_free(tool->SavedImage);
    FreeMaskBlock(tool->Dab);
    delete tool->Profile;
    std::free(header->Name);
    std::free(header->PresetPath);
    std::free(tool);
}

NewTool* DuplicateAir(NewTool* header);

Airbrush16Tool* ContextTool(ToolContext* ctx)
{
    return ctx ? AsAirbrush(ctx->Tool) : nullptr;
}

void MetaResize(void* data, double value)
{
    auto* tool = static_cast<Airbrush16Tool*>(data);
    tool->Radius = std::clamp(value, 1.0, 1000.0);
    DrawAirMask(tool, 1, 1, 1);
    AirStepDistance(tool);
    AirPanelShowRadius(tool);
}

void MetaSizeAir(ToolContext* ctx, int)
{
    if (Airbrush16Tool* tool = ContextTool(ctx))
        SetToolMetaSize(MetaResize, tool, 1.0, 1000.0, tool->Radius);
}

void ChangeSize(ToolContext* ctx, int which, int sign)
{
    Airbrush16Tool* tool = ContextTool(ctx);
    if (!tool)
        return;
    if (which == 0) {
        tool->Radius = std::clamp(AirClampRadius(tool->Radius) + 0.5 * sign, 1.0, 1000.0);
        DrawAirMask(tool, 1, 1, 1);
        AirStepDistance(tool);
        AirPanelShowRadius(tool);
    } else if (which == 1) {
        tool->Power = std::clamp(tool->Power + sign, 0, 100);
        DrawAirMask(tool, 1, 1, 1);
        AirPanelSetInt(tool->Panel, 30, tool->Power);
        AirPanelDrawMask(tool);
    }
}

void IncreaseAir(ToolContext* ctx, int which)
{
    ChangeSize(ctx, which, 1);
}

void DecreaseAir(ToolContext* ctx, int which)
{
    ChangeSize(ctx, which, -1);
}

int InfoSizeAir(NewTool* header, char* buffer, int size)
{
    Airbrush16Tool* tool = AsAirbrush(header);
    if (!tool || !buffer || size < 1)
        return 0;
    const int n = AirFormat(buffer, size, "%.1f", tool->Radius);
    return n;
}

MaskBlock* GetMaskAir(NewTool* header)
{
    Airbrush16Tool* tool = AsAirbrush(header);
    if (!tool)
        return nullptr;
    const double radius = AirClampRadius(tool->Radius);
    if (tool->Grain)
        return MakeGrainShapeRatioAngleEx(tool->Profile, 1.0, radius, tool->Aspect / 100.0, tool->Angle * kPi / 180.0,
                                          AirGrainRadius(tool->Grain), radius, tool->GrainSeed, 1.0);
    return MakeToolsShapeRatioAngleEx(tool->Profile, 1.0, radius, tool->Aspect / 100.0, tool->Angle * kPi / 180.0,
                                      1.0);
}

Airbrush16Tool* NewAirbrush(const AirbrushKind& kind, char const* name)
{
    void* memory = std::calloc(1, sizeof(Airbrush16Tool));
    if (!memory)
        return nullptr;
    auto* tool = static_cast<Airbrush16Tool*>(memory);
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
    h.IncreaseTool = IncreaseAir;
    h.DecreaseTool = DecreaseAir;
    h.MetaSize = MetaSizeAir;
    h.GetMask = GetMaskAir;
    h.InfoSizeText = InfoSizeAir;
    h.Blend = AirBlend;
    h.Preview = AirPreview;
    h.Down = AirDown;
    h.Up = AirUp;
    h.Dry = AirDry;
    h.Dot = AirDot;
    h.Reach = AirReach;
    h.Pass = AirPass;
    tool->Kind = &kind;
    tool->Radius = kind.radius;
    tool->SizeFactor = tool->AspectFactor = tool->AngleFactor = 1.0;
    tool->Power = kind.power;
    tool->Opacity = kind.opacity;
    tool->Aspect = 100;
    tool->ConPower = kind.conPower;
    tool->StepOn = 1;
    tool->StepValue = 12.5;
    AirStepDistance(tool);
    tool->LastSample = cPointDevice();
    tool->Profile = new (std::nothrow) cProfile(cWString(name ? name : "", cWString::eDefault));
    if (!tool->Profile) {
        DeleteAir(&tool->Header, 0);
        return nullptr;
    }
    DrawAirMask(tool, 1, 1, 1);
    AirFillTable(tool);
    return tool;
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
    NewTool* header = &from->Header;
    Airbrush16Tool* tool = NewAirbrush(*from->Kind, header->Name);
    if (!tool)
        return nullptr;
    tool->Radius = from->Radius;
    tool->Power = from->Power;
    tool->Opacity = from->Opacity;
    tool->ConAspect = from->ConAspect;
    tool->ConAngle = from->ConAngle;
    tool->ConPower = from->ConPower;
    tool->ConSize = from->ConSize;
    tool->Aspect = from->Aspect;
    tool->Angle = from->Angle;
    tool->Dry = from->Dry;
    tool->StepOn = from->StepOn;
    tool->StepValue = from->StepValue;
    tool->StepDistance = from->StepValue * from->Radius / 100 * from->StepOn;
    tool->Grain = from->Grain;
    tool->GrainSeed = std::rand();
    tool->Light = from->Light;
    if (cProfile* copy = from->Profile->Clone()) {
        delete tool->Profile;
        tool->Profile = copy;
    }
    tool->Header.ModePopup = header->ModePopup;
    tool->Header.ModeKeywords = header->ModeKeywords;
    tool->Header.DrawMode = header->DrawMode;
    tool->Header.UseGradient = header->UseGradient;
    DrawAirMask(tool, 1, 1, 1);
    AirFillTable(tool);
    return tool;
}

bool AirFactorsStep(int sizeSteps, double fromSize, double fromAspect, double fromAngle, double s, double a, double g)
{
    return int(sizeSteps * fromSize) != int(sizeSteps * s) || int(20 * fromAspect) != int(20 * a) ||
           int(180 * fromAngle) != int(180 * g);
}

void AirRequantise(Airbrush16Tool* tool, double s, double a, double g)
{
    if (!tool->Dab ||
        AirFactorsStep(tool->Kind->sizeSteps, tool->SizeFactor, tool->AspectFactor, tool->AngleFactor, s, a, g))
        DrawAirMask(tool, s, a, g);
}

double AirGrainRadius(int grain)
{
    switch (grain) {
    case 1: return 8.0;
    case 3: return 1.5;
    default: return 4.0;
    }
}

Airbrush16Tool* AsAirbrush(NewTool* tool)
{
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

double AirClampRadius(double radius)
{
    return std::isfinite(radius) ? std::clamp(radius, 1.0, 1000.0) : 1.0;
}

int DrawAirMask(Airbrush16Tool* tool, double s, double a, double g)
{
    FreeMaskBlock(tool->Dab);
    tool->Dab = nullptr;
    tool->SizeFactor = s;
    tool->AspectFactor = a;
    tool->AngleFactor = g;
    const double p = tool->Power / 100.0;
    // The oil brush builds its dab at full gain: its power weighs the merge.
    const double gain = tool->Kind == &kOilbrushKind ? 1.0 : std::clamp(tool->Kind->linearGain ? p : p * p, 0.0, 1.0);
    const double radius = AirClampRadius(s * AirClampRadius(tool->Radius));
    const double aspect = tool->Aspect / 100.0 * a, angle = tool->Angle * kPi / 180.0 + 2 * kPi * g;
    MaskBlock* dab = tool->Grain ? MakeGrainShapeRatioAngle(tool->Profile, gain, radius, aspect, angle,
                                                            AirGrainRadius(tool->Grain), AirClampRadius(tool->Radius),
                                                            tool->GrainSeed)
                                 : MakeToolsShapeRatioAngle(tool->Profile, gain, radius, aspect, angle);
    if (!dab)
        return 0;
    tool->Dab = dab;
    tool->HandleX = dab->width / 2;
    tool->HandleY = dab->height / 2;
    return 1;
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
    tool->StepDistance = tool->StepOn ? tool->Radius * tool->StepValue * 0.01 : 0.0;
}

void AirDown(ToolContext* ctx, cPointDevice* sample, int)
{
    Airbrush16Tool* tool = ContextTool(ctx);
    if (!tool || !sample)
        return;
    tool->Carry = 0;
    tool->RightErase = (sample->Buttons & 2) && tool->Dry ? 1 : 0;
    tool->LastSample = *sample;
}

void AirDot(ToolContext* ctx, cPointDevice* sample, int flags)
{
    Airbrush16Tool* tool = ContextTool(ctx);
    if (!tool || !sample)
        return;
    const double s = GetTConnectionValue(sample, tool->ConSize);
    if (s == 0.0)
        return;
    if (!(flags & 1) && tool->StepOn == 1) {
        const double d =
            std::hypot(sample->X - tool->LastSample.X, sample->Y - tool->LastSample.Y) + tool->Carry;
        const double need = s * tool->StepDistance;
        if (need > d)
            return;
        tool->Carry = (d - need) * 0.5;
    }
    tool->LastSample = *sample;
    const double a = GetTConnectionValue(sample, tool->ConAspect);
    const double g = GetTConnectionValue(sample, tool->ConAngle);
    AirRequantise(tool, s, a, g);
    const double p = GetTConnectionValue(sample, tool->ConPower);
    MaskBlock* dab = tool->Dab;
    if (!dab || !ctx->StrokeMask)
        return;
    const double x = sample->X - tool->HandleX + 0.5, y = sample->Y - tool->HandleY + 0.5;
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const bool subtract = (sample->Buttons & 2) && !tool->RightErase;
    BlendMMFunc kernel;
    if (tool->Kind->randomKernels)
        kernel = GetFoncBlendMM(subtract ? 5 : 4);
    else if (subtract)
        kernel = GetFoncBlendMM(2);
    else
        kernel = ctx->BlendMM ? ctx->BlendMM : GetFoncBlendMM(0);
    ClipBlendMasks(dab, 0, 0, ctx, x, y, dab->width, dab->height, p, kernel);
    AirMarkDirty(ctx, tool, ix, iy, dab->width, dab->height);
}

void AirMarkDirty(ToolContext* ctx, Airbrush16Tool* tool, int ix, int iy, int w, int h)
{
    const int x1 = ix + w - 1, y1 = iy + h - 1;
    if (!tool->Dirty) {
        tool->DirtyX0 = ix;
        tool->DirtyY0 = iy;
        tool->DirtyX1 = x1;
        tool->DirtyY1 = y1;
        tool->Dirty = 1;
    } else {
        tool->DirtyX0 = std::min(tool->DirtyX0, ix);
        tool->DirtyY0 = std::min(tool->DirtyY0, iy);
        tool->DirtyX1 = std::max(tool->DirtyX1, x1);
        tool->DirtyY1 = std::max(tool->DirtyY1, y1);
    }
    if (ctx->ChangeCB)
        ctx->ChangeCB(ctx, ix, iy, w, h);
}

void AirBlend(ToolContext* ctx, int x, int y, int w, int h)
{
    Airbrush16Tool* tool = ContextTool(ctx);
    if (!tool || !ctx->StrokeMask || !ctx->Image)
        return;
    BlendMIFunc kernel = tool->RightErase ? GetFoncBlendMI(nDrawMode::kErase) : ctx->BlendMI;
    if (!kernel)
        kernel = GetFoncBlendMI(tool->Header.DrawMode);
    // The mask is read at the image's coordinates; clip so that it stays inside.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, ctx->StrokeMask->width), y1 = std::min(y + h, ctx->StrokeMask->height);
    if (x1 <= x0 || y1 <= y0)
        return;
    ClipBlendMaskImage(ctx->StrokeMask, x0, y0, x0, y0, x1 - x0, y1 - y0, ctx, tool->OpacityTable, kernel);
}

void AirUp(ToolContext* ctx, cPointDevice*, int)
{
    Airbrush16Tool* tool = ContextTool(ctx);
    if (!tool)
        return;
    if (tool->Dry && tool->Header.Dry)
        tool->Header.Dry(ctx, 0);
    if (tool->SizeFactor != 1.0)
        DrawAirMask(tool, 1, 1, 1);
}

void AirDry(ToolContext* ctx, int code)
{
    Airbrush16Tool* tool = ContextTool(ctx);
    if (!tool || code == 2)
        return;
    if (code == 9) {
        rgbablock_free(tool->SavedImage);
        tool->SavedImage = nullptr;
    }
    AirTraceGradient(ctx);
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    AirClearWet(ctx, tool);
    DrawAirMask(tool, 1, 1, 1);
}

void AirClearWet(ToolContext* ctx, Airbrush16Tool* tool)
{
    if (tool->Dirty && ctx->StrokeMask) {
        MaskBlock* m = ctx->StrokeMask;
        const int x0 = std::max(tool->DirtyX0, 0), y0 = std::max(tool->DirtyY0, 0);
        const int x1 = std::min(tool->DirtyX1, m->width - 1), y1 = std::min(tool->DirtyY1, m->height - 1);
        for (int y = y0; y <= y1; ++y)
            std::fill(m->rows[y] + x0, m->rows[y] + std::max(x0, x1 + 1), std::uint16_t(0));
    }
    tool->Dirty = 0;
}

void AirPreview(ToolContext* ctx, cPointDevice* sample, int)
{
    Airbrush16Tool* tool = ContextTool(ctx);
    if (!tool || !sample || ctx->GhostBrush())
        return;
    const double s = GetTConnectionValue(sample, tool->ConSize);
    const double a = GetTConnectionValue(sample, tool->ConAspect);
    const double g = GetTConnectionValue(sample, tool->ConAngle);
    AirRequantise(tool, s, a, g);
    MaskBlock* dab = tool->Dab;
    // Power 0 lays nothing, and the ghost shows nothing either.
    if (!dab || tool->Power <= 0 || !ctx->Image)
        return;
    const double x = sample->X - tool->HandleX + 0.5, y = sample->Y - tool->HandleY + 0.5;
    const int ix = tool->Kind->floorPreviewCorner ? int(std::floor(x)) : int(x);
    const int iy = tool->Kind->floorPreviewCorner ? int(std::floor(y)) : int(y);
    if (!tool->SavedImage || tool->SavedImage->width != dab->width || tool->SavedImage->height != dab->height) {
        rgbablock_free(tool->SavedImage);
        tool->SavedImage = AllocBlock(dab->width, dab->height);
        if (!tool->SavedImage)
            return;
    }
    const double p = tool->Power / 100.0;
    const double strength = (tool->Opacity / 100.0) / (tool->Kind->linearGain ? p : p * p);
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    HCopyClipBlock(ctx->Image, ix, iy, tool->SavedImage, 0, 0, dab->width, dab->height);
    ClipBlendMaskPreview(dab, 0, 0, x, y, dab->width, dab->height, ctx, strength);
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, ix, iy, dab->width, dab->height);
    HCopyClipBlock(tool->SavedImage, 0, 0, ctx->Image, ix, iy, dab->width, dab->height);
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
}
