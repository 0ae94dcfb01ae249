// The memory a piece of work takes: the work runs in a child process, whose peak
// resident size is measured from just before the work to its end.
#pragma once

#include "tests/support/sanitizerslowdown.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>

namespace nPeakMemory {

// The kilobytes of a /proc/self/status line.
inline std::uint64_t StatusKb(char const* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stoull(line.substr(std::strlen(key)));
    return 0;
}

// What the address sanitizer adds to the peak for blocks of `bytes` made and freed:
// their shadow (an eighth), with room to spare; nothing in other builds.
inline std::uint64_t ShadowKb(std::uint64_t bytes)
{
#ifdef VELMORA_TEST_SANITIZED
    return bytes / 4 / 1024;
#else
    return bytes * 0;
#endif
}

// The peak resident size from the making of a cPeak on, in the process that makes it
// (a child: the peak is reset for the whole process).
class cPeak {
public:
    cPeak()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        mBefore = StatusKb("VmRSS:");
    }
    std::uint64_t GrownKb() const
    {
        std::uint64_t const peak = StatusKb("VmHWM:");
        return peak > mBefore ? peak - mBefore : 0;
    }

private:
    std::uint64_t mBefore = 0;
};

template <class Result> struct cMeasured {
    bool ran = false;          // whether the child reported
    Result result{};           // what the work answered
    std::uint64_t grownKb = 0; // the peak resident size over the size before the work
};

// Runs prepare() then work() in a child process; work answers a trivially copyable
// Result. The peak is reset after prepare, so what it makes is not counted.
template <class Result, class Prepare, class Work> cMeasured<Result> InChild(Prepare prepare, Work work)
{
    static_assert(std::is_trivially_copyable_v<Result>);
    cMeasured<Result> measured;
    int fds[2];
    if (::pipe(fds) != 0)
        return measured;
    pid_t const pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        prepare();
        cMeasured<Result> run;
        cPeak const peak;
        run.result = work();
        run.grownKb = peak.GrownKb();
        run.ran = true;
        ssize_t const n = ::write(fds[1], &run, sizeof run);
        ::_exit(n == ssize_t(sizeof run) ? 0 : 1);
    }
    ::close(fds[1]);
    if (pid < 0 || ::read(fds[0], &measured, sizeof measured) != ssize_t(sizeof measured))
        measured = cMeasured<Result>();
    ::close(fds[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return measured;
}

} // namespace nPeakMemory
