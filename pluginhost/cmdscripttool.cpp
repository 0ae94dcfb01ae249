/*
 * Lets script commands select the tool in HImage.CurrentTool, talk to it and set its modes. A
 * selection notes the draw mode, opens the tool, gives the mode back unless "toolmode" was found,
 * and sends the rest of the line to the tool's ToolCMD, whose answer becomes the reply. The mode
 * has to be read before the opening, which may put another tool in HImage.CurrentTool.
 */
#include "pluginhost/cmdscripttool.h"

#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scripttoolhooks.h"
#include "project/himage.h"
#include "raster/pointdevice.h"
#include "tools/drawmodes.h"
#include "tools/filltool.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace {
// Tool answers are cut to what one reply holds.
constexpr int kAnswerSize = 4100;
} // namespace

int ScriptDrawMode()
{
    return HImage.CurrentTool ? HImage.CurrentTool->DrawMode : 0;
}

// *given is set but not cleared here, so callers start it at false. A null p is taken as an empty
// text.
char* ScriptToolModeOption(char* p, bool* given)
{
    p = RexxSkipBlanks(p ? p : const_cast<char*>(""));
    if (RexxKeyword(p, "toolmode", 8)) {
        p += 8;
        *given = true;
    }
    return p;
}

void ScriptCarryMode(int mode, bool toolmode)
{
    if (!toolmode)
        ChangeCurrentDrawMode(mode);
}

// size must be at least 1, as the first and last bytes are written in every case. The last zero
// ends the answer even when a tool fills the whole buffer.
void ScriptToolCommand(char const* command, char* out, int size)
{
    out[0] = 0;
    NewTool* tool = HImage.CurrentTool;
    if (tool && tool->ToolCMD)
        tool->ToolCMD(tool, command ? command : "", out, size);
    out[size - 1] = 0;
}

void ScriptToolReply(RexxMsg* msg, char const* command)
{
    std::vector<char> answer(kAnswerSize, 0);
    ScriptToolCommand(command, answer.data(), kAnswerSize);
    replyRexxCmd(msg, 0, answer.data());
}

int ScriptSelectTool(RexxMsg* msg, char* arguments, void (*open)())
{
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    open();
    bool second = false;
    p = ScriptToolModeOption(p, &second);
    if (!second)
        ScriptCarryMode(mode, toolmode);
    ScriptToolReply(msg, p);
    return 0;
}

// The bound is 536870912, so even three such values add up to 1610612736, below the int maximum of
// 2147483647.
cPointDevice ScriptSample(double x, double y, int button)
{
    // Held where the tools' whole pixels and their sums stay within an int.
    constexpr double kFar = double(1 << 29);
    cPointDevice s;
    s.Buttons = button == 0 ? 1 : 2;
    s.X = s.RawX = std::clamp(x, -kFar, kFar);
    s.Y = s.RawY = std::clamp(y, -kFar, kFar);
    return s;
}

void ScriptCustomBrushStamp(int mode)
{
    if (ToolTypeNumber(HImage.CurrentTool) == 5)
        nScriptTool::CustomBrush_SetStampMode(mode);
}

void ScriptFillStamp(int mode)
{
    if (ToolTypeNumber(HImage.CurrentTool) == 1001)
        FillingBrush_SetStampMode(HImage.CurrentTool, mode);
}

int ScriptFormat(char* out, int size, char const* format, ...)
{
    // Made once and kept for later calls. uselocale affects only the calling thread, whose former
    // locale is put back below. The result is the full length wanted: 12345 with "%d" into size 4
    // writes "123" and returns 5.
    static locale_t const c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    locale_t const previous = c ? uselocale(c) : locale_t(0);
    va_list list;
    va_start(list, format);
    const int n = std::vsnprintf(out, std::size_t(size), format, list);
    va_end(list);
    if (c)
        uselocale(previous);
    return n;
}

void ScriptFillTools()
{
    (void)SetDefaultFillingTools(); // the type is made current below either way
    if (ToolTypeNumber(HImage.CurrentTool) != 1001)
        ChangeToolType(1001, 0);
}

void ScriptCutTools()
{
    (void)SetDefaultCutTools(); // the type is made current below either way
    if (ToolTypeNumber(HImage.CurrentTool) != 1004)
        ChangeToolType(1004, 0);
}

void ScriptRedo(char const* word, char* arguments)
{
    SetLastRedoFonc(word, RexxSkipBlanks(arguments ? arguments : const_cast<char*>("")));
}
