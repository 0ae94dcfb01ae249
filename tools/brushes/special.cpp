/*
 * Paints dabs that move colour already in the picture, straight onto the page. DownSpecial readies
 * the colour block and decides whether the stroke erases, DotSpecial lays the dabs, and DrySpecial
 * clears the wet area and rebuilds the dab in its plain shape. BlendSpecial has work only in an
 * erase stroke, where the dots gather in the stroke mask instead. Spacing, wet area and dab
 * building go through the shared mask brush code, which reaches this brush's fields by
 * MaskBrushTraits.
 */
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
#include "tools/brushes/maskpanel.h"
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

// Index of impress in kSpecialModes, which DrySpecial uses on the popup list; reordering the table
// means changing it too.
constexpr int kImpressLine = 3;

constexpr BrushModeLine kSpecialModes[] = {
    {nSpecialMode::kSmear, 23875, "smear"},
    {nSpecialMode::kShift, 23873, "shift"},
    {nSpecialMode::kMixer, 23874, "mixer"},
    {nSpecialMode::kImpress, 23872, "impress"},
};

BrushModeLists& ModeLists()
{
    // The special brushes share this one set of lists, so a line disabled through one tool is
    // disabled for the others too.
    static BrushModeLists lists;
    return lists;
}

// The record's identity: AsSpecialbrush knows the brush by it.
void DeleteSpecial(NewTool* header, int)
{
    if (Specialbrush16Tool* tool = AsSpecialbrush(header))
        MaskFree(tool);
}

NewTool* DuplicateSpecial(NewTool* header);

void DownSpecial(ToolContext* ctx, cPointDevice* sample, int)
{
    Specialbrush16Tool* tool = MaskToolOf<Specialbrush16Tool>(ctx);
    if (!tool || !sample)
        return;
    tool->StepCarry = 0;
    const int mode = tool->Header.DrawMode;
    if (mode == nSpecialMode::kMixer || mode == nSpecialMode::kShift) {
        // Radius 20 gives n = 43, so a shift press at x = 100 copies columns 79 .. 121, with the
        // pointer in the middle one.
        const int n = SpecialBlockSide(tool->Radius);
        // n x n, kept when it already is.
        RGBABlock* block = MaskBlockOfSize(tool->ColourBlock, n, n);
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
    // Decided at the press, so changing Dry during a stroke does not switch it between erasing and
    // painting.
    tool->EraseStroke = (sample->Buttons & 2) && tool->Dry ? 1 : 0;
    tool->LastPoint = *sample;
}

void DotSpecial(ToolContext* ctx, cPointDevice* sample, int flags)
{
    Specialbrush16Tool* tool = MaskToolOf<Specialbrush16Tool>(ctx);
    if (!tool || !sample)
        return;
    if (!MaskDotDue(tool, sample, flags))
        return;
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
            // The dab only gathers in the stroke mask here; BlendSpecial turns it into erasing.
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
            // The average comes from the undo image or the spare page, not from the page being
            // painted, so earlier dabs of the stroke do not feed into it. Impress without a spare
            // page falls back to the undo image.
            const RGBABlock* from = tool->Header.DrawMode == nSpecialMode::kImpress && ctx->Spare ? ctx->Spare
                                                                                                  : ctx->UndoImage;
            // Blend16Smear is not passed the colour as an argument, so SMCouleur has to be set
            // before the call.
            SMCouleur = FoundColorUnderMask(dab, from, ix, iy, w, h, SpecialField(ctx));
            Blend16Smear(dab, 0, 0, ix, iy, w, h, ctx, tool->OpacityLUT, power);
            break;
        }
        case nSpecialMode::kShift:
        case nSpecialMode::kMixer:
            // Without the press's block (out of memory) the dab lays nothing.
            if (RGBABlock* block = tool->ColourBlock) {
                // Deposit comes before pick-up, while the block still holds what the previous dab
                // met. The other way round the dab would lay the page back onto itself.
                const SpecialSpan span = SpecialDeposit(dab, block, ix, iy, ctx, power);
                SpecialPickUp(block, ix, iy, span, ctx);
                w = span.w;
                h = span.h;
            }
            break;
        default: break;
        }
    }
    MaskMarkWet(ctx, tool, ix, iy, w, h);
}

void DrySpecial(ToolContext* ctx, int code)
{
    Specialbrush16Tool* tool = MaskToolOf<Specialbrush16Tool>(ctx);
    if (!tool || code == 2)
        return;
    if (code == 9) {
        rgbablock_free(tool->ColourBlock);
        tool->ColourBlock = nullptr;
    }
    // The impress line follows whether a spare page exists, and is brought up to date at a dry
    // rather than when the spare page changes.
    if (Pop* list = tool->Header.ModePopup) {
        if (ctx->Spare)
            list[kImpressLine].flags &= ~kPopDisabled;
        else
            list[kImpressLine].flags |= kPopDisabled;
    }
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    MaskClearWet(ctx, tool);
    // Connection values may have left the dab resized or turned. 1, 1, 1 is the plain shape, the
    // angle's 1 being a full turn.
    DrawSpecialMask(tool, 1, 1, 1);
}

void BlendSpecial(ToolContext* ctx, int x, int y, int w, int h)
{
    Specialbrush16Tool* tool = MaskToolOf<Specialbrush16Tool>(ctx);
    // Outside an erase stroke the dots have already painted the page, so there is nothing to
    // blend.
    if (!tool || !tool->EraseStroke || !ctx->StrokeMask || !ctx->Image)
        return;
    if (MaskStrokeClip(ctx, x, y, w, h))
        ClipBlendMaskImage(ctx->StrokeMask, x, y, x, y, w, h, ctx, tool->OpacityLUT, GetFoncBlendMI(nDrawMode::kErase));
}

Specialbrush16Tool* NewSpecial(char const* name)
{
    void* memory = std::calloc(1, sizeof(Specialbrush16Tool));
    if (!memory)
        return nullptr;
    auto* tool = static_cast<Specialbrush16Tool*>(memory);
    NewTool& h = tool->Header;
    // Comes first so that its defaults cannot overwrite the hooks set below.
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
    h.Blend = BlendSpecial;
    h.Down = DownSpecial;
    h.Dry = DrySpecial;
    h.Dot = DotSpecial;
    MaskInstall(tool);
    tool->Radius = 20.0;
    tool->Power = 100;
    tool->Opacity = 100;
    tool->Step = 2.5;
    return MaskFinishNew(tool, name) ? tool : nullptr;
}

NewTool* DuplicateSpecial(NewTool* header)
{
    Specialbrush16Tool* from = AsSpecialbrush(header);
    if (!from)
        return nullptr;
    Specialbrush16Tool* tool = NewSpecial(header->Name);
    if (!tool)
        return nullptr;
    MaskCopySettings(tool, from);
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

int SpecialBlockSide(double radius)
{
    return int(2 * MaskClampRadius(radius) + 3);
}

MaskBlock* MaskBrushTraits<Specialbrush16Tool>::NewDab(Specialbrush16Tool const& tool, double s, double a, double g)
{
    // Strength is squared: Power 50 gives 0.25. The radius is clamped before and after scaling by
    // s, so a tiny connection value still leaves a radius within range.
    const double p = std::clamp(tool.Power / 100.0, 0.0, 1.0);
    const double radius = MaskClampRadius(s * MaskClampRadius(tool.Radius));
    return MakeToolsShapeRatioAngle(tool.Profile, p * p, radius, tool.Aspect / 100.0 * a,
                                    tool.Angle * kMaskPi / 180.0 + 2 * kMaskPi * g);
}

MaskBlock* MaskBrushTraits<Specialbrush16Tool>::Shape(Specialbrush16Tool const& tool, double gain, double radius,
                                                      double aspect, double angle)
{
    return MakeToolsShapeRatioAngleEx(tool.Profile, gain, radius, aspect, angle, 1.0);
}

int DrawSpecialMask(Specialbrush16Tool* tool, double s, double a, double g)
{
    return MaskDrawMask(tool, s, a, g);
}

void SpecialFillTable(Specialbrush16Tool* tool)
{
    // Opacity 50 turns 255 into 127. The clamp matters for an opacity outside 0 .. 100, since
    // converting an out-of-range double to a byte is undefined.
    for (int i = 0; i < 256; ++i)
        tool->OpacityLUT[i] = static_cast<unsigned char>(std::clamp(std::trunc(i * double(tool->Opacity) * 0.01), 0.0, 255.0));
}

void SpecialStepDistance(Specialbrush16Tool* tool)
{
    // Radius 20 and StepVal 25 give 5 pixels. The product is stored, so it has to be worked out
    // again after Radius, StepVal or StepOn changes.
    tool->Step = tool->StepOn == 1 ? tool->Radius * tool->StepVal / 100 : 0.0;
}

void SpecialChangeProfile(void* data)
{
    // data must point to the brush record itself; the cast does not check it.
    MaskProfileFollows(static_cast<Specialbrush16Tool*>(data));
}
