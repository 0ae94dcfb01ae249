// An engine from the current parameters of a Particles filter: seeded, with
// the world parameters, one engine emitter per emitter and one engine type per
// particle type. Values that do not change during a render are copied.
#include "filterstack/filters/particles/particlesfilter.h"

#include "colour/gradient/gradient.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergradient.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "project/multiproject.h"
#include "raster/colourspace.h"

namespace nFilterStack {

using namespace nParticlePaths;
using nFSFEmittersLOCAL::cEM_Array;
using nFSFParticlesLOCAL::cPA_Array;

namespace nParticleBuilder {

// Fills one engine type from element j of the array. What At returns is kept as a pointer to the
// parameter itself, so the engine can follow its changes over time and must not outlive it; what
// ValueAt returns is a copy fixed at this moment, with the last argument as the fallback.
void BuildType(cRenderParticle::cParticleType& type, cParameterGroup const* element, cPA_Array const& array, int j)
{
    using eAnim = cRenderParticle::cParticleImage::eAnimType;
    type.single = ValueAt<cParameterBool>(element, {0}, false);
    type.follow = At<cParameterBoundedDouble>(element, {1});
    type.number = At<cParameterBoundedDoubleVariation>(element, {2});
    type.life = At<cParameterBoundedDoubleVariation>(element, {3});
    type.points = At<cParameterBoundedInteger>(element, {4});
    // Paths from here on start at the settings, not at the element: {0, 8} here is the parameter
    // that cPA_Array::CopyParameter reaches as {5, 0, 8}.
    cParameterGroupEnum const* settings = array.GroupEnum(j);
    // The index is the position inside page 0 of the settings, so the calls below depend on the
    // order in which that page was built. CopyParameter walks the same eight positions, 0 to 7.
    auto property = [settings](int i) { return At<cParameterBoundedDoubleVariation>(settings, {0, i}); };
    type.Size(property(0));
    type.Velocity(property(1));
    type.Weight(property(2));
    type.Bounce(property(3));
    type.Friction(property(4));
    type.Opacity(property(5));
    type.MotionRand(property(6));
    type.Spin(property(7));
    type.align = At<cParameterBool>(settings, {0, 8});
    type.image = At<cParameterSequenceSource>(settings, {1, 0});
    type.smooth = ValueAt<cParameterBool>(settings, {1, 1}, false);
    type.animationType = ValueAt<cParameterEnum<eAnim>>(settings, {1, 2}, cRenderParticle::cParticleImage::kAnimLife);
    type.blend = At<cParameterEnum<eBlendingModesRGBA>>(settings, {1, 3});
    type.tintMode = ValueAt<cParameterGroupEnum>(settings, {1, 4}, 0);
    // Colour and gradient are both read whatever tintMode says, each from its own page below {1,
    // 4}. The colour is premultiplied once here, so tintColour already holds the premultiplied
    // form.
    Pixel const tint = ValueAt<cParameterColorAlpha>(settings, {1, 4, 1, 0}, Pixel(0));
    PremultiplyRGBA(&tint, &type.tintColour, 1);
    // The gradient is sampled into a table of kGradientSize entries, so later edits of the
    // parameter do not reach this engine. Without a gradient the table stays as the type's
    // constructor left it.
    if (auto const* gradient = At<cParameterGradient>(settings, {1, 4, 2, 0}))
        gradient->Value().SampleGradients(nullptr, type.gradient, cRenderParticle::kGradientSize);
    type.gradientMode =
        ValueAt<cParameterEnum<cRenderParticle::eGradientMode>>(settings, {1, 4, 2, 1}, cRenderParticle::kGradientLife);
    // The parameter is in percent, the engine takes a fraction: 50 becomes 0.5.
    type.gradientDensity = ValueAt<cParameterBoundedDouble>(settings, {1, 4, 2, 2}, 0.0) / 100.0;
}

} // namespace nParticleBuilder
using namespace nParticleBuilder;

cFSFParticles::cEngineProject cFSFParticles::CurrentEngineProject()
{
    // Without a current project, or where its rate or pixel ratio is not above 0, the defaults of
    // cEngineProject stand.
    cEngineProject facts;
    if (cMultiProject const* project = cMultiProject::Current()) {
        // The range start is in seconds, so the first frame is divided by the rate: frame 50 at 25
        // frames a second gives 2.0. The test also keeps a rate of 0 out of the division.
        if (project->mFrameRate > 0.0)
            facts.rangeStart = double(project->FirstFrame()) / project->mFrameRate;
        if (project->mPixelRatio > 0.0)
            facts.verticalAspect = project->mPixelRatio;
    }
    return facts;
}

cRenderParticle* cFSFParticles::BuildRenderer(cEngineProject const& project) const
{
    // The caller owns the engine returned. It borrows parameters of this filter, so it has to be
    // dropped before they go away.
    auto* engine = new cRenderParticle();
    engine->rangeStart = project.rangeStart;
    engine->verticalAspect = project.verticalAspect;
    // The seed is read once as a value, while gravity and wind are handed over as the filter's own
    // members.
    engine->Seed(seed->Value());
    engine->gravity = gravity;
    engine->windDirection = windDirection;
    engine->windStrength = windStrength;

    cEM_Array const& emitters = *mEmitters;
    for (int i = 0; i < emitters.ParameterCount(); ++i) {
        int const kind = emitters.Type(i);
        cParameterGroup const* shape = emitters.EmitterGroup(i);
        cParameterGroup const* page0 = emitters.Group0(i);
        // An element without its shape group or its first settings page gets no engine emitter, so
        // positions in engine->emitters can run behind those in the array.
        if (!shape || !page0)
            continue;
        auto* e = new cRenderParticle::cEmitter(engine, kind);
        e->active = At<cParameterBool>(page0, {0});
        // An image emitter has its source at position 0, where the other shapes have their centre;
        // its centre, rotation and sizes are not set here.
        if (kind == nFSFEmittersLOCAL::kImage) {
            e->imageSource = At<cParameterImageSource>(shape, {0});
        } else {
            e->centre = emitters.EmitterCenter(i);
            e->rotation = emitters.EmitterDirection(i);
            // Position 2 means a length for a line but a width for an ellipse or rectangle, which
            // add the height at 3. A point has neither.
            if (kind == nFSFEmittersLOCAL::kLine)
                e->length = At<cParameterBoundedDouble>(shape, {2});
            if (kind == nFSFEmittersLOCAL::kEllipse || kind == nFSFEmittersLOCAL::kRectangle) {
                e->width = At<cParameterBoundedDouble>(shape, {2});
                e->height = At<cParameterBoundedDouble>(shape, {3});
            }
        }
        e->preRoll = ValueAt<cParameterBoundedDouble>(page0, {1}, 0.0);
        e->emissionDirection = At<cParameterAngle>(page0, {2});
        e->spread = At<cParameterBoundedDouble>(page0, {3});
        // The scales follow the spread at {3}, starting at {4}. The switch read next is at {14},
        // which leaves room for ten of them, {4} to {13}.
        for (int s = 0; s < cRenderParticle::cEmitter::kScaleCount; ++s)
            e->scales[s] = At<cParameterBoundedDouble>(page0, {4 + s});
        e->newParticlesLast = At<cParameterBool>(page0, {14});
        if (cPA_Array const* types = emitters.ParticleTypes(i)) {
            for (int j = 0; j < types->ParameterCount(); ++j) {
                auto const* element = dynamic_cast<cParameterGroup const*>(types->Parameter(j));
                // A type that is not a group is passed over, but j still counts it, because
                // BuildType looks up the settings by array position.
                if (!element)
                    continue;
                auto* type = new cRenderParticle::cParticleType(e);
                BuildType(*type, element, *types, j);
                e->types.push_back(type);
            }
        }
        engine->emitters.push_back(e);
    }
    return engine;
}

} // namespace nFilterStack
