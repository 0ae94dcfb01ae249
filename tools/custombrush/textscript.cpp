#include "tools/custombrush/textscript.h"

#include "core/clocale.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/textsetters.h"
#include "tools/custombrush/texttool.h"
#include "tools/drawmodes.h"
#include "tools/penconnection.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kTextTokenSize = 4096;

// The reply: pieces appended while they fit, a piece that does not fit cut.
class cTextReply {
public:
    cTextReply(char* buffer, int size) : mBuffer(size > 0 ? buffer : nullptr), mSize(size)
    {
        if (mBuffer)
            mBuffer[0] = 0;
    }
    bool Given() const { return mBuffer != nullptr; }
    void Add(char const* format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (!mBuffer)
            return;
        std::size_t const used = std::strlen(mBuffer);
        if (used + 1 >= static_cast<std::size_t>(mSize))
            return;
        nOS::cCLocale c;
        va_list args;
        va_start(args, format);
        std::vsnprintf(mBuffer + used, mSize - used, format, args);
        va_end(args);
    }

private:
    char* mBuffer;
    int mSize;
};

bool IsTextWord(char const* word, char const* keyword, int letters)
{
    if (letters == 0)
        return strcasecmp(word, keyword) == 0;
    return static_cast<int>(std::strlen(word)) >= letters && strncasecmp(word, keyword, letters) == 0;
}

bool IsTextOff(char const* value)
{
    return strcasecmp(value, "off") == 0;
}

void TextShowField(HReq* panel, int id, char const* format, double value)
{
    char text[64];
    nOS::cCLocale c;
    std::snprintf(text, sizeof text, format, value);
    AISetTextButton(panel, id, cWString(text, cWString::eDefault));
}

char const* TextLoopName(int loop)
{
    static int const kNames[4] = {23612, 23614, 23613, 23615};
    if (loop < 0 || loop > 3)
        return "";
    char const* name = GetLocalString(kNames[loop]);
    return name ? name : "";
}

int TextLoopOf(char const* value, int current)
{
    static struct {
        int text;
        char const* word;
        int loop;
    } const kModes[4] = {{23612, "once", 0}, {23614, "loop", 1}, {23613, "ping-pong", 2}, {23615, "random", 3}};
    for (auto const& mode : kModes) {
        char const* local = GetLocalString(mode.text);
        if ((local && *local && strcasecmp(value, local) == 0) || strcasecmp(value, mode.word) == 0)
            return mode.loop;
    }
    return current;
}

char const* FontItemName(cFontItem const* item, unsigned code)
{
    for (; item; item = item->Next)
        if (item->Code == code)
            return item->Name ? item->Name : "";
    return "";
}

cFontItem const* FontItemNamed(cFontItem const* item, char const* name)
{
    for (; item; item = item->Next)
        if (item->Name && strcasecmp(item->Name, name) == 0)
            return item;
    return nullptr;
}

// The settings that are an on flag and a value.
struct cTextOption {
    char const* word;
    int letters;
    int Textbrush16Tool::*on;
    int Textbrush16Tool::*integer; // or
    double Textbrush16Tool::*real;
    int check, text;
    bool effect; // outline, smoothing, border, glow: the path is chosen again
};

cTextOption const kTextOpacity = {"opacity", 7, &Textbrush16Tool::OpacityOn, &Textbrush16Tool::Opacity, nullptr, 91, 90, false};
cTextOption const kTextOutline = {"outline", 7, &Textbrush16Tool::OutlineOn, &Textbrush16Tool::Outline, nullptr, 101, 100, true};
cTextOption const kTextSmooth = {"smooth", 6, &Textbrush16Tool::SmoothOn, &Textbrush16Tool::Smooth, nullptr, 111, 110, true};
cTextOption const kTextBorder = {"border", 0, &Textbrush16Tool::BorderOn, &Textbrush16Tool::Border, nullptr, 121, 120, true};
cTextOption const kTextGlow = {"glow", 0, &Textbrush16Tool::GlowOn, &Textbrush16Tool::Glow, nullptr, 131, 130, true};
cTextOption const kTextAspect = {"aspect", 6, &Textbrush16Tool::XScaleOn, nullptr, &Textbrush16Tool::XScale, 41, 40, false};
cTextOption const kTextScale = {"scale", 5, &Textbrush16Tool::XScaleOn, nullptr, &Textbrush16Tool::XScale, 41, 40, false};
cTextOption const kTextSpace = {"space", 0, &Textbrush16Tool::SpaceOn, nullptr, &Textbrush16Tool::Space, 51, 50, false};
cTextOption const kTextAngle = {"angle", 5, &Textbrush16Tool::RotateOn, nullptr, &Textbrush16Tool::Rotate, 71, 70, false};
cTextOption const kTextItalic = {"italic", 5, &Textbrush16Tool::ItalicOn, nullptr, &Textbrush16Tool::Italic, 61, 60, false};
cTextOption const kTextTrack = {"track", 5, &Textbrush16Tool::TrackOn, nullptr, &Textbrush16Tool::Track, 81, 80, false};

// The reply piece of an option (the word the reply uses), with its off piece.
void TextOptionPiece(cTextReply& reply, Textbrush16Tool* tool, cTextOption const& o, char const* word)
{
    if (o.integer)
        reply.Add("%s %d ", word, tool->*o.integer);
    else
        reply.Add("%s %f ", word, tool->*o.real);
    if (!(tool->*o.on))
        reply.Add("%s off ", word);
}

void TextOptionWord(cTextReply& reply, Textbrush16Tool* tool, cTextOption const& o, char const* word, char const* value)
{
    TextOptionPiece(reply, tool, o, word);
    if (IsTextOff(value)) {
        tool->*o.on = 0;
    } else {
        tool->*o.on = 1;
        if (o.integer) {
            int v = TextInt(value);
            if (o.integer == &Textbrush16Tool::Opacity)
                v = std::clamp(v, 1, 100);
            tool->*o.integer = v;
        } else {
            tool->*o.real = TextReal(value);
        }
    }
    if (tool->Panel) {
        AIChangeCheckBox(tool->Panel, o.check, tool->*o.on);
        if (o.integer)
            TextShowField(tool->Panel, o.text, "%.0f", tool->*o.integer);
        else
            TextShowField(tool->Panel, o.text, "%.1f", tool->*o.real);
    }
    if (o.effect)
        MakeModePop(tool);
}

struct cTextConnection {
    char const* word;
    int Textbrush16Tool::*code;
    int popup;
};

cTextConnection const kTextConnections[] = {
    {"con_size", &Textbrush16Tool::ConSize, 33},       {"con_space", &Textbrush16Tool::ConSpace, 53},
    {"con_track", &Textbrush16Tool::ConTrack, 83},     {"con_outline", &Textbrush16Tool::ConOutline, 103},
    {"con_smooth", &Textbrush16Tool::ConSmooth, 113},  {"con_italic", &Textbrush16Tool::ConItalic, 63},
    {"con_opacity", &Textbrush16Tool::ConOpacity, 93}, {"con_aspect", &Textbrush16Tool::ConXScale, 43},
    {"con_scale", &Textbrush16Tool::ConXScale, 43},    {"con_angle", &Textbrush16Tool::ConRotate, 73},
};

void TextConnectionPiece(cTextReply& reply, Textbrush16Tool* tool, cTextConnection const& c, char const* word)
{
    char name[kTConnectionNameSize];
    reply.Add("%s %s ", word, GetTConnectionName(tool->*c.code, name, sizeof name));
}

void TextColourPiece(cTextReply& reply, char const* word, Pixel colour)
{
    reply.Add("%s %d %d %d ", word, nPixel::Red(colour), nPixel::Green(colour), nPixel::Blue(colour));
}

int TextComponent(char const* text)
{
    return std::clamp(TextInt(text), 0, 255);
}

void TextStepPiece(cTextReply& reply, Textbrush16Tool* tool)
{
    reply.Add("step %f ", tool->StepVAL);
    if (!tool->StepON)
        reply.Add("step off ");
}

void TextFontPieces(cTextReply& reply, Textbrush16Tool* tool, bool font, bool style, bool script)
{
    cFontName const* entry = tool->FontEntry;
    if (font)
        reply.Add("font \"%s\" ", entry && entry->Name ? entry->Name : "");
    if (style)
        reply.Add("style \"%s\" ", entry ? FontItemName(entry->Styles, entry->Style) : "");
    if (script)
        reply.Add("script \"%s\" ", entry ? FontItemName(entry->Scripts, entry->Script) : "");
}

void TextStringPiece(cTextReply& reply, Textbrush16Tool* tool)
{
    reply.Add("string \"%s\" ", cMBString(TextToolText(tool)).Chars());
}

void TextBackup(cTextReply& reply, Textbrush16Tool* tool)
{
    reply.Add("vl_texttool ");
    char const* mode = ToolGetDrawModeNameI18N(&tool->Header);
    reply.Add("mode \"%s\" ", mode ? mode : "");
    reply.Add("name \"%s\" ", tool->Header.Name ? tool->Header.Name : "");
    reply.Add("size %f ", tool->Size);
    TextOptionPiece(reply, tool, kTextOpacity, "opacity");
    TextOptionPiece(reply, tool, kTextOutline, "outline");
    TextOptionPiece(reply, tool, kTextSmooth, "smooth");
    TextOptionPiece(reply, tool, kTextBorder, "border");
    reply.Add("letter %d ", tool->Letter);
    TextColourPiece(reply, "border_col", tool->BorderColor);
    TextColourPiece(reply, "glow_col", tool->GlowColor);
    TextOptionPiece(reply, tool, kTextGlow, "glow");
    TextOptionPiece(reply, tool, kTextAspect, "aspect");
    TextOptionPiece(reply, tool, kTextSpace, "space");
    TextOptionPiece(reply, tool, kTextAngle, "angle");
    TextOptionPiece(reply, tool, kTextItalic, "italic");
    TextOptionPiece(reply, tool, kTextTrack, "track");
    TextStepPiece(reply, tool);
    TextFontPieces(reply, tool, true, true, true);
    TextStringPiece(reply, tool);
    reply.Add("anim %s ", TextLoopName(tool->Loop));
    for (cTextConnection const& c : kTextConnections)
        if (c.code != &Textbrush16Tool::ConXScale || std::strcmp(c.word, "con_scale") != 0)
            TextConnectionPiece(reply, tool, c, c.word);
}

// Whether the rest of the line is the single word "backup".
bool IsTextBackup(char const* p)
{
    if (strncasecmp(p, "backup", 6) != 0)
        return false;
    for (p += 6; *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            return false;
    return true;
}

} // namespace

int TextToolCMD(NewTool* header, char const* command, char* replyBuffer, int replySize)
{
    cTextReply reply(replyBuffer, replySize);
    Textbrush16Tool* tool = ReadyTextTool(header);
    if (!tool || !command)
        return 0;
    char const* p = command;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    if (IsTextBackup(p)) {
        TextBackup(reply, tool);
        return 1;
    }

    std::vector<char> wordBuffer(kTextTokenSize), valueBuffer(kTextTokenSize);
    char* word = wordBuffer.data();
    char* value = valueBuffer.data();
    while (p && *p) {
        p = ParseToolCMD(p, word, kTextTokenSize);
        if (!p)
            break;
        value[0] = 0;
        char const* next = ParseToolCMD(p, value, kTextTokenSize);
        bool const hasValue = next != nullptr;
        if (next)
            p = next;

        if (IsTextWord(word, "reset", 0)) {
            TextToolResetParam(tool);
            MakeModePop(tool);
            continue;
        }
        // Every other word needs its value.
        if (!hasValue)
            break;
        if (IsTextWord(word, "mode", 0)) {
            char const* name = ToolGetDrawModeNameI18N(&tool->Header);
            reply.Add("mode \"%s\" ", name ? name : "");
            ToolCMDDrawMode(&tool->Header, value);
        } else if (IsTextWord(word, "size", 4)) {
            // Through the current page's drawing context, whose tool this is.
            reply.Add("size %f ", TextTool_SetSize(&HImage.ToolCtx, TextReal(value)));
        } else if (IsTextWord(word, "opacity", 7)) {
            TextOptionWord(reply, tool, kTextOpacity, "opacity", value);
        } else if (IsTextWord(word, "outline", 7)) {
            TextOptionWord(reply, tool, kTextOutline, "outline", value);
        } else if (IsTextWord(word, "smooth", 6)) {
            TextOptionWord(reply, tool, kTextSmooth, "smooth", value);
        } else if (IsTextWord(word, "border", 0)) {
            TextOptionWord(reply, tool, kTextBorder, "border", value);
        } else if (IsTextWord(word, "letter", 0)) {
            reply.Add("letter %d ", tool->Letter);
            tool->Letter = strcasecmp(value, "on") == 0 ? 1 : IsTextOff(value) ? 0 : TextInt(value);
            if (tool->Panel) {
                AIChangeStatButton(tool->Panel, 26, tool->Letter);
                AIChangeStatButton(tool->Panel, 25, 1 - tool->Letter);
                OpenLetterWordMode(tool);
            }
        } else if (IsTextWord(word, "border_col", 10) || IsTextWord(word, "glow_col", 8)) {
            bool const border = IsTextWord(word, "border_col", 10);
            Pixel& colour = border ? tool->BorderColor : tool->GlowColor;
            TextColourPiece(reply, border ? "border_col" : "glow_col", colour);
            int const red = TextComponent(value);
            // A missing component repeats the one before it.
            if (p && (next = ParseToolCMD(p, value, kTextTokenSize)))
                p = next;
            int const green = TextComponent(value);
            if (p && (next = ParseToolCMD(p, value, kTextTokenSize)))
                p = next;
            int const blue = TextComponent(value);
            colour = nPixel::Make(255, red, green, blue);
            if (tool->Panel)
                AISetButtonColor(tool->Panel, border ? 124 : 134, colour, 0);
            MakeModePop(tool);
        } else if (IsTextWord(word, "glow", 0)) {
            TextOptionWord(reply, tool, kTextGlow, "glow", value);
        } else if (IsTextWord(word, "aspect", 6)) {
            TextOptionWord(reply, tool, kTextAspect, "aspect", value);
        } else if (IsTextWord(word, "scale", 5)) {
            TextOptionWord(reply, tool, kTextScale, "aspect", value);
        } else if (IsTextWord(word, "space", 0)) {
            TextOptionWord(reply, tool, kTextSpace, "space", value);
        } else if (IsTextWord(word, "angle", 5)) {
            TextOptionWord(reply, tool, kTextAngle, "angle", value);
        } else if (IsTextWord(word, "italic", 5)) {
            TextOptionWord(reply, tool, kTextItalic, "italic", value);
        } else if (IsTextWord(word, "track", 5)) {
            TextOptionWord(reply, tool, kTextTrack, "track", value);
        } else if (IsTextWord(word, "step", 4)) {
            TextStepPiece(reply, tool);
            double const v = TextReal(value);
            if (v == 0.0) {
                tool->StepON = 0;
                if (tool->Panel)
                    AIChangeCheckBox(tool->Panel, 142, 0);
            } else {
                tool->StepON = 1;
                tool->StepVAL = v < 0.0 ? 0.0 : v;
                if (tool->Panel) {
                    TextShowField(tool->Panel, 140, "%.2f", tool->StepVAL);
                    AIChangeCheckBox(tool->Panel, 142, 1);
                }
            }
        } else if (IsTextWord(word, "font", 4)) {
            TextFontPieces(reply, tool, true, false, false);
            if (cFontName* entry = FindFontEntryNoCase(value))
                SetCurrentFont(entry, tool);
        } else if (IsTextWord(word, "style", 4) || IsTextWord(word, "script", 4)) {
            bool const style = IsTextWord(word, "style", 4);
            TextFontPieces(reply, tool, false, style, !style);
            if (cFontName* entry = tool->FontEntry) {
                if (cFontItem const* item = FontItemNamed(style ? entry->Styles : entry->Scripts, value)) {
                    (style ? entry->Style : entry->Script) = item->Code;
                    SetCurrentFont(entry, tool);
                }
            }
        } else if (IsTextWord(word, "string", 6) || IsTextWord(word, "text", 4)) {
            TextStringPiece(reply, tool);
            TextToolSetText(tool, cWString(value, cWString::eDefault));
            if (tool->Panel) {
                AISetTextButton(tool->Panel, 145, TextToolText(tool));
                TextToolShowWidth(tool);
            }
        } else if (IsTextWord(word, "anim", 0)) {
            reply.Add("anim %s ", TextLoopName(tool->Loop));
            tool->Loop = TextLoopOf(value, tool->Loop);
            if (tool->Panel)
                AISetButtonName(tool->Panel, 135, 0, "%s", TextLoopName(tool->Loop));
        } else {
            for (cTextConnection const& c : kTextConnections) {
                if (!IsTextWord(word, c.word, 8))
                    continue;
                TextConnectionPiece(reply, tool, c, std::strcmp(c.word, "con_scale") == 0 ? "con_aspect" : c.word);
                tool->*c.code = MakeTConnection(value);
                if (tool->Panel)
                    SetTConnectionButton(tool->Panel, c.popup, tool->*c.code);
                break;
            }
        }
    }
    return 1;
}
