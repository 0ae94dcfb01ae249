#include "tools/brushes/special.h"

#include "blend/drawmode.h"
#include "blend/kernels_colour.h"
#include "blend/maskblend.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/profile.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "raster/blockcopy.h"
#include "raster/field.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "requester/popup.h"
#include "tools/brushes/brushmodes.h"
#include "tools/brushes/brushparams.h"
#include "tools/brushes/specialkernels.h"
#include "tools/brushes/specialpanel.h"
#include "tools/brushes/specialparams.h"
#include "tools/brushshape.h"
#include "tools/metafonction.h"
#include "tools/penconnection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kImpressLine = 3;

constexpr BrushModeLine kSpecialModes[] = {
    {nSpecialMode::kSmear, 23875, "smear"},
    {nSpecialMode::kShift, 23873, "shift"},
    {nSpecialMode::kMixer, 23874, "mixer"},
    {nSpecialMode::kImpress, 23872, "impress"},
};

BrushModeLists& ModeLists()
{
    static BrushModeLists lists;
    return lists;
}

Specialbrush16Tool* ToolOf(ToolContext* ctx)
{
    return ctx ? AsSpecialbrush(ctx->Tool) : nullptr;
}

void DeleteSpecial(NewTool* header, int)
{
    Specialbrush16Tool* tool = AsSpecialbrush(header);
    if (!tool)
        return;
    if (tool->PanelReq)
        AICloseReq(tool->PanelReq);
    tool->PanelReq = nullptr;
    rgbablock_free(tool->ColourBlock);
    FreeMaskBlock(tool->Dab);
    delete tool->Profile;
    std::free(header->Name);
    std::free(header->PresetPath);
    std::free(tool);
}

NewTool* DuplicateSpecial(NewTool* header);

void Settled(Specialbrush16Tool* tool)
{
    DrawSpecialMask(tool, 1, 1, 1);
    SpecialStepDistance(tool);
}

void MetaResize(void* data, double value)
{
    auto* tool = static_cast<Specialbrush16Tool*>(data);
    tool->Radius = SpecialClampRadius(value);
    Settled(tool);
    SpecialPanelShowRadius(tool);
}

void MetaSizeSpecial(ToolContext* ctx, int)
{
    if (Specialbrush16Tool* tool = ToolOf(ctx))
        SetToolMetaSize(MetaResize, tool, 1.0, 1000.0, tool->Radius);
}

void Step(ToolContext* ctx, int what, int sign)
{
    Specialbrush16Tool* tool = ToolOf(ctx);
    if (!tool)
        return;
    if (what == 0) {
        tool->Radius = std::clamp(SpecialClampRadius(tool->Radius) + 0.5 * sign, 1.0, 1000.0);
        Settled(tool);
        SpecialPanelShowRadius(tool);
    } else if (what == 1) {
        tool->Power = std::clamp(tool->Power + sign, 0, 100);
        DrawSpecialMask(tool, 1, 1, 1);
        SpecialPanelSetInt(tool->PanelReq, 30, tool->Power);
    }
}

void IncreaseSpecial(ToolContext* ctx, int what)
{
    Step(ctx, what, 1);
}

void DecreaseSpecial(ToolContext* ctx, int what)
{
    Step(ctx, what, -1);
}

int InfoSizeSpecial(NewTool* header, char* buffer, int size)
{
    Specialbrush16Tool* tool = AsSpecialbrush(header);
    if (!tool || !buffer || size < 1)
        return 0;
    return AirFormat(buffer, size, "%.1f", tool->Radius);
}

MaskBlock* GetMaskSpecial(NewTool* header)
{
    Specialbrush16Tool* tool = AsSpecialbrush(header);
    if (!tool)
        return nullptr;
    return MakeToolsShapeRatioAngleEx(tool->Profile, 1.0, SpecialClampRadius(tool->Radius), tool->Aspect / 100.0,
                                      tool->Angle * kPi / 180.0, 1.0);
}

// The dab follows the connection values when one moved by a visible step.
void Requantise(Specialbrush16Tool* tool, double s, double a, double g)
{
    if (!tool->Dab || int(64 * tool->SizeFactor) != int(64 * s) || int(20 * tool->AspectFactor) != int(20 * a) ||
        int(180 * tool->AngleFactor) != int(180 * g))
        DrawSpecialMask(tool, s, a, g);
}

// The block of a shift or mixer press: n x n, kept when it already is.
RGBABlock* PressBlock(Specialbrush16Tool* tool, int n)
{
    if (tool->ColourBlock && (tool->ColourBlock->width != n || tool->ColourBlock->height != n)) {
        rgbablock_free(tool->ColourBlock);
        tool->ColourBlock = nullptr;
    }
    if (!tool->ColourBlock)
        tool->ColourBlock = AllocBlock(n, n);
    return tool->ColourBlock;
}

void DownSpecial(ToolContext* ctx, cPointDevice* sample, int)
{
    Specialbrush16Tool* tool = ToolOf(ctx);
    if (!tool || !sample)
        return;
    tool->StepCarry = 0;
    const int mode = tool->Header.DrawMode;
    if (mode == nSpecialMode::kMixer || mode == nSpecialMode::kShift) {
        const int n = SpecialBlockSide(tool->Radius);
        RGBABlock* block = PressBlock(tool, n);
        if (!block) {
            HWarn(GetLocalString(1000));
            return;
        }
        if (mode == nSpecialMode::kMixer) {
            block->Fill(ctx->PenA());
        } else {
            // Always the image under this press, never what an earlier stroke
            // or preview left in a block of the same size.
            block->Clear();
            if (ctx->Image)
                nField::Copy(ctx->Image, SpecialField(ctx), int(sample->X) - n / 2, int(sample->Y) - n / 2, block,
                             nField::kFrame, 0, 0, n, n);
        }
    }
    tool->EraseStroke = (sample->Buttons & 2) && tool->Dry ? 1 : 0;
    tool->LastPoint = *sample;
}

void MarkDirty(ToolContext* ctx, Specialbrush16Tool* tool, int ix, int iy, int w, int h)
{
    const int x1 = ix + w - 1, y1 = iy + h - 1;
    if (!tool->DirtyValid) {
        tool->DirtyX0 = ix;
        tool->DirtyY0 = iy;
        tool->DirtyX1 = x1;
        tool->DirtyY1 = y1;
        tool->DirtyValid = 1;
    } else {
        tool->DirtyX0 = std::min(tool->DirtyX0, ix);
        tool->DirtyY0 = std::min(tool->DirtyY0, iy);
        tool->DirtyX1 = std::max(tool->DirtyX1, x1);
        tool->DirtyY1 = std::max(tool->DirtyY1, y1);
    }
    if (ctx->ChangeCB)
        ctx->ChangeCB(ctx, ix, iy, w, h);
}

void DotSpecial(ToolContext* ctx, cPointDevice* sample, int flags)
{
    Specialbrush16Tool* tool = ToolOf(ctx);
    if (!tool || !sample)
        return;
    const double s = GetTConnectionValue(sample, tool->ConSize);
    if (s == 0.0)
        return;
    if (!(flags & 1) && tool->StepOn == 1) {
        const double d = std::hypot(sample->X - tool->LastPoint.X, sample->Y - tool->LastPoint.Y) + tool->StepCarry;
        const double t = s * tool->Step;
        if (t > d)
            return;
        tool->StepCarry = (d - t) * 0.5;
    }
    tool->LastPoint = *sample;
    Requantise(tool, s, GetTConnectionValue(sample, tool->ConAspect), GetTConnectionValue(sample, tool->ConAngle));
    MaskBlock* dab = tool->Dab;
    if (!dab || !ctx->Image)
        return;
    const double p = GetTConnectionValue(sample, tool->ConPower);
    const int power = int(p * 256);
    const double fx = sample->X - tool->HandleX + 0.5, fy = sample->Y - tool->HandleY + 0.5;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    int w = dab->width, h = dab->height;
    if (sample->Buttons & 2) {
        if (tool->EraseStroke) {
            if (ctx->StrokeMask)
                ClipBlendMasks(dab, 0, 0, ctx, fx, fy, w, h, p, GetFoncBlendMM(0));
        } else if (ctx->UndoImage) {
            ClipBlendMaskImage(dab, 0, 0, int(fx), int(fy), w, h, ctx, tool->OpacityLUT,
                               GetFoncBlendMI(nDrawMode::kCopy));
        }
    } else {
        switch (tool->Header.DrawMode) {
        case nSpecialMode::kSmear:
        case nSpecialMode::kImpress: {
            const RGBABlock* from = tool->Header.DrawMode == nSpecialMode::kImpress && ctx->Spare ? ctx->Spare
                                                                                                  : ctx->UndoImage;
            SMCouleur = FoundColorUnderMask(dab, from, ix, iy, w, h, SpecialField(ctx));
            Blend16Smear(dab, 0, 0, ix, iy, w, h, ctx, tool->OpacityLUT, power);
            break;
        }
        case nSpecialMode::kShift:
        case nSpecialMode::kMixer:
            // Without the press's block (out of memory) the dab lays nothing.
            if (RGBABlock* block = tool->ColourBlock) {
                const SpecialSpan span = SpecialDeposit(dab, block, ix, iy, ctx, power);
                SpecialPickUp(block, ix, iy, span, ctx);
                w = span.w;
                h = span.h;
            }
            break;
        default: break;
        }
    }
    MarkDirty(ctx, tool, ix, iy, w, h);
}

void UpSpecial(ToolContext* ctx, cPointDevice*, int)
{
    Specialbrush16Tool* tool = ToolOf(ctx);
    if (!tool)
        return;
    if (tool->Dry && tool->Header.Dry)
        tool->Header.Dry(ctx, 0);
    if (tool->SizeFactor != 1.0)
        DrawSpecialMask(tool, 1, 1, 1);
}

void DrySpecial(ToolContext* ctx, int code)
{
    Specialbrush16Tool* tool = ToolOf(ctx);
    if (!tool || code == 2)
        return;
    if (code == 9) {
        rgbablock_free(tool->ColourBlock);
        tool->ColourBlock = nullptr;
    }
    if (Pop* list = tool->Header.ModePopup) {
        if (ctx->Spare)
            list[kImpressLine].flags &= ~kPopDisabled;
        else
            list[kImpressLine].flags |= kPopDisabled;
    }
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    if (tool->DirtyValid && ctx->StrokeMask) {
        MaskBlock* m = ctx->StrokeMask;
        const int x0 = std::max(tool->DirtyX0, 0), y0 = std::max(tool->DirtyY0, 0);
        const int x1 = std::min(tool->DirtyX1, m->width - 1), y1 = std::min(tool->DirtyY1, m->height - 1);
        for (int y = y0; y <= y1; ++y)
            std::fill(m->rows[y] + x0, m->rows[y] + std::max(x0, x1 + 1), std::uint16_t(0));
    }
    tool->DirtyValid = 0;
    DrawSpecialMask(tool, 1, 1, 1);
}

void BlendSpecial(ToolContext* ctx, int x, int y, int w, int h)
{
    Specialbrush16Tool* tool = ToolOf(ctx);
    if (!tool || !tool->EraseStroke || !ctx->StrokeMask || !ctx->Image)
        return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, ctx->StrokeMask->width), y1 = std::min(y + h, ctx->StrokeMask->height);
    if (x1 <= x0 || y1 <= y0)
        return;
    ClipBlendMaskImage(ctx->StrokeMask, x0, y0, x0, y0, x1 - x0, y1 - y0, ctx, tool->OpacityLUT,
                       GetFoncBlendMI(nDrawMode::kErase));
}

void PreviewSpecial(ToolContext* ctx, cPointDevice* sample, int)
{
    Specialbrush16Tool* tool = ToolOf(ctx);
    if (!tool || !sample || ctx->GhostBrush() || !ctx->Image)
        return;
    Requantise(tool, GetTConnectionValue(sample, tool->ConSize), GetTConnectionValue(sample, tool->ConAspect),
               GetTConnectionValue(sample, tool->ConAngle));
    MaskBlock* dab = tool->Dab;
    // Power 0 lays nothing, and its ghost would divide by zero.
    if (!dab || tool->Power <= 0)
        return;
    const double fx = sample->X - tool->HandleX + 0.5, fy = sample->Y - tool->HandleY + 0.5;
    const int ix = int(fx), iy = int(fy), w = dab->width, h = dab->height;
    if (tool->ColourBlock && (tool->ColourBlock->width != w || tool->ColourBlock->height != h)) {
        rgbablock_free(tool->ColourBlock);
        tool->ColourBlock = nullptr;
    }
    if (!tool->ColourBlock)
        tool->ColourBlock = AllocBlock(w, h);
    if (!tool->ColourBlock)
        return;
    const double p = tool->Power * 0.01;
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    HCopyClipBlock(ctx->Image, ix, iy, tool->ColourBlock, 0, 0, w, h);
    ClipBlendMaskPreview(dab, 0, 0, fx, fy, w, h, ctx, tool->Opacity * 0.01 / (p * p));
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, ix, iy, w, h);
    HCopyClipBlock(tool->ColourBlock, 0, 0, ctx->Image, ix, iy, w, h);
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
}

Specialbrush16Tool* NewSpecial(char const* name)
{
    void* memory = std::calloc(1, sizeof(Specialbrush16Tool));
    if (!memory)
        return nullptr;
    auto* tool = static_cast<Specialbrush16Tool*>(memory);
    NewTool& h = tool->Header;
    FillDefaultTool(&h);
    h.Name = ToolStrDup(name);
    BrushModeLists& lists = ModeLists();
    RefreshBrushModeLists(lists, kSpecialModes);
    h.ModePopup = lists.localised;
    h.ModeKeywords = lists.keywords;
    h.DrawMode = nSpecialMode::kSmear;
    h.DeleteTool = DeleteSpecial;
    h.Edit = EditSpecialTool;
    h.SaveParam = SpecialSaveParam;
    h.LoadParam = SpecialLoadParam;
    h.ResetParam = SpecialResetParam;
    h.ToolCMD = SpecialToolCMD;
    h.Duplicate = DuplicateSpecial;
    h.IncreaseTool = IncreaseSpecial;
    h.DecreaseTool = DecreaseSpecial;
    h.MetaSize = MetaSizeSpecial;
    h.GetMask = GetMaskSpecial;
    h.InfoSizeText = InfoSizeSpecial;
    h.Blend = BlendSpecial;
    h.Preview = PreviewSpecial;
    h.Down = DownSpecial;
    h.Up = UpSpecial;
    h.Dry = DrySpecial;
    h.Dot = DotSpecial;
    tool->Radius = 20.0;
    tool->SizeFactor = tool->AspectFactor = tool->AngleFactor = 1.0;
    tool->Power = 100;
    tool->Opacity = 100;
    tool->Aspect = 100;
    tool->StepVal = 12.5;
    tool->Step = 2.5;
    tool->LastPoint = cPointDevice();
    tool->Profile = new (std::nothrow) cProfile(cWString(name ? name : "", cWString::eDefault));
    if (!tool->Profile) {
        DeleteSpecial(&h, 0);
        return nullptr;
    }
    DrawSpecialMask(tool, 1, 1, 1);
    SpecialFillTable(tool);
    return tool;
}

NewTool* DuplicateSpecial(NewTool* header)
{
    Specialbrush16Tool* from = AsSpecialbrush(header);
    if (!from)
        return nullptr;
    Specialbrush16Tool* tool = NewSpecial(header->Name);
    if (!tool)
        return nullptr;
    tool->Radius = from->Radius;
    tool->Power = from->Power;
    tool->Opacity = from->Opacity;
    tool->ConSize = from->ConSize;
    tool->ConPower = from->ConPower;
    tool->ConAngle = from->ConAngle;
    tool->ConAspect = from->ConAspect;
    tool->Aspect = from->Aspect;
    tool->Angle = from->Angle;
    tool->Dry = from->Dry;
    tool->StepOn = from->StepOn;
    tool->StepVal = from->StepVal;
    tool->Step = from->StepVal * from->Radius / 100 * from->StepOn;
    tool->Header.DrawMode = header->DrawMode;
    tool->Header.ModePopup = header->ModePopup;
    tool->Header.ModeKeywords = header->ModeKeywords;
    if (cProfile* copy = from->Profile->Clone()) {
        delete tool->Profile;
        tool->Profile = copy;
    }
    DrawSpecialMask(tool, 1, 1, 1);
    SpecialFillTable(tool);
    return &tool->Header;
}

} // namespace

Specialbrush16Tool* AsSpecialbrush(NewTool* tool)
{
    return tool && tool->DeleteTool == DeleteSpecial ? reinterpret_cast<Specialbrush16Tool*>(tool) : nullptr;
}

NewTool* GetSpecialbrush16Tool()
{
    Specialbrush16Tool* tool = NewSpecial(GetLocalString(23358));
    return tool ? &tool->Header : nullptr;
}

double SpecialClampRadius(double radius)
{
    return std::isfinite(radius) ? std::clamp(radius, 1.0, 1000.0) : 1.0;
}

int SpecialBlockSide(double radius)
{
    return int(2 * SpecialClampRadius(radius) + 3);
}

int DrawSpecialMask(Specialbrush16Tool* tool, double s, double a, double g)
{
    FreeMaskBlock(tool->Dab);
    tool->Dab = nullptr;
    tool->SizeFactor = s;
    tool->AspectFactor = a;
    tool->AngleFactor = g;
    const double p = std::clamp(tool->Power / 100.0, 0.0, 1.0);
    const double radius = SpecialClampRadius(s * SpecialClampRadius(tool->Radius));
    MaskBlock* dab = MakeToolsShapeRatioAngle(tool->Profile, p * p, radius, tool->Aspect / 100.0 * a,
                                              tool->Angle * kPi / 180.0 + 2 * kPi * g);
    if (!dab)
        return 0;
    tool->Dab = dab;
    tool->HandleX = dab->width / 2;
    tool->HandleY = dab->height / 2;
    return 1;
}

void SpecialFillTable(Specialbrush16Tool* tool)
{
    for (int i = 0; i < 256; ++i)
        tool->OpacityLUT[i] = static_cast<unsigned char>(std::clamp(std::trunc(i * double(tool->Opacity) * 0.01), 0.0, 255.0));
}

void SpecialStepDistance(Specialbrush16Tool* tool)
{
    tool->Step = tool->StepOn == 1 ? tool->Radius * tool->StepVal / 100 : 0.0;
}

void SpecialChangeProfile(void* data)
{
    auto* tool = static_cast<Specialbrush16Tool*>(data);
    SpecialPanelDrawLUT(tool);
    DrawSpecialMask(tool, 1, 1, 1);
    SpecialPanelDrawMask(tool);
}
