// What /proc counts for another process or one of its threads: the times it went
// to sleep or was put off (its context switches) and the processor time it used.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace nProcTask {

// A file of one thread of the process: /proc/<pid>/task/<tid>/<file>.
inline std::string TaskFile(pid_t pid, std::string const& tid, char const* file)
{
    return "/proc/" + std::to_string(pid) + "/task/" + tid + "/" + file;
}

// The thread's voluntary and involuntary context switches; -1 when unknown.
inline long long Switches(pid_t pid, std::string const& tid)
{
    std::ifstream in(TaskFile(pid, tid, "status"));
    std::string line;
    long long total = -1;
    while (std::getline(in, line))
        for (char const* key : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"})
            if (line.rfind(key, 0) == 0)
                total = (total < 0 ? 0 : total) + std::stoll(line.substr(std::string(key).size()));
    return total;
}

// Seconds of processor time (user and system) a stat file counts: a thread's
// or the whole process's. -1 when unknown.
inline double CpuSeconds(std::string const& statPath)
{
    std::ifstream in(statPath);
    std::string const stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t const close = stat.rfind(')'); // the name may hold blanks
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3, utime 14 and stime 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::stoll(field);
        if (n == 15)
            stime = std::stoll(field);
    }
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

} // namespace nProcTask
