// What one particle engine may hold and do, whatever its parameters ask. A
// system that asks for more gets the most these allow (the filter warns once).
// The parameters' own defaults (50 particles a second living 2 seconds) fit
// inside them over the longest pre-roll (100 seconds) at up to 60 frames a
// second.
#pragma once

#include <cstddef>

namespace nFilterStack::nParticleLimits {

// Live particles of all the engine's emitters together: births beyond are
// refused. Each is stepped and drawn at every frame; a step costs a few
// nanoseconds a particle, and a particle about 200 bytes.
constexpr std::size_t kMostLive = 100000;
// Work of one advance of the engine (bringing it to a new time), counted in
// particle steps: an advance of n steps lets at most kMostWork / n particles
// live, and makes at most kMostWork / (n x kBirthWork) births in each of its
// steps, the emitters sharing them (each may make one). A frame (two steps) is
// not held back; a re-simulation from the start over a long pre-roll may be.
// About a hundredth of a second of steps; births cost far more than steps in
// a sanitizer build, where the whole budget stays within a couple of seconds.
constexpr double kMostWork = 1.5e6;
// What a birth costs, in particle steps.
constexpr double kBirthWork = 64.0;
// Emitter steps of one advance, all emitters together: when reaching the time
// asks for more, each emitter starts its simulation later. One emitter gets
// 100 seconds of pre-roll at 250 frames a second, ten get them at 25.
constexpr double kMostSteps = 50000.0;

} // namespace nFilterStack::nParticleLimits
