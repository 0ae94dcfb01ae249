// The built program at rest, headless: it sleeps until input, a time that
// work asked for, or a quit comes, instead of looking for them a hundred times
// a second; a SIGTERM still ends it at once.
#include "tests/app/headlessrun.h"
#include "tests/core/tempfolder.h"
#include "tests/support/proctask.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using tClock = std::chrono::steady_clock;

using nHeadlessRun::CatchesTerm;
using nHeadlessRun::WaitExit;
using nProcTask::Switches;

// The context switches of the process's threads, summed.
long long AllSwitches(pid_t pid)
{
    long long total = 0;
    DIR* tasks = ::opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (!tasks)
        return -1;
    while (dirent* e = ::readdir(tasks))
        if (e->d_name[0] != '.')
            if (long long const n = Switches(pid, e->d_name); n > 0)
                total += n;
    ::closedir(tasks);
    return total;
}

// Nanoseconds the main thread has run; -1 when unknown.
long long RunTime(pid_t pid)
{
    std::ifstream in(nProcTask::TaskFile(pid, std::to_string(pid), "schedstat"));
    long long run = -1;
    in >> run;
    return run;
}

// Waits until the program's start is over: its SIGTERM handler installed and
// its main thread running less than a tenth of the time for half a second.
// Only the processor time tells: a program that looks for input each
// millisecond rests by this measure too.
bool WaitRest(pid_t pid, tClock::duration limit)
{
    tClock::time_point const end = tClock::now() + limit;
    long long last = -1;
    tClock::time_point since = tClock::now();
    while (tClock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(100ms);
        long long const run = RunTime(pid);
        tClock::time_point const now = tClock::now();
        long long const wall = std::chrono::duration_cast<std::chrono::nanoseconds>(now - since).count();
        if (!CatchesTerm(pid) || run < 0 || last < 0 || (run - last) * 10 > wall) {
            last = run;
            since = now;
            continue;
        }
        if (now - since >= 500ms)
            return true;
    }
    return false;
}

TEST(IdleProgram, SleepsUntilSomethingComesAndASigtermStillEndsIt)
{
    ASSERT_EQ(::access(nHeadlessRun::kProgram.c_str(), X_OK), 0) << nHeadlessRun::kProgram;
    TempFolder home;
    std::string const errPath = home / "stderr.txt";
    pid_t const pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        nHeadlessRun::HeadlessEnvironment(home.Path());
        if (!nHeadlessRun::ErrorsInto(errPath))
            ::_exit(126);
        ::execl(nHeadlessRun::kProgram.c_str(), nHeadlessRun::kProgram.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The default project open, the main loop waiting for input.
    bool const rests = WaitRest(pid, 30s * kSanitizerSlowdown);
    if (!rests)
        ::kill(pid, SIGKILL);
    ASSERT_TRUE(rests) << "the program did not come to rest: " << nHeadlessRun::Read(errPath);

    constexpr double kSeconds = 3;
    std::string const main = std::to_string(pid);
    long long const mainBefore = Switches(pid, main), allBefore = AllSwitches(pid);
    tClock::time_point const t0 = tClock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
    long long const mainAfter = Switches(pid, main), allAfter = AllSwitches(pid);
    double const seconds = std::chrono::duration<double>(tClock::now() - t0).count();
    ASSERT_GE(mainBefore, 0);
    double const mainRate = double(mainAfter - mainBefore) / seconds;
    double const allRate = double(allAfter - allBefore) / seconds;
    RecordProperty("mainWakeupsPerSecond", std::to_string(mainRate));
    RecordProperty("processWakeupsPerSecond", std::to_string(allRate));
    // At rest nothing is due: the main thread sleeps, and so do the others
    // (the preview's fill thread looks at most once a second).
    EXPECT_LT(mainRate, 10.0) << "the main thread wakes " << mainRate << " times a second at rest";
    EXPECT_LT(allRate, 10.0) << "the program's threads wake " << allRate << " times a second at rest";

    // The sleeping loop wakes for a quit signal and the program ends as asked.
    tClock::time_point const signalled = tClock::now();
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_EQ(WaitExit(pid, 10s * kSanitizerSlowdown), 0) << nHeadlessRun::Read(errPath);
    EXPECT_LT(tClock::now() - signalled, 2s * kSanitizerSlowdown);
}

} // namespace
