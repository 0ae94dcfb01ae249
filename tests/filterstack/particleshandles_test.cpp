// The emitter handles of a Particles filter in a handle context: which
// handles each shape gets, rebuilding around additions and deletions, a press
// selecting the emitter, and the particle overlay.
#include "blend/toolcontext.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/imagesource.h"
#include "filterstack/meta/filterstackmetaanglerange.h"
#include "filterstack/meta/filterstackmetamanipulationbox.h"
#include "filterstack/meta/filterstackmetamanipulationline.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "keyframes/autokey.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "recordinghud.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>

using namespace nFilterStack;
using namespace nFilterStack::nParticlePaths;
using nFilterStack::nFSFEmittersLOCAL::cEM_Array;

namespace nParticlesHandlesTest {

class ParticlesHandles : public ::testing::Test {
protected:
    void SetUp() override
    {
        context.reset(dynamic_cast<cMetaHudContext*>(f.InstallMeta()));
        ASSERT_NE(context, nullptr);
        context->MetaStart();
    }
    void TearDown() override
    {
        if (context)
            context->MetaStop();
    }
    // The element whose centre a handle is bound to; -1 for none.
    int EmitterOf(cMetaObject const* object) const
    {
        cParameter const* centre = cFSFParticles::HandleCentre(object);
        for (int i = 0; i < f.Emitters()->ParameterCount(); ++i)
            if (centre && f.Emitters()->EmitterCenter(i) == centre)
                return i;
        return -1;
    }

    cNoAutoKey mNoAutoKeys;
    cFSFParticles f{nullptr};
    std::unique_ptr<cMetaHudContext> context;
};

TEST_F(ParticlesHandles, EachShapeGetsItsPathFanAndLineOrBox)
{
    EXPECT_EQ(context->ObjectCount(), 0);
    f.BuildAllMeta(context.get());
    EXPECT_EQ(context->ObjectCount(), 0);

    cEM_Array& e = *f.Emitters();
    e.NewParameter(nFSFEmittersLOCAL::kPoint);
    EXPECT_EQ(context->ObjectCount(), 2);
    e.NewParameter(nFSFEmittersLOCAL::kLine);
    ASSERT_EQ(context->ObjectCount(), 5);
    e.NewParameter(nFSFEmittersLOCAL::kEllipse);
    e.NewParameter(nFSFEmittersLOCAL::kRectangle);
    ASSERT_EQ(context->ObjectCount(), 11);
    // Once built, building again adds nothing.
    f.BuildAllMeta(context.get());
    EXPECT_EQ(context->ObjectCount(), 11);

    struct cExpected {
        int emitter;
        std::type_info const& kind;
    };
    cExpected const expected[] = {
        {0, typeid(cMetaPath)}, {0, typeid(cFilterStackMetaAngleRange)},
        {1, typeid(cMetaPath)}, {1, typeid(cFilterStackMetaAngleRange)}, {1, typeid(cFilterStackMetaManipulationLine)},
        {2, typeid(cMetaPath)}, {2, typeid(cFilterStackMetaAngleRange)}, {2, typeid(cFilterStackMetaManipulationBox)},
        {3, typeid(cMetaPath)}, {3, typeid(cFilterStackMetaAngleRange)}, {3, typeid(cFilterStackMetaManipulationBox)},
    };
    for (int i = 0; i < 11; ++i) {
        cMetaObject* object = context->Object(i);
        EXPECT_EQ(typeid(*object), expected[i].kind) << i;
        EXPECT_EQ(EmitterOf(object), expected[i].emitter) << i;
    }
    EXPECT_TRUE(context->Object(2)->GlobalDrag());
}

TEST_F(ParticlesHandles, APressMakesItsEmitterCurrentAndOtherObjectsChangeNothing)
{
    cEM_Array& e = *f.Emitters();
    for (int kind : {0, 1, 2, 3})
        e.NewParameter(kind);
    int updates = 0;
    struct cCounter {
        int* n;
        void Update(cParameter::eUpdateGUIReason) { ++*n; }
    } counter{&updates};
    e.SetUpdateGUICB(cFunctor1<cParameter::eUpdateGUIReason>(&counter, &cCounter::Update));
    for (int i = context->ObjectCount() - 1; i >= 0; --i) {
        e.Value(i == 0 ? 3 : 0);
        f.SelectCB(context->Object(i));
        EXPECT_EQ(e.Value(), EmitterOf(context->Object(i))) << i;
    }
    EXPECT_EQ(updates, context->ObjectCount());

    cFSFParticles other(nullptr);
    std::unique_ptr<cMetaHudContext> elsewhere(dynamic_cast<cMetaHudContext*>(other.InstallMeta()));
    other.Emitters()->NewParameter(0);
    other.BuildAllMeta(elsewhere.get());
    e.Value(2);
    f.SelectCB(elsewhere->Object(0));
    f.SelectCB(nullptr);
    EXPECT_EQ(e.Value(), 2);
    e.ResetUpdateGUICB();
}

TEST_F(ParticlesHandles, DeletingTheCurrentEmitterRebuildsTheOthersAndAStoppedContextKeepsNothing)
{
    cEM_Array& e = *f.Emitters();
    e.NewParameter(nFSFEmittersLOCAL::kEllipse);
    e.NewParameter(nFSFEmittersLOCAL::kPoint);
    ASSERT_EQ(context->ObjectCount(), 5);
    e.Value(0);
    e.DeleteCurrentParameter();
    ASSERT_EQ(e.ParameterCount(), 1);
    ASSERT_EQ(context->ObjectCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(EmitterOf(context->Object(i)), 0);

    // The panel stops and deletes the context: the filter holds nothing of it.
    context->MetaStop();
    context.reset();
    EXPECT_EQ(f.HandleCount(), 0);
    e.NewParameter(nFSFEmittersLOCAL::kLine);
    f.DeleteMeta(nullptr);
    EXPECT_EQ(f.HandleCount(), 0);
}

TEST_F(ParticlesHandles, TheOverlayDrawsFourSidesPerLiveParticleAtTheFiltersFrame)
{
    cEM_Array& e = *f.Emitters();
    e.NewParameter(nFSFEmittersLOCAL::kPoint);
    e.ParticleTypes(0)->NewParameter(0);
    f.SetKeyTime(12);
    cRecordingHud hud;
    ToolContext tool;
    tool.Hud = &hud;
    context->DrawingContext(&tool);

    f.overlay->Value(false);
    f.MetaDraw(context.get());
    EXPECT_TRUE(hud.lines.empty());

    f.overlay->Value(true);
    f.MetaDraw(context.get());
    std::unique_ptr<cRenderParticle> engine(f.BuildRenderer());
    engine->frameRate = 25.0;
    engine->RenderTime(12 / 25.0);
    size_t live = 0;
    for (auto const* emitter : engine->emitters)
        live += emitter->particles.size();
    EXPECT_GT(live, 0u);
    EXPECT_EQ(hud.lines.size(), 4 * live);

    // With the obstacle on and no image to read, the particles still show.
    hud.Clear();
    f.obstacleOn->Value(true);
    f.MetaDraw(context.get());
    EXPECT_EQ(hud.lines.size(), 4 * live);
    context->DrawingContext(nullptr);
}

// The overlay keeps its simulation between redraws: a redraw at the same
// frame takes no step, one a frame later takes that frame's two, and what it
// draws is what a full re-simulation to the frame gives. Going back, or a
// change of what decides the simulation, starts again from the range start.
TEST_F(ParticlesHandles, TheOverlayStepsOnFromItsLastRedrawAndDrawsTheFullSimulation)
{
    cEM_Array& e = *f.Emitters();
    e.NewParameter(nFSFEmittersLOCAL::kPoint);
    e.ParticleTypes(0)->NewParameter(0);
    cRecordingHud hud;
    ToolContext tool;
    tool.Hud = &hud;
    context->DrawingContext(&tool);
    auto same = [](std::vector<cDrawnSegment> const& a, std::vector<cDrawnSegment> const& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].from.x != b[i].from.x || a[i].from.y != b[i].from.y || a[i].to.x != b[i].to.x ||
                a[i].to.y != b[i].to.y || a[i].colour != b[i].colour)
                return false;
        return true;
    };
    // Draws at the frame; the steps it took, and whether it drew the full simulation.
    auto draw = [&](int frame, std::uint64_t& steps) {
        f.SetKeyTime(frame);
        hud.Clear();
        std::uint64_t const before = cRenderParticle::StepsTakenOnThisThread();
        f.MetaDraw(context.get());
        steps = cRenderParticle::StepsTakenOnThisThread() - before;
        std::unique_ptr<cRenderParticle> full(f.BuildRenderer());
        full->frameRate = 25.0;
        full->RenderTime(frame / 25.0);
        cRecordingHud expected;
        full->Render(&expected);
        return !expected.lines.empty() && same(hud.lines, expected.lines);
    };
    // A start again takes the two steps of every frame from the range start.
    struct cRedraw {
        int frame;
        bool again;
        std::uint64_t mostSteps;
        std::function<void()> change;
    };
    cRedraw const redraws[] = {
        {250, true, 0, nullptr},
        {250, false, 0, nullptr},
        {250, false, 0, nullptr},
        {251, false, 2, nullptr},
        {252, false, 2, nullptr},
        {252, false, 0, nullptr},
        {240, true, 0, nullptr},
        {240, true, 0, [&] { f.seed->Value(f.seed->Value() + 1); }},
        {240, true, 0, [&] { f.gravity->Value(-3.0); }},
        {240, true, 0, [&] { e.EmitterCenter(0)->Value(cPathPoint3D{40, 30, 0, 0}); }},
        {241, false, 2, nullptr},
    };
    for (cRedraw const& r : redraws) {
        if (r.change)
            r.change();
        std::uint64_t steps = 0;
        EXPECT_TRUE(draw(r.frame, steps)) << &r - redraws;
        std::uint64_t const most = r.again ? 2 * r.frame + 1 : r.mostSteps;
        std::uint64_t const least = r.again ? 2 * r.frame - 1 : 0;
        EXPECT_LE(steps, most) << &r - redraws;
        EXPECT_GE(steps, least) << &r - redraws;
    }
    context->DrawingContext(nullptr);
}

// The overlay reads its obstacle only when a step needs it, and tells a
// change of the obstacle from the edits of the project it reads, not from
// its pixels at each redraw: a redraw at the same frame reads nothing, an
// edit starts again from the range start, and the next frame takes its two
// steps.
TEST_F(ParticlesHandles, TheOverlayReadsItsObstacleOnlyWhenAStepNeedsIt)
{
    cMultiProject project(64, 48, "obstacle", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(&project);
    RGBABlock* const spareBefore = HImage.spare;
    RGBABlock spare(64, 48, true);
    HImage.spare = &spare;
    cEM_Array& e = *f.Emitters();
    e.NewParameter(nFSFEmittersLOCAL::kPoint);
    e.ParticleTypes(0)->NewParameter(0);
    f.obstacleOn->Value(true);
    f.obstacle->Value(cImageSource(cImageSource::kSpare));
    cRecordingHud hud;
    ToolContext tool;
    tool.Hud = &hud;
    context->DrawingContext(&tool);
    auto steps = [&](int frame) {
        f.SetKeyTime(frame);
        std::uint64_t const before = cRenderParticle::StepsTakenOnThisThread();
        f.MetaDraw(context.get());
        return cRenderParticle::StepsTakenOnThisThread() - before;
    };
    EXPECT_EQ(steps(30), 60u);
    // Other pixels in the obstacle without an edit: nothing is read again.
    spare.Fill(nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(steps(30), 0u);
    project.ProxyTouch();
    EXPECT_EQ(steps(30), 60u);
    EXPECT_EQ(steps(31), 2u);
    EXPECT_EQ(steps(31), 0u);
    context->DrawingContext(nullptr);
    HImage.spare = spareBefore;
    MultiProject_SetCurrentDirect(nullptr);
}

// At frame 900,000 (ten hours at 25 fps) the overlay's re-simulation from
// the start takes hours of steps: a pending quit (SIGTERM) ends it before
// its first step, and the stopped overlay draws nothing.
TEST_F(ParticlesHandles, APendingQuitEndsTheOverlaysLongReSimulation)
{
    cEM_Array& e = *f.Emitters();
    e.NewParameter(nFSFEmittersLOCAL::kPoint);
    e.ParticleTypes(0)->NewParameter(0);
    f.SetKeyTime(900000);
    cRecordingHud hud;
    ToolContext tool;
    tool.Hud = &hud;
    context->DrawingContext(&tool);
    RaiseQuitSignal();
    std::uint64_t const before = cRenderParticle::StepsTakenOnThisThread();
    f.MetaDraw(context.get());
    std::uint64_t const steps = cRenderParticle::StepsTakenOnThisThread() - before;
    TakeQuitSignalFlag();
    EXPECT_EQ(steps, 0u);
    EXPECT_TRUE(hud.lines.empty());
    context->DrawingContext(nullptr);
}

} // namespace nParticlesHandlesTest
