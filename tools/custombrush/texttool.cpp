/*
 * Makes, copies, saves, loads and frees the text tool's record and supplies the functions its
 * header calls during a stroke. NewRecord fills the header's slots, and the DeleteText slot is
 * also the mark by which AsTextTool tells this tool from others. The font is chosen late: creation
 * and loading may just note a wanted name, and ReadyTextTool settles it when a font is first
 * needed. MakeModePop derives Stamp from the effect flags; with Stamp set TextToolBlend merges the
 * stroke mask into the image, otherwise it does nothing.
 */
#include "tools/custombrush/texttool.h"

#include "blend/drawmode.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/clocale.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/cgfont.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/glyphlayout.h"
#include "tools/custombrush/textblock.h"
#include "tools/custombrush/texthistory.h"
#include "tools/custombrush/textpanel.h"
#include "tools/custombrush/textscript.h"
#include "tools/custombrush/textstroke.h"
#include "tools/drawmodes.h"
#include "tools/tooldry.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>

namespace {

cWString W(char const* text)
{
    return cWString(text, cWString::eDefault);
}

cWString Format(char const* format, ...) __attribute__((format(printf, 1, 2)));
cWString Format(char const* format, ...)
{
    // Longer results are cut to 127 characters. The locale object has to exist before the
    // formatting, so that saved numbers keep a decimal point whatever the user's locale.
    char b[128];
    nOS::cCLocale c;
    va_list args;
    va_start(args, format);
    std::vsnprintf(b, sizeof b, format, args);
    va_end(args);
    return W(b);
}

// The first listed font of that name in any letter case, else null.
cFontName* FindFont(char const* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < FontListCount(); ++i) {
        cFontName* e = FontListEntry(i);
        if (e && e->Name && strcasecmp(e->Name, name) == 0)
            return e;
    }
    return nullptr;
}

// The named font, else the first of the list, as the tool's font.
void ChooseFont(Textbrush16Tool* t, char const* name)
{
    cFontName* e = FindFont(name);
    if (!e && FontListCount() > 0)
        e = FontListEntry(0);
    SetCurrentFont(e, t);
}

void DeleteText(NewTool* header, int)
{
    Textbrush16Tool* t = AsTextTool(header);
    if (!t)
        return;
    // The panel goes first, while the record it belongs to is still whole.
    if (t->Panel)
        AICloseReq(t->Panel);
    t->Panel = nullptr;
    rgbablock_free(t->PreviewSave);
    delete t->GlyphFont;
    std::free(t->FontWanted);
    std::free(header->Name);
    std::free(header->PresetPath);
    // The record came from calloc, so it goes back through free and no destructor runs; what it
    // owns has to be released above.
    std::free(t);
}

int InfoSizeText(NewTool* header, char* buffer, int size)
{
    Textbrush16Tool* t = AsTextTool(header);
    if (!t || !buffer || size < 1)
        return 0;
    nOS::cCLocale c;
    // Rounded to a whole number (49.6 shows as 50) and cut to the buffer's size.
    std::snprintf(buffer, std::size_t(size), "%.f", t->Size);
    return 1;
}

void SetSlots(NewTool& h)
{
    h.DeleteTool = DeleteText;
    h.Edit = EditTextTool;
    h.SaveParam = TextToolSaveParam;
    h.LoadParam = TextToolLoadParam;
    h.ToolCMD = TextToolCMD;
    // The reset also touches the font entry, which exists only once the font is settled, hence
    // ReadyTextTool and not AsTextTool.
    h.ResetParam = [](NewTool* tool) {
        if (Textbrush16Tool* t = ReadyTextTool(tool))
            TextToolResetParam(t);
    };
    h.Duplicate = [](NewTool* tool) -> NewTool* {
        Textbrush16Tool* t = AsTextTool(tool);
        return t ? TextToolDuplicate(t) : nullptr;
    };
    h.IncreaseTool = TextToolIncrease;
    h.DecreaseTool = TextToolDecrease;
    h.GetImage = TextToolGetImage;
    h.InfoSizeText = InfoSizeText;
    h.Blend = TextToolBlend;
    h.Preview = TextToolPreview;
    h.Down = TextToolDown;
    h.Up = TextToolUp;
    h.Dry = TextToolDry;
    h.Dot = TextToolDot;
    h.Line = TextToolLine;
}

Textbrush16Tool* NewRecord(char const* name)
{
    // The zeroed record is relied on: it gives DeleteText null pointers to free and the first
    // reset no FontEntry to touch.
    auto* t = static_cast<Textbrush16Tool*>(std::calloc(1, sizeof(Textbrush16Tool)));
    if (!t)
        return nullptr;
    // The default header is filled before the slots, or it could overwrite them.
    FillDefaultTool(&t->Header);
    SetSlots(t->Header);
    t->Header.DrawMode = 0;
    t->Header.Name = ToolStrDup(name ? name : "");
    // The opacity is multiplied by its factor, so the 0 left by calloc would make the text vanish.
    TextToolResetFactors(t);
    return t;
}

Textbrush16Tool* ContextText(ToolContext* ctx)
{
    return ctx ? ReadyTextTool(ctx->Tool) : nullptr;
}

// The font to choose when first needed (null: the list's first).
void WantFont(Textbrush16Tool* t, char const* name, bool saved)
{
    // The old name is freed before the new one is copied, so name must not point to this tool's
    // own FontWanted.
    std::free(t->FontWanted);
    t->FontWanted = name ? ToolStrDup(name) : nullptr;
    t->FontWantedSaved = saved && t->FontWanted;
    t->FontPending = 1;
}

} // namespace

Textbrush16Tool* AsTextTool(NewTool* tool)
{
    // The cast needs Header to be the first member of Textbrush16Tool, since the header's address
    // is taken for the record's.
    return tool && tool->DeleteTool == DeleteText ? reinterpret_cast<Textbrush16Tool*>(tool) : nullptr;
}

void TextToolResetFactors(Textbrush16Tool* t)
{
    if (!t)
        return;
    t->SizeFactor = t->XScaleFactor = t->SpaceFactor = t->ItalicFactor = t->RotateFactor = t->TrackFactor = 1.0;
    t->OpacityFactor = t->OutlineFactor = t->SmoothFactor = t->BorderFactor = t->GlowFactor = 1.0;
}

cWString TextToolText(Textbrush16Tool const* tool)
{
    return tool ? cWString(tool->Text) : cWString();
}

void TextToolSetText(Textbrush16Tool* tool, cWString const& text)
{
    if (!tool)
        return;
    // Longer text is cut at kTextChars; the array has one more place for the closing 0.
    const int n = std::min(text.Length(), nLimits::kTextChars);
    std::copy(text.Chars(), text.Chars() + n, tool->Text);
    tool->Text[n] = 0;
}

void SettleTextFont(Textbrush16Tool* t)
{
    if (!t || !t->FontPending)
        return;
    // Cleared before the work, so a call that comes back here meanwhile returns at once.
    t->FontPending = 0;
    // The font list is prepared at first need, so creating or loading a tool does not have to wait
    // for it.
    if (FontListCount() == 0)
        SortFontList();
    ChooseFont(t, t->FontWanted);
    std::free(t->FontWanted);
    t->FontWanted = nullptr;
    t->FontWantedSaved = 0;
    if (t->FontMatrixPending) {
        t->FontMatrixPending = 0;
        cgTextMatrix(t);
    }
}

Textbrush16Tool* ReadyTextTool(NewTool* tool)
{
    Textbrush16Tool* t = AsTextTool(tool);
    SettleTextFont(t);
    return t;
}

NewTool* GetTextbrush16Tool()
{
    Textbrush16Tool* t = NewRecord(GetLocalString(23357));
    if (!t)
        return nullptr;
    // The reset comes before MakeModePop, which reads the effect flags set here.
    TextToolResetParam(t);
    TextToolSetText(t, W(GetLocalString(24263)));
    // Passed as not saved, so TextToolSaveParam settles the font and writes the name of the one
    // really chosen.
    WantFont(t, "Fragola", false);
    MakeModePop(t);
    return &t->Header;
}

NewTool* TextToolDuplicate(Textbrush16Tool* from)
{
    Textbrush16Tool* t = NewRecord(from->Header.Name);
    if (!t)
        return nullptr;
    // Settings are copied one by one because the record also owns a panel, a glyph font and a
    // preview block, which two records must not share or free twice.
    t->Header.DrawMode = from->Header.DrawMode;
    t->Letter = from->Letter;
    t->Size = from->Size;
    t->ConSize = from->ConSize;
    t->XScaleOn = from->XScaleOn, t->XScale = from->XScale, t->ConXScale = from->ConXScale;
    t->SpaceOn = from->SpaceOn, t->Space = from->Space, t->ConSpace = from->ConSpace;
    t->ItalicOn = from->ItalicOn, t->Italic = from->Italic, t->ConItalic = from->ConItalic;
    t->RotateOn = from->RotateOn, t->Rotate = from->Rotate, t->ConRotate = from->ConRotate;
    t->TrackOn = from->TrackOn, t->Track = from->Track, t->ConTrack = from->ConTrack;
    t->OpacityOn = from->OpacityOn, t->Opacity = from->Opacity, t->ConOpacity = from->ConOpacity;
    t->OutlineOn = from->OutlineOn, t->Outline = from->Outline, t->ConOutline = from->ConOutline;
    t->SmoothOn = from->SmoothOn, t->Smooth = from->Smooth, t->ConSmooth = from->ConSmooth;
    t->BorderOn = from->BorderOn, t->Border = from->Border, t->ConBorder = from->ConBorder;
    t->BorderColor = from->BorderColor;
    t->GlowOn = from->GlowOn, t->Glow = from->Glow, t->ConGlow = from->ConGlow;
    t->GlowColor = from->GlowColor;
    t->Loop = from->Loop;
    t->StepON = from->StepON;
    t->StepVAL = from->StepVAL;
    std::memcpy(t->Text, from->Text, sizeof t->Text);
    t->Text[nLimits::kTextChars] = 0;
    // A waiting font is handed on as a wish, with its saved mark, and need not be settled for the
    // copy.
    if (from->FontPending)
        WantFont(t, from->FontWanted, from->FontWantedSaved);
    else
        ChooseFont(t, from->FontEntry ? from->FontEntry->Name : nullptr);
    MakeModePop(t);
    cgTextMatrix(t);
    TextHistoSet(TextToolText(t));
    return &t->Header;
}

BlendIIFunc MakeModePop(Textbrush16Tool* tool)
{
    ToolDry(65546);
    NewTool& h = tool->Header;
    // Without an effect the tool works through the stroke mask and offers no mode menu; one effect
    // is enough for the RGBA modes. Call this again after changing an effect flag or DrawMode,
    // since Stamp, the menu and BlendII are derived from them.
    if (!tool->BorderOn && !tool->OutlineOn && !tool->SmoothOn && !tool->GlowOn) {
        tool->Stamp = 1;
        h.ModePopup = nullptr;
        h.ModeKeywords = nullptr;
    } else {
        tool->Stamp = 0;
        h.ModePopup = GetDefaultRGBAModePopup();
        h.ModeKeywords = GetDefaultRGBAModePopupI18N();
    }
    ToolDry(10);
    tool->BlendII = GetFoncBlendII(h.DrawMode);
    return tool->BlendII;
}

int TextToolSaveParam(NewTool* header, cConfigPrefs* prefs, char const* section)
{
    Textbrush16Tool* t = AsTextTool(header);
    if (!t || !section)
        return 0;
    const cWString s = W(section);
    auto put = [&](char const* key, cWString const& v) { nToolHooks::SaveConfigPrefsString(prefs, s, W(key), v); };
    auto colour = [](Pixel p) { return Format("%u %u %u", nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p)); };
    put("Letter", Format("%d", t->Letter));
    put("Size", Format("%.2f", t->Size));
    put("ConSize", Format("%d", t->ConSize));
    auto real = [&](char const* on, char const* value, char const* con, int o, double v, int c) {
        put(on, Format("%d", o));
        put(value, Format("%.2f", v));
        put(con, Format("%d", c));
    };
    auto integer = [&](char const* on, char const* value, char const* con, int o, int v, int c) {
        put(on, Format("%d", o));
        put(value, Format("%d", v));
        put(con, Format("%d", c));
    };
    real("XScaleOn", "XScale", "ConXScale", t->XScaleOn, t->XScale, t->ConXScale);
    real("SpaceOn", "Space", "ConSpace", t->SpaceOn, t->Space, t->ConSpace);
    real("ItalicOn", "Italic", "ConItalic", t->ItalicOn, t->Italic, t->ConItalic);
    real("RotateOn", "Rotate", "ConRotate", t->RotateOn, t->Rotate, t->ConRotate);
    real("TrackOn", "Track", "ConTrack", t->TrackOn, t->Track, t->ConTrack);
    integer("OpacityOn", "Opacity", "ConOpacity", t->OpacityOn, t->Opacity, t->ConOpacity);
    integer("OutlineOn", "Outline", "ConOutline", t->OutlineOn, t->Outline, t->ConOutline);
    integer("SmoothOn", "Smooth", "ConSmooth", t->SmoothOn, t->Smooth, t->ConSmooth);
    integer("BorderOn", "Border", "ConBorder", t->BorderOn, t->Border, t->ConBorder);
    put("BorderColor", colour(t->BorderColor));
    integer("GlowOn", "Glow", "ConGlow", t->GlowOn, t->Glow, t->ConGlow);
    put("GlowColor", colour(t->GlowColor));
    put("Text", W(cMBString(TextToolText(t)).Chars()));
    // A font read from the settings and not yet needed is saved as it was read.
    if (t->FontPending && t->FontWantedSaved)
        put("FontName", W(t->FontWanted));
    else if (SettleTextFont(t), t->FontEntry && t->FontEntry->Name)
        put("FontName", W(t->FontEntry->Name));
    put("Stamp", Format("%d", t->Stamp));
    put("Mode", Format("%d", header->DrawMode));
    put("Loop", Format("%d", t->Loop));
    put("StepON", Format("%d", t->StepON));
    put("StepVAL", Format("%.2f", t->StepVAL));
    return 1;
}

int TextToolLoadParam(NewTool* header, cConfigPrefs* prefs, char const* section)
{
    Textbrush16Tool* t = AsTextTool(header);
    if (!t || !section)
        return 0;
    const cWString s = W(section);
    char value[512];
    auto read = [&](char const* key, cWString const& def) {
        value[0] = 0;
        nToolHooks::LoadConfigPrefsString(prefs, s, W(key), value, def, int(sizeof value));
        value[sizeof value - 1] = 0;
    };
    auto integer = [&](char const* key, int* field) {
        // The field's present value is the default, so a missing key leaves it as it is.
        read(key, Format("%d", *field));
        *field = TextInt(value);
    };
    auto real = [&](char const* key, double* field) {
        read(key, Format("%.2f", *field));
        *field = TextReal(value);
    };
    // Components the value does not hold keep their value; alpha is opaque.
    auto colour = [&](char const* key, Pixel* field) {
        read(key, Format("%u %u %u", nPixel::Red(*field), nPixel::Green(*field), nPixel::Blue(*field)));
        // Reading stops at the first component that holds no number: 12 300 read over 1 2 3 gives
        // 12 255 3, the second being held to 255.
        unsigned c[3] = {nPixel::Red(*field), nPixel::Green(*field), nPixel::Blue(*field)};
        char const* p = value;
        for (unsigned& v : c) {
            char const* end = nullptr;
            const int n = TextInt(p, &end);
            if (end == p)
                break;
            v = unsigned(std::clamp(n, 0, 255));
            p = end;
        }
        *field = nPixel::Make(255, c[0], c[1], c[2]);
    };
    integer("Letter", &t->Letter);
    real("Size", &t->Size);
    integer("ConSize", &t->ConSize);
    integer("XScaleOn", &t->XScaleOn), real("XScale", &t->XScale), integer("ConXScale", &t->ConXScale);
    integer("SpaceOn", &t->SpaceOn), real("Space", &t->Space), integer("ConSpace", &t->ConSpace);
    integer("ItalicOn", &t->ItalicOn), real("Italic", &t->Italic), integer("ConItalic", &t->ConItalic);
    integer("RotateOn", &t->RotateOn), real("Rotate", &t->Rotate), integer("ConRotate", &t->ConRotate);
    integer("TrackOn", &t->TrackOn), real("Track", &t->Track), integer("ConTrack", &t->ConTrack);
    integer("OpacityOn", &t->OpacityOn), integer("Opacity", &t->Opacity), integer("ConOpacity", &t->ConOpacity);
    integer("OutlineOn", &t->OutlineOn), integer("Outline", &t->Outline), integer("ConOutline", &t->ConOutline);
    integer("SmoothOn", &t->SmoothOn), integer("Smooth", &t->Smooth), integer("ConSmooth", &t->ConSmooth);
    integer("BorderOn", &t->BorderOn), integer("Border", &t->Border), integer("ConBorder", &t->ConBorder);
    colour("BorderColor", &t->BorderColor);
    integer("GlowOn", &t->GlowOn), integer("Glow", &t->Glow), integer("ConGlow", &t->ConGlow);
    colour("GlowColor", &t->GlowColor);

    // The text and the font's name, each at most the text's characters.
    constexpr int kRoom = nLimits::kTextChars + 1;
    // One buffer serves twice: the text has to be copied into the tool before the font's name is
    // read over it.
    auto text = std::make_unique<char[]>(kRoom);
    const cMBString current(TextToolText(t));
    text[0] = 0;
    nToolHooks::LoadConfigPrefsString(prefs, s, L"Text", text.get(), W(current.Chars()), kRoom);
    text[nLimits::kTextChars] = 0;
    TextToolSetText(t, W(text.get()));
    bool named = false;
    // While the font still waits, a name from the settings replaces the wish and an empty one
    // leaves the earlier wish standing. The font itself is not looked up here.
    if (t->FontPending) {
        text[0] = 0;
        nToolHooks::LoadConfigPrefsString(prefs, s, L"FontName", text.get(), L"", kRoom);
        text[nLimits::kTextChars] = 0;
        if (text[0])
            WantFont(t, text.get(), true);
    } else if (t->FontEntry) {
        // The current font's name is the default here, so a missing key keeps the font.
        text[0] = 0;
        nToolHooks::LoadConfigPrefsString(prefs, s, L"FontName", text.get(),
                                          W(t->FontEntry->Name ? t->FontEntry->Name : ""), kRoom);
        text[nLimits::kTextChars] = 0;
        named = text[0] != 0;
    }
    // The value read does not last: MakeModePop below sets Stamp from the effect flags just
    // loaded.
    integer("Stamp", &t->Stamp);
    integer("Mode", &header->DrawMode);
    integer("Loop", &t->Loop);
    integer("StepON", &t->StepON);
    real("StepVAL", &t->StepVAL);

    TextToolResetFactors(t);
    // The buffer still holds the font's name. Without one ChooseFont gets null and takes the
    // list's first font.
    if (!t->FontPending)
        ChooseFont(t, named ? text.get() : nullptr);
    MakeModePop(t);
    cgTextMatrix(t);
    return 1;
}

void TextToolDown(ToolContext* ctx, cPointDevice* sample, int)
{
    Textbrush16Tool* t = ContextText(ctx);
    if (!t || !sample)
        return;
    t->CharIndex = 0;
    t->LastX = sample->X;
    t->LastY = sample->Y;
    // NextStep 0 makes the first segment dab at once at the point pressed; an old Travelled would
    // bring over the rest of the last stroke.
    t->NextStep = 0;
    t->Travelled = 0;
    // Button bit 1 makes this an erasing stroke. ToolDry is called on a change alone, and before
    // the flag flips, so whatever it ends still sees the old kind of stroke.
    if (sample->Buttons & 2) {
        if (!t->EraseStroke)
            ToolDry(10);
        t->EraseStroke = 1;
    } else {
        if (t->EraseStroke)
            ToolDry(10);
        t->EraseStroke = 0;
    }
}

void TextToolUp(ToolContext* ctx, cPointDevice*, int)
{
    if (Textbrush16Tool* t = ContextText(ctx))
        TextToolResetFactors(t);
}

void TextToolDry(ToolContext* ctx, int code)
{
    Textbrush16Tool* t = ContextText(ctx);
    if (!t)
        return;
    if (!t->Stamp)
        t->BlendII = GetFoncBlendII(t->Header.DrawMode);
    // Code 9 also gives up the preview's saved pixels; TextToolPreview allocates them again when
    // needed.
    if (code == 9) {
        rgbablock_free(t->PreviewSave);
        t->PreviewSave = nullptr;
    }
    // DryCB runs before the mask is cleared, so it still finds the stroke there.
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    if (t->MaskDirty && ctx->StrokeMask) {
        MaskBlock* m = ctx->StrokeMask;
        // The dirty bounds are inclusive at both ends, hence the - 1 here and the + 1 in the fill.
        // With an image 100 wide and a mask 120 wide, the last column cleared is at most 99.
        const int x0 = std::max(t->DirtyX0, 0), y0 = std::max(t->DirtyY0, 0);
        const int x1 = std::min(t->DirtyX1, std::min(ctx->Width, m->width) - 1);
        const int y1 = std::min(t->DirtyY1, std::min(ctx->Height, m->height) - 1);
        for (int y = y0; y <= y1; ++y)
            if (x1 >= x0)
                std::fill(m->rows[y] + x0, m->rows[y] + x1 + 1, std::uint16_t(0));
    }
    t->MaskDirty = 0;
}

void TextToolBlend(ToolContext* ctx, int x, int y, int w, int h)
{
    Textbrush16Tool* t = ContextText(ctx);
    if (!t || !t->Stamp || !ctx->StrokeMask || !ctx->Image)
        return;
    // Erasing comes first, then the context's kernel; if that leaves null, the kernel of the
    // tool's mode is used.
    BlendMIFunc kernel = t->EraseStroke ? GetFoncBlendMI(nDrawMode::kErase) : ctx->BlendMI;
    if (!kernel)
        kernel = GetFoncBlendMI(t->Header.DrawMode);
    // The area is clipped to the mask: x of -5 with w of 20 becomes columns 0 to 14.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, ctx->StrokeMask->width), y1 = std::min(y + h, ctx->StrokeMask->height);
    if (x1 <= x0 || y1 <= y0)
        return;
    ClipBlendMaskImage(ctx->StrokeMask, x0, y0, x0, y0, x1 - x0, y1 - y0, ctx, nullptr, kernel);
}

RGBABlock* TextToolGetImage(NewTool* header)
{
    Textbrush16Tool* t = ReadyTextTool(header);
    if (!t || !t->Text[0] || !t->GlyphFont)
        return nullptr;
    TextToolResetFactors(t);
    // The picture is made at size 25 whatever the tool's size, so size and matrix are changed for
    // the moment. Both must be put back on each way out, also when the compile fails.
    const double size = t->Size;
    t->Size = 25.0;
    cgTextMatrix(t);
    // The first character alone stands for the text.
    std::unique_ptr<cArray<int>> glyphs(t->GlyphFont->Compile(cWString(t->Text, 1)));
    RGBABlock* block = nullptr;
    if (glyphs) {
        double fx = 0, fy = 0;
        block = text_CreateBlock(t, nPixel::Make(255, 128, 128, 128), *glyphs, &fx, &fy, kTextBlockCentred, 1.0);
    }
    t->Size = size;
    cgTextMatrix(t);
    return block;
}
