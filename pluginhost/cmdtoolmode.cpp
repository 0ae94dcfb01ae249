/*
 * Lets scripts choose the drawing tool, its draw mode and the protected channels, and ask about
 * the current tool, shape and path. The tool commands hand an opener function to a shared routine,
 * which selects the tool and passes it a command text. The draw mode command looks a word up in
 * the popup list of the current tool and falls back to a fixed table whose entries can also switch
 * stamping or open another tool. All of them work on the one current tool, so the order of
 * reading, opening and setting matters. Numbers arrive through the shared args and argf arrays.
 */
#include "keyframes/keylist.h"
#include "core/textnumber.h"
#include "core/truncint.h"
#include "keyframes/motionpaths.h"
#include "pluginhost/cmdscripttool.h"
#include "pluginhost/metacancel.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scripttoolhooks.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/preservemode.h"
#include "requester/popup.h"
#include "tools/drawmodes.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// The line of the word in a draw-mode list (whole word, any case), -1 when none.
int FindMode(Pop const* table, char const* word)
{
    // An entry with a null text ends the list, and a null table counts as an empty one. The result
    // is the entry's id, not its index, and the first match wins.
    for (int i = 0; table && table[i].text; ++i)
        if (strcasecmp(table[i].text, word) == 0)
            return table[i].id;
    return -1;
}

// What a fixed word does besides naming a mode: switch stamping for the custom brush alone or for
// brush and fill together, open another tool, or turn replace on.
enum eAlso { kNone, kStampBrushOnly, kStamp1, kStamp0, kSpecial, kCustom, kReplace };

struct FixedWord {
    char const* word;
    int mode;
    eAlso also;
};

// Words may share a mode: merge and trans both give 1, smooth and blur both give 9. The words
// color, stamp and replace all give 0 and differ only in their side steps.
constexpr FixedWord kFixedModes[] = {
    {"colorize", 8, kStampBrushOnly}, {"hue", 8, kStampBrushOnly}, {"erase", 6, kStamp1},
    {"alpha", 6, kStamp1},            {"solarize", 17, kStamp1},   {"saturate", 19, kStamp1},
    {"sub", 22, kNone},               {"add", 21, kNone},          {"unsat", 20, kStamp1},
    {"sharp", 12, kStamp1},           {"negative", 11, kStamp1},   {"multiply", 24, kNone},
    {"screen", 25, kNone},            {"emboss", 14, kStamp1},     {"grain", 13, kStamp1},
    {"light", 3, kStamp1},            {"shade", 4, kStamp1},       {"color", 0, kStamp0},
    {"merge", 1, kStamp1},            {"trans", 1, kStamp1},       {"smooth", 9, kStamp1},
    {"blur", 9, kStamp1},             {"noise", 5, kStamp1},       {"behind", 2, kNone},
    {"tint", 7, kStamp1},             {"shift", 28, kSpecial},     {"impress", 30, kSpecial},
    {"smear", 10, kSpecial},          {"mixer", 31, kSpecial},     {"stamp", 0, kCustom},
    {"replace", 0, kReplace},
};

// The mode of a word of the fixed table, with its side steps; -1 when none.
int FixedModeOf(char const* word)
{
    for (FixedWord const& f : kFixedModes) {
        if (strcasecmp(f.word, word) != 0)
            continue;
        // The side steps run before the mode is returned, so the caller sets the mode on the tool
        // that is current afterwards. For shift the special brush is opened here, and then the
        // caller applies mode 28 to it.
        switch (f.also) {
        case kNone:
            break;
        case kStampBrushOnly:
            ScriptCustomBrushStamp(1);
            break;
        case kStamp1:
            ScriptCustomBrushStamp(1);
            ScriptFillStamp(1);
            break;
        case kStamp0:
            ScriptCustomBrushStamp(0);
            ScriptFillStamp(0);
            break;
        case kSpecial:
            OpenToolSpecialBrush();
            break;
        case kCustom:
            OpenToolCustomBrush();
            ScriptCustomBrushStamp(1);
            break;
        case kReplace:
            PreserveTransReplaceOn();
            ScriptCustomBrushStamp(0);
            ScriptFillStamp(0);
            break;
        }
        return f.mode;
    }
    return -1;
}

// Selects a tool, sends one formatted command with the number read, replies,
// then gives the mode back unless the option said otherwise.
int PowerCommand(RexxMsg* msg, char* arguments, void (*open)(), char const* word, bool option)
{
    // The mode must be read before open() selects another tool, or there would be nothing left to
    // carry over.
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    // Commands without the option keep toolmode false, and their whole line is read as the number.
    char* p = option ? ScriptToolModeOption(arguments, &toolmode) : arguments;
    open();
    RexxReadNumbers(p, 1);
    char command[64];
    // The number goes through argf, so word power and number 50 become "power 50.000000".
    ScriptFormat(command, sizeof command, "%s %f", word, argf[0]);
    ScriptToolReply(msg, command);
    ScriptCarryMode(mode, toolmode);
    return 0;
}

} // namespace

int CMDsetdrawmode(RexxMsg* msg, char* arguments)
{
    // The reply is sent before anything changes, so the script learns the mode it is leaving.
    // Without a word the command serves as a query.
    replyRexxCmd(msg, 0, GetCurrentModeName());
    // Replace ends here whatever word follows; in this command only the replace entry of the fixed
    // table turns it on again.
    if (PreserveTransReplaceTest())
        PreserveTransReplaceOff();
    char* p = RexxSkipBlanks(arguments);
    if (!*p)
        return 0;
    // The word is cut off in place at the first blank, so "tint 50" is looked up as tint and the
    // argument buffer is changed.
    char* end = p;
    while (*end && !RexxIsBlank(*end))
        ++end;
    *end = 0;

    int mode = -1;
    // A leading digit selects by number and skips all word lookups. The cast is needed because
    // isdigit is undefined for negative char values, which UTF-8 bytes can give.
    if (std::isdigit(static_cast<unsigned char>(*p))) {
        mode = GetDrawModeModeNum(TextInt(p));
    } else {
        const int type = ToolTypeNumber(HImage.CurrentTool);
        // Stamping has to go off before the popup list is fetched, since the list can depend on
        // it.
        if (type == 5 && strcasecmp(p, "color") == 0)
            nScriptTool::CustomBrush_SetStampMode(0);
        Pop const* list = GetToolModePopup();
        mode = FindMode(list, p);
        // For these two tool types the popup list can change with stamping. A word missing from
        // the first list is tried again with stamping on, and stamping stays on afterwards.
        if (mode < 0 && (type == 5 || type == 1001)) {
            ScriptCustomBrushStamp(1);
            ScriptFillStamp(1);
            // The same pointer means the same table, which has just been searched in vain.
            if (GetToolModePopup() != list)
                mode = FindMode(GetToolModePopup(), p);
        }
        // The fixed table comes last, so a word found in the popup list takes that entry's id and
        // none of the side steps in the table.
        if (mode < 0)
            mode = FixedModeOf(p);
    }
    // An unknown word leaves mode at -1 and the draw mode is not changed.
    if (mode >= 0)
        ChangeCurrentDrawMode(mode);
    return 0;
}

// The tool commands from here to CMDtooltext differ only in the opener they pass; parsing,
// selecting and replying are left to ScriptSelectTool.
int CMDtoolairbrush(RexxMsg* msg, char* arguments)
{
    return ScriptSelectTool(msg, arguments, OpenToolAirBrush);
}

int CMDtoolpen(RexxMsg* msg, char* arguments)
{
    return ScriptSelectTool(msg, arguments, OpenToolPenBrush);
}

int CMDtoolpointe(RexxMsg* msg, char* arguments)
{
    return ScriptSelectTool(msg, arguments, OpenToolPropBrush);
}

int CMDtooloil(RexxMsg* msg, char* arguments)
{
    return ScriptSelectTool(msg, arguments, OpenToolOilBrush);
}

int CMDtoolpencil(RexxMsg* msg, char* arguments)
{
    return ScriptSelectTool(msg, arguments, OpenToolPencilBrush);
}

int CMDtoolwet(RexxMsg* msg, char* arguments)
{
    return ScriptSelectTool(msg, arguments, OpenToolWetBrush);
}

int CMDtoolwarp(RexxMsg* msg, char* arguments)
{
    return ScriptSelectTool(msg, arguments, OpenToolWrapBrush);
}

int CMDtoolspecial(RexxMsg* msg, char* arguments)
{
    return ScriptSelectTool(msg, arguments, OpenToolSpecialBrush);
}

int CMDtooltext(RexxMsg* msg, char* arguments)
{
    return ScriptSelectTool(msg, arguments, OpenToolTextBrush);
}

int CMDtoolairbrushpower(RexxMsg* msg, char* arguments)
{
    return PowerCommand(msg, arguments, OpenToolAirBrush, "power", true);
}

// Takes no toolmode option, so the earlier draw mode is handed on with the flag false.
int CMDtoolpointepower(RexxMsg* msg, char* arguments)
{
    return PowerCommand(msg, arguments, OpenToolPropBrush, "power", false);
}

// The custom brush is sent the word opacity where the airbrush and pointe commands send power.
int CMDtoolcustombrushpower(RexxMsg* msg, char* arguments)
{
    return PowerCommand(msg, arguments, OpenToolCustomBrush, "opacity", true);
}

int CMDsmoothedge(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    ScriptCutTools();
    char command[32];
    // The tool receives a command text, not a number: argument 1 becomes "smooth 1".
    ScriptFormat(command, sizeof command, "smooth %d", args[0]);
    ScriptToolReply(msg, command);
    return 0;
}

// Replies with the old flags in the fixed order alpha, red, green, blue, each name followed by a
// blank, such as "Alpha Blue ". Any words given then replace the whole set.
int CMDpreserve(RexxMsg* msg, char* arguments)
{
    const int flags = GetCurrentPreserveMode();
    std::string old;
    if (flags & kPreserveTrans)
        old += "Alpha ";
    if (flags & kPreserveRed)
        old += "Red ";
    if (flags & kPreserveGreen)
        old += "Green ";
    if (flags & kPreserveBlue)
        old += "Blue ";
    if (flags == 0)
        old = "None ";
    replyRexxCmd(msg, 0, old.c_str());

    char* p = RexxSkipBlanks(arguments);
    if (!*p)
        return 0;
    // Starting from zero means that flags not named are cleared. None also drops the words before
    // it, so "Red None Blue" keeps only blue.
    int value = 0;
    char word[64];
    while (*p) {
        p = RexxReadWord(p, word, sizeof word);
        // Only the first letters are compared, in any case, so longer forms of a word match too. A
        // word that matches nothing is skipped.
        if (strncasecmp(word, "None", 4) == 0)
            value = 0;
        else if (strncasecmp(word, "Red", 3) == 0)
            value |= kPreserveRed;
        else if (strncasecmp(word, "Gree", 4) == 0)
            value |= kPreserveGreen;
        else if (strncasecmp(word, "Blue", 4) == 0)
            value |= kPreserveBlue;
        else if (strncasecmp(word, "Alph", 4) == 0)
            value |= kPreserveTrans;
    }
    SetCurrentPreserveMode(value);
    return 0;
}

int CMDhandle(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    nScriptTool::CustomBrush_SetHandle(args[0], args[1]);
    return 0;
}

int CMDghostline(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 5);
    // The first number is the flag but is passed last, reduced to 0 or 1; the four coordinates
    // after it keep their fractions.
    MultiProject_PreviewLine(argf[1], argf[2], argf[3], argf[4], args[0] != 0 ? 1 : 0);
    return 0;
}

int CMDgetactivetool(RexxMsg* msg, char*)
{
    const int type = ToolTypeNumber(HImage.CurrentTool);
    // Only types 0 to 999 are asked for their state with the backup command; others get the fixed
    // answer vl_nop.
    if (type < 0 || type >= 1000) {
        replyRexxCmd(msg, 0, "vl_nop");
        return 0;
    }
    ScriptToolReply(msg, "backup");
    return 0;
}

int CMDgetactiveshape(RexxMsg* msg, char*)
{
    NewFoncDraw* shape = HImage.CurrentShape;
    // No current shape and a shape without a name both give an empty reply.
    replyRexxCmd(msg, 0, shape && shape->Name ? shape->Name : "");
    return 0;
}

// Replies with the span of the position keys, both ends counted. Each end is truncated first, so
// keys from 10.2 to 25.8 give 25 - 10 + 1 = 16. A single key gives 1; no path, no list or no keys
// gives 0.
int CMDstrokesize(RexxMsg* msg, char*)
{
    KeyFrame* path = kfGetCurrentPath();
    int size = 0;
    if (path && path->list) {
        const int n = kl_getnumkeys(path->list, kPathPosition);
        if (n > 0)
            size = TruncInt(kl_getkeypos(path->list, kPathPosition, n - 1)) -
                   TruncInt(kl_getkeypos(path->list, kPathPosition, 0)) + 1;
    }
    char text[16];
    ScriptFormat(text, sizeof text, "%d", size);
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDselectshapetool(RexxMsg*, char*)
{
    QrvCancelMeta();
    return 0;
}
