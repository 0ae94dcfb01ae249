// The particle engine: emitters that send out particles of their types over
// time, a pooled store of particle records, one seeded generator for every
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
#include <deque>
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

    // A property curve over a particle's life, read at a life fraction.
    struct cLifeTable {
        float e[kTableSize] = {};
        double Read(double r) const
        {
            if (!(r > 0.0))
                return double(e[0]);
            if (r >= 1.0)
                return double(e[kTableSize - 1]);
            float const x = float(r * double(kTableSize - 1));
            // r just below 1 may round to the last entry: interpolate the last span.
            int const i = std::min(int(x), kTableSize - 2);
            float const f = x - float(i);
            return double(e[i] + f * (e[i + 1] - e[i]));
        }
    };

    class cParticle {
    public:
        cParticle() = default;
        virtual ~cParticle() = default;
        cParticle(cParticle const&) = delete;
        cParticle& operator=(cParticle const&) = delete;

        // One step; false when the particle must die.
        bool NextStep(double t, double dt);
        // Bounces one step's displacement off the engine's obstacle; false when
        // the particle starts inside it (or its motion is not finite).
        bool Collision(cPoint3D position, cPoint3D displacement, cPoint3D& newPosition, cPoint3D& newDisplacement,
                       double bounce) const;
        // age / life; a life of 0 at age 0 gives 0.
        double LifeFraction() const
        {
            double const r = age / life;
            return r == r ? r : 0.0;
        }

        // What every step reads comes first, within two cache lines.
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
        cParticle* nextFree = nullptr;
        double randomFraction = 0;
        int randomIndex = 0;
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

        void RenderTime(double T);
        void NextStep(double t, double dt);
        void GenerateParticles(double t, double dt);
        // The centre at t, its y times the engine's vertical aspect.
        cPoint3D EmitterCenter(double t) const;
        // Hands every live particle back to the pool.
        void FreeParticles();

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
        std::deque<cParticle*> particles;
        double preRoll = 0;
        cPoint3D displacement;
        double endAngle = 0;

        // Reads a parameter at engine time t.
        double At(cParameterBoundedDouble const* p, double t) const;
        double Scale(eScale which, double t) const;

    private:
        // The position and angle argument of emission `k` of a type at tk;
        // false for a shape that emits nothing.
        bool Place(cParticleType const& type, double k, double tk, cPoint3D& position, double& angle);
    };

    cRenderParticle();
    virtual ~cRenderParticle();
    cRenderParticle(cRenderParticle const&) = delete;
    cRenderParticle& operator=(cRenderParticle const&) = delete;

    // Seeds the generator as the filter's seed asks.
    void Seed(int seed);
    // Re-simulates every emitter from its start up to T (seconds).
    void RenderTime(double T);
    // Brings the simulation to T, stepping on from the last time when it can.
    void NextTime(double T);
    // A free particle record; null when the pool cannot grow.
    cParticle* NewParticle();
    void FreeParticle(cParticle* p);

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
    // True when the frame rate allows the engine to advance.
    bool CanAdvance() const;
    int PoolBlockCount() const { return int(mPoolBlocks.size()); }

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
    RGBABlock const* obstacle = nullptr;
    double obstacleHorizontalScale = 1.0;
    double obstacleVerticalAspect = 1.0;

private:
    struct cCache {
        double time = -1000001.0;
        double value = 0;
    };
    double Cached(cCache& cache, double t, double (*read)(void const*, double), void const* p);

    std::vector<cParticle*> mPoolBlocks;
    cParticle* mFree = nullptr;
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
