// The user's break for harnesses whose work, as in the program, only that
// break bounds (a long particle re-simulation): the flags watched are raised
// once the particle engines of the input have done their budget of work,
// counted in steps, particles stepped and births, so that one input stays
// well inside the harness's timeout and does the same on any machine. An
// advance that takes more steps than its span holds (one that never ends,
// which the break would hide) is a finding.
#pragma once

#include "filterstack/filters/particles/renderparticle.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

class cFuzzBreak {
public:
    // About a second of work under the sanitizers on one processor (a
    // particle step there takes about a microsecond).
    static constexpr std::uint64_t kDefaultBudget = 1000000;

    explicit cFuzzBreak(std::uint64_t budget = kDefaultBudget)
        : mLast(nFilterStack::cRenderParticle::WorkDoneOnThisThread() + budget)
    {
        Watch(&flag);
    }
    cFuzzBreak(cFuzzBreak const&) = delete;
    cFuzzBreak& operator=(cFuzzBreak const&) = delete;

    // Raised when the budget is spent, at once when it already is.
    void Watch(std::atomic<bool>* watched)
    {
        if (mSpent)
            watched->store(true);
        else
            mWatched.push_back(watched);
    }
    void Unwatch(std::atomic<bool>* watched)
    {
        mWatched.erase(std::remove(mWatched.begin(), mWatched.end(), watched), mWatched.end());
    }
    // The engine counts its work against the budget (and stops on `flag`
    // unless given another break).
    void Attach(nFilterStack::cRenderParticle& engine)
    {
        engine.poll = &Poll;
        engine.pollData = this;
        if (!engine.abort)
            engine.abort = &flag;
    }
    // Brings the engine to T, trapping when the advance takes more steps than
    // a re-simulation to T holds.
    static void Reach(nFilterStack::cRenderParticle& engine, double T)
    {
        std::uint64_t const before = nFilterStack::cRenderParticle::StepsTakenOnThisThread();
        std::int64_t const most = engine.StepsToReach(T);
        engine.NextTime(T);
        if (nFilterStack::cRenderParticle::StepsTakenOnThisThread() - before > std::uint64_t(std::max<std::int64_t>(most, 0)))
            __builtin_trap();
    }

    // Watched from the start.
    std::atomic<bool> flag{false};

private:
    static void Poll(void* data)
    {
        auto* self = static_cast<cFuzzBreak*>(data);
        if (self->mSpent || nFilterStack::cRenderParticle::WorkDoneOnThisThread() < self->mLast)
            return;
        self->mSpent = true;
        for (std::atomic<bool>* watched : self->mWatched)
            watched->store(true);
        self->mWatched.clear();
    }

    std::uint64_t const mLast;
    std::vector<std::atomic<bool>*> mWatched;
    bool mSpent = false;
};
