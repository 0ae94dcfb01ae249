#include "app/startupscript.h"

#include "app/configmanager.h"
#include "core/warn.h"
#include "platform/eventloop.h"
#include "platform/headless.h"
#include "platform/quitflag.h"
#include "pluginhost/runquorvel.h"

#include <cerrno>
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

eStartupScript StartupDosRexx()
{
    const cFileSystemPath script = cConfigManager::Instance()->GetCurrentConfigHome(L"startup.qrv");
    // Only a name with nothing at it is no script. Whatever stands there else (a
    // dangling or looping link, a FIFO, a folder) is run, so that the script
    // plug-in says it cannot read it and a headless run ends with status 1.
    struct stat st;
    if (::lstat(script.Chars(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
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

void EndHeadlessAfterStartupScript(eStartupScript outcome)
{
    if (outcome == eStartupScript::kNone || !PlatformHeadless() || Final > 0)
        return;
    // A quit the system asked for (SIGTERM, SIGINT) ends the program as such.
    TakeQuitSignal();
    if (NeedConfirmQuit() || QuitWithoutAsking())
        return;
    sgExitStatus = outcome == eStartupScript::kFailed ? 1 : 0;
    Final = 1;
}

int StartupScriptExitStatus()
{
    return sgExitStatus;
}
