// What the thread that starts a parallel run does while the run's items are
// worked: the interface thread keeps taking the user's stop during a long run.
// The interface installs the table; without it a run only works.
#pragma once

struct cRunPollHooks {
    // Whether the calling thread polls during its runs; asked once a run, on
    // whichever thread starts it.
    bool (*wanted)() = nullptr;
    // Called on that thread while its run goes on, at most every
    // nRunPoll::kIntervalMs and about that often; it must not throw nor
    // wait for the run.
    void (*poll)() = nullptr;
};

// Set while no run goes on (start-up, tests).
void SetRunPollHooks(const cRunPollHooks& hooks);

namespace nRunPoll {
constexpr int kIntervalMs = 100;
bool Wanted();
// Polls when the last poll on this thread lies kIntervalMs or more back.
void PollIfDue();
// Milliseconds until the next poll on this thread is due, 0 when it is.
int MsUntilDue();
} // namespace nRunPoll
