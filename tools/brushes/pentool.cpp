/*
 * Draws pen strokes into the context's 16-bit stroke mask and blends that mask into the image.
 * PenVLLine turns two samples into sizes and levels, LineRecurse splits the piece, PolyWire16
 * fills it and WireSegDouble changes the mask while growing a dirty box. PenBlend applies the mask
 * through the opacity table, and PenDry clears the dirty box for the next stroke. The tool carries
 * size and power from piece to piece, so a stroke must begin with bit 0 of first set. PenPreview
 * bypasses the mask and restores the image.
 */
#include "tools/brushes/pentool.h"

#include "blend/drawmode.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "raster/blockcopy.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "raster/wire.h"
#include "requester/aiclosereq.h"
#include "tools/brushes/pentoolpanel.h"
#include "tools/brushes/brusheditpanel.h"
#include "tools/metafonction.h"
#include "tools/penconnection.h"
#include "tools/pointangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr double kHalfCoverage = 127.0 / 255.0;

Penbrush16Tool* ContextPen(ToolContext* ctx)
{
    return ctx ? AsPen(ctx->Tool) : nullptr;
}

// The panel is closed while the record still exists. The record comes from calloc and is released
// with free, so no destructor runs and the owned blocks are freed by hand.
void DeletePen(NewTool* header, int)
{
    Penbrush16Tool* t = AsPen(header);
    if (!t)
        return;
    if (t->Panel)
        AICloseReq(t->Panel);
    t->Panel = nullptr;
    rgbablock_free(t->PreviewBlock);
    FreePenOutlineCache(&t->Outline);
    std::free(header->Name);
    std::free(header->PresetPath);
    std::free(t);
}

NewTool* DuplicatePen(NewTool* header);

void MetaResize(void* data, double value)
{
    auto* t = static_cast<Penbrush16Tool*>(data);
    t->Radius = std::clamp(value, 0.1, 1000.0);
    AirPanelSetReal(t->Panel, 25, t->Radius);
}

void MetaSizePen(ToolContext* ctx, int)
{
    if (Penbrush16Tool* t = ContextPen(ctx))
        SetToolMetaSize(MetaResize, t, 0.1, 1000.0, t->Radius);
}

// Multiplying by 257 stretches a byte to the full 16 bits: 255 becomes 65535.
void MaskSeg(int x, int y, int count, unsigned char* coverage, void* user)
{
    auto* m = static_cast<MaskBlock*>(user);
    if (y < 0 || y >= m->height)
        return;
    for (int i = 0; i < count; ++i)
        if (x + i >= 0 && x + i < m->width)
            m->rows[y][x + i] = static_cast<std::uint16_t>(coverage[i] * 257.0);
}

MaskBlock* GetMaskPen(NewTool* header)
{
    Penbrush16Tool* t = AsPen(header);
    if (!t)
        return nullptr;
    const double r = PenRadius(t);
    // This leaves 1.5 pixels around the circle: radius 5 gives a 13 x 13 mask with the centre at
    // 6.5.
    const int s = int(2 * r + 3.0);
    MaskBlock* mask = AllocMaskBlock(s, s);
    if (!mask)
        return nullptr;
    RGBABlock area(s, s, false);
    Wire16(&area, r + 1.5, r + 1.5, r, r + 1.5, r + 1.5, r, MaskSeg, nullptr, mask);
    return mask;
}

// The piece is halved while the level changes by more than 1/64 along it.
void LineRecurse(ToolContext* ctx, Penbrush16Tool* t, cPointDevice* a, double s0, double w0, cPointDevice* b,
                 double s1, double w1, int first)
{
    const double d2 = (a->X - b->X) * (a->X - b->X) + (a->Y - b->Y) * (a->Y - b->Y);
    const double dw = w1 - w0;
    // Pieces of 2 pixels or less are not split. A level rising from 0 to 1 over 1000 pixels is
    // halved six times, into 64 pieces, each laid at its end level.
    if (std::fabs(dw) > 0.015625 && d2 > 4.0) {
        cPointDevice m;
        MixPointDevice(a, b, &m, 0.5);
        const double sm = s0 + (s1 - s0) * 0.5, wm = w0 + dw * 0.5;
        LineRecurse(ctx, t, a, s0, w0, &m, sm, wm, first);
        LineRecurse(ctx, t, &m, sm, wm, b, s1, w1, 0);
        return;
    }
    const double r = PenRadius(t);
    // PolyWire16 leaves the near end flat, so the stroke's start gets its own dot at the starting
    // level. Only the first half inherits the flag, so the dot is laid once.
    if (first) {
        t->CurrentPower = w0;
        PolyWire16(a->X, a->Y, s0 * r, a->X, a->Y, s0 * r, ctx, &t->Outline, WireSegDouble);
    }
    t->CurrentPower = w1;
    PolyWire16(a->X, a->Y, s0 * r, b->X, b->Y, s1 * r, ctx, &t->Outline, WireSegDouble);
}

void PrevSeg(int x, int y, int n, double* coverage, ToolContext* ctx)
{
    RGBABlock* page = ctx->Image;
    if (!page || y < 0 || y >= page->height)
        return;
    const Pixel pen = ctx->PenA();
    const double pr = nPixel::Red(pen), pg = nPixel::Green(pen), pb = nPixel::Blue(pen);
    for (int i = 0; i < n; ++i) {
        const double c = coverage[i];
        const int px = x + i;
        if (c == 0.0 || px < 0 || px >= page->width)
            continue;
        Pixel& p = page->rows[y][px];
        if (c >= 1.0) {
            p = pen;
            continue;
        }
        const double r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p), a = nPixel::Alpha(p);
        // Coverage 0.5 over alpha 100 gives 177, and a red of 200 under a pen red of 0 becomes
        // 100.
        p = nPixel::Make(unsigned(a + c * (255 - a)), unsigned(r + (pr - r) * c), unsigned(g + (pg - g) * c),
                         unsigned(b + (pb - b) * c));
    }
}

Penbrush16Tool* NewPen(char const* name)
{
    auto* t = static_cast<Penbrush16Tool*>(std::calloc(1, sizeof(Penbrush16Tool)));
    if (!t)
        return nullptr;
    FillDefaultTool(&t->Header);
    NewTool& h = t->Header;
    h.Name = ToolStrDup(name);
    h.DeleteTool = DeletePen;
    h.Edit = EditPenTool;
    h.SaveParam = PenFamilySaveParam;
    h.LoadParam = PenFamilyLoadParam;
    h.ResetParam = PenFamilyResetParam;
    h.ToolCMD = PenFamilyToolCMD;
    h.Duplicate = DuplicatePen;
    h.IncreaseTool = PenFamilyIncrease;
    h.DecreaseTool = PenFamilyDecrease;
    h.MetaSize = MetaSizePen;
    h.GetMask = GetMaskPen;
    h.InfoSizeText = PenFamilyInfoSizeText;
    h.Blend = PenBlend;
    h.Preview = PenPreview;
    h.Down = PenFamilyDown;
    h.Up = PenFamilyUp;
    h.Dry = PenDry;
    h.Dot = PenDot;
    h.Line = PenVLLine;
    t->Radius = 5.0;
    t->Power = 100;
    t->Opacity = 100;
    t->Aliasing = 1;
    t->ConPower = 10;
    t->ConSize = 10;
    // calloc runs no member initialisers, so the cache gets its empty state by assignment.
    t->Outline = PenOutlineCache{};
    PenFillTable(t->OpacityTable, t->Opacity);
    return t;
}

// The copy starts with its own empty caches and no panel, since shared pointers would be freed
// twice. Its opacity table is rebuilt from the copied percentage.
NewTool* DuplicatePen(NewTool* header)
{
    Penbrush16Tool* from = AsPen(header);
    if (!from)
        return nullptr;
    Penbrush16Tool* t = NewPen(header->Name);
    if (!t)
        return nullptr;
    t->Radius = from->Radius;
    t->Power = from->Power;
    t->Opacity = from->Opacity;
    t->ConPower = from->ConPower;
    t->ConSize = from->ConSize;
    t->Dry = from->Dry;
    t->Aliasing = from->Aliasing;
    t->Header.UseGradient = header->UseGradient;
    t->Header.DrawMode = header->DrawMode;
    PenFillTable(t->OpacityTable, t->Opacity);
    return &t->Header;
}

} // namespace

// A pen is recognised by DeletePen in its DeleteTool slot, so replacing that slot makes the
// functions here reject the tool. The cast relies on Header being the first member.
Penbrush16Tool* AsPen(NewTool* tool)
{
    return tool && tool->DeleteTool == DeletePen ? reinterpret_cast<Penbrush16Tool*>(tool) : nullptr;
}

NewTool* GetPenbrush16Tool()
{
    Penbrush16Tool* t = NewPen(GetLocalString(23353));
    return t ? &t->Header : nullptr;
}

// A NaN radius fails the comparison and gives 0.1.
double PenRadius(const Penbrush16Tool* t)
{
    return t->Radius >= 0.1 ? std::min(t->Radius, 1000.0) : 0.1;
}

double PenSizeValue(Penbrush16Tool* t, cPointDevice* sample)
{
    return GetTConnectionValue(sample, t->ConSize);
}

double PenPowerValue(Penbrush16Tool* t, cPointDevice* sample)
{
    return GetTConnectionValue(sample, t->ConPower) * std::clamp(t->Power, 0, 100) * 0.01;
}

void PenVLLine(ToolContext* ctx, cPointDevice* a, cPointDevice* b, int first)
{
    Penbrush16Tool* t = ContextPen(ctx);
    if (!t || !a || !b)
        return;
    // A repeated position in mid-stroke adds nothing and keeps the stored size and power. With
    // first non-zero, coinciding ends pass, which is how PenDot leaves a mark.
    if (first == 0 && a->X == b->X && a->Y == b->Y)
        return;
    PointDevice_MakeAngleOriention(a, b, ctx->Aspect);
    // Button bit 2 erases by cutting the mask. With EraseOnBlend set, the mask is raised as usual
    // and PenBlend does the erasing.
    t->EraseInMask = (a->Buttons & 2) && !t->EraseOnBlend ? 1 : 0;
    // Bit 0 takes the starting values from a; other pieces go on from those the last call stored.
    if (first & 1) {
        t->PreviousSize = PenSizeValue(t, a);
        t->PreviousPower = PenPowerValue(t, a);
    }
    const double s1 = PenSizeValue(t, b), w1 = PenPowerValue(t, b);
    // Size 0 at both ends must stop here, because PolyWire16 would raise it to radius 0.1 and
    // leave a hairline.
    if (t->PreviousSize == 0.0 && s1 == 0.0) {
        t->PreviousPower = w1;
        return;
    }
    LineRecurse(ctx, t, a, t->PreviousSize, t->PreviousPower, b, s1, w1, first & 1);
    t->PreviousSize = s1;
    t->PreviousPower = w1;
}

void PenDot(ToolContext* ctx, cPointDevice* sample, int first)
{
    PenVLLine(ctx, sample, sample, first);
}

void WireSegDouble(int x, int y, int n, double* coverage, ToolContext* ctx)
{
    Penbrush16Tool* t = ContextPen(ctx);
    MaskBlock* mask = ctx ? ctx->StrokeMask : nullptr;
    if (!t || n < 1)
        return;
    const double p = std::clamp(t->CurrentPower, 0.0, 1.0);
    const ByteBlock* paper = ctx->Paper;
    const bool aa = t->Aliasing != 0;
    const bool erase = t->EraseInMask != 0;
    if (mask && y >= 0 && y < mask->height) {
        std::uint16_t* row = mask->rows[y];
        const std::uint8_t* paperRow = paper && y < paper->height ? paper->rows[y] : nullptr;
        const int from = std::max(0, -x), to = std::min(n, mask->width - x);
        const long level = long(p * 65535.0);
        for (int i = from; i < to; ++i) {
            const double c = coverage[i];
            const bool counts = aa ? c != 0.0 : c > kHalfCoverage;
            if (!counts)
                continue;
            std::uint16_t& m = row[x + i];
            if (paper && !(paperRow && x + i < paper->width))
                continue;
            const double P = paper ? paperRow[x + i] : 0.0;
            long v;
            // Without paper, full coverage at power 0.5 raises a pixel to 32767. Paper bytes are
            // scaled by 256, so 255 at full power reaches 65280. With Aliasing 0, a pixel above
            // about half coverage takes the level undiminished by its coverage.
            if (!erase) {
                if (!paper)
                    v = aa ? long(std::min(c, 1.0) * (p * 65535.0)) : level;
                else
                    v = aa ? long(std::min(c, 1.0) * P * (p * 256.0)) : long(P * (p * 256.0));
                if (v > m)
                    m = static_cast<std::uint16_t>(std::min(v, 65535L));
            } else {
                // The cut ignores CurrentPower, and cuts add up where pieces overlap. Coverage 0.5
                // without paper removes 127 * 257 = 32639.
                long cut;
                if (!paper)
                    cut = aa ? long(c * 255.0) * 257 : 65535;
                else
                    cut = aa ? long(P * c * (1.0 / 255) * 255.0) * 257 : long(P) * 257;
                m = static_cast<std::uint16_t>(std::max(0L, long(m) - cut));
            }
        }
    }
    const int x1 = x + n - 1;
    // The box includes both its ends and may reach beyond the mask, so PenDry clips it before
    // clearing.
    if (!t->Dirty) {
        t->DirtyX0 = x;
        t->DirtyY0 = y;
        t->DirtyX1 = x1;
        t->DirtyY1 = y;
        t->Dirty = 1;
    } else {
        t->DirtyX0 = std::min(t->DirtyX0, x);
        t->DirtyY0 = std::min(t->DirtyY0, y);
        t->DirtyX1 = std::max(t->DirtyX1, x1);
        t->DirtyY1 = std::max(t->DirtyY1, y);
    }
    if (ctx->ChangeCB)
        ctx->ChangeCB(ctx, x, y, n, 1);
}

void PenBlend(ToolContext* ctx, int x, int y, int w, int h)
{
    Penbrush16Tool* t = ContextPen(ctx);
    if (!t || !ctx->StrokeMask || !ctx->Image)
        return;
    // EraseOnBlend goes before the context's kernel; the tool's own draw mode is the fallback.
    BlendMIFunc kernel = t->EraseOnBlend ? GetFoncBlendMI(nDrawMode::kErase) : ctx->BlendMI;
    if (!kernel)
        kernel = GetFoncBlendMI(t->Header.DrawMode);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, ctx->StrokeMask->width), y1 = std::min(y + h, ctx->StrokeMask->height);
    if (x1 <= x0 || y1 <= y0)
        return;
    ClipBlendMaskImage(ctx->StrokeMask, x0, y0, x0, y0, x1 - x0, y1 - y0, ctx, t->OpacityTable, kernel);
}

void PenDry(ToolContext* ctx, int code)
{
    Penbrush16Tool* t = ContextPen(ctx);
    if (!t || code == 2)
        return;
    // Code 9 also releases the preview block and outline caches, which are made again when next
    // needed. Code 2 has already returned, leaving mask and dirty box as they were.
    if (code == 9) {
        rgbablock_free(t->PreviewBlock);
        t->PreviewBlock = nullptr;
        FreePenOutlineCache(&t->Outline);
    }
    PenTraceGradient(ctx);
    // DryCB runs while the mask still holds the stroke; clearing first would leave it nothing to
    // read.
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    if (t->Dirty && ctx->StrokeMask) {
        MaskBlock* m = ctx->StrokeMask;
        const int x0 = std::max(t->DirtyX0, 0), y0 = std::max(t->DirtyY0, 0);
        const int x1 = std::min(t->DirtyX1, std::min(ctx->Width, m->width) - 1);
        const int y1 = std::min(t->DirtyY1, std::min(ctx->Height, m->height) - 1);
        for (int y = y0; y <= y1; ++y)
            std::fill(m->rows[y] + x0, m->rows[y] + std::max(x0, x1 + 1), std::uint16_t(0));
    }
    t->Dirty = 0;
}

void PenPreview(ToolContext* ctx, cPointDevice* sample, int)
{
    Penbrush16Tool* t = ContextPen(ctx);
    if (!t || !sample || ctx->GhostBrush() || !ctx->Image)
        return;
    // The limit keeps the conversions of the position to int in range.
    if (!std::isfinite(sample->X) || !std::isfinite(sample->Y) || std::fabs(sample->X) > 1e8 ||
        std::fabs(sample->Y) > 1e8)
        return;
    const double a = ctx->Aspect > 0.0 && std::isfinite(ctx->Aspect) ? ctx->Aspect : 1.0;
    const double r = std::clamp(PenSizeValue(t, sample), 0.0, 1.0) * PenRadius(t);
    const int w = int(std::ceil(2 * r + 4)), h = int(std::ceil(std::min(2 * r / a, 1e5) + 4));
    // For X 100.3, r 5 and aspect 1, w is 14 and left is 93, so the block spans columns 93 to 106
    // around a circle from 95.3 to 105.3.
    const int left = int(std::floor(sample->X)) - w / 2, top = int(std::floor(sample->Y)) - h / 2;
    if (!t->PreviewBlock || t->PreviewBlock->width != w || t->PreviewBlock->height != h) {
        rgbablock_free(t->PreviewBlock);
        t->PreviewBlock = AllocBlock(w, h);
        if (!t->PreviewBlock)
            return;
    }
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    HCopyClipBlock(ctx->Image, left, top, t->PreviewBlock, 0, 0, w, h);
    PolyWire16(sample->X, sample->Y, r, sample->X, sample->Y, r, ctx, &t->Outline, PrevSeg);
    // The callback has to use the drawn pixels during this call, because the copy after it puts
    // the saved area back.
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, left, top, w, h);
    HCopyClipBlock(t->PreviewBlock, 0, 0, ctx->Image, left, top, w, h);
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
}
