// The simulation the particle overlay on the canvas shows, kept between its
// redraws: a redraw at a later time steps on from the time reached last, one
// at the same time takes no step, and only a time earlier than the one
// reached, or a change of anything that decides the simulation (its print),
// starts again from the range start. The particles are those a full
// re-simulation gives at that time. On the interface thread the steps look
// for the user's stop key at the first step and about every 50 ms, and take a
// pending quit at once: a stopped catch-up is dropped whole, and the
// overlay it stopped is not tried again for that time and print.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace nFilterStack {

class cObstacleSteps;
class cRenderParticle;

class cOverlaySimulation {
public:
    cOverlaySimulation();
    ~cOverlaySimulation();
    cOverlaySimulation(cOverlaySimulation const&) = delete;
    cOverlaySimulation& operator=(cOverlaySimulation const&) = delete;

    // The engine to draw at time T (seconds): the kept one when it was built
    // under `print` and has not gone past T, else `fresh`, brought to T, each
    // step with its obstacle from `obstacles` (null for none). Null when the
    // break stopped it, now or before at that time under that print; the
    // engine stays owned here.
    cRenderParticle* Reach(std::unique_ptr<cRenderParticle> fresh, std::uint64_t print, double T,
                           cObstacleSteps* obstacles, std::atomic<bool>& abort);
    // Drops the kept engine (its borrowed parameters are going away).
    void Forget();

private:
    std::unique_ptr<cRenderParticle> mEngine;
    std::uint64_t mPrint = 0;
    double mTime = 0.0;
    bool mStopped = false;
};

} // namespace nFilterStack
