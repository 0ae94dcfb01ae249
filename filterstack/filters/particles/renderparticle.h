// The particle engine: emitters that send out particles of their types over
// time, each keeping its live particles in blocks it reuses, one seeded generator for every
// random draw of the simulation, and the drawing of the live particles with
// their images. Parameters are borrowed from the filter that built the engine;
// they are read at parameter time = engine time (seconds) x frame rate.
#pragma once

#include "blend/blendingmodes.h"
#include "core/pixel.h"
#include "core/point2d.h"
#include "core/point3d.h"
#include "core/processlock.h"
#include "core/random.h"
#include "filterstack/sequencesource.h"
#include "raster/field.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class cHudContext;
struct RGBABlock;

namespace nFilterStack {

class cParameterAngle;
class cParameterBool;
class cParameterBoundedDouble;
class cParameterBoundedDoubleVariation;
class cParameterBoundedInteger;
class cParameterDouble;
class cParameterImageSource;
class cParameterPoint3;
class cParameterSequenceSource;
template <class T>
class cParameterEnum;

// Held for the whole of every particle drawing: engines built from the same
// parameters share decoded sequence images.
extern nOS::cProcessLock sgRenderLock;

class cRenderParticle {
public:
    // How a tinting gradient is indexed.
    enum eGradientMode : int {
        kGradientLife = 0,
        kGradientRandom = 1,
        kGradientRandomEachDraw = 2,
        kGradientDirection = 3,
        kGradientEmitterMotion = 4,
        kGradientEmitterAngle = 5,
    };

    static constexpr int kTableSize = 1024;
    static constexpr int kGradientSize = 256;
    static constexpr int kPoolBlock = 256;

    class cEmitter;
    class cParticleType;

    // A parameter read at every birth of a step: taken once for the step when
    // no key can change it over time.
    template <class T>
    struct cSteady {
        bool steady = false;
        T value{};
    };

    // A property curve over a particle's life, read at a life fraction.
    struct cLifeTable {
        float e[kTableSize] = {};
        [[nodiscard]] double Read(double r) const
        {
            if (!(r > 0.0))
                return double(e[0]);
            if (r >= 1.0)
                return double(e[kTableSize - 1]);
            int i = 0;
            float f = 0.0f;
            Spot(r, i, f);
            return Between(i, f);
        }
        // Where a fraction 0 < r < 1 falls: entry i and the way f to the next.
        static void Spot(double r, int& i, float& f)
        {
            float const x = float(r * double(kTableSize - 1));
            // r just below 1 may round to the last entry: interpolate the last span.
            i = std::min(int(x), kTableSize - 2);
            f = x - float(i);
        }
        double Between(int i, float f) const { return double(e[i] + f * (e[i + 1] - e[i])); }
    };

    // One live particle's state, as the emitter's list holds it.
    struct cParticle {
        // age / life; a life of 0 at age 0 gives 0.
        double LifeFraction() const
        {
            double const r = age / life;
            return r == r ? r : 0.0;
        }

        cParticleType* type = nullptr;
        cPoint3D position;
        cPoint3D velocity;
        double age = 0;
        double life = 0;
        double weight = 0;
        double friction = 0;
        double motionRandomness = 0;
        double follow = 0;
        double bounce = 0;
        double spin = 0;
        double opacity = 0;
        double size = 0;
        double randomFraction = 0;
        int randomIndex = 0;
    };

    // The live particles of an emitter in drawing order, one array per field
    // so that a step streams through what it reads. Records are kept in blocks
    // of kPoolBlock with room at both ends: once grown, adding and removing
    // particles allocates nothing.
    class cParticleList {
    public:
        enum eColumn : int {
            kX = 0,
            kY,
            kZ,
            kVX,
            kVY,
            kVZ,
            kAge,
            kLife,
            kWeight,
            kFriction,
            kMotionRandomness,
            kFollow,
            kBounce,
            kSpin,
            kOpacity,
            kSize,
            kRandomFraction,
            kColumnCount
        };

        cParticleList() = default;
        cParticleList(cParticleList const&) = delete;
        cParticleList& operator=(cParticleList const&) = delete;

        std::size_t size() const { return mEnd - mBegin; }
        bool empty() const { return mEnd == mBegin; }
        // The particle at position i of the list.
        cParticle operator[](std::size_t i) const { return Get(mBegin + i); }
        cParticle front() const { return Get(mBegin); }

        class const_iterator {
        public:
            const_iterator(cParticleList const* list, std::size_t at) : mList(list), mAt(at) {}
            cParticle operator*() const { return mList->Get(mAt); }
            const_iterator& operator++()
            {
                ++mAt;
                return *this;
            }
            bool operator!=(const_iterator const& o) const { return mAt != o.mAt; }

        private:
            cParticleList const* mList;
            std::size_t mAt;
        };
        const_iterator begin() const { return {this, mBegin}; }
        const_iterator end() const { return {this, mEnd}; }

        // Adds a particle at either end; false when no room can be made.
        bool push_front(cParticle const& p);
        bool push_back(cParticle const& p);
        void clear()
        {
            mBegin = mEnd = mCapacity / 2;
            Forget();
        }
        // Records held, in blocks.
        int BlockCount() const { return int(mCapacity / kPoolBlock); }

        // Raw access for the simulation: slots [First(), Last()) are live.
        std::size_t First() const { return mBegin; }
        std::size_t Last() const { return mEnd; }
        double* Column(eColumn c) const { return mColumns[c]; }
        cParticleType** Types() const { return mTypes; }
        cParticle Get(std::size_t slot) const;
        void Set(std::size_t slot, cParticle const& p);
        // Slot `from` copied to slot `to`.
        void Move(std::size_t from, std::size_t to);
        // Ends the live slots at `last`.
        void Truncate(std::size_t last)
        {
            mEnd = last;
            if (mEnd == mBegin)
                Forget();
        }
        // True when every particle set since the list was last empty had no
        // motion randomness, friction or following, and lay at depth +0 with
        // no depth speed: a step then moves none of them in depth and slows
        // none. Stepping keeps this so.
        bool Flat() const { return mFlat; }
        // The type of every particle set since the list was last empty; null
        // when they differ.
        cParticleType* SharedType() const { return mMixed ? nullptr : mShared; }

    private:
        // Room for one more at the front (or back): the live slots moved
        // away from that end, into a larger store (centred) when they fill
        // half of this one.
        bool MakeRoom(bool front);
        void FetchSlot(std::size_t slot) const;
        // What Flat and SharedType know, for an empty list.
        void Forget()
        {
            mFlat = true;
            mAny = false;
            mMixed = false;
            mShared = nullptr;
        }

        std::unique_ptr<double[]> mStore;
        std::unique_ptr<cParticleType*[]> mTypeStore;
        std::unique_ptr<int[]> mIndexStore;
        double* mColumns[kColumnCount] = {};
        cParticleType** mTypes = nullptr;
        int* mRandomIndex = nullptr;
        std::size_t mCapacity = 0;
        std::size_t mBegin = 0;
        std::size_t mEnd = 0;
        bool mFlat = true;
        bool mAny = false;
        bool mMixed = false;
        cParticleType* mShared = nullptr;
    };

    class cParticleImage {
    public:
        // How the images of a sequence follow a particle's life.
        enum eAnimType : int {
            kAnimFirst = 0,
            kAnimOnce = 1,
            kAnimLoop = 2,
            kAnimLoopRandomStart = 3,
            kAnimPingPong = 4,
            kAnimRandomEachDraw = 5,
            kAnimRandom = 6,
            kAnimLife = 7,
            kAnimDirection = 8,
            kAnimEmitterMotion = 9,
            kAnimEmitterAngle = 10,
        };

        explicit cParticleImage(cSequenceSource const& source);
        virtual ~cParticleImage();
        cParticleImage(cParticleImage const&) = delete;
        cParticleImage& operator=(cParticleImage const&) = delete;

        // Image `index` (clamped); a kept copy for a footage file.
        RGBABlock* ImageBlock(int index);
        // That image tinted toward the colour by the amount (0 .. 1); the
        // untinted image for an all-zero colour, null when no buffer can be made.
        RGBABlock* DoTint(Pixel colour, double amount, int index);
        // At least 1.
        int Count() const;

        cSequenceSource source;
        cPoint3D hotspot;
        double imageRate = 30.0;
        int animationType = kAnimLife;
        std::vector<RGBABlock*> frameCopies;
        RGBABlock* tintBuffer = nullptr;
    };

    class cParticleType {
    public:
        explicit cParticleType(cEmitter* emitter);
        virtual ~cParticleType();
        cParticleType(cParticleType const&) = delete;
        cParticleType& operator=(cParticleType const&) = delete;

        // Store the property and build its table from the parameter's curve.
        void Size(cParameterBoundedDoubleVariation const* p) { Store(kSize, p); }
        void Velocity(cParameterBoundedDoubleVariation const* p) { Store(kVelocity, p); }
        void Weight(cParameterBoundedDoubleVariation const* p) { Store(kWeight, p); }
        void Bounce(cParameterBoundedDoubleVariation const* p) { Store(kBounce, p); }
        void Friction(cParameterBoundedDoubleVariation const* p) { Store(kFriction, p); }
        void Opacity(cParameterBoundedDoubleVariation const* p) { Store(kOpacity, p); }
        void MotionRand(cParameterBoundedDoubleVariation const* p) { Store(kMotionRand, p); }
        void Spin(cParameterBoundedDoubleVariation const* p) { Store(kSpin, p); }

        // A property drawn for a particle born at engine time t.
        double Life(double t);
        double Number(double t);
        // Life's value and variation for the births of one step.
        cSteady<double> birthLife;
        double birthLifeVariation = 0;
        cSteady<double> birthFollow;
        cSteady<int> birthPoints;
        double Size(double) { return Draw(kSize, true); }
        double Velocity(double) { return Draw(kVelocity, true); }
        double Weight(double) { return Draw(kWeight, false); }
        double Bounce(double) { return Draw(kBounce, true); }
        double Friction(double) { return Draw(kFriction, false); }
        double Opacity(double) { return Draw(kOpacity, false); }
        double MotionRand(double) { return Draw(kMotionRand, false); }
        double Spin(double) { return Draw(kSpin, false); }

        // The particle image, made on first use.
        cParticleImage* Image();

        // One particle born at t0 at the position, moved on for the rest of its step.
        void GenerateParticle(double t0, double rest, cPoint3D const& position, double angle);

        enum eProperty : int {
            kSize = 0,
            kVelocity,
            kWeight,
            kBounce,
            kFriction,
            kOpacity,
            kMotionRand,
            kSpin,
            kPropertyCount
        };

        cEmitter* emitter;
        bool single = false;
        cParameterBoundedDouble* follow = nullptr;
        cParameterBoundedDoubleVariation* number = nullptr;
        cParameterBoundedDoubleVariation* life = nullptr;
        cParameterBoundedInteger* points = nullptr;
        cParameterBoundedDoubleVariation const* properties[kPropertyCount] = {};
        cParameterBool* align = nullptr;
        // Whether a particle of this type lives, while the births of a step are made.
        bool present = false;
        cParameterSequenceSource* image = nullptr;
        bool smooth = false;
        cParameterEnum<eBlendingModesRGBA>* blend = nullptr;
        int tintMode = 0;
        Pixel tintColour = 0;
        int gradientMode = 0;
        double gradientDensity = 0;
        cParticleImage* particleImage = nullptr;
        int animationType = cParticleImage::kAnimLife;
        cLifeTable tables[kPropertyCount];
        Pixel gradient[kGradientSize] = {};

    private:
        void Store(eProperty which, cParameterBoundedDoubleVariation const* p);
        double Draw(eProperty which, bool nonNegative);
    };

    class cEmitter {
    public:
        cEmitter(cRenderParticle* engine, int kind);
        virtual ~cEmitter();
        cEmitter(cEmitter const&) = delete;
        cEmitter& operator=(cEmitter const&) = delete;

        void NextStep(double t, double dt);
        void GenerateParticles(double t, double dt);
        // The centre at t, its y times the engine's vertical aspect.
        cPoint3D EmitterCenter(double t) const;
        // Ends every live particle.
        void FreeParticles();

        // What every particle of one step shares: the world at mid-step and the
        // centre's motion over the step (read when a follower first asks).
        struct cStepWorld {
            double t = 0;
            double dt = 0;
            double gravity = 0;
            double wind = 0;
            double windX = 0;
            double windY = 0;
            bool moveRead = false;
            cPoint3D move;
        };
        cStepWorld World(double t, double dt);
        // One step of the particle in the slot; false when it must die.
        bool StepParticle(std::size_t slot, cStepWorld& world);

        enum eScale : int {
            kScaleNumber = 0,
            kScaleLife,
            kScaleSize,
            kScaleVelocity,
            kScaleWeight,
            kScaleBounce,
            kScaleFriction,
            kScaleOpacity,
            kScaleMotionRand,
            kScaleSpin,
            kScaleCount
        };

        cRenderParticle* engine;
        int kind;
        cParameterBool* active = nullptr;
        cParameterPoint3* centre = nullptr;
        cParameterImageSource* imageSource = nullptr;
        cParameterAngle* rotation = nullptr;
        cParameterBoundedDouble* width = nullptr;
        cParameterBoundedDouble* height = nullptr;
        cParameterBoundedDouble* length = nullptr;
        cParameterAngle* emissionDirection = nullptr;
        cParameterBoundedDouble* spread = nullptr;
        cParameterBoundedDouble* scales[kScaleCount] = {};
        cParameterBool* newParticlesLast = nullptr;
        std::vector<cParticleType*> types;
        cParticleList particles;
        double preRoll = 0;
        cPoint3D displacement;
        double endAngle = 0;

        // The step at which the simulation of this emitter starts: its
        // pre-roll before the range start.
        std::int64_t StartStep() const;
        // Reads a parameter at engine time t.
        double At(cParameterBoundedDouble const* p, double t) const;
        double Scale(eScale which, double t) const;

        // What the births of the step being emitted read; valid only while
        // GenerateParticles runs.
        struct cBirthReads {
            bool valid = false;
            cSteady<double> scales[kScaleCount];
            cSteady<bool> active;
            cSteady<cPoint3D> centre;
            cSteady<double> rotation;
            cSteady<double> direction;
            cSteady<double> spread;
            cSteady<double> gravity;
            cSteady<double> windStrength;
            cSteady<double> windDirection;
        };
        cBirthReads birth;

    private:
        // The position and angle argument of emission `k` of a type at tk;
        // false for a shape that emits nothing.
        bool Place(cParticleType const& type, double k, double tk, cPoint3D& position, double& angle);
        // Takes what the births of the step starting at t read once where no key changes it.
        void HoldBirthReads(double t);
    };

    cRenderParticle();
    virtual ~cRenderParticle();
    cRenderParticle(cRenderParticle const&) = delete;
    cRenderParticle& operator=(cRenderParticle const&) = delete;

    // Seeds the generator as the filter's seed asks.
    void Seed(int seed);
    // Re-simulates every emitter from its start up to T (seconds), the
    // generator seeded again.
    void RenderTime(double T);
    // Brings the simulation to T, stepping on from the last time when it can.
    void NextTime(double T);

    // Draws the live particles into dst (hud null) or as outlines through the hud.
    void Render(RGBABlock* dst, bool preview, nField::eFieldPosition field, cHudContext* hud);
    void Render(RGBABlock* dst, bool preview, nField::eFieldPosition field) { Render(dst, preview, field, nullptr); }
    void Render(cHudContext* hud) { Render(nullptr, true, nField::kFrame, hud); }

    // One uniform draw in [low, high).
    double Uniform(double low, double high);
    // World parameters at engine time t, through their caches.
    double Gravity(double t);
    double WindDirection(double t);
    double WindStrength(double t);
    // True when the frame rate lies in the one range of frame rates
    // (project/framerate.h): only then does the engine advance, so that the
    // steps of a re-simulation, two a frame and the pre-roll's, stay bounded.
    bool CanAdvance() const;
    // Blocks of particle records held by the emitters.
    int PoolBlockCount() const;
    // Live particles of all the emitters.
    std::size_t LiveCount() const;

    bool started = false;
    double rangeStart = 0;
    double frameRate = 1.0;
    double verticalAspect = 1.0;
    double outputHorizontalScale = 1.0;
    double outputVerticalScale = 1.0;
    cParameterDouble* gravity = nullptr;
    cParameterAngle* windDirection = nullptr;
    cParameterDouble* windStrength = nullptr;
    std::vector<cEmitter*> emitters;
    double step = 0.5;
    int seed = 1234;
    RNG::MLCG generator{0, 0};
    RNG::Uniform uniform{&generator, 0.0, 1.0};
    double lastTime = 0;
    // What the steps collide with (null: nothing).
    RGBABlock const* obstacle = nullptr;
    // Where each step takes its obstacle: called before the step with the
    // time at which it ends, it answers the obstacle (owned by the caller)
    // that becomes `obstacle`. Null: `obstacle` serves every step.
    RGBABlock const* (*obstacleAt)(void* data, double time) = nullptr;
    void* obstacleData = nullptr;
    double obstacleHorizontalScale = 1.0;
    double obstacleVerticalAspect = 1.0;
    // Set once a limit of core/limits.h held back what the parameters ask.
    bool limited = false;
    // The user's break, raised by another thread: advancing polls it at every
    // step, drawing at every particle; an advance it stopped leaves the engine
    // to start again. Null: none, and an advance to a far time runs to its end.
    std::atomic<bool> const* abort = nullptr;
    // Called with pollData before every step on the advancing thread: the
    // caller's own look for the user's break (it raises abort). Null: none.
    void (*poll)(void* data) = nullptr;
    void* pollData = nullptr;

    // Simulation steps taken by the engines of the calling thread so far.
    static std::uint64_t StepsTakenOnThisThread();
    // Their work so far: a unit a step, a particle stepped and a birth.
    static std::uint64_t WorkDoneOnThisThread();
    // The steps a re-simulation to T takes (0 when the engine cannot advance):
    // none stepping on to T takes more.
    std::int64_t StepsToReach(double T) const;

private:
    // Takes the steps from the next one up to T.
    void Advance(double T);
    // Whether a birth may be made now, after `births` in this emitter step;
    // false (and the engine limited) when the live particles or the births
    // are at the most the limits allow.
    bool Room(std::size_t births);
    void Born()
    {
        ++mLive;
        ++mBorn;
    }
    void Died(std::size_t n) { mLive = mLive > n ? mLive - n : 0; }
    bool Stopped() const { return abort && abort->load(std::memory_order_relaxed); }
    // Before each step: polls for the interface when due; true when the
    // user's break ends the advance.
    bool Break();
    // The time at which step n starts.
    double StepTime(std::int64_t n) const;
    // The steps that reaching T takes: those that start before it.
    std::int64_t StepsBefore(double T) const;

    std::size_t mLive = 0;
    std::uint64_t mBorn = 0;
    bool mPoll = false;
    // The step that stepping on takes next.
    std::int64_t mNextStep = 0;

    struct cCache {
        double time = -1000001.0;
        double value = 0;
    };
    double Cached(cCache& cache, double t, double (*read)(void const*, double), void const* p);

    cCache mGravity;
    cCache mWindDirection;
    cCache mWindStrength;
};

// The animation and gradient modes offered to the user: values and localised names.
cArray<int> GetAnimModesValues();
cArray<cWString> GetAnimModesNames();
cArray<int> GetGradientModesValues();
cArray<cWString> GetGradientModesNames();

} // namespace nFilterStack
