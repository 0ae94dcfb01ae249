#include "core/cpuinfo.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace nOS::nCPUInfo {

namespace {

constexpr int kMaxProcessors = 32;

std::mutex sgLock;                        // guards the computation of the count in use
int sgActualProcessorCount = 0;           // 0 until asked
int sgFakeProcessorCount = 0;             // 0 = none
std::atomic<int> sgProcessorCount{0};     // the count in use, 0 until computed

// The CPUs of the calling thread's affinity mask (which a process started under
// taskset has on every thread); 0 when it cannot be read.
int AffinityCount()
{
    for (int cpus = 1024; cpus <= 1 << 16; cpus *= 4) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            return 0;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const int got = sched_getaffinity(0, size, set);
        const int n = got == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (got == 0)
            return n;
        if (errno != EINVAL)
            return 0;
    }
    return 0;
}

// A small text file whole; empty when it cannot be read.
std::string ReadSmallFile(std::string const& path)
{
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "re")) {
        char buffer[4096];
        const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
        text.assign(buffer, n);
        std::fclose(f);
    }
    return text;
}

// The tightest cpu.max quota on the way from the process's cgroup v2 group up to the
// mounted root, in whole processors; 0 when none is set.
int CgroupQuota()
{
    const std::string groups = ReadSmallFile("/proc/self/cgroup");
    // The unified hierarchy's line is "0::/path"; the path is kept without its last "/".
    std::string path;
    for (std::size_t at = 0; at < groups.size();) {
        std::size_t end = groups.find('\n', at);
        if (end == std::string::npos)
            end = groups.size();
        if (groups.compare(at, 3, "0::") == 0)
            path = groups.substr(at + 3, end - at - 3);
        at = end + 1;
    }
    if (path.empty() || path[0] != '/' || path.find("/..") != std::string::npos)
        path.clear();
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    int best = 0;
    for (;;) {
        const int n = QuotaProcessors(ReadSmallFile("/sys/fs/cgroup" + path + "/cpu.max").c_str());
        if (n > 0 && (best == 0 || n < best))
            best = n;
        if (path.empty())
            break;
        path.resize(path.rfind('/'));
    }
    return best;
}

// Called under sgLock.
void Recompute()
{
    if (sgActualProcessorCount == 0)
        sgActualProcessorCount = SystemProcessorCount();
    int count = sgFakeProcessorCount != 0 ? sgFakeProcessorCount : sgActualProcessorCount;
    if (count > kMaxProcessors)
        count = kMaxProcessors;
    if (count < 1)
        count = 1;
    sgProcessorCount.store(count);
}

} // namespace

int QuotaProcessors(char const* cpuMax)
{
    if (!cpuMax || std::strncmp(cpuMax, "max", 3) == 0)
        return 0;
    // The kernel's file, read as it writes it: 64-bit counts, overflow refused.
    char* end = nullptr;
    errno = 0;
    const long long quota = std::strtoll(cpuMax, &end, 10);
    if (end == cpuMax || errno != 0 || quota <= 0 || *end != ' ')
        return 0;
    char* end2 = nullptr;
    const long long period = std::strtoll(end, &end2, 10);
    if (end2 == end || errno != 0 || period <= 0)
        return 0;
    const long long n = (quota + period - 1) / period;
    return n > 1 << 20 ? 1 << 20 : int(n);
}

int SystemProcessorCount()
{
    int n = AffinityCount();
    if (n < 1) {
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        n = online >= 1 ? (online > 1 << 20 ? 1 << 20 : int(online)) : 1;
    }
    const int quota = CgroupQuota();
    if (quota > 0 && quota < n)
        n = quota;
    return n;
}

int ProcessorCount()
{
    const int count = sgProcessorCount.load();
    if (count != 0)
        return count;
    std::lock_guard<std::mutex> guard(sgLock);
    if (sgProcessorCount.load() == 0)
        Recompute();
    return sgProcessorCount.load();
}

void SetFakeProcessorCount(int count)
{
    std::lock_guard<std::mutex> guard(sgLock);
    sgFakeProcessorCount = count;
    Recompute();
}

bool HasAVX2()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool HasAVX512VBMI()
{
#if defined(__x86_64__) || defined(__i386__)
    static bool const has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi");
    }();
    return has;
#else
    return false;
#endif
}

} // namespace nOS::nCPUInfo
