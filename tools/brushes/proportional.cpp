/*
 * Draws a one-pixel line into the stroke mask and mixes that mask onto the page. A piece of the
 * stroke enters at PropVLLine, which turns the pen sample into a power and gives the ramp from
 * PreviousPower to the whole-pixel walk or the anti-aliased one. Both end in AddSample, which
 * changes the mask and grows the dirty rectangle. PropBlend then reads the mask, and PropDry
 * zeroes the dirty part, so a dry has to come between strokes or old amounts would show again.
 * PropPreview stays outside this path and puts back the page pixels it paints.
 */
#include "tools/brushes/proportional.h"

#include "blend/drawmode.h"
#include "blend/pixelmix.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "display/screenmarks.h"
#include "platform/quitflag.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "tools/brushes/pentoolpanel.h"
#include "tools/penconnection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Positions are kept within this distance so that walks stay bounded.
constexpr double kFar = 1e6;

Propbrush16Tool* ContextProp(ToolContext* ctx)
{
    return ctx ? AsProp(ctx->Tool) : nullptr;
}

double Near(double v)
{
    // std::clamp would pass NaN through, and converting NaN to int is undefined, so NaN becomes 0
    // first.
    return std::isnan(v) ? 0.0 : std::clamp(v, -kFar, kFar);
}

void DeleteProp(NewTool* header, int)
{
    Propbrush16Tool* t = AsProp(header);
    if (!t)
        return;
    if (t->Panel)
        AICloseReq(t->Panel);
    t->Panel = nullptr;
    rgbablock_free(t->PreviewBlock);
    std::free(header->Name);
    std::free(header->PresetPath);
    std::free(t);
}

NewTool* DuplicateProp(NewTool* header);

MaskBlock* GetMaskProp(NewTool*)
{
    MaskBlock* m = AllocMaskBlock(1, 1);
    if (m)
        m->rows[0][0] = 65535;
    return m;
}

// Adds (or takes away) amount v (0 .. 1 of full) at a mask sample inside the mask.
inline void AddSample(ToolContext* ctx, Propbrush16Tool* t, int x, int y, double v, int erase)
{
    MaskBlock* m = ctx->StrokeMask;
    if (!m || x < 0 || y < 0 || x >= m->width || y >= m->height)
        return;
    std::uint16_t& s = m->rows[y][x];
    // The callers have already multiplied v by 65535, so it counts mask units and a fraction is
    // cut off. The sum is made in long because 60000 + 10000 would wrap in 16 bits; here it stops
    // at 65535, and erasing stops at 0.
    const long delta = long(v);
    if (erase)
        s = static_cast<std::uint16_t>(std::max(0L, long(s) - delta));
    else
        s = static_cast<std::uint16_t>(std::min(65535L, long(s) + delta));
    WetSize(t, x, y, 1, 1);
}

// Having no paper gives 0, which would wipe out the amount, so callers test ctx->Paper before they
// multiply by this value as a share of 255.
double PaperAt(const ToolContext* ctx, int x, int y)
{
    const ByteBlock* p = ctx->Paper;
    if (!p || x < 0 || y < 0 || x >= p->width || y >= p->height)
        return 0.0;
    return p->rows[y][x];
}

struct WalkState {
    ToolContext* ctx;
    Propbrush16Tool* tool;
    double w0, w1, t, dt;
    int skip;
    int erase;
};

void LinePrevPixel(int x, int y, void* data)
{
    auto* s = static_cast<WalkState*>(data);
    ToolContext* ctx = s->ctx;
    MaskBlock* m = ctx->StrokeMask;
    if (!s->skip && m && x >= 0 && y >= 0 && x < m->width && y < m->height) {
        const double c = std::clamp(s->t, 0.0, 1.0);
        double v = s->w0 + (s->w1 - s->w0) * c;
        if (ctx->Paper)
            v = v * PaperAt(ctx, x, y) * (1.0 / 255);
        AddSample(ctx, s->tool, x, y, double(long(v * 65535.0)), s->erase);
        if (ctx->ChangeCB)
            ctx->ChangeCB(ctx, x, y, 1, 1);
    }
    // A skipped pixel still moves t on, so leaving it out does not shift the ramp for the pixels
    // after it.
    s->skip = 0;
    s->t += s->dt;
}

// The pair writer: pixel A takes 1 - f of the amount, pixel B takes f
// (addresses shifted by 2).
void Point(ToolContext* ctx, Propbrush16Tool* t, int xA, int yA, int xB, int yB, double f, double v, int erase)
{
    // With f = 0.25 and v = 0.8, pixel A gets about 39321 and pixel B about 13107, together 0.8 of
    // full. The clamps keep both within the mask's range.
    f = std::clamp(f, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    const bool paper = ctx->Paper != nullptr;
    const int ax = xA - 2, ay = yA - 2, bx = xB - 2, by = yB - 2;
    const double a1 = paper ? PaperAt(ctx, ax, ay) * v * (1.0 / 255) : v;
    AddSample(ctx, t, ax, ay, double(long(a1 * ((1 - f) * 65535.0))), erase);
    const double a2 = paper ? PaperAt(ctx, bx, by) * v * (1.0 / 255) : v;
    AddSample(ctx, t, bx, by, double(long((f * 65535.0) * a2)), erase);
    if (ctx->ChangeCB)
        ctx->ChangeCB(ctx, std::min(xA, xB) - 2, std::min(yA, yB) - 2, std::abs(xB - xA) + 1, std::abs(yB - yA) + 1);
}

// One step across the line: along x the pair lies in a column, along y in a row.
inline void Pair(ToolContext* ctx, Propbrush16Tool* t, bool alongX, int c, double Y, double weight, int erase)
{
    const double fy = std::floor(Y);
    if (alongX)
        Point(ctx, t, c, int(fy), c, int(fy) + 1, Y - fy, weight, erase);
    else
        Point(ctx, t, int(fy), c, int(fy) + 1, c, Y - fy, weight, erase);
}

// The walk along the main axis from a0 to a1, the cross position b0 moving
// by g per unit and the amount from w0 by gw.
void Walk(ToolContext* ctx, Propbrush16Tool* t, bool alongX, double A0, double B0, double A1, double g, double w0,
          double gw, int erase)
{
    const double f0 = A0 - std::floor(A0), f1 = A1 - std::floor(A1);
    if (A1 > A0) {
        // The start moves back to the whole position below A0, and cross position and amount
        // follow the slope. A0 = 2.25 to A1 = 5.5 visits 2, 3, 4, 5 with weights 0.75, 1, 1, 0.5.
        // A next piece going on from 5.5 gives 5 the other half, so the join does not show as a
        // double spot.
        double B = B0 - g * f0, W = w0 - gw * f0;
        int c = int(std::floor(A0));
        const int last = int(std::ceil(A1)) - 1;
        if (c >= last) {
            Pair(ctx, t, alongX, c, B, W * f1, erase);
            return;
        }
        for (; c <= last; ++c) {
            if ((c & 4095) == 0 && QuitPending())
                return;
            const double weight = c == int(std::floor(A0)) ? W * (1 - f0) : c == last ? W * f1 : W;
            Pair(ctx, t, alongX, c, B, weight, erase);
            B += g;
            W += gw;
        }
    } else {
        // Walking down, step c covers the stretch from c to c - 1, so the start moves up to the
        // whole position above A0. A0 = 5.5 to A1 = 2.25 visits 6, 5, 4, 3 with weights 0.5, 1, 1,
        // 0.75. g and gw are per unit upwards, hence the subtractions below.
        double B = B0 + g * (1 - f0), W = w0 + gw * (1 - f0);
        const int c0 = int(std::ceil(A0));
        const int last = int(std::floor(A1)) + 1;
        if (c0 <= last) {
            Pair(ctx, t, alongX, c0, B, W * (1 - f1), erase);
            return;
        }
        for (int c = c0; c >= last; --c) {
            if ((c & 4095) == 0 && QuitPending())
                return;
            const double weight = c == c0 ? W * f0 : c == last ? W * (1 - f1) : W;
            Pair(ctx, t, alongX, c, B, weight, erase);
            B -= g;
            W -= gw;
        }
    }
}

Propbrush16Tool* NewProp(char const* name)
{
    // Zeroed memory gives a null PreviewBlock and Panel and a clear Dirty flag, which PropPreview,
    // DeleteProp and WetSize test before use.
    auto* t = static_cast<Propbrush16Tool*>(std::calloc(1, sizeof(Propbrush16Tool)));
    if (!t)
        return nullptr;
    FillDefaultTool(&t->Header);
    NewTool& h = t->Header;
    h.Name = ToolStrDup(name);
    // This pointer is also the type mark that AsProp compares; with another value the drawing
    // hooks here would find no tool and do nothing.
    h.DeleteTool = DeleteProp;
    h.Edit = EditPenTool;
    h.SaveParam = PenFamilySaveParam;
    h.LoadParam = PenFamilyLoadParam;
    h.ResetParam = PenFamilyResetParam;
    h.ToolCMD = PenFamilyToolCMD;
    h.Duplicate = DuplicateProp;
    h.IncreaseTool = PenFamilyIncrease;
    h.DecreaseTool = PenFamilyDecrease;
    h.MetaSize = nullptr;
    h.GetMask = GetMaskProp;
    h.InfoSizeText = PenFamilyInfoSizeText;
    h.Blend = PropBlend;
    h.Preview = PropPreview;
    h.Down = PenFamilyDown;
    h.Up = PenFamilyUp;
    h.Dry = PropDry;
    h.Dot = PropDot;
    h.Line = PropVLLine;
    t->Power = 100;
    t->Opacity = 100;
    t->ConPower = 10;
    t->Aliasing = 1;
    PenFillTable(t->OpacityTable, t->Opacity);
    return t;
}

// Copies settings, not stroke state. PreviewBlock is owned and would be freed twice if shared, so
// the copy starts without one.
NewTool* DuplicateProp(NewTool* header)
{
    Propbrush16Tool* from = AsProp(header);
    if (!from)
        return nullptr;
    Propbrush16Tool* t = NewProp(header->Name);
    if (!t)
        return nullptr;
    t->Power = from->Power;
    t->Opacity = from->Opacity;
    t->Aliasing = from->Aliasing;
    t->Dry = from->Dry;
    t->ConPower = from->ConPower;
    t->Header.UseGradient = header->UseGradient;
    t->Header.DrawMode = header->DrawMode;
    PenFillTable(t->OpacityTable, t->Opacity);
    return &t->Header;
}

} // namespace

Propbrush16Tool* AsProp(NewTool* tool)
{
    return tool && tool->DeleteTool == DeleteProp ? reinterpret_cast<Propbrush16Tool*>(tool) : nullptr;
}

NewTool* GetPropbrush16Tool()
{
    Propbrush16Tool* t = NewProp(GetLocalString(23354));
    return t ? &t->Header : nullptr;
}

double PropPowerValue(Propbrush16Tool* t, cPointDevice* sample)
{
    return GetTConnectionValue(sample, t->ConPower) * std::clamp(t->Power, 0, 100) * 0.01;
}

void WetSize(Propbrush16Tool* t, int x, int y, int w, int h)
{
    // Corners are inclusive: x = 5 with w = 1 gives x1 = 5. While Dirty is clear the stored
    // corners are stale, so the first rectangle replaces them.
    const int x1 = x + w - 1, y1 = y + h - 1;
    if (!t->Dirty) {
        t->DirtyX0 = x;
        t->DirtyY0 = y;
        t->DirtyX1 = x1;
        t->DirtyY1 = y1;
        t->Dirty = 1;
        return;
    }
    t->DirtyX0 = std::min(t->DirtyX0, x);
    t->DirtyY0 = std::min(t->DirtyY0, y);
    t->DirtyX1 = std::max(t->DirtyX1, x1);
    t->DirtyY1 = std::max(t->DirtyY1, y1);
}

void PropDrawFast(ToolContext* ctx, int x0, int y0, int x1, int y1, double w0, double w1, int first, int erase)
{
    Propbrush16Tool* t = ContextProp(ctx);
    if (!t)
        return;
    // The longer side, ends included, gives the number of pixels. From x 0 to 4 that is 5, so t
    // takes 0, 0.2, 0.4, 0.6, 0.8. A continued piece starts on the pixel where the one before
    // ended, hence skip.
    const int n = std::max(std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1);
    WalkState s{ctx, t, w0, w1, 0.0, 1.0 / n, first ? 0 : 1, erase};
    HDrawLineFonc(x0, y0, x1, y1, LinePrevPixel, &s);
}

void PropDrawAliasPression(ToolContext* ctx, double x0, double y0, double x1, double y1, double w0, double w1,
                           int first, int erase)
{
    Propbrush16Tool* t = ContextProp(ctx);
    if (!t)
        return;
    // Pixel centres lie at .5: 10.5 becomes 12, and Point's shift by 2 brings it back to pixel 10.
    // The tiny excess keeps such an end just above the whole number; at exactly 12 an upward Walk
    // would end on step 11 with weight 0 and lose that step's amount.
    const double X0 = Near(x0) + 1.5000000001, Y0 = Near(y0) + 1.5000000001;
    const double X1 = Near(x1) + 1.5000000001, Y1 = Near(y1) + 1.5000000001;
    if (int(X0) == int(X1) && int(Y0) == int(Y1)) {
        // A continued piece that stays within one pixel lays nothing, otherwise a resting pen
        // would keep adding to the same spot.
        if (!first)
            return;
        const double W = std::max(w0, w1);
        // A press is shared among four pixels, fx splitting each row and fy the two rows. At x =
        // 10.25, y = 20.5, row 20 gives pixel 9 a quarter and pixel 10 three quarters.
        const double fx = X0 - std::floor(X0), fy = Y0 - std::floor(Y0);
        Point(ctx, t, int(X0), int(std::floor(Y0)), int(std::floor(X0 + 1)), int(std::floor(Y0)), fx, W * (1 - fy),
              erase);
        Point(ctx, t, int(X0), int(std::floor(Y0 + 1)), int(std::floor(X0 + 1)), int(std::floor(Y0 + 1)), fx, W * fy,
              erase);
        return;
    }
    // Stepping along the longer side keeps the slope within -1 .. 1. That side cannot be 0 here,
    // because equal ends have returned above, so the divisions are defined.
    const double dx = X1 - X0, dy = Y1 - Y0;
    if (std::fabs(dx) >= std::fabs(dy))
        Walk(ctx, t, true, X0, Y0, X1, dy / dx, w0, (w1 - w0) / dx, erase);
    else
        Walk(ctx, t, false, Y0, X0, Y1, dx / dy, w0, (w1 - w0) / dy, erase);
}

void PropVLLine(ToolContext* ctx, cPointDevice* a, cPointDevice* b, int first)
{
    Propbrush16Tool* t = ContextProp(ctx);
    if (!t || !a || !b)
        return;
    // A new stroke starts its ramp at its own power, not at the value the last stroke left.
    if (first & 1)
        t->PreviousPower = PropPowerValue(t, b);
    const double w = PropPowerValue(t, b);
    // With EraseOnBlend set the mask is built up even for button 2, and PropBlend takes colour
    // away through the erase kernel instead.
    const int erase = (a->Buttons & 2) && !t->EraseOnBlend ? 1 : 0;
    if (t->Aliasing == 0)
        PropDrawFast(ctx, int(Near(a->X)), int(Near(a->Y)), int(Near(b->X)), int(Near(b->Y)), t->PreviousPower, w,
                     first & 1, erase);
    else
        PropDrawAliasPression(ctx, a->X, a->Y, b->X, b->Y, t->PreviousPower, w, first & 1, erase);
    t->PreviousPower = w;
}

void PropDot(ToolContext* ctx, cPointDevice* sample, int first)
{
    PropVLLine(ctx, sample, sample, first);
}

void PropBlend(ToolContext* ctx, int x, int y, int w, int h)
{
    Propbrush16Tool* t = ContextProp(ctx);
    if (!t || !ctx->StrokeMask || !ctx->Image)
        return;
    BlendMIFunc kernel = t->EraseOnBlend ? GetFoncBlendMI(nDrawMode::kErase) : ctx->BlendMI;
    if (!kernel)
        kernel = GetFoncBlendMI(t->Header.DrawMode);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The far ends come from the unclipped x and y, so x = -3 with w = 10 leaves columns 0 .. 6.
    const int x1 = std::min(x + w, ctx->StrokeMask->width), y1 = std::min(y + h, ctx->StrokeMask->height);
    if (x1 <= x0 || y1 <= y0)
        return;
    ClipBlendMaskImage(ctx->StrokeMask, x0, y0, x0, y0, x1 - x0, y1 - y0, ctx, t->OpacityTable, kernel);
}

void PropDry(ToolContext* ctx, int code)
{
    Propbrush16Tool* t = ContextProp(ctx);
    if (!t || code == 2)
        return;
    if (code == 9) {
        rgbablock_free(t->PreviewBlock);
        t->PreviewBlock = nullptr;
    }
    PenTraceGradient(ctx);
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    if (t->Dirty && ctx->StrokeMask) {
        MaskBlock* m = ctx->StrokeMask;
        const int x0 = std::max(t->DirtyX0, 0), y0 = std::max(t->DirtyY0, 0);
        const int x1 = std::min(t->DirtyX1, std::min(ctx->Width, m->width) - 1);
        const int y1 = std::min(t->DirtyY1, std::min(ctx->Height, m->height) - 1);
        // When clipping to page and mask leaves no columns, max(x0, x1 + 1) makes the range empty
        // instead of letting its end fall before its start.
        for (int y = y0; y <= y1; ++y)
            std::fill(m->rows[y] + x0, m->rows[y] + std::max(x0, x1 + 1), std::uint16_t(0));
    }
    t->Dirty = 0;
}

void PropPreview(ToolContext* ctx, cPointDevice* sample, int)
{
    Propbrush16Tool* t = ContextProp(ctx);
    if (!t || !sample || ctx->GhostBrush() || !ctx->Image)
        return;
    RGBABlock* page = ctx->Image;
    const int W = std::min(ctx->Width, page->width), H = std::min(ctx->Height, page->height);
    const bool aa = t->Aliasing != 0;
    const double x = Near(sample->X) - (aa ? 0.5 : 0.0), y = Near(sample->Y) - (aa ? 0.5 : 0.0);
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const int size = aa ? 2 : 1;
    if (ix < 0 || iy < 0 || (aa ? ix + 2 >= W || iy + 2 >= H : ix >= W || iy >= H)) {
        if (ctx->ClearPreviewCB)
            ctx->ClearPreviewCB(ctx);
        return;
    }
    // Made on first use and kept for later previews. A failed allocation returns before LockCB, so
    // lock and unlock stay paired.
    if (!t->PreviewBlock) {
        t->PreviewBlock = AllocBlock(2, 2);
        if (!t->PreviewBlock)
            return;
    }
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    RGBABlock* saved = t->PreviewBlock;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            saved->rows[r][c] = page->rows[iy + r][ix + c];
    const Pixel pen = ctx->PenA();
    if (aa) {
        const double fx = x - std::floor(x), fy = y - std::floor(y);
        unsigned char upper[2] = {static_cast<unsigned char>((1 - fx) * (1 - fy) * 255),
                                  static_cast<unsigned char>((1 - fy) * fx * 255)};
        unsigned char lower[2] = {static_cast<unsigned char>((1 - fx) * fy * 255),
                                  static_cast<unsigned char>(fx * fy * 255)};
        AeroPenP(&page->rows[iy][ix], pen, upper, 2, 255, 1, 0, 0);
        AeroPenP(&page->rows[iy + 1][ix], pen, lower, 2, 255, 1, 0, 0);
    } else {
        page->rows[iy][ix] = pen;
    }
    // The brush is on the page only around this callback; the saved pixels go back right after it,
    // so the receiver has to take them before returning.
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, ix, iy, size, size);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            page->rows[iy + r][ix + c] = saved->rows[r][c];
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
}
