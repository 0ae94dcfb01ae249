/*
 * Opens a drawing tool for a script, hands the rest of the line to that tool's own command
 * function and replies with the text it wrote. Each command passes its opener to ToolCommand,
 * which also carries the previous draw mode over unless the line starts with toolmode.
 */
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "tools/drawmodes.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"

#include <strings.h>
#include <vector>

namespace {

constexpr int kReplySize = 16384;

int ToolCommand(RexxMsg* msg, char* arguments, void (*open)())
{
    // Noted before open() changes the current tool; 0 stands in when there is none.
    const int mode = HImage.CurrentTool ? HImage.CurrentTool->DrawMode : 0;
    open();
    char* p = RexxSkipBlanks(arguments ? arguments : const_cast<char*>(""));
    // Only the prefix is removed, so "toolmode size 5" reaches the tool as " size 5", leading
    // blank included.
    if (strncasecmp(p, "toolmode", 8) == 0)
        p += 8;
    else
        ChangeCurrentDrawMode(mode);
    // Filled with zeros so that a tool without a command function still gives an empty, terminated
    // reply.
    std::vector<char> reply(kReplySize, 0);
    NewTool* tool = HImage.CurrentTool;
    if (tool && tool->ToolCMD)
        tool->ToolCMD(tool, p, reply.data(), kReplySize);
    replyRexxCmd(msg, 0, reply.data());
    return 0;
}

} // namespace

int CMDtoolairbrush(RexxMsg* msg, char* arguments)
{
    return ToolCommand(msg, arguments, OpenToolAirBrush);
}

int CMDtoolwet(RexxMsg* msg, char* arguments)
{
    return ToolCommand(msg, arguments, OpenToolWetBrush);
}

int CMDtoolpencil(RexxMsg* msg, char* arguments)
{
    return ToolCommand(msg, arguments, OpenToolPencilBrush);
}

int CMDtoolpen(RexxMsg* msg, char* arguments)
{
    return ToolCommand(msg, arguments, OpenToolPenBrush);
}

int CMDtoolpointe(RexxMsg* msg, char* arguments)
{
    return ToolCommand(msg, arguments, OpenToolPropBrush);
}
