// The particle engine: one frame (two steps) of 50,000 live particles (half of
// the most an engine holds) of one point emitter against a loop moving the
// same particles in plain arrays (position, velocity, age, four table reads),
// target 3; and 10,000 particles
// of a 16 x 16 image drawn on a 1920 x 1080 frame, untinted and tinted, against
// a loop laying the same image bilinearly, axis-aligned, premultiplied over,
// at each position, target 3. "ratio" is our time over the reference's.
#include "filterstack/filters/particles/particlearrays.h"
#include "core/limits.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "keyframes/autokey.h"
#include "pairedtiming.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace nFilterStack;
using namespace nFilterStack::nParticlePaths;

namespace {

// Moving and drawing are timed apart, and both benchmarks hand nPairedTiming::Run our work first
// and a hand-written reference second. The moving one builds an engine from a filter, runs it
// until it is populated and copies its particles into plain arrays, so both sides start from one
// state and then go on independently. The drawing one fills an engine by hand and never advances
// its time, so its particles stay where they were put while the reference lays the same sprite at
// the positions noted beside them.
constexpr double kFps = 32.0;
constexpr int kLive = int(nLimits::kParticlesLive / 2);

// Plain arrays of particles moved as the engine moves them without randomness.
struct cPlainParticles {
    std::vector<double> x, y, vx, vy, age, life, weight, friction, motion;
    float tables[4][1024];

    // The ratio r spans the table's 1023 gaps and the result is interpolated between two
    // neighbours: r = 0.5 gives v = 511.5, halfway between entries 511 and 512.
    double Read(int t, double r) const
    {
        // Negated so that a NaN ratio, as 0 / 0 gives, also takes the first entry and never
        // reaches the conversion to int.
        if (!(r > 0.0))
            return tables[t][0];
        if (r >= 1.0)
            return tables[t][1023];
        float const v = float(r * 1023.0);
        int const i = int(v);
        return double(tables[t][i] + (v - float(i)) * (tables[t][i + 1] - tables[t][i]));
    }
    // Nothing is born or retired here: the count stays as filled, and a particle older than its
    // life goes on moving with the last entry of each table.
    void Step(double dt, double gravity)
    {
        std::size_t const n = x.size();
        for (std::size_t i = 0; i < n; ++i) {
            double const r = age[i] / life[i];
            double const speed = Read(0, r);
            double const w = weight[i] * Read(1, r) * gravity;
            // Friction and motion are percentages: a friction of 50 with a table value of 1 gives
            // f = 0.5, so a step of 1/64 keeps k = 0.992 of the velocity.
            double const f = friction[i] * Read(2, r) / 100.0;
            double const m = motion[i] * Read(3, r) / 100.0;
            double const d = dt * speed * (1.0 + m);
            // The position moves by the velocity from before this step, so it must be updated
            // ahead of the damping and gravity below.
            x[i] += vx[i] * d;
            y[i] += vy[i] * d;
            double const k = 1.0 - dt * f;
            vx[i] *= k;
            vy[i] = w * dt + vy[i] * k;
            age[i] += dt;
        }
    }
};

void BM_ParticlesStep(benchmark::State& state)
{
    cNoAutoKey const noAutoKeys;
    cFSFParticles filter(nullptr);
    filter.Emitters()->NewParameter(0);
    auto* types = filter.Emitters()->ParticleTypes(0);
    types->NewParameter(0);
    cParameterGroup* type = types->Group(0);
    // kLive / 2 a second (10,000 at kLive / 200 %) living 2 seconds.
    At<cParameterBoundedDoubleVariation>(type, {2})->Value({10000, 0});
    At<cParameterBoundedDouble>(filter.Emitters()->Group0(0), {4})->Value(100.0 * kLive / 2.0 / 10000.0);
    std::unique_ptr<cRenderParticle> engine(filter.BuildRenderer());
    engine->frameRate = kFps;
    double t = 2.0;
    // With kLive / 2 births a second and lives of 2 seconds, running to t = 2 brings the engine to
    // about kLive particles before they are copied or timed.
    engine->NextTime(t);

    cPlainParticles plain;
    for (auto const& p : engine->emitters[0]->particles) {
        plain.x.push_back(p.position.x);
        plain.y.push_back(p.position.y);
        plain.vx.push_back(p.velocity.x);
        plain.vy.push_back(p.velocity.y);
        plain.age.push_back(p.age);
        plain.life.push_back(p.life);
        plain.weight.push_back(p.weight);
        plain.friction.push_back(p.friction);
        plain.motion.push_back(p.motionRandomness);
    }
    // Ones leave the motion unscaled, yet a particle within its life still pays for four
    // interpolated reads a step.
    for (auto& table : plain.tables)
        for (float& e : table)
            e = 1.0f;
    state.counters["live"] = double(plain.x.size());
    // Taken after the engine has been filled, so the counter at the end shows only the blocks
    // added during the timed runs.
    int const blocks = engine->PoolBlockCount();
    nPairedTiming::Run(
        state, [] {},
        [&] {
            // Time runs on from one run to the next and is never set back. 1/32 is exact in
            // binary, so the repeated sum gathers no rounding error.
            t += 1.0 / kFps;
            engine->NextTime(t);
            benchmark::DoNotOptimize(engine->emitters[0]->particles.size());
        },
        [&] {
            // Two steps of 1/64 s cover the 1/32 s that one frame advances the engine.
            plain.Step(1.0 / 64.0, 9.81);
            plain.Step(1.0 / 64.0, 9.81);
            benchmark::DoNotOptimize(plain.x.data());
        });
    state.counters["new_pool_blocks"] = engine->PoolBlockCount() - blocks;
}
BENCHMARK(BM_ParticlesStep)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kW = 1920, kH = 1080;
constexpr int kSprite = 16;
constexpr int kDrawn = 10000;

// A soft premultiplied disc.
RGBABlock* Sprite()
{
    auto* b = new RGBABlock(kSprite, kSprite, false);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            // Measured from the pixel's centre to the sprite's centre at (8, 8), which keeps the
            // disc symmetric.
            double const d = std::hypot(x + 0.5 - 8.0, y + 0.5 - 8.0);
            // The corners lie beyond the radius, where the formula would turn negative and could
            // not be converted to unsigned. Pixel (8, 8) has d = 0.707 and a = 232; the colours
            // are fractions of a, so they never exceed it, as premultiplied pixels require.
            unsigned const a = d >= 8.0 ? 0 : unsigned(255.0 * (1.0 - d / 8.0));
            b->pixels[y * kSprite + x] = nPixel::Make(a, a * 3 / 4, a / 2, a / 4);
        }
    return b;
}

// The reference: the sprite laid bilinearly over dst with its top-left at (x0, y0).
void LayBilinear(RGBABlock const& s, RGBABlock& d, double x0, double y0)
{
    // Floor rather than truncation keeps the fraction positive left of or above the frame: x0 =
    // -0.25 gives ix = -1 and fx = 192.
    int const ix = int(std::floor(x0)), iy = int(std::floor(y0));
    int const fx = int((x0 - ix) * 256.0), fy = int((y0 - iy) * 256.0);
    auto at = [&s](int x, int y) -> Pixel {
        return x < 0 || y < 0 || x >= s.width || y >= s.height ? 0 : s.pixels[y * s.width + x];
    };
    // The bound is inclusive because a sprite at a fractional position touches one row and one
    // column more than its size, 17 x 17 pixels for 16 x 16.
    for (int v = 0; v <= s.height; ++v) {
        int const dy = iy + v;
        if (dy < 0 || dy >= d.height)
            continue;
        Pixel* row = d.pixels + std::size_t(dy) * d.width;
        for (int u = 0; u <= s.width; ++u) {
            int const dx = ix + u;
            if (dx < 0 || dx >= d.width)
                continue;
            Pixel const p00 = at(u - 1, v - 1), p10 = at(u, v - 1), p01 = at(u - 1, v), p11 = at(u, v);
            Pixel out = 0;
            for (int sh = 0; sh < 32; sh += 8) {
                // The weights of each direction sum to 256, so the two passes scale by 65536 and
                // the shift by 16 undoes it. A full channel peaks at 255 * 65536, which fits 32
                // bits.
                unsigned const a = (p00 >> sh & 255) * unsigned(256 - fx) + (p10 >> sh & 255) * unsigned(fx);
                unsigned const b = (p01 >> sh & 255) * unsigned(256 - fx) + (p11 >> sh & 255) * unsigned(fx);
                out |= Pixel(((a * unsigned(256 - fy) + b * unsigned(fy)) >> 16) & 255) << sh;
            }
            // Alpha is the lowest byte of a pixel; what it leaves uncovered is the share of the
            // pixel below that shows through.
            unsigned const inv = 255 - (out & 255);
            Pixel const under = row[dx];
            Pixel r = 0;
            // Alpha is composited like the colours. The clamp keeps a sum above 255 from carrying
            // into the neighbouring channel.
            for (int sh = 0; sh < 32; sh += 8)
                r |= Pixel(std::min(255u, (out >> sh & 255) + div255((under >> sh & 255) * inv))) << sh;
            row[dx] = r;
        }
    }
}

void BM_ParticlesDraw1080p(benchmark::State& state)
{
    // The second argument chooses the tint; the first is not read in this function.
    bool const tinted = state.range(1) != 0;
    cRenderParticle engine;
    auto* emitter = new cRenderParticle::cEmitter(&engine, 0);
    engine.emitters.push_back(emitter);
    auto* type = new cRenderParticle::cParticleType(emitter);
    emitter->types.push_back(type);
    for (auto& table : type->tables)
        for (float& e : table.e)
            e = 1.0f;
    type->smooth = true;
    type->tintMode = tinted ? 1 : 0;
    type->tintColour = nPixel::Make(255, 200, 60, 20);
    // The built-in spot measures 64 x 64 with its hot spot at the centre: a
    // size of 25 draws it 16 pixels wide; its one image is our sprite.
    type->particleImage = new cRenderParticle::cParticleImage(cSequenceSource());
    type->particleImage->frameCopies.assign(1, Sprite());
    // Refers to the very block the engine draws from, so both sides read the same pixels.
    RGBABlock const& sprite = *type->particleImage->frameCopies[0];
    // The fixed seed gives the untinted and tinted runs the same positions. Centres fall anywhere
    // on the frame, so some sprites are cut by its edges.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> ux(0, kW), uy(0, kH);
    std::vector<std::pair<double, double>> at;
    for (int i = 0; i < kDrawn; ++i) {
        cRenderParticle::cParticle p;
        p.type = type;
        p.position = cPoint3D(ux(rng), uy(rng), 0);
        p.age = 0.1;
        p.life = 2.0;
        p.size = 25.0;
        p.opacity = 100.0;
        p.spin = 0.0;
        p.velocity = cPoint3D(1, 0, 0);
        emitter->particles.push_back(p);
        // The particle's position is the sprite's centre, while the reference takes the top-left
        // corner, half of 16 pixels less.
        at.emplace_back(p.position.x - 8.0, p.position.y - 8.0);
    }
    RGBABlock dst(kW, kH, true), ref(kW, kH, true);
    nPairedTiming::Run(
        state, [] {},
        [&] {
            engine.Render(&dst, false, nField::kFrame);
            benchmark::DoNotOptimize(dst.pixels);
        },
        [&] {
            for (auto const& [x, y] : at)
                LayBilinear(sprite, ref, x, y);
            benchmark::DoNotOptimize(ref.pixels);
        });
}
BENCHMARK(BM_ParticlesDraw1080p)->Args({1, 0})->Args({1, 1})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
