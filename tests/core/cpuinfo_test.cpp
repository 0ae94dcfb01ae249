#include "core/cpuinfo.h"
#include "core/parallelprocess.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using nOS::nCPUInfo::ProcessorCount;
using nOS::nCPUInfo::QuotaProcessors;
using nOS::nCPUInfo::SystemProcessorCount;

namespace {

// The CPUs of the calling thread's mask, in order.
std::vector<int> MaskCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set))
                cpus.push_back(c);
    return cpus;
}

bool Restrict(std::vector<int> const& cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cpus)
        CPU_SET(c, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

// Counts the slices of a run.
class cSliceCounter : public nOS::cParallelProcess {
public:
    void Apply() override {}
    void Run(int, int) override { ++mSlices; }
    using nOS::cParallelProcess::Run;
    std::atomic<int> mSlices{0};
};

} // namespace

TEST(CpuInfo, QuotaLines)
{
    const struct {
        char const* line;
        int want;
    } cases[] = {{"max 100000\n", 0},      {"200000 100000\n", 2}, {"150000 100000", 2}, {"50000 100000\n", 1},
                 {"100000 100000\n", 1},   {"", 0},                {"junk", 0},          {"-5 100000", 0},
                 {"100000 0", 0},          {"100000", 0},          {"800000 100000 x", 8}};
    for (auto const& c : cases)
        EXPECT_EQ(QuotaProcessors(c.line), c.want) << '"' << c.line << '"';
    EXPECT_EQ(QuotaProcessors(nullptr), 0);
}

// A thread held to one CPU reads a count of 1; the process's own count stays the mask's.
TEST(CpuInfo, FollowsTheAffinityMask)
{
    const std::vector<int> cpus = MaskCpus();
    ASSERT_FALSE(cpus.empty());
    const int whole = SystemProcessorCount();
    EXPECT_GE(whole, 1);
    EXPECT_LE(whole, int(cpus.size()));
    int held = -1;
    std::thread t([&] {
        if (Restrict({cpus[0]}))
            held = SystemProcessorCount();
    });
    t.join();
    EXPECT_EQ(held, 1);
    EXPECT_EQ(SystemProcessorCount(), whole);
}

// Run by the test below in a process started under a mask of two CPUs: prints the count
// in use and the slices a parallel run is cut into.
TEST(CpuInfo, ChildUnderMask)
{
    if (!std::getenv("VELMORA_CPUINFO_CHILD"))
        GTEST_SKIP() << "run by StartedUnderAMask";
    cSliceCounter run;
    run.RunMulti(0, 99);
    std::printf("\ncount %d slices %d system %d\n", ProcessorCount(), run.mSlices.load(), SystemProcessorCount());
    std::fflush(stdout);
}

// A program started under taskset with two CPUs counts two processors (fewer only where
// a CPU quota allows less) and cuts its parallel runs in as many slices.
TEST(CpuInfo, StartedUnderAMask)
{
    const std::vector<int> cpus = MaskCpus();
    if (cpus.size() < 3)
        GTEST_SKIP() << "fewer than three CPUs";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        if (!Restrict({cpus[0], cpus[1]}))
            _exit(3);
        setenv("VELMORA_CPUINFO_CHILD", "1", 1);
        char filter[] = "--gtest_filter=CpuInfo.ChildUnderMask";
        char self[] = "/proc/self/exe";
        char* argv[] = {self, filter, nullptr};
        execv(self, argv);
        _exit(4);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    const std::size_t at = text.find("\ncount ");
    ASSERT_NE(at, std::string::npos) << text;
    int count = 0, slices = 0, system = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at, "\ncount %d slices %d system %d", &count, &slices, &system), 3) << text;
    EXPECT_EQ(system, std::min(2, SystemProcessorCount()));
    EXPECT_EQ(count, system);
    EXPECT_EQ(slices, count);
}
