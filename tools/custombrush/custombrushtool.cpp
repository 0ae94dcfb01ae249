/*
 * Keeps the custom brush tool's record and runs its strokes. Down settles StrokeState from the
 * button and the tool's settings; Dot then lays stamps straight into the image or into the
 * context's stroke mask, and Blend merges the mask into the image. A dirty rectangle remembers
 * where the mask was marked, so that Dry, or the start of a restoring stroke, can clear just that
 * part. Brush is the source and ChangedBrush, when present, the version used in its place.
 * Functions given a context do nothing to the tool unless it is a custom brush.
 */
#include "tools/custombrush/custombrushtool.h"

#include "blend/drawmode.h"
#include "blend/maskblend.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "tools/brushes/apen.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/custombrush/brushchoice.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/stampspacing.h"
#include "tools/custombrush/wrappedbrush.h"
#include "tools/drawmodes.h"
#include "tools/penconnection.h"
#include "tools/tooldry.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Clears the stroke mask over the dirty rectangle (clipped to the mask) and
// forgets the rectangle.
void ClearDirty(Custombrush16Tool* t, ToolContext* ctx)
{
    if (!t->DirtyValid)
        return;
    MaskBlock* m = ctx ? ctx->StrokeMask : nullptr;
    // A rectangle wholly outside the mask is skipped, since clipping it would turn its corners
    // inside out. The corners are inclusive, hence width - 1 and height - 1.
    if (m && t->DirtyX1 >= 0 && t->DirtyY1 >= 0 && t->DirtyX0 < m->width && t->DirtyY0 < m->height)
        HRectMaskBlock(m, std::max(t->DirtyX0, 0), std::max(t->DirtyY0, 0), std::min(t->DirtyX1, m->width - 1),
                       std::min(t->DirtyY1, m->height - 1), 0);
    // Forgotten even when there is no mask, so an old rectangle is not applied to a later one.
    t->DirtyValid = 0;
}

// Grows the rectangle to enclose the new area, with inclusive corners: 5 × 5 at (10, 10) followed
// by 4 × 4 at (20, 12) gives columns 10 to 23 and rows 10 to 15. Empty areas are ignored.
void ExtendDirty(Custombrush16Tool* t, int x, int y, int w, int h)
{
    if (w < 1 || h < 1)
        return;
    const int x1 = x + w - 1, y1 = y + h - 1;
    if (!t->DirtyValid) {
        t->DirtyX0 = x;
        t->DirtyY0 = y;
        t->DirtyX1 = x1;
        t->DirtyY1 = y1;
        t->DirtyValid = 1;
        return;
    }
    t->DirtyX0 = std::min(t->DirtyX0, x);
    t->DirtyY0 = std::min(t->DirtyY0, y);
    t->DirtyX1 = std::max(t->DirtyX1, x1);
    t->DirtyY1 = std::max(t->DirtyY1, y1);
}

void SetDefaults(Custombrush16Tool* t)
{
    t->Opacity = 100.0;
    t->Width = 1;
    t->Height = 1;
    t->BorderColor = HGetAPen();
    t->Anim = kCBAnimLoop;
    t->Size = 100.0;
    t->StepOn = 1;
    t->StepVal = 12.5;
    // Agrees with CustombrushUpdateStep for these values: a side of 1 × 12.5 / 100.
    t->Step = 0.125;
    t->AntiAlias = 1;
    t->StampImageIndex = -1;
}

} // namespace

Custombrush16Tool* AsCustombrush(NewTool* tool)
{
    // The DeleteTool slot serves as the type mark. Putting another function there would make these
    // lookups, and CustombrushDelete itself, treat the record as a foreign tool. The cast needs
    // Header to be the record's first member.
    return tool && tool->DeleteTool == CustombrushDelete ? reinterpret_cast<Custombrush16Tool*>(tool) : nullptr;
}

Custombrush16Tool* ContextCustombrush(ToolContext* ctx)
{
    return ctx ? AsCustombrush(ctx->Tool) : nullptr;
}

Custombrush16Tool* CurrentCustombrush()
{
    return AsCustombrush(HImage.CurrentTool);
}

Custombrush16Tool* GetCustombrushRecord()
{
    return AsCustombrush(GetTool16(5));
}

// More than a lookup: when a changed brush exists, the source brush is flushed on the way, also
// for callers that just want a size.
cb_ImageAnim* CustombrushInUse(Custombrush16Tool* t)
{
    if (!t)
        return nullptr;
    if (t->ChangedBrush) {
        if (t->Brush)
            cb_FlushImage(t->Brush);
        return t->ChangedBrush;
    }
    return t->Brush;
}

void CustombrushUpdateStep(Custombrush16Tool* t)
{
    // 12.5 percent of a 40 × 80 brush is a step of 10, measured on the longer side. It must be
    // called again after Width, Height, StepOn or StepVal changes.
    t->Step = t->StepOn ? std::max(t->Width, t->Height) * t->StepVal / 100.0 : 0.0;
}

NewTool* GetCustombrush16Tool()
{
    // Zeroed memory gives the pointers and flags not set below their null or off state.
    // CustombrushDelete releases the record with std::free, so it has to come from the C
    // allocator.
    auto* t = static_cast<Custombrush16Tool*>(std::calloc(1, sizeof(Custombrush16Tool)));
    if (!t)
        return nullptr;
    NewTool& h = t->Header;
    FillDefaultTool(&h);
    h.Name = ToolStrDup(GetLocalString(23351));
    h.ModePopup = GetDefaultRGBAModePopup();
    h.ModeKeywords = GetDefaultRGBAModePopupI18N();
    h.DeleteTool = CustombrushDelete;
    h.InfoSizeText = CustombrushInfoSizeText;
    h.GetAnim = CustombrushGetAnim;
    h.Blend = CustombrushBlend;
    h.Down = CustombrushDown;
    h.Up = CustombrushUp;
    h.Dry = CustombrushDry;
    h.Dot = CustombrushDot;
    h.Reach = CustombrushReach;
    h.Pass = CustombrushPass;
    CustombrushFillSlots(&h);
    SetDefaults(t);
    // Needs the DrawMode that FillDefaultTool has set; likewise the curves on the next line need
    // Name.
    t->BlendII = GetFoncBlendII(h.DrawMode);
    t->OpacityCurves = CreateOpacityLIST(h.Name);
    // The tool starts with a one-pixel brush that matches the default Width and Height. SetImage
    // hands the block to the brush; without a brush it is freed here.
    RGBABlock* one = AllocBlock(1, 1);
    t->Brush = cb_NewAnim(1, 1, 1.0, 0);
    if (t->Brush && one)
        t->Brush->SetImage(one);
    else
        rgbablock_free(one);
    return &h;
}

// Takes over brush in every case: it is freed when the context has no custom brush tool. A null
// brush leaves the tool without one and its Width and Height unchanged.
int CustomBrush16SetAnim(ToolContext* ctx, cb_ImageAnim* brush, int keep)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t) {
        cb_FreeAnim(brush);
        return 0;
    }
    rgbablock_free(t->StampImage);
    t->StampImage = nullptr;
    // The old changed brush has to go, or CustombrushInUse would go on answering with it instead
    // of the new brush.
    cb_FreeAnim(t->ChangedBrush);
    t->ChangedBrush = nullptr;
    cb_FreeAnim(t->Brush);
    t->Brush = brush;
    if (brush) {
        t->Width = brush->Width;
        t->Height = brush->Height;
    }
    t->Header.Duplicate = CustombrushDuplicate;
    // Without keep the settings return to the defaults of the ResetParam slot, if there is one.
    // With keep they stay, and the stroke is dried and the icon dropped.
    if (!keep) {
        if (t->Header.ResetParam)
            t->Header.ResetParam(&t->Header);
    } else {
        ToolDry(0);
        if (brush) {
            t->Width = brush->Width;
            t->Height = brush->Height;
            cb_FlushImage(brush);
        }
        t->StampImageIndex = -1;
        rgbablock_free(t->IconImage);
        t->IconImage = nullptr;
    }
    // Comes after both branches, because the step depends on the new size and on settings that a
    // reset may have changed.
    CustombrushUpdateStep(t);
    t->CurrentImage = 0;
    CustombrushRedrawInterface(t);
    CalcHandle(t);
    return 1;
}

void* CustombrushGetAnim(NewTool* tool)
{
    return CustombrushInUse(AsCustombrush(tool));
}

int CustombrushInfoSizeText(NewTool* tool, char* buffer, int size)
{
    if (!buffer || size < 1)
        return 0;
    cb_ImageAnim* b = CustombrushInUse(AsCustombrush(tool));
    const int n = std::snprintf(buffer, std::size_t(size), "%d", b ? cb_GetSizeAnim(b) : 1);
    // snprintf answers the length the full text needs; the clamp turns it into what was stored.
    // For 1200 in a buffer of 3 it answers 4, and 2 is returned.
    return std::clamp(n, 0, size - 1);
}

void CBrushToggleAALiasing(ToolContext* ctx, int on)
{
    if (Custombrush16Tool* t = ContextCustombrush(ctx))
        t->AntiAlias = on;
}

void ResetCBOpacityMapping(ToolContext* ctx)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t)
        return;
    FreeOpacityLIST(t->OpacityCurves);
    t->OpacityCurves = CreateOpacityLIST(t->Header.Name);
    // Installing the new list at once keeps the global current list from pointing at the one just
    // freed.
    InstallOpacityLIST(t->OpacityCurves);
}

void CustombrushDown(ToolContext* ctx, cPointDevice* p, int)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t || !p)
        return;
    t->StepCount = t->Step;
    t->ButtonDown = 1;
    // Chosen directly, since CustombrushInUse would also flush the source brush.
    cb_ImageAnim* brush = t->ChangedBrush ? t->ChangedBrush : t->Brush;
    if (!brush)
        return;
    // A play-once animation starts from its first image with each stroke.
    if (t->Anim == kCBAnimOnce && cb_GetSizeAnim(brush) >= 2)
        t->ChangeImage(0);
    if (!(p->Buttons & 2u)) {
        t->StrokeState = kCBStrokeLeft;
        return;
    }
    // Dry is tested before Stamp, so a tool with both set erases through the mask instead of
    // erasing the mask.
    if (t->Dry) {
        ToolDry(0);
        t->StrokeState = kCBStrokeDryErase;
    } else if (t->Stamp == 1) {
        t->StrokeState = kCBStrokeMaskErase;
    } else {
        // Marks left by earlier strokes are removed first, otherwise they would be restored along
        // with this one.
        ClearDirty(t, ctx);
        t->StrokeState = kCBStrokeRestore;
    }
}

void CustombrushDot(ToolContext* ctx, cPointDevice* p, int flags)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t || !p)
        return;
    double s, a;
    CustombrushStamp stamp;
    // Two gates in order: the first decides whether a dot is due and gives its scale and angle,
    // the second fills in the stamp from that scale.
    if (!CustombrushDotDue(t, p, flags, &s, &a) || !CustombrushStampDraws(t, ctx, p, s, &stamp))
        return;
    RGBABlock* image = t->ChangeImage(stamp.index);
    if (image && stamp.opacity > 0) {
        // Just a left-button stroke with Stamp other than 1 draws into the image directly; the
        // others work in the stroke mask and reach the image through CustombrushBlend.
        const bool mask = t->StrokeState != kCBStrokeLeft || t->Stamp == 1;
        BlendIIFunc kernel = t->BlendII ? t->BlendII : GetFoncBlendII(t->Header.DrawMode);
        if (t->StrokeState == kCBStrokeMaskErase)
            kernel = GetFoncBlendIM(2);
        else if (mask)
            kernel = GetFoncBlendIM(0);
        cWrappingCustomBrushImage laid(image, t->CenterX, t->CenterY, ctx, stamp.x - 0.5, stamp.y - 0.5, s,
                                       stamp.opacity, kernel, static_cast<unsigned char>(t->SubPixel), a);
        // Erasing in the mask adds no marks, so the rectangle to be cleared later need not grow.
        if (mask && t->StrokeState != kCBStrokeMaskErase)
            ExtendDirty(t, laid.ChangeX, laid.ChangeY, laid.ChangeW, laid.ChangeH);
        if (ctx->ChangeCB)
            ctx->ChangeCB(ctx, laid.ChangeX, laid.ChangeY, laid.ChangeW, laid.ChangeH);
    }
    // Runs even when no image was found or the opacity was zero, so the stroke's count goes on.
    CustombrushStampDone(t, stamp.count);
}

void CustombrushBlend(ToolContext* ctx, int x, int y, int w, int h)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t || !ctx->StrokeMask || !ctx->Image)
        return;
    // Stays null for a direct left-button stroke, whose stamps are already in the image, and the
    // function then returns.
    BlendMIFunc kernel = nullptr;
    const bool restore = t->StrokeState == kCBStrokeRestore;
    if (t->StrokeState == kCBStrokeDryErase)
        kernel = GetFoncBlendMI(nDrawMode::kErase);
    else if (restore)
        kernel = GetFoncBlendMI(nDrawMode::kCopy);
    else if (t->StrokeState == kCBStrokeMaskErase || t->Stamp == 1)
        kernel = ctx->BlendMI ? ctx->BlendMI : GetFoncBlendMI(t->Header.DrawMode);
    if (!kernel)
        return;
    MaskBlock* m = ctx->StrokeMask;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The end corner is exclusive and limited by both mask and page: x = -5 with w = 20 covers
    // columns 0 to 14.
    const int x1 = std::min({x + w, m->width, ctx->Width}), y1 = std::min({y + h, m->height, ctx->Height});
    if (x1 <= x0 || y1 <= y0)
        return;
    ClipBlendMaskImage(m, x0, y0, x0, y0, x1 - x0, y1 - y0, ctx, nullptr, kernel);
    // The restored area is wiped from the mask so that a later call does not restore it again.
    // This fill takes inclusive corners, hence the - 1.
    if (restore)
        HRectMaskBlock(m, x0, y0, x1 - 1, y1 - 1, 0);
}

void CustombrushUp(ToolContext* ctx, cPointDevice*, int)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t)
        return;
    t->ButtonDown = 0;
    // The value 1 dries at the end of each stroke; for other values the mask stays as it is here.
    if (t->Dry == 1)
        ToolDry(0);
    // The stamps may have switched to other images; this returns to the tool's current one.
    t->ChangeImage(t->CurrentImage);
}

void CustombrushDry(ToolContext* ctx, int code)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t)
        return;
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    // Stamp strokes are merged through the mask, and the mode menu is taken away for them.
    // Otherwise menu and kernel are set again, so a changed DrawMode takes effect here.
    if (t->Stamp == 1) {
        t->Header.ModePopup = nullptr;
        t->Header.ModeKeywords = nullptr;
    } else {
        t->Header.ModePopup = GetDefaultRGBAModePopup();
        t->Header.ModeKeywords = GetDefaultRGBAModePopupI18N();
        t->BlendII = GetFoncBlendII(t->Header.DrawMode);
    }
    ClearDirty(t, ctx);
    // Code 9 also gives up memory that can be rebuilt: the preview's save buffer and what the
    // brushes flush.
    if (code == 9) {
        rgbablock_free(t->PreviewImage);
        t->PreviewImage = nullptr;
        if (t->Brush)
            cb_FlushImage(t->Brush);
        if (t->ChangedBrush)
            cb_FlushImage(t->ChangedBrush);
    }
    t->StampImageIndex = -1;
}

void CustombrushDelete(NewTool* tool, int flags)
{
    Custombrush16Tool* t = AsCustombrush(tool);
    if (!t)
        return;
    rgbablock_free(t->IconImage);
    rgbablock_free(t->StampImage);
    t->IconImage = t->StampImage = nullptr;
    // Bit 1 of flags also deletes the preset on disk. This has to happen before the paths are
    // freed below.
    if ((flags & 1) && tool->PresetPath) {
        unlink(tool->PresetPath);
        if (t->ImageFileName && t->ImageFilePath)
            CustombrushDeletePresetImage(t);
    }
    std::free(tool->PresetPath);
    std::free(t->ImageFileName);
    std::free(t->ImageFilePath);
    if (t->PanelReq)
        AICloseReq(t->PanelReq);
    t->PanelReq = nullptr;
    cb_FreeAnim(t->Brush);
    cb_FreeAnim(t->ChangedBrush);
    std::free(tool->Name);
    rgbablock_free(t->PreviewImage);
    FreeOpacityLIST(t->OpacityCurves);
    // Last, since tool points into this same block and its Name and PresetPath are read above.
    std::free(t);
}

cb_ImageAnim* GetCustombrush16Anim(ToolContext* ctx)
{
    return CustombrushInUse(ContextCustombrush(ctx));
}

cb_ImageAnim* GetToolCustombrush16Anim(ToolContext* ctx)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    // A different current tool does not hide the brush: the tool record's brush is answered
    // instead.
    return CustombrushInUse(t ? t : GetCustombrushRecord());
}

int GetCustomBrushSizeIfPresent(int* w, int* h)
{
    Custombrush16Tool* t = GetCustombrushRecord();
    // The outputs are left untouched when 0 is returned.
    if (!t || (!t->Brush && !t->ChangedBrush))
        return 0;
    *w = t->Width;
    *h = t->Height;
    return 1;
}

int GetCustomBrushSize(int* w, int* h, int* hx, int* hy)
{
    Custombrush16Tool* t = GetCustombrushRecord();
    if (!t)
        return 0;
    *hx = t->CenterX;
    *hy = t->CenterY;
    // The image in use gives the size, which a border or rotation can make larger than the tool's
    // Width and Height.
    cb_ImageAnim* b = CustombrushInUse(t);
    *w = b ? b->Width : t->Width;
    *h = b ? b->Height : t->Height;
    return 1;
}

void GetCustomBrushValue(ToolContext* ctx, int* w, int* h, double* rotation, int* border, Pixel* borderColor,
                         int* opaque, int* brushW, int* brushH, int* flipX, int* flipY, int* optimize,
                         int* opacityMapOn, int* antiAlias)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t)
        return;
    *w = t->Width;
    *h = t->Height;
    *rotation = t->Rotation;
    *border = t->Border;
    *borderColor = t->BorderColor;
    *opaque = t->Opaque;
    // This is the source's size, not the changed brush's, so proportions refer to the original
    // image. Without a brush the two outputs keep their values.
    if (t->Brush) {
        *brushW = t->Brush->Width;
        *brushH = t->Brush->Height;
    }
    *flipX = t->FlipX;
    *flipY = t->FlipY;
    *optimize = t->Optimize;
    *opacityMapOn = t->OpacityMap_On;
    *antiAlias = t->AntiAlias;
}
