/*
 * Carries out the script commands for the custom brush: cutting it from the page, changing it,
 * reporting its size, and loading or saving it as a picture or a sequence. Commands that change
 * the tool first read the draw mode and carry it over at the end, so a script's mode outlives the
 * switch. Results and failures travel through the reply to the message, since the functions
 * themselves return 0 either way. The polygon cut depends on the global QuorvelShape that the area
 * commands have built.
 */
#include "blend/toolcontext.h"
#include "core/textnumber.h"
#include "pluginhost/cmdscripttool.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scriptfiles.h"
#include "pluginhost/scripttoolhooks.h"
#include "project/himage.h"
#include "projectfile/sequenceload.h"
#include "raster/shape.h"
#include "tools/drawmodes.h"
#include "tools/pens.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Size in bytes of the file name buffers, including the closing zero; they are vectors, which
// keeps them off the stack.
constexpr int kNameSize = 4096;

// The custom brush made current (stamp mode 0 when it was not).
void CustomBrushCurrent()
{
    // The default tools come first, because the test below looks at the tool that is current after
    // that call. A custom brush already in use keeps its stamp mode.
    SetDefaultCurrentTools();
    if (ToolTypeNumber(HImage.CurrentTool) != 5) {
        ChangeToolType(5, 0);
        nScriptTool::CustomBrush_SetStampMode(0);
    }
}

// Copies (cut 0) or cuts the shape's area into the custom brush.
void BrushFromShape(FShape* shape, int cut, int feather)
{
    // The shape still belongs to the caller: CMDcutbrush deletes its own right afterwards, and
    // CMDcutbrushpoly leaves the script shape in place.
    if (cut)
        NewCustomBrushFromFShapeCut(&HImage.ToolCtx, shape, feather);
    else
        NewCustomBrushFromFShape(&HImage.ToolCtx, shape, feather);
}

// Custom brush setup around one step; the answer of the tool, when the step
// gives a command, is the reply.
template <class Step> int WithCustomBrush(char* arguments, Step step)
{
    // The order counts: the mode is read before the brush becomes current, and carried over only
    // after the step has run. The step receives the text that follows the tool mode option.
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    CustomBrushCurrent();
    step(p);
    ScriptCarryMode(mode, toolmode);
    return 0;
}

bool Empty(char const* arguments)
{
    // Null is tested first, so the blank skipper is not called with it. Text made up only of
    // blanks counts as empty.
    return !arguments || !*RexxSkipBlanks(const_cast<char*>(arguments));
}

} // namespace

int CMDcutbrush(RexxMsg*, char* arguments)
{
    const int mode = ScriptDrawMode();
    SetLastRedoFonc("vl_areadraw", "");
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    RexxReadNumbers(p, 6);
    // The far edges are pushed out to cover their last pixel: 10 and 19 give 10 to 19.99999, ten
    // columns.
    const double left = std::min(args[0], args[2]), right = std::max(args[0], args[2]) + 0.99999;
    const double top = std::min(args[1], args[3]), bottom = std::max(args[1], args[3]) + 0.99999;
    const int cut = args[4], feather = args[5];
    // A rectangle wholly off the page leaves the brush as it was. One whose right edge is given as
    // -1 ends at -0.00001 and fails the first test.
    if (right >= 0 && left < HImage.width && bottom > 0 && top < HImage.height) {
        if (FShape* shape = NewFShape(cWString())) {
            FShapeAddSimplePoint(shape, left, top);
            FShapeAddSimplePoint(shape, right, top);
            FShapeAddSimplePoint(shape, right, bottom);
            FShapeAddSimplePoint(shape, left, bottom);
            BrushFromShape(shape, cut, feather);
            DeleteFShape(shape);
        }
    }
    ScriptCarryMode(mode, toolmode);
    return 0;
}

int CMDcutbrushpoly(RexxMsg*, char* arguments)
{
    const int mode = ScriptDrawMode();
    SetLastRedoFonc("vl_areadraw", "");
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    RexxReadNumbers(p, 2);
    // Without a script shape no brush is made. The shape stays available afterwards, so the same
    // outline can be cut or filled again.
    if (QuorvelShape)
        BrushFromShape(QuorvelShape, args[0], args[1]);
    ScriptCarryMode(mode, toolmode);
    return 0;
}

int CMDbrushrestore(RexxMsg* msg, char* arguments)
{
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    SetDefaultCurrentTools();
    if (ToolTypeNumber(HImage.CurrentTool) != 5)
        ChangeToolType(5, 0);
    // Here the stamp mode goes to 0 even when the custom brush was already current, unlike in
    // CustomBrushCurrent.
    nScriptTool::CustomBrush_SetStampMode(0);
    ScriptCarryMode(mode, toolmode);
    ScriptToolReply(msg, p);
    return 0;
}

int CMDflipbrushx(RexxMsg*, char* arguments)
{
    return WithCustomBrush(arguments, [](char*) { nScriptTool::CB_FlipBrushX(); });
}

int CMDflipbrushy(RexxMsg*, char* arguments)
{
    return WithCustomBrush(arguments, [](char*) { nScriptTool::CB_FlipBrushY(); });
}

int CMDbrushoutline(RexxMsg*, char* arguments)
{
    return WithCustomBrush(arguments, [](char*) { nScriptTool::CB_AddOutLineQuorvel(APen); });
}

int CMDbrushstretch(RexxMsg* msg, char* arguments)
{
    return WithCustomBrush(arguments, [msg](char* p) {
        RexxReadNumbers(p, 2);
        // The numbers are turned into a text command for the tool, so 320 200 becomes "width 320
        // height 200".
        char command[64];
        ScriptFormat(command, sizeof command, "width %d height %d", args[0], args[1]);
        ScriptToolReply(msg, command);
    });
}

int CMDbrushrotate(RexxMsg* msg, char* arguments)
{
    return WithCustomBrush(arguments, [msg](char* p) {
        RexxReadNumbers(p, 2);
        const double dx = args[0], dy = args[1];
        double angle;
        // A vertical vector gets its angle directly, and 0 0 counts as pointing to positive y,
        // which gives 90 degrees where atan2 would give 0.
        if (dx == 0)
            angle = dy < 0 ? 1.5 * M_PI : 0.5 * M_PI;
        else {
            angle = std::atan2(dy, dx);
            // Brings the angle into the range from 0 up to 360 degrees: the vector 1 -1 gives -45,
            // which becomes 315.
            if (angle < 0)
                angle += 2 * M_PI;
        }
        char command[64];
        ScriptFormat(command, sizeof command, "rotate %f", angle * 180.0 / M_PI);
        ScriptToolReply(msg, command);
    });
}

int CMDbrushinfo(RexxMsg* msg, char*)
{
    int w, h, hx, hy;
    nScriptTool::GetCustomBrushSize(&w, &h, &hx, &hy);
    // Four ints take at most 44 characters, so the line with its spaces and the three fixed zeros
    // fits the buffer.
    char text[96];
    ScriptFormat(text, sizeof text, "%d %d %d %d 0 0 0", w, h, hx, hy);
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDloadbrush(RexxMsg* msg, char* arguments)
{
    if (Empty(arguments)) {
        replyRexxCmd(msg, -1, nullptr);
        return 0;
    }
    std::vector<char> name(kNameSize, 0);
    RexxReadWord(arguments, name.data(), name.size());
    // A reply is sent from here only on failure. The name is a single word, as read by
    // RexxReadWord, while CMDsavebrush takes the rest of the line.
    if (nScriptTool::GereLoadBrush(ScriptLocateFile(name.data()).c_str()) != 0)
        replyRexxCmd(msg, -1, nullptr);
    return 0;
}

int CMDloadbrushanim(RexxMsg* msg, char* arguments)
{
    if (Empty(arguments)) {
        replyRexxCmd(msg, -1, nullptr);
        return 0;
    }
    std::vector<char> name(kNameSize, 0);
    char* p = RexxReadWord(arguments, name.data(), name.size());
    nField::eFieldOrder order = nField::kNoFieldOrder;
    int fix = 0, time = 0, preload = 0, numbers = 0, first = 0, count = 0;
    char word[64];
    // Options may come in any order and are known by their first letters, in either case; other
    // words are skipped. The first number is the start and the second the count, so "upper 10 50"
    // sets the field order, first 10 and count 50, and a third number is ignored.
    while (*p) {
        p = RexxReadWord(p, word, sizeof word);
        if (strncasecmp(word, "low", 3) == 0)
            order = nField::kLowerFirst;
        else if (strncasecmp(word, "upp", 3) == 0)
            order = nField::kUpperFirst;
        else if (strncasecmp(word, "fix", 3) == 0)
            fix = 1;
        else if (strncasecmp(word, "tim", 3) == 0)
            time = 1;
        else if (strncasecmp(word, "prel", 4) == 0)
            preload = 1;
        else if (word[0] >= '0' && word[0] <= '9' && numbers < 2)
            (numbers++ == 0 ? first : count) = std::max(0, TextInt(word));
    }
    char text[16];
    // Success replies with the number of images and failure with the text -1, both under code 0;
    // only missing arguments give the code -1.
    if (RexxLoadSequenceBrush(ScriptLocateFile(name.data()).c_str(), order, fix, time, first, count, preload))
        ScriptFormat(text, sizeof text, "%d", nScriptTool::CustomBrushImageCount());
    else
        ScriptFormat(text, sizeof text, "-1");
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDsavebrush(RexxMsg* msg, char* arguments)
{
    if (Empty(arguments)) {
        replyRexxCmd(msg, -1, nullptr);
        return 0;
    }
    std::vector<char> name(kNameSize, 0);
    // The rest of the line is the name, blanks included. The buffer starts as zeros and its last
    // byte is not written, so a name that is cut off still ends properly.
    std::strncpy(name.data(), RexxSkipBlanks(arguments), name.size() - 1);
    if (const int code = nScriptTool::GereRexxSaveBrush(ScriptPath(name.data()).c_str(), 0))
        replyRexxCmd(msg, code, nullptr);
    return 0;
}

int CMDsavebrushanim(RexxMsg* msg, char* arguments)
{
    std::vector<char> name(kNameSize, 0);
    RexxReadWord(arguments ? arguments : const_cast<char*>(""), name.data(), name.size());
    // With no name given, the empty name is passed on as it is instead of being turned into a
    // path. The temporary path lasts until the save call has returned, so its c_str() stays valid.
    if (const int code = nScriptTool::GereSaveSequenceBrush(*name.data() ? ScriptPath(name.data()).c_str() : name.data()))
        replyRexxCmd(msg, code, nullptr);
    return 0;
}

int CMDbrushtoclip(RexxMsg*, char*)
{
    return 0;
}

int CMDbrushfromclip(RexxMsg*, char*)
{
    return 0;
}
