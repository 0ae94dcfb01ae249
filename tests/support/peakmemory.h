// The memory a piece of work takes: the work runs in a child process, whose peak
// resident size is measured from just before the work to its end.
#pragma once

#include "tests/support/sanitizerslowdown.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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

// The resident size of another process (a child), in kilobytes; 0 once it is gone.
inline std::uint64_t ProcessRssKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoull(line.substr(6));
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

// How long a child may take to report before it is taken for hung and killed.
constexpr std::chrono::seconds kChildLimit{120 * kSanitizerSlowdown};

// Reads exactly size bytes from fd until the deadline; false on the end of the
// pipe, an error or the deadline.
inline bool ReadBy(int fd, void* to, std::size_t size, std::chrono::steady_clock::time_point deadline)
{
    char* at = static_cast<char*>(to);
    while (size > 0) {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        int const ready = ::poll(&p, 1, int(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0)
            continue;
        ssize_t const n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        size -= std::size_t(n);
    }
    return true;
}

// Runs prepare() then work() in a child process; work answers a trivially copyable
// Result. The peak is reset after prepare, so what it makes is not counted. A child
// that has not reported within the limit is killed and counts as not reported.
template <class Result, class Prepare, class Work>
cMeasured<Result> InChild(Prepare prepare, Work work, std::chrono::milliseconds limit = kChildLimit)
{
    static_assert(std::is_trivially_copyable_v<Result>);
    cMeasured<Result> measured;
    int fds[2];
    if (::pipe(fds) != 0)
        return measured;
    auto const deadline = std::chrono::steady_clock::now() + limit;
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
    if (pid < 0 || !ReadBy(fds[0], &measured, sizeof measured, deadline))
        measured = cMeasured<Result>();
    ::close(fds[0]);
    if (pid > 0) {
        // A child that reported ends at once; one that did not is ended here.
        if (!measured.ran)
            ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return measured;
}

} // namespace nPeakMemory
