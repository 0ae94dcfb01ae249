#include "program.h"

#include <fstream>
#include <iterator>
#include <sys/wait.h>

cProgram::cProgram(cXDesktop& desktop, std::string const& home, std::string const& configHome)
    : mDesktop(desktop), mLog(home + "/velmora.log")
{
    std::vector<std::string> const env = ChildEnvironment({{"DISPLAY", desktop.DisplayName()},
                                                           {"HOME", home},
                                                           {"XDG_CONFIG_HOME", configHome},
                                                           {"SDL_AUDIODRIVER", "dummy"}});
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
