// One step of particles in the plane that nothing slows or scatters: a
// particle type's speed and weight over life, gravity and wind, and nothing
// else, written as plain loops over a run of particles.
#pragma once

#include <cstddef>

namespace nFilterStack::nParticleSimulation {

// Particles stepped in one go, at most.
constexpr std::size_t kFlatRun = 256;

// The run's columns from its first particle, its type's tables and its world.
struct cFlatStep {
    double* X;
    double* Y;
    double* VY;
    double* age;
    double const* VX;
    double const* life;
    double const* weight;
    // The type's speed and weight over life, kTableSize entries each.
    float const* speedTable;
    float const* weightTable;
    double dt;
    double gravity;
    bool wind;
    double windX;
    double windY;
};

// Steps n <= kFlatRun particles as the particle step does when they have no
// random motion, friction, following or depth and meet no obstacle: only
// position, vertical speed and age change (a friction of 0 keeps speeds).
// keep[j] tells whether particle j lives on; answers how many do.
std::size_t StepFlat(cFlatStep const& s, std::size_t n, unsigned char* keep);

} // namespace nFilterStack::nParticleSimulation
