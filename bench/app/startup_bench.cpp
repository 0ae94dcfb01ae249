// The program started headless with a start-up script that quits at once, beside a bare
// SDL2 program that opens and closes one window (bench_sdlbare), the two started in
// turns in the same run: wall time of each, the median of the per-pair ratios, and the
// peak resident memory of each.
#include "bench/pairedbench.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the program headless with its output thrown away; its peak resident memory in KiB
// into maxRss.
void Run(std::string const& program, std::string const& home, long& maxRss)
{
    pid_t const pid = ::fork();
    if (pid == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        int const out = ::open("/dev/null", O_WRONLY);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    maxRss = usage.ru_maxrss;
}

void BM_StartAndQuit(benchmark::State& state)
{
    std::string const bin = VELMORA_BENCH_BIN;
    char folder[] = "/tmp/velmora-startup-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string const home = folder;
    ::mkdir((home + "/velmora").c_str(), 0700);
    ::mkdir((home + "/velmora/default").c_str(), 0700);
    std::ofstream(home + "/velmora/default/startup.qrv") << "vl_quit\n";
    long ours = 0, bare = 0;
    // A first start makes the configuration; the timed ones find it.
    Run(bin + "/velmora", home, ours);
    std::vector<double> oursRss, bareRss;
    nBench::Paired(
        state,
        [&] {
            Run(bin + "/velmora", home, ours);
            oursRss.push_back(double(ours));
        },
        [&] {
            Run(bin + "/bench_sdlbare", home, bare);
            bareRss.push_back(double(bare));
        });
    state.counters["ours_rss_MiB"] = nBench::Median(oursRss) / 1024;
    state.counters["ref_rss_MiB"] = nBench::Median(bareRss) / 1024;
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_StartAndQuit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace
