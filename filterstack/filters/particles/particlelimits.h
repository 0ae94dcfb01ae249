// What one particle engine may hold and do, whatever its parameters ask. A
// system that asks for more gets the most these allow (the filter warns once).
// They decide the simulation itself, the same whichever way a time is reached
// (played, jumped to, exported): a long re-simulation is bounded by the user's
// break, which the engine polls at every step, never by thinning it. The
// parameters' own defaults (50 particles a second living 2 seconds) fit well
// inside them.
#pragma once

#include <cstddef>

namespace nFilterStack::nParticleLimits {

// Live particles of all the engine's emitters together: births beyond are
// refused. Each is stepped and drawn at every frame; a step costs a few
// nanoseconds a particle, and a particle about 200 bytes.
constexpr std::size_t kMostLive = 100000;
// Births of one emitter in one step: the rest of that step's emissions are
// refused. A birth costs about as much as 64 particle steps, so that a step
// of ten emitters at their most stays within a few hundredths of a second.
constexpr std::size_t kMostBirths = 10000;

} // namespace nFilterStack::nParticleLimits
