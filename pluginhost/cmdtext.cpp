/*
 * Serves the script commands of the text tool: lists of fonts, scripts and styles, the font name,
 * sizes and effects, colours, and brushes made from a text. A handler first parses its line,
 * either into the shared args and argf arrays or into a wide string, then calls the text tool and,
 * where there is something to tell, replies with text. The commands that set a number or colour
 * open the text tool first and reply with what the setter hands back. Since args and argf are
 * shared, their values must be used before another command is parsed.
 */
#include "core/mbstring.h"
#include "core/truncint.h"
#include "platform/textdrawing.h"
#include "pluginhost/cmdscripttool.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scripttoolhooks.h"
#include "project/himage.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/pens.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

using namespace nScriptTool;

namespace {

// Called once the text has been read and just before the text tool sets a font, builds a brush or
// measures.
void TextContext()
{
    SetDefaultCurrentTools();
    ChangeToolType(9, 0);
}

// The temporary UTF-8 string lives until the end of the full expression, so its characters stay
// valid during the reply call but not after it.
void ReplyText(RexxMsg* msg, cWString const& text)
{
    replyRexxCmd(msg, 0, cMBString(text, cWString::eUTF8).Chars());
}

// The second number counts only for scripts and styles. Arguments 2 5 ask for entry 2, 5 of those
// lists, but for entry 2, 0 of the fonts.
int List(RexxMsg* msg, char* arguments, eScriptTextList list)
{
    RexxReadNumbers(arguments, 2);
    ReplyText(msg, TextTool_Enum(list, args[0], list == kTextFonts ? 0 : args[1]));
    return 0;
}

// The text tool selected; the rest of the line after the blanks as text.
cWString RestText(char* arguments)
{
    // The tool is opened before the text is looked at, so a command without text still selects the
    // text tool.
    OpenToolTextBrush();
    return cWString(RexxSkipBlanks(arguments), cWString::eUTF8);
}

// Sets one option from the first number. With integer true the whole-number reading in args is
// used and the returned value is cut to an int for the reply; otherwise argf keeps the fraction
// and a returned 12.5 is written as 12.500000.
int SetReal(RexxMsg* msg, char* arguments, eScriptTextOption option, bool integer)
{
    OpenToolTextBrush();
    RexxReadNumbers(arguments, 1);
    char text[64];
    if (integer)
        ScriptFormat(text, sizeof text, "%d", TruncInt(TextTool_Set(option, args[0])));
    else
        ScriptFormat(text, sizeof text, "%f", TextTool_Set(option, argf[0]));
    replyRexxCmd(msg, 0, text);
    return 0;
}

int SetColour(RexxMsg* msg, char* arguments, eScriptTextColour option)
{
    OpenToolTextBrush();
    RexxReadNumbers(arguments, 3);
    // Only the low byte of each number is kept, not the nearest legal value: 256 becomes 0, 300
    // becomes 44 and -1 becomes 255. The alpha is fixed at 255.
    const Pixel colour = nPixel::Make(255, unsigned(args[0]) & 255, unsigned(args[1]) & 255, unsigned(args[2]) & 255);
    const Pixel old = TextTool_SetColour(option, colour);
    char text[48];
    ScriptFormat(text, sizeof text, "%u %u %u", nPixel::Red(old), nPixel::Green(old), nPixel::Blue(old));
    replyRexxCmd(msg, 0, text);
    return 0;
}

} // namespace

int CMDvfgetfont(RexxMsg* msg, char* arguments) { return List(msg, arguments, kTextFonts); }
int CMDvfgetscript(RexxMsg* msg, char* arguments) { return List(msg, arguments, kTextScripts); }
int CMDvfgetstyle(RexxMsg* msg, char* arguments) { return List(msg, arguments, kTextStyles); }

int CMDvfname(RexxMsg*, char* arguments)
{
    const cWString name = RestText(arguments);
    // An empty name leaves the font as it is.
    if (!name.IsEmpty()) {
        TextContext();
        TextTool_SetFontName(name);
    }
    return 0;
}

int CMDvftext(RexxMsg*, char* arguments)
{
    const cWString text = RestText(arguments);
    // An empty text builds no brush, so the current one stays.
    if (!text.IsEmpty()) {
        TextContext();
        TextTool_CreateBrush(text);
    }
    return 0;
}

int CMDvfstringsize(RexxMsg* msg, char* arguments)
{
    const cWString text = RestText(arguments);
    // Unlike the font and brush commands, this one goes on with an empty text, so a script that
    // waits for a size gets a reply.
    TextContext();
    char reply[64];
    ScriptFormat(reply, sizeof reply, "%f", TextTool_StringSize(text));
    replyRexxCmd(msg, 0, reply);
    return 0;
}

int CMDvfsize(RexxMsg* msg, char* arguments) { return SetReal(msg, arguments, kTextSize, false); }
int CMDvfrotate(RexxMsg* msg, char* arguments) { return SetReal(msg, arguments, kTextRotate, false); }
int CMDvfspace(RexxMsg* msg, char* arguments) { return SetReal(msg, arguments, kTextSpace, false); }
int CMDvfitalic(RexxMsg* msg, char* arguments) { return SetReal(msg, arguments, kTextItalic, false); }
int CMDvftracking(RexxMsg* msg, char* arguments) { return SetReal(msg, arguments, kTextTracking, false); }
int CMDvfscale(RexxMsg* msg, char* arguments) { return SetReal(msg, arguments, kTextXScale, false); }
int CMDvfoutline(RexxMsg* msg, char* arguments) { return SetReal(msg, arguments, kTextOutline, true); }
int CMDvfborder(RexxMsg* msg, char* arguments) { return SetReal(msg, arguments, kTextBorder, true); }
int CMDvfsmooth(RexxMsg* msg, char* arguments) { return SetReal(msg, arguments, kTextSmooth, true); }
int CMDvfglow(RexxMsg* msg, char* arguments) { return SetReal(msg, arguments, kTextGlow, true); }
int CMDvfbordercolor(RexxMsg* msg, char* arguments) { return SetColour(msg, arguments, kTextBorderColour); }
int CMDvfglowcolor(RexxMsg* msg, char* arguments) { return SetColour(msg, arguments, kTextGlowColour); }

int CMDsystextbrush(RexxMsg*, char* arguments)
{
    const cWString text(RexxSkipBlanks(arguments), cWString::eUTF8);
    const int width = StringLength(text);
    // A text with no width ends here, before a block is allocated, and the custom brush is not
    // replaced.
    if (width <= 0)
        return 0;
    // The text starts at column 2, so the six extra columns leave two before it and four after it.
    // A text 50 wide gets a block of 56 by 22.
    RGBABlock* block = AllocOutsideBlock(width + 6, 22);
    if (!block)
        return 0;
    HTextTrans(block, 2, 4, text, APen);
    Custombrush16FromBlock(&HImage.ToolCtx, block);
    return 0;
}
