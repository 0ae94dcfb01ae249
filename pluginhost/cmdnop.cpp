/*
 * Echoes a command's argument text back as its reply, or runs the stored redo line again as a
 * fresh message of its own.
 */
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"

#include <string>

int CMDnop(RexxMsg* msg, char* arguments)
{
    replyRexxCmd(msg, 0, RexxSkipBlanks(arguments));
    return 0;
}

int CMDredo(RexxMsg*, char*)
{
    if (char const* last = LastRedoFonc()) {
        std::string const line = last; // the command may store a new one
        RexxMsg redo;
        redo.line = line.c_str();
        GereRexxMsg(&redo);
    }
    return 0;
}
