/*
 * Keeps the run-time state of a particle engine: its random draws, its world forces, and the
 * emitters with their particle types and images. Ownership runs downwards, as the engine deletes
 * its emitters, an emitter its types, and a type its image. Types reach back through their emitter
 * to the engine for the frame rate and for random numbers, so they need both alive. Times come in
 * unscaled and are multiplied by frameRate before a parameter is read.
 */
#include "filterstack/filters/particles/renderparticle.h"

#include "core/profile.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "project/framerate.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

nOS::cProcessLock sgRenderLock;

// Engine.

cRenderParticle::cRenderParticle() = default;

cRenderParticle::~cRenderParticle()
{
    // Each emitter reports its particles to this engine as it goes, which works because members
    // outlive the destructor body.
    for (cEmitter* e : emitters)
        delete e;
    emitters.clear();
}

void cRenderParticle::Seed(int s)
{
    seed = s;
    generator.mSeed1 = s;
    generator.Reset();
    // The second seed is derived from the first, so one number fixes both. Unsigned arithmetic
    // lets large seeds wrap instead of overflowing a signed int; s = 1 gives 128172.
    generator.mSeed2 = std::int32_t(std::uint32_t(s) * 126583u + 1589u);
    generator.Reset();
}

double cRenderParticle::Uniform(double low, double high)
{
    // The range is set on every call because all callers share this one object.
    uniform.SetRange(low, high);
    return uniform();
}

int cRenderParticle::PoolBlockCount() const
{
    int n = 0;
    for (cEmitter const* e : emitters)
        n += e->particles.BlockCount();
    return n;
}

// Reads the parameter only when t differs from the last time asked for. The key is t alone, not p
// or frameRate. A null p counts as 0. At 25 frames per second, t = 2 reads the parameter at 50.
double cRenderParticle::Cached(cCache& cache, double t, double (*read)(void const*, double), void const* p)
{
    if (t != cache.time) {
        cache.time = t;
        cache.value = p ? read(p, t * frameRate) : 0.0;
    }
    return cache.value;
}

namespace nParticleEngine {

// Gives parameters of different classes one function signature for Cached. T must be the class the
// pointer really has, since a cast from void is not checked.
template <class T>
double ReadParticleWorld(void const* p, double time)
{
    return static_cast<T const*>(p)->ValueTime(time);
}

} // namespace nParticleEngine
using namespace nParticleEngine;

double cRenderParticle::Gravity(double t)
{
    return Cached(mGravity, t, ReadParticleWorld<cParameterDouble>, gravity);
}

double cRenderParticle::WindDirection(double t)
{
    return Cached(mWindDirection, t, ReadParticleWorld<cParameterAngle>, windDirection);
}

double cRenderParticle::WindStrength(double t)
{
    return Cached(mWindStrength, t, ReadParticleWorld<cParameterDouble>, windStrength);
}

bool cRenderParticle::CanAdvance() const
{
    return nFrameRate::Allowed(frameRate);
}

// Emitter.

cRenderParticle::cEmitter::cEmitter(cRenderParticle* owner, int shape) : engine(owner), kind(shape)
{
    types.reserve(16);
}

cRenderParticle::cEmitter::~cEmitter()
{
    FreeParticles();
    for (cParticleType* t : types)
        delete t;
    types.clear();
}

void cRenderParticle::cEmitter::FreeParticles()
{
    // The count must be taken before the clear, or the engine would be told of zero deaths.
    if (engine)
        engine->Died(particles.size());
    particles.clear();
}

// Particle type.

cRenderParticle::cParticleType::cParticleType(cEmitter* owner) : emitter(owner) {}

cRenderParticle::cParticleType::~cParticleType()
{
    delete particleImage;
}

// Keeps the pointer for Draw without owning it, so the parameter must outlive its use here. Null
// leaves the table as it was and makes Draw return 0.
void cRenderParticle::cParticleType::Store(eProperty which, cParameterBoundedDoubleVariation const* p)
{
    properties[which] = p;
    if (!p)
        return;
    unsigned short table16[kTableSize + 1] = {};
    p->Profile().BuildLUT(table16, double(kTableSize));
    float* e = tables[which].e;
    // Scales 0..65535 to 0..1 and reverses the order: the first curve entry lands in the last
    // slot.
    for (int i = 0; i < kTableSize; ++i)
        e[kTableSize - 1 - i] = float(double(table16[i]) * (1.0 / 65535.0));
}

// Value 5 with variation 10 gives -5 to 15, and nonNegative raises anything below 0 to 0. Zero
// variation takes no random number.
double cRenderParticle::cParticleType::Draw(eProperty which, bool nonNegative)
{
    cParameterBoundedDoubleVariation const* p = properties[which];
    if (!p)
        return 0.0;
    cDoubleVariation const v = p->Value();
    double const random = v.variation == 0.0 ? 0.0 : emitter->engine->Uniform(-v.variation, v.variation);
    double const result = v.value + random;
    return nonNegative ? std::max(result, 0.0) : result;
}

double cRenderParticle::cParticleType::Life(double t)
{
    if (!life)
        return 0.0;
    cDoubleVariation v{};
    // A steady life recorded at birth spares reading the parameter at this time.
    if (emitter->birth.valid && birthLife.steady)
        v = cDoubleVariation{birthLife.value, birthLifeVariation};
    else
        v = life->ValueTime(t * emitter->engine->frameRate);
    if (v.variation == 0.0)
        return v.value;
    return v.value + emitter->engine->Uniform(-v.variation, v.variation);
}

double cRenderParticle::cParticleType::Number(double t)
{
    if (!number)
        return 0.0;
    cDoubleVariation const v = number->ValueTime(t * emitter->engine->frameRate);
    if (2.0 * v.variation == 0.0)
        return v.value;
    // The spread goes upwards only, unlike Life: value 10 with variation 3 gives 10 to 16.
    return v.value + emitter->engine->Uniform(0.0, 2.0 * v.variation);
}

// Built on first use and kept, so later changes to image or animationType do not reach it. The
// type keeps ownership.
cRenderParticle::cParticleImage* cRenderParticle::cParticleType::Image()
{
    if (!particleImage) {
        particleImage = new cParticleImage(image ? image->Value() : cSequenceSource());
        particleImage->animationType = animationType;
    }
    return particleImage;
}

// Particle image.

cRenderParticle::cParticleImage::cParticleImage(cSequenceSource const& from) : source(from)
{
    hotspot = source.Handle();
    if (source.Type() == cSequenceSource::kFile) {
        int const n = source.ImageCount();
        // Only a file with several images gets slots, one per image and null at first.
        if (n >= 2)
            frameCopies.assign(std::size_t(n), nullptr);
    }
}

cRenderParticle::cParticleImage::~cParticleImage()
{
    for (RGBABlock* b : frameCopies)
        delete b;
    delete tintBuffer;
}

int cRenderParticle::cParticleImage::Count() const
{
    // An empty source still counts as one image, so the result is never 0.
    return std::max(source.ImageCount(), 1);
}

} // namespace nFilterStack
