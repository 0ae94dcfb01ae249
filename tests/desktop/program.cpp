#include "program.h"

#include <fstream>
#include <iterator>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Mesa's software GL driver, which SDL loads for the window and unloads at
// exit, keeps a few blocks for the life of the process. Loaded from the start
// it stays mapped, so that LeakSanitizer can name it (scripts/lsan.supp).
std::string GLDriverPreload()
{
    char const* before = getenv("LD_PRELOAD");
    std::string preload = before ? before : "";
    for (char const* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so",
                             "/usr/lib/dri/swrast_dri.so"})
        if (access(path, R_OK) == 0)
            return preload.empty() ? path : preload + ":" + path;
    return preload;
}

} // namespace

cProgram::cProgram(cXDesktop& desktop, std::string const& home, std::string const& configHome)
    : mDesktop(desktop), mLog(home + "/velmora.log")
{
    std::vector<std::pair<std::string, std::string>> set = {{"DISPLAY", desktop.DisplayName()},
                                                            {"HOME", home},
                                                            {"XDG_CONFIG_HOME", configHome},
                                                            {"SDL_AUDIODRIVER", "dummy"}};
    if (std::string const preload = GLDriverPreload(); !preload.empty())
        set.emplace_back("LD_PRELOAD", preload);
    std::vector<std::string> const env = ChildEnvironment(set);
    mPid = Spawn({VELMORA_BUILD_DIR "/bin/velmora"}, env, mLog);
}

cProgram::~cProgram()
{
    if (mStatus == kRunning)
        Stop(mPid);
}

XWindow cProgram::WaitWindow(int minWidth, int minHeight, std::chrono::milliseconds limit)
{
    XWindow found = 0;
    WaitUntil(
        [&] {
            if (WaitExit(std::chrono::milliseconds(0)) != kRunning)
                return true;
            XWindow w = mDesktop.ClientOf(mPid);
            cRect const r = mDesktop.ContentRect(w);
            if (w && r.w >= minWidth && r.h >= minHeight)
                found = w;
            return found != 0;
        },
        limit);
    return found;
}

int cProgram::WaitExit(std::chrono::milliseconds limit)
{
    if (mStatus != kRunning || mPid <= 0)
        return mStatus;
    WaitUntil(
        [&] {
            int status = 0;
            if (::waitpid(mPid, &status, WNOHANG) != mPid)
                return false;
            mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : kKilled;
            return true;
        },
        limit);
    return mStatus;
}

std::string cProgram::Log() const
{
    std::ifstream in(mLog, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
