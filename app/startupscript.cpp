#include "app/startupscript.h"

#include "app/configmanager.h"
#include "core/warn.h"
#include "platform/eventloop.h"
#include "platform/headless.h"
#include "platform/quitflag.h"
#include "pluginhost/runquorvel.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace {

int sgExitStatus = 0;

} // namespace

std::string StartupScriptLine(char const* path)
{
    std::string line = "\"";
    for (char const* p = path; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c < 0x20 || c == 0x7f)
            return std::string();
        line += *p;
    }
    line += '"';
    return line;
}

namespace {

cFileSystemPath ScriptPath()
{
    return cConfigManager::Instance()->GetCurrentConfigHome(L"startup.qrv");
}

// Only a name with nothing at it is no script. Whatever stands there else (a
// dangling or looping link, a FIFO, a folder) is run, so that the script
// plug-in says it cannot read it and a headless run ends with status 1.
bool ScriptAt(cFileSystemPath const& script)
{
    struct stat st;
    return ::lstat(script.Chars(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

} // namespace

eStartupScript StartupDosRexx()
{
    const cFileSystemPath script = ScriptPath();
    if (!ScriptAt(script))
        return eStartupScript::kNone;
    const std::string line = StartupScriptLine(script.Chars());
    if (line.empty()) {
        HWarnEx("The start-up script is not run: its path holds a quote or a control character:\n%s",
                script.Chars());
        return eStartupScript::kFailed;
    }
    std::vector<char> text(line.begin(), line.end());
    text.push_back(0);
    return RunQuorvel(text.data()) == 1 ? eStartupScript::kEnded : eStartupScript::kFailed;
}

bool NoWindowAndNoScript()
{
    char const* const why = PlatformNoWindowReason();
    if (!why)
        return false;
    const cFileSystemPath script = ScriptPath();
    if (ScriptAt(script))
        return false;
    std::fprintf(stderr,
                 "No window can be opened: %s.\n"
                 "Without a window only a start-up script can run, and there is none:\n%s\n",
                 why, script.Chars());
    return true;
}

void EndHeadlessAfterStartupScript(eStartupScript outcome)
{
    if (!PlatformHeadless() || Final > 0)
        return;
    if (outcome == eStartupScript::kNone && !NoWindowAndNoScript())
        return;
    // A quit the system asked for (SIGTERM, SIGINT) ends the program as such.
    TakeQuitSignal();
    if (NeedConfirmQuit() || QuitWithoutAsking())
        return;
    sgExitStatus = outcome == eStartupScript::kEnded ? 0 : 1;
    Final = 1;
}

int StartupScriptExitStatus()
{
    return sgExitStatus;
}
