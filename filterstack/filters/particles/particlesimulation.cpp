// How the particle engine moves through time: emission by shape, birth, one
// step of a particle (forces, randomness, wind, following, collisions,
// friction, death) and the advance of the whole engine.
#include "filterstack/filters/particles/renderparticle.h"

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

// Births of one particle type in one step, at most: a rate with a huge
// variation cannot stall a step.
constexpr double kMaxBirthsPerStep = 1000000.0;
// Sub-steps walked inside the obstacle in one collision, at most.
constexpr double kMaxCollisionSubSteps = 4194304.0;

bool Finite(cPoint3D const& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace nParticleSimulation
using namespace nParticleSimulation;

// Advancing the engine.

void cRenderParticle::RenderTime(double T)
{
    if (!CanAdvance() || !std::isfinite(T))
        return;
    started = true;
    step = 1.0 / (2.0 * frameRate);
    for (cEmitter* e : emitters)
        e->RenderTime(T);
    lastTime = T;
}

void cRenderParticle::NextTime(double T)
{
    if (!CanAdvance() || !std::isfinite(T))
        return;
    if (started && lastTime <= T) {
        double t = lastTime;
        while (T > t + 1e-7) {
            for (cEmitter* e : emitters) {
                e->NextStep(t, step);
                e->GenerateParticles(t, step);
            }
            t = t + step;
        }
    } else {
        RenderTime(T);
    }
    lastTime = T;
}

void cRenderParticle::cEmitter::RenderTime(double T)
{
    double const dt = engine->step;
    double const start = engine->rangeStart - std::ceil(preRoll / dt) * dt;
    // At or before the start there is nothing yet.
    FreeParticles();
    if (!(start < T))
        return;
    double t = start;
    while (T > t) {
        NextStep(t, dt);
        GenerateParticles(t, dt);
        t = t + dt;
    }
}

// One emitter step.

cPoint3D cRenderParticle::cEmitter::EmitterCenter(double t) const
{
    if (!centre)
        return cPoint3D();
    cPathPoint3D const c = centre->ValueTime(t * engine->frameRate);
    return cPoint3D(c.x, c.y * engine->verticalAspect, c.z);
}

double cRenderParticle::cEmitter::At(cParameterBoundedDouble const* p, double t) const
{
    return p ? p->ValueTime(t * engine->frameRate) : 0.0;
}

double cRenderParticle::cEmitter::Scale(eScale which, double t) const
{
    return scales[which] ? scales[which]->ValueTime(t * engine->frameRate) : 100.0;
}

namespace nParticleSimulation {

double AngleAt(cParameterAngle const* p, double time)
{
    return p ? p->ValueTime(time) : 0.0;
}

} // namespace nParticleSimulation
using namespace nParticleSimulation;

void cRenderParticle::cEmitter::NextStep(double t, double dt)
{
    double const fr = engine->frameRate;
    cPoint3D const c1 = EmitterCenter(t);
    cPoint3D const c2 = EmitterCenter(t + dt);
    displacement = cPoint3D(c2.x - c1.x, c2.y - c1.y, c2.z - c1.z);
    endAngle = AngleAt(rotation, (t + dt) * fr) + AngleAt(emissionDirection, (t + dt) * fr);
    // Survivors keep their order. The records lie anywhere in the pool: the
    // next ones are fetched while this one moves.
    constexpr int kAhead = 8;
    auto out = particles.begin();
    auto const end = particles.end();
    auto ahead = particles.begin();
    for (int i = 0; i < kAhead && ahead != end; ++i)
        ++ahead;
    for (auto it = particles.begin(); it != end; ++it) {
        if (ahead != end) {
            __builtin_prefetch(*ahead);
            __builtin_prefetch(reinterpret_cast<char const*>(*ahead) + 64);
            ++ahead;
        }
        cParticle* p = *it;
        if (p->NextStep(t, dt))
            *out++ = p;
        else
            engine->FreeParticle(p);
    }
    particles.erase(out, end);
}

// Emission.

void cRenderParticle::cEmitter::GenerateParticles(double t, double dt)
{
    if (kind < 0 || kind > 3)
        return;
    double const fr = engine->frameRate;
    auto activeAt = [&](double time) { return !active || active->ValueTime(time * fr); };
    if (!activeAt(t) && !activeAt(t + dt))
        return;
    for (cParticleType* type : types) {
        if (type->single &&
            std::any_of(particles.begin(), particles.end(), [type](cParticle const* p) { return p->type == type; }))
            continue;
        double const first = type->Number(t) * Scale(kScaleNumber, t);
        double const second = type->Number(t + dt) * Scale(kScaleNumber, t + dt);
        double const rate = (first + second) / 200.0;
        if (!(rate > 0.0) || !std::isfinite(rate))
            continue;
        double k = std::ceil(t * rate);
        double kEnd = std::ceil((t + dt) * rate);
        kEnd = std::min(kEnd, k + kMaxBirthsPerStep);
        while (kEnd > k) {
            double const tk = k / rate;
            if (activeAt(tk)) {
                cPoint3D position;
                double angle = 0.0;
                if (Place(*type, k, tk, position, angle))
                    type->GenerateParticle(tk, (t + dt) - tk, position, angle);
            }
            if (type->single)
                break;
            k = k + 1.0;
        }
    }
}

bool cRenderParticle::cEmitter::Place(cParticleType const& type, double k, double tk, cPoint3D& position,
                                      double& angle)
{
    double const fr = engine->frameRate;
    cPoint3D const c = EmitterCenter(tk);
    double const a = AngleAt(rotation, tk * fr);
    int const n = type.points ? type.points->ValueTime(tk * fr) : 0;
    std::int64_t idx = 0;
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
        double const L = At(length, tk);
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
            phi = double(6.2831854820251465f / float(n - 1) * float(idx));
            angle = a + phi * 180.0 / M_PI;
        } else {
            phi = engine->Uniform(0.0, 6.2831854820251465);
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
    double const cosA = std::cos(A), sinA = std::sin(A);
    position = cPoint3D(c.x + px * cosA - py * sinA, c.y - (py * cosA + px * sinA), c.z);
    return true;
}

// Birth.

void cRenderParticle::cParticleType::GenerateParticle(double t0, double rest, cPoint3D const& position,
                                                      double angle)
{
    cRenderParticle* engine = emitter->engine;
    cParticle* p = engine->NewParticle();
    if (!p)
        return;
    cEmitter& e = *emitter;
    p->type = this;
    p->position = position;
    p->age = 0.0;
    // Each product is formed first, then divided by 100, in this drawing order.
    p->life = Life(t0) * e.Scale(cEmitter::kScaleLife, t0) / 100.0;
    double const speed = Velocity(t0) * e.Scale(cEmitter::kScaleVelocity, t0) / 100.0;
    p->weight = Weight(t0) * e.Scale(cEmitter::kScaleWeight, t0) / 100.0;
    p->spin = Spin(t0) * e.Scale(cEmitter::kScaleSpin, t0) / 100.0;
    p->follow = e.At(follow, t0) / 100.0;
    p->motionRandomness = MotionRand(t0) * e.Scale(cEmitter::kScaleMotionRand, t0) / 100.0;
    p->bounce = Bounce(t0) * e.Scale(cEmitter::kScaleBounce, t0) / 100.0;
    p->friction = Friction(t0) * e.Scale(cEmitter::kScaleFriction, t0) / 100.0;
    p->opacity = Opacity(t0) * e.Scale(cEmitter::kScaleOpacity, t0) / 100.0;
    p->size = Size(t0) * e.Scale(cEmitter::kScaleSize, t0) / 100.0;
    p->randomFraction = engine->Uniform(0.0, 1.0);
    p->randomIndex = int(engine->Uniform(0.0, 0.99999) * 256.0);
    double const S = e.At(e.spread, t0);
    double const offset = S / 2.0 == -S / 2.0 ? -S / 2.0 : engine->Uniform(-S / 2.0, S / 2.0);
    double const direction = e.emissionDirection ? e.emissionDirection->ValueTime(t0 * engine->frameRate) : 0.0;
    double const theta = (angle + offset + direction) * 0.01745329238474369;
    p->velocity = cPoint3D(std::cos(theta) * speed, -std::sin(theta) * speed, 0.0);
    if (e.newParticlesLast && e.newParticlesLast->Value())
        e.particles.push_back(p);
    else
        e.particles.push_front(p);
    p->NextStep(t0, rest);
}

// One particle step.

bool cRenderParticle::cParticle::NextStep(double t, double dt)
{
    double const r = LifeFraction();
    if (r > 1.0)
        return false;
    cParticleType const& T = *type;
    cEmitter const& E = *T.emitter;
    cRenderParticle& engine = *E.engine;
    double const m = motionRandomness * T.tables[cParticleType::kMotionRand].Read(r) / 100.0;
    double speedFactor = T.tables[cParticleType::kVelocity].Read(r);
    if (m != 0.0)
        speedFactor *= 1.0 + engine.Uniform(0.0, m);
    double weightFactor = weight * T.tables[cParticleType::kWeight].Read(r);
    if (m != 0.0)
        weightFactor *= 1.0 + engine.Uniform(0.0, m);
    double const f = friction * T.tables[cParticleType::kFriction].Read(r) / 100.0;
    double const tm = t + dt / 2.0;
    if (weightFactor != 0.0)
        weightFactor *= engine.Gravity(tm);
    double const d = dt * speedFactor;
    cPoint3D next(position.x + velocity.x * d, position.y + velocity.y * d, position.z + velocity.z * d);
    double const w = engine.WindStrength(tm) * dt;
    if (w != 0.0) {
        double const alpha = engine.WindDirection(tm) * 0.017453292519943295;
        next.x += w * std::cos(alpha);
        next.y -= w * std::sin(alpha);
    }
    if (follow != 0.0) {
        cPoint3D const a = E.EmitterCenter(tm);
        cPoint3D const b = E.EmitterCenter(tm + dt);
        next.x += (b.x - a.x) * follow;
        next.y += (b.y - a.y) * follow;
        next.z += (b.z - a.z) * follow;
    }
    bool result = true;
    if (engine.obstacle && (next.x != position.x || next.y != position.y || next.z != position.z)) {
        cPoint3D moved(next.x - position.x, next.y - position.y, next.z - position.z);
        double const b = bounce * T.tables[cParticleType::kBounce].Read(r);
        result = Collision(position, moved, next, moved, b);
        if (speedFactor != 0.0 && d != 0.0)
            velocity = cPoint3D(moved.x / d, moved.y / d, moved.z / d);
    }
    // A particle thrown out of every number range is gone.
    if (!Finite(next) || !Finite(velocity))
        return false;
    position = next;
    double const k = 1.0 - dt * f;
    velocity.x = velocity.x * k;
    velocity.y = weightFactor * dt + velocity.y * k;
    velocity.z = velocity.z * k;
    age = age + dt;
    if (age >= life)
        return false;
    return result;
}

// Collisions.

namespace nParticleSimulation {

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
        return A(int(Y0), int(X0)) >= 128;
    }
    // The sub-steps j in [1, count] whose end cur + j * s can lie in the block.
    bool Window(cPoint3D const& cur, double sx, double sy, double count, double& first, double& last) const
    {
        first = 1.0;
        last = count;
        auto axis = [&](double from, double delta, double hi) {
            if (delta == 0.0) {
                if (!(from > -1.0 && from < hi))
                    last = 0.0;
                return;
            }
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

bool cRenderParticle::cParticle::Collision(cPoint3D p, cPoint3D d, cPoint3D& newPosition,
                                           cPoint3D& newDisplacement, double bounceFactor) const
{
    cRenderParticle const& engine = *type->emitter->engine;
    RGBABlock const* block = engine.obstacle;
    if (!block || !block->pixels || block->width < 1 || block->height < 1)
        return true;
    if (!Finite(p) || !Finite(d))
        return false;
    cObstacleView const ob{block, engine.obstacleHorizontalScale, engine.obstacleVerticalAspect};
    double const Wb = block->width, Hb = block->height;
    double const X = ob.X(p.x), Y = ob.Y(p.y), dX = ob.X(d.x), dY = ob.Y(d.y);
    if ((X < 0 && X + dX <= 0) || (Y < 0 && Y + dY <= 0) || (X >= Wb && X + dX >= Wb) || (Y >= Hb && Y + dY >= Hb))
        return true;
    if (ob.Solid(p.x, p.y))
        return false;
    if (d.x == 0 && d.y == 0) {
        newPosition = p;
        newDisplacement = d;
        return true;
    }
    double const L = std::sqrt(d.x * d.x + d.y * d.y);
    double const n = std::ceil(L);
    double sx = d.x / n, sy = d.y / n, sz = d.z / n;
    double s = L / n;
    cPoint3D cur = p;
    double remaining = n;
    double walked = 0.0;
    while (remaining > 0.0) {
        double first = 1.0, last = 0.0;
        if (!ob.Window(cur, sx, sy, remaining, first, last) || walked >= kMaxCollisionSubSteps) {
            // The rest of the step never meets the block (or has run too long).
            if (walked < kMaxCollisionSubSteps) {
                cur = cPoint3D(cur.x + sx * remaining, cur.y + sy * remaining, cur.z + sz * remaining);
            }
            break;
        }
        if (first > 1.0) {
            double const skip = first - 1.0;
            cur = cPoint3D(cur.x + sx * skip, cur.y + sy * skip, cur.z + sz * skip);
            remaining -= skip;
        }
        cPoint3D cand(cur.x + sx, cur.y + sy, cur.z + sz);
        if (ob.Solid(cand.x, cand.y)) {
            auto clampTo = [](double v, double hi) { return int(std::clamp(std::trunc(v), -2.0, hi + 1.0)); };
            int const i = clampTo(ob.X(cur.x), Wb), j = clampTo(ob.Y(cur.y), Hb);
            int const W1 = block->width - 1, H1 = block->height - 1;
            int const left = std::max(i - 1, 0), right = std::min(i + 1, W1);
            int const top = std::max(j - 1, 0), bottom = std::min(j + 1, H1);
            int const ci = std::clamp(i, 0, W1), cj = std::clamp(j, 0, H1);
            int const gx = (ob.A(cj, right) - ob.A(cj, left)) + (ob.A(top, right) - ob.A(top, left)) +
                           (ob.A(bottom, right) - ob.A(bottom, left));
            int const gy = (ob.A(top, ci) - ob.A(bottom, ci)) + (ob.A(top, right) - ob.A(bottom, right)) +
                           (ob.A(top, left) - ob.A(bottom, left));
            double const normal = gx == 0 && gy == 0 ? 0.0 : double(float(std::atan2(double(gy), double(gx))));
            s = s * bounceFactor / 100.0;
            double const tangent = normal - 1.5707963267948966;
            double const travel = sx == 0 && sy == 0 ? 0.0 : std::atan2(-sy, sx);
            double const reflected = tangent - (travel - tangent);
            sx = std::cos(reflected) * s;
            sy = -std::sin(reflected) * s;
            sz = sz * s;
            cand = cPoint3D(cur.x + sx, cur.y + sy, cur.z + sz);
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
    newDisplacement = cPoint3D(sx * n, sy * n, sz * n);
    return true;
}

} // namespace nFilterStack
