// The built program run headless on a configuration home of a test's own, its
// stderr kept, its time measured, and SIGTERM sent when stderr shows a text; and
// the pieces of such a run for a test that starts the program its own way.
#pragma once

#include "tests/core/tempfolder.h"
#include "tests/support/proctask.h"
#include "tests/support/sanitizerslowdown.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace nHeadlessRun {

inline std::string const kProgram = VELMORA_BUILD_DIR "/bin/velmora";

inline std::string Read(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Finished {
    int status = -1;         // exit code, -1 when it did not end normally in time
    std::string err;         // what it wrote to stderr
    double seconds = -1;     // from the start to the end
    double afterSignal = -1; // from SIGTERM to the end, -1 without a signal
    long maxRssKb = -1;      // its peak resident size, -1 when it did not end in time
    // The processor time it took, all of it and from SIGTERM to the end (-1
    // without a signal): the work done, which a loaded machine does not stretch.
    double cpuSeconds = -1;
    double cpuAfterSignal = -1;
};

// The processor time a running process has taken so far, in seconds; 0 when unknown.
inline double ProcessCpuSeconds(pid_t pid)
{
    return std::max(0.0, nProcTask::CpuSeconds("/proc/" + std::to_string(pid) + "/stat"));
}

// Whether the process has its own handler for SIGTERM yet.
inline bool CatchesTerm(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

// In the child before it starts the program: no window system but SDL's dummy
// drivers, and the configuration under the home.
inline void HeadlessEnvironment(std::string const& configHome)
{
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
}

// In the child: stderr into the file, stdout into /dev/null; false when either fails.
inline bool ErrorsInto(std::string const& errPath)
{
    int const fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int const out = ::open("/dev/null", O_WRONLY);
    return fd >= 0 && out >= 0 && ::dup2(fd, 2) >= 0 && ::dup2(out, 1) >= 0;
}

// The child's exit status once it ended within the time; -1 otherwise (then killed).
inline int WaitExit(pid_t pid, std::chrono::steady_clock::duration limit)
{
    auto const end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

// The home's current configuration folder, with its start-up script.
inline std::string Configuration(TempFolder const& home, std::string const& script)
{
    std::string const folder = home / "velmora/default";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/startup.qrv") << script;
    return folder;
}

// Runs the program on the home, in the working folder when one is named; the
// signal as soon as `ready` answers true of what stderr holds, when it is given.
// A program still running after `limit` seconds is killed.
inline Finished RunHeadlessUntil(TempFolder const& home, std::function<bool(std::string const& err)> const& ready,
                                 int signal, double limit = 30, std::string const& workingFolder = "")
{
    using tClock = std::chrono::steady_clock;
    std::string const errPath = home / "stderr.txt";
    tClock::time_point const start = tClock::now();
    pid_t const pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        HeadlessEnvironment(home.Path());
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0)
            ::_exit(125);
        if (!ErrorsInto(errPath))
            ::_exit(126);
        ::execl(kProgram.c_str(), kProgram.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Finished f;
    tClock::time_point const end =
        start + std::chrono::duration_cast<tClock::duration>(std::chrono::duration<double>(limit * kSanitizerSlowdown));
    bool signalled = !ready;
    tClock::time_point signalTime;
    double cpuAtSignal = 0;
    int status = 0;
    while (tClock::now() < end) {
        rusage usage{};
        if (::wait4(pid, &status, WNOHANG, &usage) == pid) {
            tClock::time_point const now = tClock::now();
            f.maxRssKb = usage.ru_maxrss;
            f.seconds = std::chrono::duration<double>(now - start).count();
            f.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
            if (ready && signalled) {
                f.afterSignal = std::chrono::duration<double>(now - signalTime).count();
                f.cpuAfterSignal = f.cpuSeconds - cpuAtSignal;
            }
            f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            f.err = Read(errPath);
            return f;
        }
        if (!signalled && ready(Read(errPath))) {
            cpuAtSignal = ProcessCpuSeconds(pid);
            ::kill(pid, signal);
            signalled = true;
            signalTime = tClock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    f.err = Read(errPath);
    return f;
}

// SIGTERM as soon as stderr holds `until`, when it is given.
inline Finished RunHeadless(TempFolder const& home, std::string const& until = "", double limit = 30,
                            std::string const& workingFolder = "")
{
    std::function<bool(std::string const&)> ready;
    if (!until.empty())
        ready = [until](std::string const& err) { return err.find(until) != std::string::npos; };
    return RunHeadlessUntil(home, ready, SIGTERM, limit, workingFolder);
}

// How many times the part stands in the text, not overlapping.
inline std::size_t Count(std::string const& text, std::string const& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// A 24-bit BMP of noise, which no packing makes smaller.
inline std::string NoiseBmp(int w, int h, unsigned seed)
{
    std::uint32_t const row = std::uint32_t(w) * 3;
    std::uint32_t const size = 54 + row * std::uint32_t(h);
    std::string b(size, '\0');
    auto put = [&b](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[at + std::size_t(i)] = char((v >> (8 * i)) & 0xff);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(w), 4);
    put(22, std::uint32_t(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    std::mt19937 random(seed);
    for (std::size_t i = 54; i < b.size(); i += 4) {
        std::uint32_t const r = random();
        for (std::size_t k = 0; k < 4 && i + k < b.size(); ++k)
            b[i + k] = char((r >> (8 * k)) & 0xff);
    }
    return b;
}

} // namespace nHeadlessRun
