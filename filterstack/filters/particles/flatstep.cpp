// Built without trapping order: the selects of the motion loop vectorise.
// The arithmetic is the particle step's, operation for operation.
#include "filterstack/filters/particles/flatstep.h"

#include "filterstack/filters/particles/renderparticle.h"

#include <algorithm>

// The fuzzing build traces no comparison in these loops: they only do sums,
// and traced they cost a fuzzed input fifty times what they cost the program.
#if defined(__clang__)
#define VELMORA_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define VELMORA_NO_COVERAGE
#endif

namespace nFilterStack::nParticleSimulation {

namespace {

// Restrict holds for parameters: the pointers come in as such. speed and
// weightRead are not const: the compiler cannot see the scratch arrays filled up to n.
template <bool kWind>
VELMORA_NO_COVERAGE void Move(std::size_t n, double* __restrict speed, double* __restrict weightRead,
                              double* __restrict spread, double* __restrict X, double* __restrict Y,
                              double* __restrict VY, double* __restrict age, double const* __restrict VX,
                              double const* __restrict weight, double dt, double gravity, double windX,
                              double windY)
{
    for (std::size_t j = 0; j < n; ++j) {
        double const w = weight[j] * weightRead[j];
        // Gravity scales a weight that is not 0.
        double const weightFactor = w != 0.0 ? w * gravity : w;
        double const d = dt * speed[j];
        double const vx = VX[j], vy = VY[j];
        double nx = X[j] + vx * d, ny = Y[j] + vy * d;
        if constexpr (kWind) {
            nx += windX;
            ny -= windY;
        }
        // 0 while everything is finite.
        spread[j] = (nx - nx) + (ny - ny) + (vx - vx) + (vy - vy);
        X[j] = nx;
        Y[j] = ny;
        VY[j] = weightFactor * dt + vy;
        age[j] = age[j] + dt;
    }
}

} // namespace

VELMORA_NO_COVERAGE std::size_t StepFlat(cFlatStep const& s, std::size_t n, unsigned char* keep)
{
    constexpr int kLast = cRenderParticle::kTableSize - 1;
    n = std::min(n, kFlatRun);
    double r[kFlatRun];
    double speed[kFlatRun];
    double weightRead[kFlatRun];
    double spread[kFlatRun];
    {
        double const* __restrict const age = s.age;
        double const* __restrict const life = s.life;
        for (std::size_t j = 0; j < n; ++j)
            r[j] = age[j] / life[j];
    }
    // The life tables read as cLifeTable::Read does: inside the life the span
    // at r, else an end; a fraction of NaN (0 / 0) compares as 0 does.
    float const* __restrict const speedTable = s.speedTable;
    float const* __restrict const weightTable = s.weightTable;
    double const speedEnds[2] = {speedTable[0], speedTable[kLast]};
    double const weightEnds[2] = {weightTable[0], weightTable[kLast]};
    for (std::size_t j = 0; j < n; ++j) {
        double const rj = r[j];
        bool const inside = (rj > 0.0) & (rj < 1.0);
        float const x = float((inside ? rj : 0.0) * double(kLast));
        int const at = std::min(int(x), kLast - 1);
        float const way = x - float(at);
        int const end = rj > 0.0;
        double const speedBetween = double(speedTable[at] + way * (speedTable[at + 1] - speedTable[at]));
        double const weightBetween = double(weightTable[at] + way * (weightTable[at + 1] - weightTable[at]));
        speed[j] = inside ? speedBetween : speedEnds[end];
        weightRead[j] = inside ? weightBetween : weightEnds[end];
    }
    (s.wind ? Move<true> : Move<false>)(n, speed, weightRead, spread, s.X, s.Y, s.VY, s.age, s.VX, s.weight, s.dt,
                                          s.gravity, s.windX, s.windY);
    // Past its life before the step, thrown out of range or aged past it: gone.
    std::size_t kept = 0;
    for (std::size_t j = 0; j < n; ++j) {
        bool const lives = !(r[j] > 1.0) & (spread[j] == 0.0) & !(s.age[j] >= s.life[j]);
        keep[j] = lives;
        kept += lives;
    }
    return kept;
}

} // namespace nFilterStack::nParticleSimulation
