// The Particles filter with the shell: added from the Effects menu with one
// point emitter and one particle type, applied with its key over the frames of
// an animation layer, and kept in a project file.
#include "app/menuactions.h"
#include "app/paneltoggles.h"
#include "core/filesystempath.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/imagesource.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "keyframes/filter16state.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/preservemode.h"
#include "project/projecthooks.h"
#include "project/undolist.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectsave.h"
#include "raster/rgbablock.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"
#include "tests/requester/headlessscreen.h"
#include "tools/newfoncdraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace nFilterStack;

namespace nParticlesApply {

constexpr int kW = 64, kH = 48, kFrames = 4;
constexpr int kParticlesType = 62;

int gSelFirst = 0, gSelLast = 0;

class ParticlesWithShell : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        mHooks = GetProjectHooks();
        cProjectHooks hooks = mHooks;
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = gSelFirst;
            *last = gSelLast;
            return 1;
        };
        SetProjectHooks(hooks);
        panel = OpenStackPanelProject(kW, kH, "sparks", 32.0);
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        Toggle_Panel_Effect = 0;
        SetCurrentPreserveMode(0);
        SetProjectHooks(mHooks);
        PackTest::TearDown();
    }
    // A new animation layer of four dark frames from frame 0, made current and selected.
    cLayer* Animation()
    {
        Block solid = SolidBlock(kW, kH, nPixel::Make(255, 0, 0, 40));
        return Animation(kFrames, [&](int) { return solid.get(); }, 0);
    }
    // A new animation layer of `frames` frames from frame 0, frame i the
    // picture image(i), made current at frame `current` and selected whole.
    template <class Image> cLayer* Animation(int frames, Image image, int current)
    {
        cMultiProject* p = cMultiProject::Current();
        cLayer* l = PUNewLayerEx(p, nullptr, 2);
        for (int i = 1; i < frames; ++i)
            l->AddImage(l->Stop());
        for (int i = 0; i < frames; ++i)
            EXPECT_EQ(l->mAnim->PutImage(image(i), i - l->Start(), 0), 1);
        p->mCurrentLayer = l;
        EXPECT_TRUE(p->SetCurrentFrame(current));
        EXPECT_EQ(l->Edit(HImage.page, current), 1);
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);
        gSelFirst = 0;
        gSelLast = frames - 1;
        return l;
    }
    std::vector<Pixel> FrameOf(cLayer* layer, int f)
    {
        Block b(AllocBlock(kW, kH));
        EXPECT_EQ(layer->DisplayRead(b.get(), f), 1);
        return std::vector<Pixel>(b->pixels, b->pixels + kW * kH);
    }

    cStackGUI* panel = nullptr;
    cProjectHooks mHooks;
};

TEST_F(ParticlesWithShell, AppliedOverFramesItDrawsEachFrameAndRepeatsOnACopy)
{
    cLayer* first = Animation();
    std::vector<Pixel> const untouched = FrameOf(first, 0);
    panel->ManageAddFilter(kParticlesType);
    OpenEffectStackPanel(true);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    auto* particles = dynamic_cast<cFSFParticles*>(panel->Stack()->Filter(0));
    ASSERT_NE(particles, nullptr);
    nFSFEmittersLOCAL::cEM_Array* emitters = particles->Emitters();
    emitters->NewParameter(0);
    ASSERT_EQ(emitters->ParameterCount(), 1);
    // A new point stands at the project's centre.
    EXPECT_EQ(emitters->EmitterCenter(0)->Value().x, kW / 2.0);
    EXPECT_EQ(emitters->EmitterCenter(0)->Value().y, kH / 2.0);
    emitters->ParticleTypes(0)->NewParameter(0);

    ASSERT_TRUE(RunKeyAction("FXStackApply"));
    std::vector<std::vector<Pixel>> frames;
    for (int f = 0; f < kFrames; ++f)
        frames.push_back(FrameOf(first, f));
    // Nothing is born before the first frame: it stays as it was; every frame differs.
    EXPECT_EQ(frames[0], untouched);
    for (int f = 0; f < kFrames; ++f) {
        for (int g = f + 1; g < kFrames; ++g)
            EXPECT_NE(frames[std::size_t(f)], frames[std::size_t(g)]) << f << " " << g;
    }

    cLayer* copy = Animation();
    ASSERT_NE(copy, first);
    ASSERT_TRUE(RunKeyAction("FXStackApply"));
    for (int f = 0; f < kFrames; ++f)
        EXPECT_EQ(FrameOf(copy, f), frames[std::size_t(f)]) << f;
}

// An obstacle that changes over time: a bar on frames 8 to 49 of a layer,
// nothing before. Frame 20 rendered in a range of its own (a jump) is the
// frame 20 of a range played from frame 0: each step collides with the
// obstacle of the frame it leads to, however the frame is reached.
TEST_F(ParticlesWithShell, AnObstacleThatChangesGivesOneFrameJumpedToOrPlayed)
{
    constexpr int kBarFrames = 50, kBarFirst = 8, kFrame = 20;
    cMultiProject* p = cMultiProject::Current();
    cLayer* bar = PUNewLayerEx(p, nullptr, 2);
    ASSERT_NE(bar, nullptr);
    for (int i = 1; i < kBarFrames; ++i)
        bar->AddImage(bar->Stop());
    Block const empty = SolidBlock(kW, kH, 0);
    Block const wall = SolidBlock(kW, kH, 0);
    for (int y = 20; y < 28; ++y)
        for (int x = 0; x < kW; ++x)
            wall->pixels[y * kW + x] = nPixel::Make(255, 200, 200, 200);
    for (int i = 0; i < kBarFrames; ++i)
        ASSERT_EQ(bar->mAnim->PutImage((i < kBarFirst ? empty : wall).get(), i - bar->Start(), 0), 1) << i;

    cFSFParticles particles(nullptr);
    nFSFEmittersLOCAL::cEM_Array& emitters = *particles.Emitters();
    emitters.NewParameter(0);
    emitters.EmitterCenter(0)->Value(cPathPoint3D{kW / 2.0, 4, 0, 0});
    emitters.ParticleTypes(0)->NewParameter(0);
    particles.gravity->Value(400.0);
    particles.obstacleOn->Value(true);
    cImageSource source(cImageSource::kLayerAt + PUGetLayerPos(p, bar));
    ASSERT_EQ(source.GetLayer(), bar);
    particles.obstacle->Value(source);

    RGBABlock src(kW, kH, true), dst(kW, kH, true);
    auto context = [&](int frame) {
        return cRenderContext(kW, kH, p->mFrameRate, 1.0, nField::kNoFieldOrder, 0, kFrame, frame, 1.0, false);
    };
    auto render = [&](int first) {
        dst.Clear();
        particles.BeginRenderRange(first, kFrame);
        for (int frame = first; frame <= kFrame; ++frame) {
            particles.RenderTime(frame);
            particles.Render(&src, &dst, context(frame));
        }
        particles.EndRenderRange(first, kFrame);
        return std::vector<Pixel>(dst.pixels, dst.pixels + kW * kH);
    };
    std::vector<Pixel> const played = render(0);
    std::vector<Pixel> const jumped = render(kFrame);
    std::vector<Pixel> const fromLater = render(12);
    EXPECT_EQ(jumped, played);
    EXPECT_EQ(fromLater, played);
    // The bar decides the picture: without it the frame differs.
    particles.obstacleOn->Value(false);
    EXPECT_NE(render(kFrame), played);
}

// The obstacle the frame's own picture (the filter's input, the current
// image), a bar on frames 8 to 49 of the layer applied: frame 20 applied
// alone is the frame 20 of the frames 0 to 21 applied, each step colliding
// with the picture of the frame it leads to.
TEST_F(ParticlesWithShell, AnObstacleOfTheFramesOwnPictureGivesOneFrameAppliedAloneOrOverARange)
{
    constexpr int kBarFrames = 50, kBarFirst = 8, kFrame = 20;
    Block const empty = SolidBlock(kW, kH, 0);
    Block const wall = SolidBlock(kW, kH, 0);
    for (int y = 20; y < 28; ++y)
        for (int x = 0; x < kW; ++x)
            wall->pixels[y * kW + x] = nPixel::Make(255, 200, 200, 200);
    panel->ManageAddFilter(kParticlesType);
    OpenEffectStackPanel(true);
    auto* particles = dynamic_cast<cFSFParticles*>(panel->Stack()->Filter(0));
    ASSERT_NE(particles, nullptr);
    nFSFEmittersLOCAL::cEM_Array& emitters = *particles->Emitters();
    emitters.NewParameter(0);
    emitters.EmitterCenter(0)->Value(cPathPoint3D{kW / 2.0, 4, 0, 0});
    emitters.ParticleTypes(0)->NewParameter(0);
    particles->gravity->Value(400.0);
    particles->obstacleOn->Value(true);

    // Frame 20 of a new bar layer once the frames first to last are applied.
    auto applied = [&](int first, int last, int barFirst) {
        cLayer* layer = Animation(
            kBarFrames, [&](int i) { return (i < barFirst ? empty : wall).get(); }, kFrame);
        gSelFirst = first;
        gSelLast = last;
        EXPECT_TRUE(RunKeyAction("FXStackApply"));
        return FrameOf(layer, kFrame);
    };
    for (int type : {int(cImageSource::kInput), int(cImageSource::kCurrentImage)}) {
        SCOPED_TRACE(type);
        particles->obstacle->Value(cImageSource(type));
        std::vector<Pixel> const overRange = applied(0, kFrame + 1, kBarFirst);
        auto differing = [&](std::vector<Pixel> const& picture) {
            std::size_t n = 0;
            for (std::size_t i = 0; i < picture.size(); ++i)
                n += picture[i] != overRange[i] ? 1 : 0;
            return n;
        };
        EXPECT_EQ(differing(applied(kFrame, kFrame, kBarFirst)), 0u);
        // A bar from frame 0 on gives another picture.
        EXPECT_GT(differing(applied(kFrame, kFrame, 0)), 0u);
    }
}

TEST_F(ParticlesWithShell, ASavedProjectBringsEmittersTypesAndNamesBack)
{
    panel->ManageAddFilter(kParticlesType);
    OpenEffectStackPanel(true);
    auto* particles = dynamic_cast<cFSFParticles*>(panel->Stack()->Filter(0));
    ASSERT_NE(particles, nullptr);
    nFSFEmittersLOCAL::cEM_Array* emitters = particles->Emitters();
    emitters->NewParameter(3);
    emitters->NewParameter(0);
    emitters->Parameter(1)->Name(cWString(L"Spray"));
    emitters->ParticleTypes(0)->NewParameter(0);
    emitters->ParticleTypes(0)->NewParameter(0);
    emitters->ParticleTypes(0)->Parameter(1)->Name(cWString(L"Smoke"));
    emitters->EmitterWidth(0)->Value(120.0);
    particles->gravity->Value(-3.5);

    std::string const path = mFolder / "particles.vlm";
    ASSERT_EQ(SaveProject(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8))), 1);
    panel->DeleteAllFilters();
    ASSERT_EQ(LoadProject(path.c_str()), 1);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    auto* back = dynamic_cast<cFSFParticles*>(panel->Stack()->Filter(0));
    ASSERT_NE(back, nullptr);
    nFSFEmittersLOCAL::cEM_Array* loaded = back->Emitters();
    ASSERT_EQ(loaded->ParameterCount(), 2);
    EXPECT_EQ(loaded->Type(0), 3);
    EXPECT_EQ(loaded->Type(1), 0);
    EXPECT_EQ(loaded->Parameter(1)->Name(), cWString(L"Spray"));
    EXPECT_EQ(loaded->EmitterWidth(0)->Value(), 120.0);
    EXPECT_EQ(back->gravity->Value(), -3.5);
    ASSERT_EQ(loaded->ParticleTypes(0)->ParameterCount(), 2);
    EXPECT_EQ(loaded->ParticleTypes(0)->Parameter(1)->Name(), cWString(L"Smoke"));
    EXPECT_EQ(loaded->ParticleTypes(1)->ParameterCount(), 0);
}

} // namespace
