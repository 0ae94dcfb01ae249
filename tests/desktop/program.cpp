#include "program.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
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

// The time the thread has run plus the time it has waited to run, in
// nanoseconds (/proc's schedstat); -1 when it cannot be read.
long long RunAndWait(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    long long run = 0, wait = 0;
    if (!(in >> run >> wait))
        return -1;
    return run + wait;
}

// The thread's state letter (R running, S sleeping, D waiting for a disk...), 0 when unknown.
char State(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
    std::string const stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t const close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : 0;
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

bool cProgram::WaitIdle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit)
{
    using clock = std::chrono::steady_clock;
    constexpr auto kStep = std::chrono::milliseconds(50);
    // Samples of (time, run and wait) over the last `quiet`; the last sample
    // that found it waiting for a disk or the like.
    std::deque<std::pair<clock::time_point, long long>> samples;
    clock::time_point blocked = clock::now() - quiet;
    auto const end = clock::now() + limit;
    while (clock::now() < end) {
        if (WaitExit(std::chrono::milliseconds(0)) != kRunning)
            return false;
        long long const busy = RunAndWait(mPid);
        if (busy < 0)
            return true; // nothing to tell by: the caller's own waits decide
        clock::time_point const now = clock::now();
        if (State(mPid) == 'D')
            blocked = now;
        samples.emplace_back(now, busy);
        while (samples.size() > 1 && now - samples[1].first >= quiet)
            samples.pop_front();
        if (now - samples.front().first >= quiet && now - blocked >= quiet) {
            auto const wall = std::chrono::duration_cast<std::chrono::nanoseconds>(now - samples.front().first);
            if ((busy - samples.front().second) * 5 < wall.count())
                return true;
        }
        std::this_thread::sleep_for(kStep);
    }
    return false;
}

std::string cProgram::Log() const
{
    std::ifstream in(mLog, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
