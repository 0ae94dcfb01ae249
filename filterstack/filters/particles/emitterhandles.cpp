// The emitter handles of a Particles filter on the canvas: for each emitter
// the motion path of its centre, its emission fan and, by shape, a line or a
// box; a press on any of them makes its emitter current. While the handles
// are shown the particles of the current time are drawn over the canvas.
#include "filterstack/filters/particles/particlesfilter.h"

#include "blend/toolcontext.h"
#include "filterstack/filters/particles/obstaclesteps.h"
#include "filterstack/filters/particles/overlaysimulation.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/filters/particles/simulationprint.h"
#include "filterstack/imagesource.h"
#include "filterstack/meta/filterstackmetaanglerange.h"
#include "filterstack/meta/filterstackmetamanipulationbox.h"
#include "filterstack/meta/filterstackmetamanipulationline.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "filterstack/rendercontext.h"
#include "keyframes/keylist.h"
#include "project/multiproject.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <memory>

namespace nFilterStack {

using namespace nParticlePaths;
using nFSFEmittersLOCAL::cEM_Array;

cMetaContext* cFSFParticles::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    // The handles of an earlier context stay with it.
    mHandles.clear();
    mHandlesContext = nullptr;
    mHandlesInstalled = false;
    BuildAllMeta(context);
    return context;
}

void cFSFParticles::MetaStop(cMetaContext* context)
{
    // The context deletes what it holds once stopped.
    if (context && context == mHandlesContext) {
        mHandles.clear();
        mHandlesContext = nullptr;
        mHandlesInstalled = false;
    }
    // The overlay's kept simulation is let go with its handles.
    mOverlay.reset();
    cFilter::MetaStop(context);
}

void cFSFParticles::BuildAllMeta(cMetaContext* context)
{
    auto* hud = dynamic_cast<cMetaHudContext*>(context);
    if (mHandlesInstalled || !hud)
        return;
    cMetaObject::tCallback const select(this, &cFSFParticles::SelectCB);
    auto place = [&](cMetaObject* handle) {
        hud->AddObject(handle);
        handle->Select(select);
        mHandles.push_back(handle);
    };
    cEM_Array const& emitters = *mEmitters;
    for (int i = 0; i < emitters.ParameterCount(); ++i) {
        cParameterGroup const* element = emitters.EmitterGroup(i);
        if (!element)
            continue;
        int const kind = element->UserData();
        // An image emitter has no place on the canvas.
        if (kind < nFSFEmittersLOCAL::kPoint || kind > nFSFEmittersLOCAL::kRectangle)
            continue;
        cParameterPoint3* centre = emitters.EmitterCenter(i);
        cParameterAngle* rotation = emitters.EmitterDirection(i);
        if (centre) {
            cMetaPath* path = hud->AddPath(centre);
            path->GlobalDrag(true);
            path->Select(select);
            mHandles.push_back(path);
        }
        cParameterGroup const* page = emitters.Group0(i);
        place(new cFilterStackMetaAngleRange(centre, rotation, At<cParameterAngle>(page, {2}),
                                             At<cParameterBoundedDouble>(page, {3})));
        auto* first = emitters.EmitterWidth(i);
        if (kind == nFSFEmittersLOCAL::kEllipse || kind == nFSFEmittersLOCAL::kRectangle)
            place(new cFilterStackMetaManipulationBox(centre, first, emitters.EmitterHeight(i), rotation,
                                                      kind == nFSFEmittersLOCAL::kEllipse
                                                          ? cFilterStackMetaManipulationBox::kEllipse
                                                          : cFilterStackMetaManipulationBox::kRectangle));
        else if (kind == nFSFEmittersLOCAL::kLine)
            place(new cFilterStackMetaManipulationLine(centre, first, rotation));
    }
    mHandlesContext = hud;
    mHandlesInstalled = true;
}

void cFSFParticles::DeleteMeta(cMetaContext* context)
{
    // Only the context that holds them may give them up.
    auto* hud = mHandlesInstalled && context && context == mHandlesContext
                    ? dynamic_cast<cMetaHudContext*>(context)
                    : nullptr;
    if (hud)
        for (cMetaObject* handle : mHandles)
            if (hud->RemoveObject(handle))
                delete handle;
    mHandles.clear();
    mHandles.shrink_to_fit();
    mHandlesContext = nullptr;
    mHandlesInstalled = false;
}

cParameter* cFSFParticles::HandleCentre(cMetaObject const* object)
{
    if (auto const* path = dynamic_cast<cMetaPath const*>(object))
        return path->Parameter();
    if (auto const* fan = dynamic_cast<cFilterStackMetaAngleRange const*>(object))
        return fan->Centre();
    if (auto const* box = dynamic_cast<cFilterStackMetaManipulationBox const*>(object))
        return box->Centre();
    if (auto const* line = dynamic_cast<cFilterStackMetaManipulationLine const*>(object))
        return line->Centre();
    return nullptr;
}

void cFSFParticles::SelectCB(cMetaObject const* object)
{
    if (!object)
        return;
    // Only a handle of this filter's list names an emitter.
    bool listed = false;
    for (cMetaObject const* handle : mHandles)
        listed = listed || handle == object;
    if (!listed)
        return;
    cParameter const* owner = HandleCentre(object);
    for (int i = 0; owner && i < mEmitters->ParameterCount(); ++i) {
        if (owner == mEmitters->EmitterCenter(i)) {
            mEmitters->Value(i);
            mEmitters->CallUpdateGUICB(cParameter::eValueChanged);
            return;
        }
    }
}

void cFSFParticles::MetaDraw(cMetaContext* context)
{
    auto* hud = dynamic_cast<cMetaHudContext*>(context);
    if (!hud || !overlay->Value())
        return;
    cMultiProject const* project = cMultiProject::Current();
    double const rate = project && project->mFrameRate > 0.0 && std::isfinite(project->mFrameRate)
                            ? project->mFrameRate
                            : 25.0;
    std::unique_ptr<cRenderParticle> engine(BuildRenderer());
    engine->frameRate = rate;
    double const time = Keys() ? Keys()->pos / rate : 0.0;
    bool const sized = project && project->mWidth > 0 && project->mHeight > 0;
    cRenderContext settingsOnly(sized ? project->mWidth : 1, sized ? project->mHeight : 1, rate,
                                engine->verticalAspect, nField::kNoFieldOrder, 0, 0,
                                project ? project->CurrentFrame() : 0, 1.0, true);
    // Each step collides with the obstacle of its own frame, made only when a
    // step needs it and the source's image changed; the print holds what
    // decides those images (the source and the edits of what it reads), not
    // their pixels.
    std::optional<cObstacleSteps> obstacles;
    std::uint64_t obstaclePrint = 0;
    if (obstacleOn->Value() && sized) {
        cImageSource source = obstacle->Value();
        source.Set(settingsOnly);
        engine->obstacleHorizontalScale = 1.0;
        engine->obstacleVerticalAspect = project->mPixelRatio;
        ToolContext const* tool = hud->DrawingContext();
        RGBABlock const* current = tool ? tool->Image : nullptr;
        cObstacleSteps::cFrame frame;
        frame.width = project->mWidth;
        frame.height = project->mHeight;
        frame.rate = rate;
        frame.current = Keys() ? Keys()->pos : 0.0;
        obstacles.emplace(source, current, frame, nullptr);
        obstaclePrint = source.Stamp() ^ (std::uint64_t(std::uint32_t(project->mWidth)) << 32 |
                                          std::uint64_t(std::uint32_t(project->mHeight)));
    }
    // The simulation is kept between redraws and stepped on; the catch-up
    // ends on the user's break (a pending quit through the watchdog, the stop
    // key through the steps' own look), and a stopped one draws nothing.
    std::uint64_t const print = SimulationPrint(*engine, Keys(), obstacles ? &obstaclePrint : nullptr);
    if (!mOverlay)
        mOverlay = std::make_unique<cOverlaySimulation>();
    cAbortContext watchdog(settingsOnly);
    watchdog.Start();
    cRenderParticle* reached =
        mOverlay->Reach(std::move(engine), print, time, obstacles ? &*obstacles : nullptr, settingsOnly.abort);
    watchdog.Stop();
    if (reached)
        reached->Render(hud);
}

} // namespace nFilterStack
