/*
 * Turns pointer samples into dabs of text on the image. TextToolLine walks a segment and calls
 * TextToolDot wherever the distance travelled reaches NextStep; the dot draws one letter or the
 * whole text and then sets the next NextStep. NextStep, Travelled, LastX, LastY and CharIndex stay
 * in the tool record between calls, so a stroke has to begin with them reset. TextToolPreview lays
 * out its glyphs in the same way but puts the image's pixels back before it returns.
 */
#include "tools/custombrush/textstroke.h"

#include "blend/drawmode.h"
#include "blend/toolcontext.h"
#include "platform/cgfont.h"
#include "platform/quitflag.h"
#include "platform/services.h"
#include "raster/blockcopy.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/glyphlayout.h"
#include "tools/custombrush/textblock.h"
#include "tools/custombrush/textpanel.h"
#include "tools/custombrush/texttool.h"
#include "tools/pointangle.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// How long a nonzero PreviewTime holds back the preview under the pointer.
constexpr double kSampleSeconds = 1.5;

Textbrush16Tool* ContextText(ToolContext* ctx)
{
    return ctx ? ReadyTextTool(ctx->Tool) : nullptr;
}

// A zero, negative, infinite or NaN aspect counts as 1, because callers divide by the result.
double Aspect(ToolContext const* ctx)
{
    return ctx->Aspect > 0.0 && std::isfinite(ctx->Aspect) ? ctx->Aspect : 1.0;
}

// Distance along the stroke: vertical differences count times the pixel aspect.
double Distance(ToolContext const* ctx, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0, dy = (y1 - y0) * Aspect(ctx);
    return std::sqrt(dx * dx + dy * dy);
}

double Opacity(Textbrush16Tool const* t)
{
    return t->OpacityOn ? t->Opacity * 0.01 * t->OpacityFactor : 1.0;
}

bool ImagePath(Textbrush16Tool const* t)
{
    return t->BorderOn || t->OutlineOn || t->SmoothOn || t->GlowOn;
}

void Refresh(ToolContext* ctx)
{
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
}

void ClearPreview(ToolContext* ctx)
{
    if (ctx->ClearPreviewCB)
        ctx->ClearPreviewCB(ctx);
}

// The index of the character after i in the tool's order.
int NextIndex(Textbrush16Tool* t, int i, int n)
{
    // Order 1 wraps round, 2 runs to and fro without repeating the ends (three letters give 0 1 2
    // 1 0 1), 3 picks at random. The default runs on to n, which LetterDot takes as the end of the
    // text.
    switch (t->Loop) {
    case 1: return i + 1 >= n ? 0 : i + 1;
    case 2:
        if (!t->LoopBack) {
            if (i + 1 < n)
                return i + 1;
            t->LoopBack = 1;
            return i > 0 ? i - 1 : 0;
        }
        if (i - 1 >= 0)
            return i - 1;
        t->LoopBack = 0;
        return n >= 2 ? 1 : 0;
    case 3: return n >= 2 ? std::rand() % n : 0;
    default: return i + 1;
    }
}

void WordDot(ToolContext* ctx, Textbrush16Tool* t, cPointDevice* sample)
{
    const double x = sample->X, y = sample->Y;
    const double d = Distance(ctx, t->LastX, t->LastY, x, y);
    if (t->StepON && d < t->NextStep)
        return;
    text_MakeCon(t, sample);
    const double aspect = Aspect(ctx);
    std::unique_ptr<cArray<int>> glyphs = TextToolGlyphs(t);
    if (ImagePath(t)) {
        // The fractions go in as the point's place within its pixel and are read back below as the
        // distance from the block's corner to the point.
        double fx = x - std::floor(x), fy = y - std::floor(y);
        if (RGBABlock* block = text_CreateBlock(t, ctx->PenA(), *glyphs, &fx, &fy, kTextBlockCentred, aspect)) {
            const BlendIIFunc kernel = t->EraseStroke ? GetFoncBlendII(nDrawMode::kErase) : t->BlendII;
            // The anchor is whole: the block's corner lies on the pixel grid left of and above the point.
            const int bx = int(std::floor(x - fx)), by = int(std::floor(y - fy));
            ClipBlendImageImage(block, 0, 0, ctx, bx, by, block->width, block->height, Opacity(t), kernel);
            if (ctx->ChangeCB)
                ctx->ChangeCB(ctx, bx, by, block->width, block->height);
            rgbablock_free(block);
        }
    } else {
        int w = 0, h = 0;
        double boxX = 0, boxY = 0, advX = 0, advY = 0;
        if (cgTextBox(t, *glyphs, &w, &h, &boxX, &boxY, &advX, &advY)) {
            // Half the whole advance is taken off to centre the text: with x at 100 and an advance
            // of 40 the first glyph starts at 80. Vertical metrics are divided by the aspect to
            // become image rows.
            double px = x - advX / 2, py = y - advY / aspect / 2;
            const int n = glyphs->Count();
            for (int i = 0; i < n; ++i) {
                cgDrawCharTC(ctx, px, py, (*glyphs)[i]);
                double sx = 0, sy = 0;
                cgCharStep(t, (*glyphs)[i], i + 1 < n ? (*glyphs)[i + 1] : 0, &sx, &sy);
                px += sx;
                py += sy / aspect;
            }
        }
    }
    double ax = 0, ay = 0;
    if (glyphs->Count() > 0)
        cgCharSize(t, (*glyphs)[0], &ax, &ay);
    ay /= aspect;
    // The spacing is a percentage of the first glyph's diagonal: 30 by 40 at StepVAL 50 gives 25.
    // The floor of 1 also covers empty text and keeps the walk in TextToolLine moving.
    t->NextStep = t->StepON ? std::max(1.0, std::sqrt(ax * ax + ay * ay) * t->StepVAL * 0.01) : 1.0;
    t->LastX = x;
    t->LastY = y;
}

void LetterDot(ToolContext* ctx, Textbrush16Tool* t, cPointDevice* sample)
{
    const double x = sample->X, y = sample->Y;
    std::unique_ptr<cArray<int>> glyphs = TextToolGlyphs(t);
    const int n = glyphs->Count();
    const double d = Distance(ctx, t->LastX, t->LastY, x, y);
    if (d < t->NextStep)
        return;
    const int i = t->CharIndex;
    // Past the last letter, or with no text, nothing is drawn and NextStep stays as it was. Coming
    // from TextToolLine that is 0, which ends its loop.
    if (i < 0 || i >= n) {
        Refresh(ctx);
        return;
    }
    const int j = NextIndex(t, i, n);
    const int code = (*glyphs)[i];
    const double aspect = Aspect(ctx);
    double si = 0;
    // When text_MakeCon answers 0 the letter is left out, yet the index and position below still
    // move on.
    if (text_MakeCon(t, sample)) {
        double w = 0, h = 0;
        si = cgCharSize(t, code, &w, &h);
        h /= aspect;
        cgDrawCharTC(ctx, x - w / 2, y - h / 2, code);
    }
    const int next = j < n ? (*glyphs)[j] : 0;
    double dx = 0, dy = 0;
    const double sj = cgCharSize(t, next, &dx, &dy);
    const double step = cgCharStep(t, code, next, &dx, &dy);
    // Letters are centred on their points, so half the difference of the two sizes is added: sizes
    // 20 and 30 with a step of 22 put the centres 27 apart.
    t->NextStep = std::max(0.5, (sj - si) * 0.5 + step);
    t->CharIndex = j;
    t->LastX = x;
    t->LastY = y;
}

} // namespace

// Never null: a missing font or a failed compile gives an empty array, which callers use without a
// check.
std::unique_ptr<cArray<int>> TextToolGlyphs(Textbrush16Tool* tool)
{
    std::unique_ptr<cArray<int>> glyphs;
    if (tool && tool->GlyphFont)
        glyphs.reset(tool->GlyphFont->Compile(TextToolText(tool)));
    if (!glyphs)
        glyphs = std::make_unique<cArray<int>>();
    return glyphs;
}

void TextToolDot(ToolContext* ctx, cPointDevice* sample, int)
{
    Textbrush16Tool* t = ContextText(ctx);
    if (!t || !sample)
        return;
    if (t->Letter)
        LetterDot(ctx, t, sample);
    else
        WordDot(ctx, t, sample);
}

void TextToolLine(ToolContext* ctx, cPointDevice* from, cPointDevice* to, int flags)
{
    Textbrush16Tool* t = ContextText(ctx);
    if (!t || !from || !to)
        return;
    cPointDevice a = *from, b = *to;
    double d = Distance(ctx, a.X, a.Y, b.X, b.Y);
    // After a press NextStep is 0, so a first segment of length 0 still gives one dab, as for a
    // click.
    if (d == 0 && !(flags & 1))
        return;
    if (d + t->Travelled >= t->NextStep)
        PointDevice_MakeAngleOriention(&a, &b, Aspect(ctx));
    // With NextStep 10, Travelled 4 and a segment of 20, the first dab falls at 6/20 of it and the
    // walk restarts there with 14 left. The dab may change the spacing, so it is read anew each
    // time.
    while (d + t->Travelled >= t->NextStep && !QuitPending()) {
        const double f = d > 0 ? (t->NextStep - t->Travelled) / d : 0.0;
        cPointDevice c;
        MixPointDevice(&a, &b, &c, f);
        // Zero lets the dot past its own distance test and shows afterwards whether it set a new
        // step. If it did not, the break below is needed, or the loop would stay on one spot.
        t->NextStep = 0;
        TextToolDot(ctx, &c, flags);
        t->Travelled = 0;
        a = c;
        d = Distance(ctx, a.X, a.Y, b.X, b.Y);
        if (t->NextStep == 0)
            break;
    }
    t->LastX = a.X;
    t->LastY = a.Y;
    // The unused rest carries into the next segment, so the spacing does not restart at each
    // pointer move.
    t->Travelled += d;
}

void TextToolPreview(ToolContext* ctx, cPointDevice* sample, int)
{
    Textbrush16Tool* t = ContextText(ctx);
    if (!t || ctx->GhostBrush())
        return;
    if (t->PreviewTime != 0) {
        if (t->PreviewTime + kSampleSeconds > fCurrentTime())
            return;
        t->PreviewTime = 0;
    }
    if (!sample || !ctx->Image)
        return;
    if (!nToolHooks::PointerOverDisplay()) {
        ClearPreview(ctx);
        return;
    }
    const double x = sample->X, y = sample->Y;
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    text_MakeCon(t, sample);
    std::unique_ptr<cArray<int>> glyphs = TextToolGlyphs(t);
    if (glyphs->Count() == 0)
        return;
    double fx = x - std::floor(x), fy = y - std::floor(y);
    if (t->Letter)
        glyphs->Remove(1, glyphs->Count());
    int w = 0, h = 0;
    double boxX = 0, boxY = 0, advX = 0, advY = 0;
    const int ok = cgTextBox(t, *glyphs, &w, &h, &boxX, &boxY, &advX, &advY);
    const double left = x + boxX - advX / 2, top = y + boxY - advY / 2;
    if (!ok || left > ctx->Width || top > ctx->Height || left + w < 0 || top + h < 0) {
        ClearPreview(ctx);
        return;
    }
    RGBABlock* block = text_CreateBlock(t, ctx->PenA(), *glyphs, &fx, &fy, kTextBlockCentred, Aspect(ctx));
    if (!block)
        return;
    // The block of saved pixels is kept from call to call and replaced when the text's size
    // changes.
    if (t->PreviewSave && (t->PreviewSave->width != block->width || t->PreviewSave->height != block->height)) {
        rgbablock_free(t->PreviewSave);
        t->PreviewSave = nullptr;
    }
    if (!t->PreviewSave)
        t->PreviewSave = AllocBlock(block->width, block->height);
    if (!t->PreviewSave) {
        rgbablock_free(block);
        return;
    }
    const int px = int(std::floor(x - fx)), py = int(std::floor(y - fy));
    const int bw = block->width, bh = block->height;
    // The order matters: save the pixels, blend the text in, let PreviewChangeCB show the result,
    // then restore. The image holds the preview only until that restore, so the callback has to
    // take the pixels before it returns.
    HCopyClipBlock(ctx->Image, px, py, t->PreviewSave, 0, 0, bw, bh);
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    ClipBlendImageImage(block, 0, 0, ctx, px, py, bw, bh, Opacity(t), GetFoncBlendII(nDrawMode::kColor));
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, px, py, bw, bh);
    HCopyClipBlock(t->PreviewSave, 0, 0, ctx->Image, px, py, bw, bh);
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
    rgbablock_free(block);
}

void TextToolIncrease(ToolContext* ctx, int which)
{
    Textbrush16Tool* t = ContextText(ctx);
    if (!t)
        return;
    if (which == 0) {
        // Truncating after the step lands on whole sizes: 12.7 goes to 13 here and to 11 in
        // TextToolDecrease.
        t->Size = std::max(1.0, std::trunc(t->Size + 1));
        TextPanelShowSize(t);
    } else if (which == 1) {
        t->Opacity = t->Opacity < -1 ? 0 : std::min(t->Opacity + 1, 100);
        TextPanelShowOpacity(t);
    }
}

void TextToolDecrease(ToolContext* ctx, int which)
{
    Textbrush16Tool* t = ContextText(ctx);
    if (!t)
        return;
    if (which == 0) {
        t->Size = std::max(1.0, std::trunc(t->Size - 1));
        TextPanelShowSize(t);
    } else if (which == 1) {
        t->Opacity = std::min(t->Opacity >= 1 ? t->Opacity - 1 : 0, 100);
        TextPanelShowOpacity(t);
    }
}

BlendIIFunc TextToolResetParam(Textbrush16Tool* t)
{
    t->Letter = 1;
    t->Size = 50.0;
    t->XScaleOn = 0, t->XScale = 50.0;
    t->SpaceOn = 0, t->Space = 0.0;
    t->ItalicOn = 0, t->Italic = 50.0;
    t->RotateOn = 0, t->Rotate = 0.0;
    t->TrackOn = 0, t->Track = 100.0;
    t->OpacityOn = 0, t->Opacity = 50;
    t->OutlineOn = 0, t->Outline = 2;
    t->SmoothOn = 0, t->Smooth = 1;
    t->BorderOn = 0, t->Border = 2;
    t->BorderColor = nPixel::Make(255, 255, 0, 0);
    t->GlowOn = 0, t->Glow = 1;
    t->GlowColor = nPixel::Make(255, 0, 255, 0);
    t->ConSize = t->ConXScale = t->ConSpace = t->ConItalic = t->ConRotate = t->ConTrack = 0;
    t->ConOpacity = t->ConOutline = t->ConSmooth = t->ConBorder = t->ConGlow = 0;
    t->Loop = 0;
    t->StepON = 1;
    t->StepVAL = 50.0;
    // Script and style live in the font entry, which is then applied again through SetCurrentFont.
    // A new tool has no entry yet and skips this.
    if (cFontName* e = t->FontEntry) {
        e->Script = e->DefaultScript;
        e->Style = 0;
        SetCurrentFont(e, t);
    }
    TextPanelShowAll(t, true);
    t->BlendII = GetFoncBlendII(t->Header.DrawMode);
    return t->BlendII;
}
