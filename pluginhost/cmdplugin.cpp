// Commands that reach outside the drawing: plug-ins, the version, the hidden
// test functions and the end of the program.
#include "platform/quitflag.h"
#include "core/textnumber.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/hostpage.h"
#include "pluginhost/plugins.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"

#include <cstdio>
#include <string>

// The bundle is mounted before the action word is looked at, so a bad file gets the error reply
// whatever action was asked. "mount" and a word that matches no action both answer 0.
int CMDplugin(RexxMsg* msg, char* arguments)
{
    char word[1025];
    char* rest = RexxReadWord(arguments, word, sizeof word);
    std::string const name = std::string(word) + ".bundle";
    if (!MountDLL(name.c_str())) {
        replyRexxCmd(msg, 0, "error: bad file");
        return 0;
    }
    // The name was copied out of word above, so the same buffer can take the action; rest then
    // holds what "cmd" or "exec" passes to the plug-in.
    rest = RexxReadWord(rest, word, sizeof word);
    cHostPage const page = nHost::Page();
    int result = 0;
    if (RexxKeyword(word, "mount", 5))
        result = 0;
    else if (RexxKeyword(word, "open", 4))
        result = RunDLL(name.c_str(), 0, 0, page.width, page.height, nullptr);
    else if (RexxKeyword(word, "cmd", 3) || RexxKeyword(word, "exec", 4))
        result = RunDLL(name.c_str(), 0, 0, page.width, page.height, rest);
    else if (RexxKeyword(word, "about", 4))
        result = InfoDLL(name.c_str());
    char text[16];
    std::snprintf(text, sizeof text, "%d", result);
    replyRexxCmd(msg, 0, text);
    return 0;
}

// Only raises the flag and replies; nothing is closed or stopped here.
int CMDquit(RexxMsg* msg, char*)
{
    Final = 1;
    replyRexxCmd(msg, 0, nullptr);
    return 0;
}

int CMDversion(RexxMsg* msg, char*)
{
    char text[512];
    nHost::Version(text);
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDmagicnumber(RexxMsg* msg, char* arguments)
{
    nHost::MagicNumber(TextInt(arguments));
    replyRexxCmd(msg, 0, nullptr);
    return 0;
}

// The arguments are ignored and nothing is done but the reply.
int CMDplintercmd(RexxMsg* msg, char*)
{
    replyRexxCmd(msg, 0, nullptr);
    return 0;
}
