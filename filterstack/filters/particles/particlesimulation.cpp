// How the particle engine moves through time: emission by shape, birth, one
// step of a particle (forces, randomness, wind, following, collisions,
// friction, death) and the advance of the whole engine.
#include "filterstack/filters/particles/renderparticle.h"

#include "filterstack/filters/particles/flatstep.h"
#include "filterstack/filters/particles/steadyparameter.h"

#include "core/limits.h"
#include "core/runpollhooks.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nFilterStack {

namespace nParticleSimulation {

bool Finite(cPoint3D const& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Bounces one step's displacement off the engine's obstacle; false when the
// particle starts inside it (or its motion is not finite).
bool Collide(cRenderParticle const& engine, cPoint3D p, cPoint3D d, cPoint3D& newPosition, cPoint3D& newDisplacement,
             double bounceFactor);

} // namespace nParticleSimulation
using namespace nParticleSimulation;

// Advancing the engine. Step n of the simulation starts at rangeStart + n x
// step; reaching a time T takes the steps that start before it, each taken by
// every emitter that has started, in order. A re-simulation starts again from
// the seed, so that the state at T is one whichever way T is reached (from
// the start, on from an earlier time, back from a later one). Given
// obstacleAt, each step collides with the obstacle of its own time.

namespace nParticleSimulation {

// Step numbers lie well inside 64 bits: a count of steps, however far the
// time, always moves on by one.
constexpr double kFarthestStep = 4.0e18;

// Converting a double beyond the range of 64 bits is undefined, so the value is clamped first. The
// bound also leaves room for a difference: from -4e18 to 4e18 is 8e18, still below the limit of
// about 9.2e18. NaN becomes step 0.
std::int64_t StepNumber(double n)
{
    if (!(n == n))
        return 0;
    return std::int64_t(std::clamp(n, -kFarthestStep, kFarthestStep));
}

} // namespace nParticleSimulation

// Multiplied out from the step's number, not added up step by step, so rounding does not pile up
// and a step has the same time whichever way it is reached.
double cRenderParticle::StepTime(std::int64_t n) const
{
    return rangeStart + double(n) * step;
}

// The number of the first step not taken. With rangeStart 0 and a step of 0.02, T = 0.04 gives 2,
// so steps 0 and 1 are taken; T = 0.05 gives 3.
std::int64_t cRenderParticle::StepsBefore(double T) const
{
    // A millionth of a step spared for rounding: a time on a step's start is
    // reached without that step.
    return StepNumber(std::ceil((T - rangeStart) / step - 1e-6));
}

namespace nParticleSimulation {

// Totals per thread, raised in Advance. They run on across engines and re-simulations, so the cost
// of one piece of work is the difference of two readings.
thread_local std::uint64_t tgStepsTaken = 0;
thread_local std::uint64_t tgWorkDone = 0;

} // namespace nParticleSimulation

std::uint64_t cRenderParticle::StepsTakenOnThisThread()
{
    return tgStepsTaken;
}

std::uint64_t cRenderParticle::WorkDoneOnThisThread()
{
    return tgWorkDone;
}

// The cost of a RenderTime at T, worked out without moving the engine. It forms its own step
// length because the member is set only when RenderTime runs. At 25 frames a second, T = 2 s from
// a range start of 0 ends at step 100; a pre-roll of 1 s starts at step -50, which makes 150
// steps. A T before the earliest start gives 0.
std::int64_t cRenderParticle::StepsToReach(double T) const
{
    if (!CanAdvance() || !std::isfinite(T))
        return 0;
    double const s = 1.0 / (2.0 * frameRate);
    std::int64_t first = StepNumber(std::ceil((T - rangeStart) / s - 1e-6));
    std::int64_t const end = first;
    for (cEmitter const* e : emitters)
        first = std::min(first, -StepNumber(std::ceil(e->preRoll / s)));
    return end - first;
}

// Stopped is asked last, so that a stop brought in by the polling just before counts at once and
// not a step later.
bool cRenderParticle::Break()
{
    // On the interface thread under the gauge, a stop key reaches the queue.
    if (mPoll)
        nRunPoll::PollIfDue();
    if (poll)
        poll(pollData);
    return Stopped();
}

// The live count covers the whole engine, births just the calling emitter's step. A refusal leaves
// limited set for Render to report; nothing here clears it.
bool cRenderParticle::Room(std::size_t births)
{
    if (mLive < nLimits::kParticlesLive && births < nLimits::kParticleBirths)
        return true;
    limited = true;
    return false;
}

std::size_t cRenderParticle::LiveCount() const
{
    std::size_t n = 0;
    for (cEmitter const* e : emitters)
        n += e->particles.size();
    return n;
}

// Starts over from the seed. The step length must be set before StepsBefore and StartStep, which
// divide by it. The first step is the earliest pre-roll of any emitter, or the end itself when T
// lies before them all, in which case Advance takes no step.
void cRenderParticle::RenderTime(double T)
{
    if (!CanAdvance() || !std::isfinite(T))
        return;
    started = true;
    // Two steps a frame, so that the half frame between two fields is one whole step.
    step = 1.0 / (2.0 * frameRate);
    Seed(seed);
    std::int64_t first = StepsBefore(T);
    for (cEmitter* e : emitters) {
        e->FreeParticles();
        first = std::min(first, e->StartStep());
    }
    mNextStep = first;
    Advance(T);
    lastTime = T;
}

// Going on is allowed only from a run that was not stopped and for a time not before the last one;
// asking for the same time again takes no step. Anything else is simulated from the start, since
// steps cannot be undone. A time that is not finite leaves the engine as it was.
void cRenderParticle::NextTime(double T)
{
    if (!CanAdvance() || !std::isfinite(T))
        return;
    if (started && lastTime <= T)
        Advance(T);
    else
        RenderTime(T);
    lastTime = T;
}

void cRenderParticle::Advance(double T)
{
    // Counted afresh from the lists, as Room compares this number with the limit during the steps
    // below.
    mLive = LiveCount();
    mPoll = nRunPoll::Wanted();
    std::int64_t const end = StepsBefore(T);
    // Without emitters a step changes nothing.
    if (emitters.empty()) {
        mNextStep = std::max(mNextStep, end);
        return;
    }
    for (std::int64_t n = mNextStep; n < end; ++n) {
        // Stopped part way: the next advance starts again.
        if (Break()) {
            started = false;
            return;
        }
        double const t = StepTime(n);
        if (obstacleAt)
            obstacle = obstacleAt(obstacleData, t + step);
        ++tgStepsTaken;
        std::size_t const live = mLive;
        std::uint64_t const born = mBorn;
        // The emitters draw from one random sequence, so their order here is part of the result.
        for (cEmitter* e : emitters) {
            // An emitter that starts later has nothing yet.
            if (n < e->StartStep())
                continue;
            // Particles already alive move first. A newborn takes the rest of its first step
            // inside GenerateParticles; with the two calls swapped it would move twice in the step
            // of its birth.
            e->NextStep(t, step);
            e->GenerateParticles(t, step);
        }
        // One for the step itself, one for each particle alive at its start and one for each
        // birth: 500 alive and 20 born count 521.
        tgWorkDone += 1 + live + (mBorn - born);
        mNextStep = n + 1;
    }
}

// Counted from the range's start: a pre-roll of 1 s with a step of 0.02 s gives -50. It needs the
// engine's step to be set.
std::int64_t cRenderParticle::cEmitter::StartStep() const
{
    return -StepNumber(std::ceil(preRoll / engine->step));
}

// One emitter step.

cPoint3D cRenderParticle::cEmitter::EmitterCenter(double t) const
{
    // The held centre was read through this same function, so it already carries the aspect and
    // must not be scaled again.
    if (birth.valid && birth.centre.steady)
        return birth.centre.value;
    if (!centre)
        return cPoint3D();
    cPathPoint3D const c = centre->ValueTime(t * engine->frameRate);
    // Parameters are read in frames, hence t times the frame rate. The vertical aspect takes y
    // into the simulation's units.
    return cPoint3D(c.x, c.y * engine->verticalAspect, c.z);
}

double cRenderParticle::cEmitter::At(cParameterBoundedDouble const* p, double t) const
{
    return p ? p->ValueTime(t * engine->frameRate) : 0.0;
}

double cRenderParticle::cEmitter::Scale(eScale which, double t) const
{
    if (birth.valid && birth.scales[which].steady)
        return birth.scales[which].value;
    // A missing scale counts as 100 percent, which leaves the products at birth unchanged.
    return scales[which] ? scales[which]->ValueTime(t * engine->frameRate) : 100.0;
}

namespace nParticleSimulation {

double AngleAt(cParameterAngle const* p, double time)
{
    return p ? p->ValueTime(time) : 0.0;
}

} // namespace nParticleSimulation
using namespace nParticleSimulation;

// What the particles of one step have in common, read at the step's middle. The wind is already
// multiplied by dt, so windX and windY are distances, while gravity is still a rate that Finish
// multiplies by dt. A strength of 100 at 0 degrees with dt = 0.02 gives windX = 2. The direction
// is not read when there is no wind.
cRenderParticle::cEmitter::cStepWorld cRenderParticle::cEmitter::World(double t, double dt)
{
    cStepWorld w;
    w.t = t;
    w.dt = dt;
    double const tm = t + dt / 2.0;
    auto world = [this, tm](cSteady<double> const& held, double (cRenderParticle::*read)(double)) {
        return birth.valid && held.steady ? held.value : (engine->*read)(tm);
    };
    w.gravity = world(birth.gravity, &cRenderParticle::Gravity);
    w.wind = world(birth.windStrength, &cRenderParticle::WindStrength) * dt;
    if (w.wind != 0.0) {
        double const alpha = world(birth.windDirection, &cRenderParticle::WindDirection) * 0.017453292519943295;
        w.windX = w.wind * std::cos(alpha);
        w.windY = w.wind * std::sin(alpha);
    }
    return w;
}

// Emission.

void cRenderParticle::cEmitter::GenerateParticles(double t, double dt)
{
    // Place knows these four kinds; for any other nothing is born.
    if (kind < 0 || kind > 3)
        return;
    double const fr = engine->frameRate;
    auto activeAt = [&](double time) {
        if (birth.valid && birth.active.steady)
            return birth.active.value;
        return !active || active->ValueTime(time * fr);
    };
    // The switch is looked at on both ends of the step. If it is off at both, nothing is born,
    // even if it is on for a moment between them; otherwise each birth time is tested by itself.
    if (!activeAt(t) && !activeAt(t + dt))
        return;
    HoldBirthReads(t);
    // Which single types have a particle alive, seen in one pass over the list.
    bool anySingle = false;
    for (cParticleType* type : types) {
        type->present = false;
        anySingle = anySingle || type->single;
    }
    if (anySingle)
        for (std::size_t i = particles.First(); i < particles.Last(); ++i)
            particles.Types()[i]->present = true;
    std::size_t births = 0;
    for (cParticleType* type : types) {
        if (type->single && type->present)
            continue;
        // The divisor 200 is 2 for the mean of both ends times 100 for the percentage. A number of
        // 50 at a scale of 100 on both ends gives (5000 + 5000) / 200 = 50 births a second.
        double const first = type->Number(t) * Scale(kScaleNumber, t);
        double const second = type->Number(t + dt) * Scale(kScaleNumber, t + dt);
        double const rate = (first + second) / 200.0;
        if (!(rate > 0.0) || !std::isfinite(rate))
            continue;
        // Birth k falls at time k / rate, and the step takes those from t up to but not including
        // t + dt. With a rate of 125, the step from 0.02 to 0.04 runs from ceil(2.5) = 3 to
        // ceil(5) = 5: births 3 and 4, at 0.024 and 0.032 s. At a steady rate neighbouring steps
        // therefore neither repeat nor miss a birth.
        double k = std::ceil(t * rate);
        double kEnd = std::ceil((t + dt) * rate);
        // Births beyond this limit are dropped, not put off: the next step works out its own k
        // from its own time.
        kEnd = std::min(kEnd, k + nLimits::kParticleTypeBirths);
        while (kEnd > k) {
            double const tk = k / rate;
            if (activeAt(tk)) {
                if (!engine->Room(births))
                    break;
                cPoint3D position;
                double angle = 0.0;
                // The third time is what is left of the step after the birth: for a birth at 0.024
                // in a step ending at 0.04, 0.016 s.
                if (Place(*type, k, tk, position, angle))
                    type->GenerateParticle(tk, (t + dt) - tk, position, angle);
                ++births;
            }
            if (type->single)
                break;
            k = k + 1.0;
        }
    }
    // The held values serve the births of this call only; NextStep reads the parameters again at
    // its own times.
    birth.valid = false;
}

// Reads once what does not change over time, so that a step with many births need not ask the
// parameters for each one. Parameters that do change are just marked, and their readers go on
// asking at the birth's own time.
void cRenderParticle::cEmitter::HoldBirthReads(double t)
{
    double const fr = engine->frameRate;
    // The readers used below return held values while this is set, so it has to be off until they
    // have all been read afresh.
    birth.valid = false;
    // Each value as its reader gives it at t.
    auto hold = [](auto& held, cParameter const* p, auto read) {
        held.steady = SteadyParameter(p);
        if (held.steady)
            held.value = read();
    };
    for (int s = 0; s < kScaleCount; ++s)
        hold(birth.scales[s], scales[s], [&] { return Scale(eScale(s), t); });
    hold(birth.active, active, [&] { return !active || active->ValueTime(t * fr); });
    hold(birth.centre, centre, [&] { return EmitterCenter(t); });
    hold(birth.rotation, rotation, [&] { return AngleAt(rotation, t * fr); });
    hold(birth.direction, emissionDirection,
         [&] { return emissionDirection ? emissionDirection->ValueTime(t * fr) : 0.0; });
    hold(birth.spread, spread, [&] { return At(spread, t); });
    hold(birth.gravity, engine->gravity, [&] { return engine->Gravity(t); });
    hold(birth.windStrength, engine->windStrength, [&] { return engine->WindStrength(t); });
    hold(birth.windDirection, engine->windDirection, [&] { return engine->WindDirection(t); });
    for (cParticleType* type : types) {
        hold(type->birthFollow, type->follow, [&] { return At(type->follow, t); });
        hold(type->birthPoints, type->points, [&] { return type->points ? type->points->ValueTime(t * fr) : 0; });
        type->birthLife.steady = SteadyParameter(type->life);
        if (type->birthLife.steady && type->life) {
            cDoubleVariation const v = type->life->ValueTime(t * fr);
            type->birthLife.value = v.value;
            type->birthLifeVariation = v.variation;
        }
    }
    birth.valid = true;
}

// Finds where birth k starts and the angle, in degrees, it sets out from. With more than one point
// the places are fixed and taken in turn by birth number, without a random draw; otherwise the
// place is drawn at random inside the shape.
bool cRenderParticle::cEmitter::Place(cParticleType const& type, double k, double tk, cPoint3D& position,
                                      double& angle)
{
    double const fr = engine->frameRate;
    cPoint3D const c = EmitterCenter(tk);
    double const a = birth.valid && birth.rotation.steady ? birth.rotation.value : AngleAt(rotation, tk * fr);
    int const n = birth.valid && type.birthPoints.steady ? type.birthPoints.value
                  : type.points                           ? type.points->ValueTime(tk * fr)
                                                          : 0;
    std::int64_t idx = 0;
    // Birth numbers are negative during a pre-roll and fmod keeps the sign, so k = -1 with 4
    // points gives -1, moved up to point 3.
    if (n > 1) {
        idx = std::int64_t(std::fmod(std::trunc(k), double(n)));
        if (idx < 0)
            idx += n;
    }
    angle = a;
    double px = 0.0, py = 0.0, A = 0.0;
    switch (kind) {
    case 0:
        position = c;
        return true;
    case 1: {
        // Points include both ends of the line: a length of 100 with 5 points puts point 1 at 25 -
        // 50 = -25. A length of zero draws no random number, which matters because each draw
        // shifts the values that come after it.
        double const L = At(length, tk);
        // Pi rounded to single precision, unlike in the other shapes; another constant would move
        // the particles slightly.
        A = a * 3.1415927410125732 / 180.0;
        if (n > 1)
            px = L / double(n - 1) * double(idx) - L / 2.0;
        else
            px = L / 2.0 == -L / 2.0 ? -L / 2.0 : engine->Uniform(-L / 2.0, L / 2.0);
        break;
    }
    case 2: {
        double const W = At(width, tk) * 0.5;
        double const H = At(height, tk) * 0.5;
        A = a * M_PI / 180.0;
        double phi = 0.0, r = 1.0;
        if (n > 1) {
            // Dividing by n - 1 makes the last point complete the circle: 5 points lie at 0, 90,
            // 180, 270 and 360 degrees. With points, a particle also sets out along its own phi; a
            // random place keeps the emitter's angle.
            phi = double(6.2831854820251465f / float(n - 1) * float(idx));
            angle = a + phi * 180.0 / M_PI;
        } else {
            phi = engine->Uniform(0.0, 6.2831854820251465);
            // The square root spreads particles evenly over the area; a plain uniform radius would
            // crowd them at the centre.
            r = std::sqrt(engine->Uniform(0.0, 1.0));
        }
        px = std::cos(phi) * r * W;
        py = std::sin(phi) * r * H;
        break;
    }
    case 3: {
        double const W = At(width, tk);
        double const H = At(height, tk);
        A = a * M_PI / 180.0;
        if (n > 1) {
            // Walks the outline from one corner, side by side. With W = 40, H = 20 and 7 points,
            // point 4 lies at 120 / 6 * 4 = 80, on the third side: u = 100 - 80 = 20, v = 20. The
            // last point comes back to the first corner.
            double const d = (2.0 * W + 2.0 * H) / double(n - 1) * double(idx);
            double u = 0.0, v = 0.0;
            if (d < W) {
                u = d;
            } else if (d < W + H) {
                u = W;
                v = d - W;
            } else if (d < 2.0 * W + H) {
                u = 2.0 * W + H - d;
                v = H;
            } else {
                v = 2.0 * W + 2.0 * H - d;
            }
            px = -W / 2.0 + u;
            py = -H / 2.0 + v;
        } else {
            px = W / 2.0 == -W / 2.0 ? -W / 2.0 : engine->Uniform(-W / 2.0, W / 2.0);
            py = H / 2.0 == -H / 2.0 ? -H / 2.0 : engine->Uniform(-H / 2.0, H / 2.0);
        }
        break;
    }
    default:
        return false;
    }
    // Offsets are turned about the centre with y pointing up, while y in the simulation grows
    // downwards, hence the minus. An offset of (10, 0) at 90 degrees ends 10 above the centre.
    double const cosA = std::cos(A), sinA = std::sin(A);
    position = cPoint3D(c.x + px * cosA - py * sinA, c.y - (py * cosA + px * sinA), c.z);
    return true;
}

// Birth.

void cRenderParticle::cParticleType::GenerateParticle(double t0, double rest, cPoint3D const& position,
                                                      double angle)
{
    // Fixes the particle's own values at its birth time, then enters it in the list and steps it
    // to the end of the current step. The order of the lines below is the order of the random
    // draws, so moving one changes the particles that follow.
    cRenderParticle* engine = emitter->engine;
    cEmitter& e = *emitter;
    cParticle p;
    p.type = this;
    p.position = position;
    p.age = 0.0;
    // Each product is formed first, then divided by 100, in this drawing order.
    p.life = Life(t0) * e.Scale(cEmitter::kScaleLife, t0) / 100.0;
    double const speed = Velocity(t0) * e.Scale(cEmitter::kScaleVelocity, t0) / 100.0;
    p.weight = Weight(t0) * e.Scale(cEmitter::kScaleWeight, t0) / 100.0;
    p.spin = Spin(t0) * e.Scale(cEmitter::kScaleSpin, t0) / 100.0;
    p.follow = (e.birth.valid && birthFollow.steady ? birthFollow.value : e.At(follow, t0)) / 100.0;
    p.motionRandomness = MotionRand(t0) * e.Scale(cEmitter::kScaleMotionRand, t0) / 100.0;
    p.bounce = Bounce(t0) * e.Scale(cEmitter::kScaleBounce, t0) / 100.0;
    p.friction = Friction(t0) * e.Scale(cEmitter::kScaleFriction, t0) / 100.0;
    p.opacity = Opacity(t0) * e.Scale(cEmitter::kScaleOpacity, t0) / 100.0;
    p.size = Size(t0) * e.Scale(cEmitter::kScaleSize, t0) / 100.0;
    p.randomFraction = engine->Uniform(0.0, 1.0);
    // The bound just under 1 keeps the index within 0 to 255: 0.99999 * 256 is 255.997, cut to
    // 255.
    p.randomIndex = int(engine->Uniform(0.0, 0.99999) * 256.0);
    double const S = e.birth.valid && e.birth.spread.steady ? e.birth.spread.value : e.At(e.spread, t0);
    // A spread of 30 gives an offset between -15 and 15 degrees; a spread of zero draws nothing.
    double const offset = S / 2.0 == -S / 2.0 ? -S / 2.0 : engine->Uniform(-S / 2.0, S / 2.0);
    double const direction = e.birth.valid && e.birth.direction.steady ? e.birth.direction.value
                             : e.emissionDirection ? e.emissionDirection->ValueTime(t0 * engine->frameRate)
                                                   : 0.0;
    double const theta = (angle + offset + direction) * 0.01745329238474369;
    // Up is negative y: at 90 degrees a speed of 100 gives the velocity (0, -100).
    p.velocity = cPoint3D(std::cos(theta) * speed, -std::sin(theta) * speed, 0.0);
    // Chooses the end of the list. As steps run from first to last, this also decides when the
    // particle takes its turn at the random sequence.
    bool const last = e.newParticlesLast && e.newParticlesLast->Value();
    // No room for one more record: the particle is not born.
    if (!(last ? e.particles.push_back(p) : e.particles.push_front(p)))
        return;
    // Counted after the list has taken the record, so that a refused one does not enter the count.
    engine->Born();
    // The rest of its first step; it stays listed whatever the step says, and
    // the next full step ends it if it must.
    cEmitter::cStepWorld world = e.World(t0, rest);
    e.StepParticle(last ? e.particles.Last() - 1 : e.particles.First(), world);
}

// One particle step.

namespace nParticleSimulation {

// The list's arrays as a step reads them, fetched once per step.
struct cColumns {
    explicit cColumns(cRenderParticle::cParticleList const& l)
        : X(l.Column(cList::kX)), Y(l.Column(cList::kY)), Z(l.Column(cList::kZ)), VX(l.Column(cList::kVX)),
          VY(l.Column(cList::kVY)), VZ(l.Column(cList::kVZ)), age(l.Column(cList::kAge)),
          life(l.Column(cList::kLife)), weight(l.Column(cList::kWeight)), friction(l.Column(cList::kFriction)),
          motion(l.Column(cList::kMotionRandomness)), follow(l.Column(cList::kFollow)),
          bounce(l.Column(cList::kBounce)), types(l.Types())
    {
    }
    using cList = cRenderParticle::cParticleList;
    double* X;
    double* Y;
    double* Z;
    double* VX;
    double* VY;
    double* VZ;
    double* age;
    double const* life;
    double const* weight;
    double const* friction;
    double const* motion;
    double const* follow;
    double const* bounce;
    cRenderParticle::cParticleType* const* types;
};

// What a particle's step reads from its life tables, worked out before the
// step proper: this part draws nothing at random, so a run of particles can be
// prepared together and then stepped in order.
struct cPrepared {
    cRenderParticle::cParticleType const* type;
    // Age as a fraction of the life, the place at which the life tables are read.
    double r;
    double speed;
    double weight;
    // Motion randomness and, below it, friction are kept as fractions, so 50 percent is 0.5.
    double m;
    double f;
    // This spot is worked out only for a fraction strictly between 0 and 1; at the ends the tables
    // are read through Read instead.
    int at;
    float way;
    bool inside;
    bool dead;
};

[[gnu::always_inline]] inline void Prepare(cColumns const& c, std::size_t i, cPrepared& q)
{
    using eP = cRenderParticle::cParticleType::eProperty;
    double const r0 = c.age[i] / c.life[i];
    // Only NaN differs from itself. A particle with no life at age 0 gives 0 / 0 and is treated as
    // just born, so it can take its first step; at any later age the quotient is infinite and it
    // is dead.
    double const r = r0 == r0 ? r0 : 0.0;
    q.r = r;
    q.dead = r > 1.0;
    cRenderParticle::cParticleType const& T = *c.types[i];
    q.type = &T;
    // One spot in the life tables serves every table read of the step.
    q.at = 0;
    q.way = 0.0f;
    q.inside = r > 0.0 && r < 1.0;
    if (q.inside)
        cRenderParticle::cLifeTable::Spot(r, q.at, q.way);
    auto read = [&](eP which) {
        cRenderParticle::cLifeTable const& table = T.tables[which];
        return q.inside ? table.Between(q.at, q.way) : table.Read(r);
    };
    // A zero product stays zero as a percentage: m is only tested against 0
    // and drawn from, f only taken from 1, so no division is needed for it.
    double const m = c.motion[i] * read(eP::kMotionRand);
    q.m = m == 0.0 ? 0.0 : m / 100.0;
    q.speed = read(eP::kVelocity);
    q.weight = c.weight[i] * read(eP::kWeight);
    double const f = c.friction[i] * read(eP::kFriction);
    q.f = f == 0.0 ? 0.0 : f / 100.0;
}

// The step of a prepared particle in slot i; false when it must die.
[[gnu::always_inline]] inline bool Finish(cRenderParticle::cEmitter& E, cColumns const& c, std::size_t i,
                                          cPrepared const& q, cRenderParticle::cEmitter::cStepWorld& world)
{
    using eP = cRenderParticle::cParticleType::eProperty;
    cRenderParticle& engine = *E.engine;
    // Leaves before any draw, so a dead particle uses up no random numbers.
    if (q.dead)
        return false;
    double const life = c.life[i];
    double const dt = world.dt;
    double const m = q.m;
    double speedFactor = q.speed;
    // Speed and weight each get a draw of their own, speed first. With m = 0.5 the factor lies
    // between 1 and 1.5; with m = 0 nothing is drawn.
    if (m != 0.0)
        speedFactor *= 1.0 + engine.Uniform(0.0, m);
    double weightFactor = q.weight;
    if (m != 0.0)
        weightFactor *= 1.0 + engine.Uniform(0.0, m);
    double const f = q.f;
    if (weightFactor != 0.0)
        weightFactor *= world.gravity;
    double const d = dt * speedFactor;
    double* const X = c.X;
    double* const Y = c.Y;
    double* const Z = c.Z;
    double* const VX = c.VX;
    double* const VY = c.VY;
    double* const VZ = c.VZ;
    // Moves with the velocity from the start of the step; friction and gravity change it further
    // down. A particle at rest therefore gains speed in its first step and begins to fall in the
    // next.
    cPoint3D next(X[i] + VX[i] * d, Y[i] + VY[i] * d, Z[i] + VZ[i] * d);
    // Wind shifts the position directly, so neither the speed factor nor friction weakens it.
    if (world.wind != 0.0) {
        next.x += world.windX;
        next.y -= world.windY;
    }
    double const follow = c.follow[i];
    if (follow != 0.0) {
        // The emitter's move is read when the first following particle needs it and then shared by
        // the rest of the step. A follow of 0.5 carries the particle along by half that move.
        if (!world.moveRead) {
            double const tm = world.t + dt / 2.0;
            cPoint3D const a = E.EmitterCenter(tm);
            cPoint3D const b = E.EmitterCenter(tm + dt);
            world.move = cPoint3D(b.x - a.x, b.y - a.y, b.z - a.z);
            world.moveRead = true;
        }
        next.x += world.move.x * follow;
        next.y += world.move.y * follow;
        next.z += world.move.z * follow;
    }
    bool result = true;
    if (engine.obstacle && (next.x != X[i] || next.y != Y[i] || next.z != Z[i])) {
        cPoint3D moved(next.x - X[i], next.y - Y[i], next.z - Z[i]);
        cRenderParticle::cLifeTable const& table = q.type->tables[eP::kBounce];
        double const b = c.bounce[i] * (q.inside ? table.Between(q.at, q.way) : table.Read(q.r));
        // The displacement goes in by value and comes back through the same variable. When Collide
        // has nothing to change, next and moved keep what they held.
        result = Collide(engine, cPoint3D(X[i], Y[i], Z[i]), moved, next, moved, b);
        // Turns the displacement back into a velocity by undoing the factor d: 2 units at d = 0.02
        // are 100 a second. With d at zero there is nothing to divide by and the velocity stays.
        if (speedFactor != 0.0 && d != 0.0) {
            VX[i] = moved.x / d;
            VY[i] = moved.y / d;
            VZ[i] = moved.z / d;
        }
    }
    // A particle thrown out of every number range is gone: v - v is 0 for
    // every finite v and NaN otherwise.
    double const spread = (next.x - next.x) + (next.y - next.y) + (next.z - next.z) + (VX[i] - VX[i]) +
                          (VY[i] - VY[i]) + (VZ[i] - VZ[i]);
    if (!(spread == 0.0))
        return false;
    X[i] = next.x;
    Y[i] = next.y;
    Z[i] = next.z;
    // Friction of 0.5 with dt = 0.02 keeps 0.99 of the velocity. Gravity is added afterwards and
    // so is not slowed in the step that brings it.
    double const k = 1.0 - dt * f;
    VX[i] = VX[i] * k;
    VY[i] = weightFactor * dt + VY[i] * k;
    VZ[i] = VZ[i] * k;
    double const older = c.age[i] + dt;
    c.age[i] = older;
    // The new state is already stored at this point. GenerateParticle ignores the answer, so a
    // particle with a life of 0.01 and a first step of 0.016 stays listed until the next full step
    // finds it at 1.6 of its life.
    if (older >= life)
        return false;
    return result;
}

// One step of the particle in slot i; false when it must die.
inline bool StepOne(cRenderParticle::cEmitter& E, cColumns const& c, std::size_t i,
                    cRenderParticle::cEmitter::cStepWorld& world)
{
    // The same two halves that NextStep runs over whole lists, so a newborn's first step follows
    // the rules of the general path.
    cPrepared q;
    Prepare(c, i, q);
    return Finish(E, c, i, q, world);
}

} // namespace nParticleSimulation
using namespace nParticleSimulation;

bool cRenderParticle::cEmitter::StepParticle(std::size_t i, cStepWorld& world)
{
    return StepOne(*this, cColumns(particles), i, world);
}

void cRenderParticle::cEmitter::NextStep(double t, double dt)
{
    double const fr = engine->frameRate;
    cPoint3D const c1 = EmitterCenter(t);
    cPoint3D const c2 = EmitterCenter(t + dt);
    displacement = cPoint3D(c2.x - c1.x, c2.y - c1.y, c2.z - c1.z);
    endAngle = AngleAt(rotation, (t + dt) * fr) + AngleAt(emissionDirection, (t + dt) * fr);
    cStepWorld world = World(t, dt);
    cColumns const columns(particles);
    // Its destructor runs at both ways out of NextStep, after the list has been truncated, so the
    // difference in size is the number of deaths.
    struct cCountDeaths {
        cEmitter& e;
        std::size_t before;
        ~cCountDeaths() { e.engine->Died(before - e.particles.size()); }
    } const deaths{*this, particles.size()};
    // Survivors keep their order.
    std::size_t const last = particles.Last();
    // The slot for the next survivor. It never passes the slot being read, so moving a record down
    // overwrites nothing still to be stepped. If slot 11 of 10 to 13 dies, 12 moves to 11 and 13
    // to 12, and out ends at 13.
    std::size_t out = particles.First();
    cParticleType const* const shared = particles.SharedType();
    // The short path for one shared type and no obstacle. StepFlat is given no columns for z,
    // friction, motion randomness or follow, so a new force that reads one of these must keep such
    // lists away from here.
    if (!engine->obstacle && particles.Flat() && shared) {
        using eP = cParticleType::eProperty;
        unsigned char keep[kFlatRun];
        for (std::size_t first = out; first < last; first += kFlatRun) {
            std::size_t const n = std::min(kFlatRun, last - first);
            cFlatStep const run{.X = columns.X + first,
                                .Y = columns.Y + first,
                                .VY = columns.VY + first,
                                .age = columns.age + first,
                                .VX = columns.VX + first,
                                .life = columns.life + first,
                                .weight = columns.weight + first,
                                .speedTable = shared->tables[eP::kVelocity].e,
                                .weightTable = shared->tables[eP::kWeight].e,
                                .dt = world.dt,
                                .gravity = world.gravity,
                                .wind = world.wind != 0.0,
                                .windX = world.windX,
                                .windY = world.windY};
            std::size_t const kept = StepFlat(run, n, keep);
            // While nobody has died the survivors already lie in place. After the first death out
            // lags behind first, and even a run without deaths has to be moved down.
            if (kept == n && out == first) {
                out += n;
                continue;
            }
            for (std::size_t j = 0; j < n; ++j) {
                if (keep[j]) {
                    if (out != first + j)
                        particles.Move(first + j, out);
                    ++out;
                }
            }
        }
        particles.Truncate(out);
        return;
    }
    // The run length affects only the batching: 150 particles go as 64, 64 and 22. Finish does the
    // random draws in list order, so the result is that of stepping one at a time.
    constexpr std::size_t kRun = 64;
    cPrepared prepared[kRun];
    for (std::size_t first = out; first < last; first += kRun) {
        std::size_t const n = std::min(kRun, last - first);
        for (std::size_t j = 0; j < n; ++j)
            Prepare(columns, first + j, prepared[j]);
        for (std::size_t j = 0; j < n; ++j) {
            std::size_t const i = first + j;
            if (Finish(*this, columns, i, prepared[j], world)) {
                if (out != i)
                    particles.Move(i, out);
                ++out;
            }
        }
    }
    particles.Truncate(out);
}

// Collisions.

namespace nParticleSimulation {

// Looks at the obstacle from the simulation's coordinates: hs scales x to columns, and y is
// divided by va to give rows, so y = 100 with va = 2 is row 50.
struct cObstacleView {
    RGBABlock const* block;
    double hs;
    double va;

    double X(double x) const { return x * hs; }
    double Y(double y) const { return y / va; }
    // The alpha at a pixel inside the block.
    int A(int row, int column) const { return int(nPixel::Alpha(block->pixels[std::size_t(row) * block->width + column])); }
    bool Solid(double x, double y) const
    {
        double const X0 = X(x), Y0 = Y(y);
        // trunc(X) lies in the block exactly when -1 < X < width.
        if (!(X0 > -1.0 && X0 < double(block->width) && Y0 > -1.0 && Y0 < double(block->height)))
            return false;
        // Pixels at least half opaque stop a particle. Everything outside the block is open, and
        // the negated test above sends NaN there too.
        return A(int(Y0), int(X0)) >= 128;
    }
    // The sub-steps j in [1, count] whose end cur + j * s can lie in the block.
    bool Window(cPoint3D const& cur, double sx, double sy, double count, double& first, double& last) const
    {
        first = 1.0;
        last = count;
        auto axis = [&](double from, double delta, double hi) {
            // Without motion along this axis the start decides for all sub-steps: inside leaves
            // the window alone, outside empties it by setting last below first.
            if (delta == 0.0) {
                if (!(from > -1.0 && from < hi))
                    last = 0.0;
                return;
            }
            // The sub-steps at which the two borders are crossed, widened by floor and ceil so
            // that rounding loses no contact. From -101 with a delta of 10 and a width of 100 they
            // are 10 and 20.1, a window of 10 to 21.
            double a = (-1.0 - from) / delta, b = (hi - from) / delta;
            if (a > b)
                std::swap(a, b);
            first = std::max(first, std::floor(a));
            last = std::min(last, std::ceil(b));
        };
        axis(X(cur.x), X(sx), double(block->width));
        axis(Y(cur.y), Y(sy), double(block->height));
        first = std::max(first, 1.0);
        return first <= last;
    }
};

} // namespace nParticleSimulation
using namespace nParticleSimulation;

namespace nParticleSimulation {

bool Collide(cRenderParticle const& engine, cPoint3D p, cPoint3D d, cPoint3D& newPosition, cPoint3D& newDisplacement,
             double bounceFactor)
{
    // Walks the displacement in sub-steps at most one unit long and turns the direction at each
    // contact. An early return of true leaves both outputs untouched, so the caller must have
    // filled them with the free motion.
    RGBABlock const* block = engine.obstacle;
    if (!block || !block->pixels || block->width < 1 || block->height < 1)
        return true;
    if (!Finite(p) || !Finite(d))
        return false;
    cObstacleView const ob{block, engine.obstacleHorizontalScale, engine.obstacleVerticalAspect};
    double const Wb = block->width, Hb = block->height;
    double const X = ob.X(p.x), Y = ob.Y(p.y), dX = ob.X(d.x), dY = ob.Y(d.y);
    // Start and end on the same outer side of the block means the straight path cannot touch it.
    if ((X < 0 && X + dX <= 0) || (Y < 0 && Y + dY <= 0) || (X >= Wb && X + dX >= Wb) || (Y >= Hb && Y + dY >= Hb))
        return true;
    if (ob.Solid(p.x, p.y))
        return false;
    // A motion along z alone cannot meet the flat obstacle, and its length of 0 in the plane would
    // be a divisor below.
    if (d.x == 0 && d.y == 0) {
        newPosition = p;
        newDisplacement = d;
        return true;
    }
    double const L = std::sqrt(d.x * d.x + d.y * d.y);
    // For d = (3, 4) the length is 5, giving 5 sub-steps of (0.6, 0.8); a length of 2.5 gives 3
    // shorter ones.
    double const n = std::ceil(L);
    double sx = d.x / n, sy = d.y / n, sz = d.z / n;
    double s = L / n;
    cPoint3D cur = p;
    double remaining = n;
    double walked = 0.0;
    while (remaining > 0.0) {
        double first = 1.0, last = 0.0;
        if (!ob.Window(cur, sx, sy, remaining, first, last) || walked >= nLimits::kCollisionSubSteps) {
            // The rest of the step never meets the block (or has run too long).
            if (walked < nLimits::kCollisionSubSteps) {
                // Only free flight is completed in one move; a walk that used up its sub-steps
                // ends where it stands.
                cur = cPoint3D(cur.x + sx * remaining, cur.y + sy * remaining, cur.z + sz * remaining);
            }
            break;
        }
        // Jumps to just before the first sub-step that can touch the block: first = 10 skips 9.
        // Skipped sub-steps do not count towards the limit on walked ones.
        if (first > 1.0) {
            double const skip = first - 1.0;
            cur = cPoint3D(cur.x + sx * skip, cur.y + sy * skip, cur.z + sz * skip);
            remaining -= skip;
        }
        cPoint3D cand(cur.x + sx, cur.y + sy, cur.z + sz);
        if (ob.Solid(cand.x, cand.y)) {
            // Far coordinates would not fit an int. Two pixels outside the block is far enough, as
            // the neighbours below are cut to the block anyway.
            auto clampTo = [](double v, double hi) { return int(std::clamp(std::trunc(v), -2.0, hi + 1.0)); };
            int const i = clampTo(ob.X(cur.x), Wb), j = clampTo(ob.Y(cur.y), Hb);
            int const W1 = block->width - 1, H1 = block->height - 1;
            int const left = std::max(i - 1, 0), right = std::min(i + 1, W1);
            int const top = std::max(j - 1, 0), bottom = std::min(j + 1, H1);
            int const ci = std::clamp(i, 0, W1), cj = std::clamp(j, 0, H1);
            // Sums the alpha differences across the three by three pixels around the last free
            // place, right minus left and top minus bottom. The vector points into the solid, with
            // y up.
            int const gx = (ob.A(cj, right) - ob.A(cj, left)) + (ob.A(top, right) - ob.A(top, left)) +
                           (ob.A(bottom, right) - ob.A(bottom, left));
            int const gy = (ob.A(top, ci) - ob.A(bottom, ci)) + (ob.A(top, right) - ob.A(bottom, right)) +
                           (ob.A(top, left) - ob.A(bottom, left));
            double const normal = gx == 0 && gy == 0 ? 0.0 : double(float(std::atan2(double(gy), double(gx))));
            // Each contact shortens the sub-step once more: at a bounce of 50 two contacts leave a
            // quarter.
            s = s * bounceFactor / 100.0;
            double const tangent = normal - 1.5707963267948966;
            double const travel = sx == 0 && sy == 0 ? 0.0 : std::atan2(-sy, sx);
            // Mirrors the travel angle at the wall's tangent. Over a floor gx is 0 and gy
            // negative, so normal is -90 degrees and tangent -180; a fall travels at -90, and -180
            // - (-90 + 180) = -270 degrees is straight up.
            double const reflected = tangent - (travel - tangent);
            sx = std::cos(reflected) * s;
            sy = -std::sin(reflected) * s;
            sz = sz * s;
            cand = cPoint3D(cur.x + sx, cur.y + sy, cur.z + sz);
            // In a corner the reflected sub-step can meet solid again; then the particle goes just
            // a tenth of it.
            if (ob.Solid(cand.x, cand.y))
                cand = cPoint3D(cur.x + 0.1 * sx, cur.y + 0.1 * sy, cur.z + 0.1 * sz);
            if (sx == 0.0 && sy == 0.0 && sz == 0.0) {
                // Stopped at the wall: the rest of the step goes nowhere.
                cur = cand;
                break;
            }
        }
        cur = cand;
        remaining -= 1.0;
        walked += 1.0;
    }
    newPosition = cur;
    // The displacement of a whole step at the final direction and speed, not the distance covered,
    // because Finish makes the new velocity from it. A fall of 5 units that hits a floor with a
    // bounce of 50 returns 5 sub-steps of -0.5, or -2.5.
    newDisplacement = cPoint3D(sx * n, sy * n, sz * n);
    return true;
}

} // namespace nParticleSimulation

} // namespace nFilterStack
