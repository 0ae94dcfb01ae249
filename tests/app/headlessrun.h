// The built program run headless on a configuration home of a test's own, its
// stderr kept, its time measured, and SIGTERM sent when stderr shows a text.
#pragma once

#include "tests/core/tempfolder.h"
#include "tests/support/sanitizerslowdown.h"

#include <chrono>
#include <cstdint>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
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

// The processor time a running process has taken so far, in seconds.
inline double ProcessCpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string const stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t const name = stat.rfind(')'); // the name may hold blanks
    if (name == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(name + 2));
    std::string field;
    // After the name: state (3) ... utime (14), stime (15).
    for (int i = 3; i < 14 && fields >> field; ++i) {
    }
    long utime = 0, stime = 0;
    fields >> utime >> stime;
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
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
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0)
            ::_exit(125);
        int const fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int const out = ::open("/dev/null", O_WRONLY);
        if (fd < 0 || out < 0 || ::dup2(fd, 2) < 0 || ::dup2(out, 1) < 0)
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
