// The threads of this process and how often each has waited (slept, or blocked
// on a lock), read from /proc: a loop that waits once a round has gone round at
// least that often. A test that must show a thread does NOT do something waits
// for the thread to have gone round (each round deciding not to), with a
// generous deadline, instead of sleeping.
#pragma once

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace nThreadWaits {

// The id of the calling thread.
inline int ThisThread()
{
    return int(::syscall(SYS_gettid));
}

// The ids of the threads of this process now.
inline std::set<int> Threads()
{
    std::set<int> ids;
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                ids.insert(std::stoi(entry->d_name));
        ::closedir(dir);
    }
    return ids;
}

// How often the thread has waited so far; -1 when it is gone.
inline long Waits(int thread)
{
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

// Waits until happened() holds; false when the deadline came first.
template <class Happened>
bool WaitFor(Happened happened, std::chrono::seconds deadline)
{
    auto const until = std::chrono::steady_clock::now() + deadline;
    while (!happened()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits until the thread has waited `rounds` more times than `from`; false when
// the deadline came first (or the thread is gone).
inline bool WaitForRounds(int thread, long from, long rounds, std::chrono::seconds deadline)
{
    return WaitFor(
        [&] {
            long const now = Waits(thread);
            return now < 0 || now >= from + rounds;
        },
        deadline) &&
           Waits(thread) >= from + rounds;
}

} // namespace nThreadWaits
