#include "filterstack/filters/particles/overlaysimulation.h"

#include "filterstack/filters/particles/obstaclesteps.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "platform/quitflag.h"
#include "platform/services.h"

#include <chrono>
#include <cmath>

namespace nFilterStack {

namespace nOverlaySimulation {

// How often the steps look for the stop key.
constexpr std::chrono::milliseconds kLookEvery{50};

struct cStopLook {
    std::atomic<bool>* abort;
    std::chrono::steady_clock::time_point next;
};

// Takes a pending quit at once; looks, without taking it, for a stop key
// that waits in the queue (the system's events moved there first on the
// interface thread) at the first step and then every kLookEvery.
void LookForStop(void* data)
{
    auto* look = static_cast<cStopLook*>(data);
    if (QuitPending()) {
        look->abort->store(true);
        return;
    }
    auto const now = std::chrono::steady_clock::now();
    if (now < look->next)
        return;
    look->next = now + kLookEvery;
    if (VLStopEventPending(nullptr))
        look->abort->store(true);
}

} // namespace nOverlaySimulation
using namespace nOverlaySimulation;

cOverlaySimulation::cOverlaySimulation() = default;

cOverlaySimulation::~cOverlaySimulation() = default;

void cOverlaySimulation::Forget()
{
    mEngine.reset();
    mStopped = false;
}

cRenderParticle* cOverlaySimulation::Reach(std::unique_ptr<cRenderParticle> fresh, std::uint64_t print, double T,
                                           cObstacleSteps* obstacles, std::atomic<bool>& abort)
{
    if (!fresh || !std::isfinite(T))
        return nullptr;
    bool const same = print == mPrint && (mEngine || mStopped);
    // The user stopped this one: not again until the time or the print changes.
    if (same && mStopped && T == mTime)
        return nullptr;
    bool const keep = same && mEngine && mEngine->started && T >= mTime;
    if (keep) {
        // The particle images are read again from the parameters, as a
        // fresh engine would.
        for (auto* e : mEngine->emitters)
            for (auto* type : e->types) {
                delete type->particleImage;
                type->particleImage = nullptr;
            }
        if (T == mTime)
            return mEngine.get();
    } else {
        mEngine = std::move(fresh);
        mPrint = print;
    }
    mStopped = false;
    mTime = T;
    cStopLook look{&abort, std::chrono::steady_clock::now()};
    cRenderParticle& engine = *mEngine;
    engine.obstacle = nullptr;
    engine.obstacleAt = obstacles ? &cObstacleSteps::Read : nullptr;
    engine.obstacleData = obstacles;
    engine.abort = &abort;
    engine.poll = &LookForStop;
    engine.pollData = &look;
    engine.NextTime(T);
    engine.obstacle = nullptr;
    engine.obstacleAt = nullptr;
    engine.obstacleData = nullptr;
    engine.abort = nullptr;
    engine.poll = nullptr;
    engine.pollData = nullptr;
    if (abort.load() || !engine.started) {
        // Part way through (or unable to advance): nothing of it is kept.
        mStopped = abort.load();
        mEngine.reset();
        return nullptr;
    }
    return mEngine.get();
}

} // namespace nFilterStack
