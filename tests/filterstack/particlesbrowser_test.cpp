// The particle preset browser: the library import into the Particles bin,
// stepping through presets with and without its window, applying one, the
// sorted preset menu, and the window headless (its size, the preview thread,
// the preview check box of the filter).
#include "core/clock.h"
#include "core/filesystempath.h"
#include "filterstack/bin.h"
#include "filterstack/binregistry.h"
#include "filterstack/filterbinable.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlesbrowser.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpanel.h"
#include "keyframes/autokey.h"
#include "keyframes/keylist.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/poptool.h"
#include "requester/popup.h"
#include "stackfixture.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/sanitizerslowdown.h"
#include "tools/toolhooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using namespace nFilterStack;

namespace nParticlesBrowserTest {

// The configuration folder of the whole run: the Particles bin is made once,
// in its "fsf" folder.
nStackTest::cTempDir& ConfigFolder()
{
    static nStackTest::cTempDir folder;
    return folder;
}

std::string ConfigHome()
{
    return ConfigFolder().path;
}

class ParticlesBrowser : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        mHooks = GetToolHooks();
        cToolHooks hooks = mHooks;
        hooks.configHome = &ConfigHome;
        SetToolHooks(hooks);
        bin = cBinRegistry::Locate(owner.BinAUID());
        ASSERT_NE(bin, nullptr);
        EmptyBin();
    }
    void TearDown() override
    {
        EmptyBin();
        SetToolHooks(mHooks);
        CloseHeadlessScreen();
    }
    void EmptyBin()
    {
        while (bin && bin->Count() > 0) {
            cBinable* item = bin->Item(bin->Count() - 1);
            bin->Remove(item);
            delete item;
        }
    }
    // A preset of a filter with n point emitters.
    void AddPreset(char const* name, int n)
    {
        cFSFParticles filter(nullptr);
        for (int i = 0; i < n; ++i)
            filter.Emitters()->NewParameter(nFSFEmittersLOCAL::kPoint);
        auto* item = new cFilterBinable(&filter, bin);
        item->Name(cWString(name, cWString::eUTF8));
        bin->Add(item);
    }
    void Touch(std::string const& sub)
    {
        std::filesystem::create_directories(std::filesystem::path(dir.path + "/" + sub).parent_path());
        std::ofstream(dir.path + "/" + sub) << "[Particle Data]\nWorld=0 0 0 0 0 1\nEmitter0=0 1\n";
    }
    std::set<std::wstring> Names() const
    {
        std::set<std::wstring> names;
        for (int i = 0; i < bin->Count(); ++i)
            names.insert(bin->Item(i)->Name().Chars());
        return names;
    }
    static int Send(cParticlesBrowser& browser, int message, int id)
    {
        AIGadgetMsg msg{};
        msg.id = id;
        return browser.Msg(browser.Window(), message, &msg);
    }
    // Waits up to two seconds for a frame of the preview thread.
    static bool WaitFrame(cParticlesBrowser const& browser)
    {
        double const end = nOS::CurrentTime() + 2.0;
        while (!browser.FrameReady() && nOS::CurrentTime() < end)
            nOS::SleepMilliSeconds(5);
        return browser.FrameReady();
    }

    cNoAutoKey mNoAutoKeys;
    nStackTest::cTempDir dir;
    cFSFParticles owner{nullptr};
    cBin* bin = nullptr;
    cToolHooks mHooks;
};

TEST_F(ParticlesBrowser, ALibraryImportNamesEachSetFileByItsPathAndSkipsCvsAndLinks)
{
    Touch("a/b/Fire.set");
    Touch("Smoke.SET");
    Touch("cvs/Old.set");
    Touch("notes.txt");
    std::filesystem::create_directory_symlink(dir.path, dir.path + "/loop");
    cParticlesBrowser browser(&owner, true, nullptr);
    browser.ScanDir(dir.W(), cFileSystemPath(dir.W()));
    EXPECT_EQ(Names(), (std::set<std::wstring>{L"Presets/Smoke", L"Presets/a/b/Fire"}));
    // The imported file's emitter is in the preset.
    cFSFParticles applied(nullptr);
    ASSERT_EQ(bin->Count(), 2);
    EXPECT_TRUE(static_cast<cFilterBinable*>(bin->Item(0))->ApplyTo(&applied));
    EXPECT_EQ(applied.Emitters()->ParameterCount(), 1);
    // A folder that cannot be listed imports nothing.
    browser.ScanDir(dir.W(), cFileSystemPath(dir.W("none")));
    EXPECT_EQ(bin->Count(), 2);
}

TEST_F(ParticlesBrowser, StepsWrapApplyLoadsThePresetAndTheMenuKeepsBinIndexes)
{
    cParticlesBrowser browser(&owner, true, nullptr);
    browser.NextBin();
    browser.PrevBin();
    EXPECT_EQ(browser.PresetIndex(), 0);

    AddPreset("Presets/b", 1);
    AddPreset("Presets/a", 2);
    AddPreset("Presets/c", 3);
    browser.PrevBin();
    EXPECT_EQ(browser.PresetIndex(), 2);
    browser.NextBin();
    EXPECT_EQ(browser.PresetIndex(), 0);
    browser.NextBin();
    EXPECT_EQ(browser.PresetIndex(), 1);
    // With the window closed nothing is previewed.
    EXPECT_FALSE(browser.IsRunning());
    EXPECT_EQ(browser.PreviewFilter(), nullptr);
    browser.LoadBin(7);
    EXPECT_EQ(browser.PresetIndex(), 1);

    browser.Apply();
    EXPECT_EQ(owner.Emitters()->ParameterCount(), 2);

    PopTool menu;
    browser.PresetMenu(menu);
    ASSERT_EQ(menu.Count(), 3);
    EXPECT_EQ(menu.GetList()[0].id, 1);
    EXPECT_EQ(menu.GetList()[2].id, 2);
    browser.LoadBin(menu.GetList()[2].id);
    EXPECT_EQ(browser.PresetIndex(), 2);
}

TEST_F(ParticlesBrowser, TheBinWindowPreviewsOnItsThreadAndStaysAtLeastFourHundred)
{
    AddPreset("Presets/one", 1);
    AddPreset("Presets/two", 2);
    cParticlesBrowser browser(&owner, true, nullptr);
    browser.Open();
    ASSERT_NE(browser.Window(), nullptr);
    EXPECT_TRUE(browser.IsRunning());
    ASSERT_NE(browser.PreviewFilter(), nullptr);
    EXPECT_EQ(browser.PreviewFilter()->Emitters()->ParameterCount(), 1);
    EXPECT_TRUE(WaitFrame(browser));
    browser.TicksCB();

    AIReqResizeMsg size{10, 10, 300, 500, 2};
    browser.Msg(browser.Window(), kAIMsgResizing, &size);
    EXPECT_EQ(size.w, 400);
    EXPECT_EQ(size.h, 500);

    Send(browser, kAIMsgGadgetUp, cParticlesBrowser::kNext);
    EXPECT_EQ(browser.PresetIndex(), 1);
    EXPECT_TRUE(browser.IsRunning());
    EXPECT_EQ(browser.PreviewFilter()->Emitters()->ParameterCount(), 2);

    // Half resolution: the render block is half the project's frame fitted in
    // the preview area (720 x 576 without a project: 394 x 315 in 394 x 352).
    Send(browser, kAIMsgGadgetUp, cParticlesBrowser::kFullResolution);
    ASSERT_NE(browser.RenderBlock(), nullptr);
    EXPECT_EQ(browser.RenderBlock()->width, (400 - 6) / 2);
    EXPECT_EQ(browser.RenderBlock()->height, 315 / 2);

    browser.Close();
    EXPECT_EQ(browser.Window(), nullptr);
    EXPECT_FALSE(browser.IsRunning());
    EXPECT_EQ(browser.PreviewFilter(), nullptr);
}

// The project's frame is shown whole and centred in the preview: particles
// born at the frame's middle are drawn around the preview's middle.
TEST_F(ParticlesBrowser, ThePreviewShowsTheWholeFrameCentred)
{
    {
        cFSFParticles filter(nullptr);
        filter.gravity->Value(0.0);
        nFSFEmittersLOCAL::cEM_Array& emitters = *filter.Emitters();
        emitters.NewParameter(nFSFEmittersLOCAL::kPoint);
        emitters.EmitterCenter(0)->Value(cPathPoint3D{360, 288, 0, 0}); // the middle of 720 x 576
        emitters.ParticleTypes(0)->NewParameter(0);
        auto* item = new cFilterBinable(&filter, bin);
        item->Name(cWString(L"Presets/middle"));
        bin->Add(item);
    }
    cParticlesBrowser browser(&owner, true, nullptr);
    browser.Open();
    ASSERT_NE(browser.Window(), nullptr);
    RGBABlock const* shown = AIGetButtonImage(browser.Window(), cParticlesBrowser::kPreview, 0);
    ASSERT_NE(shown, nullptr);
    // The frame fits the preview.
    EXPECT_LE(720 * browser.DisplayScale(), shown->width + 0.5);
    EXPECT_LE(576 * browser.DisplayScale(), shown->height + 0.5);
    EXPECT_NEAR(720 * browser.DisplayScale(), shown->width, 1.0);

    // Frames until enough particles show (the thread waits while a frame is ready).
    long long sumX = 0, sumY = 0, count = 0;
    double const end = nOS::CurrentTime() + 5.0;
    while (count < 200 && nOS::CurrentTime() < end) {
        ASSERT_TRUE(WaitFrame(browser));
        sumX = sumY = count = 0;
        for (int y = 0; y < shown->height; ++y)
            for (int x = 0; x < shown->width; ++x)
                if (nPixel::Alpha(shown->pixels[std::size_t(y) * std::size_t(shown->width) + std::size_t(x)]) > 0) {
                    sumX += x;
                    sumY += y;
                    ++count;
                }
        browser.TicksCB();
    }
    ASSERT_GE(count, 200);
    EXPECT_NEAR(double(sumX) / double(count), shown->width / 2.0, 8.0);
    EXPECT_NEAR(double(sumY) / double(count), shown->height / 2.0, 8.0);
    browser.Close();
}

TEST_F(ParticlesBrowser, ThePreviewCheckBoxOpensThePreviewAndClosingClearsIt)
{
    owner.Emitters()->NewParameter(nFSFEmittersLOCAL::kLine);
    owner.preview->Value(true);
    // Each Particles filter makes its preview browser: a window titled by the filter.
    ASSERT_EQ(sgReqList.Count(), 1);
    auto* req = static_cast<HReq*>(sgReqList[0]);
    auto* browser = static_cast<cParticlesBrowser*>(AIGetUserData(req));
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->BinMode());
    ASSERT_NE(browser->PreviewFilter(), nullptr);
    EXPECT_NE(browser->PreviewFilter(), &owner);
    EXPECT_EQ(browser->PreviewFilter()->Emitters()->ParameterCount(), 1);
    EXPECT_EQ(browser->PreviewFilter()->Stack(), nullptr);
    EXPECT_TRUE(WaitFrame(*browser));

    // A press restarts the animation at the pressed point; frames follow.
    browser->TicksCB();
    EXPECT_FALSE(browser->FrameReady());
    AIGadgetMsg press{};
    press.id = cParticlesBrowser::kPreview;
    press.x = 40;
    press.y = 30;
    browser->Msg(req, kAIMsgGadgetDown, &press);
    press.x = 60;
    browser->Msg(req, kAIMsgGadgetTrack, &press);
    EXPECT_TRUE(WaitFrame(*browser));

    browser->Close();
    EXPECT_FALSE(owner.preview->Value());
    EXPECT_EQ(sgReqList.Count(), 0);
    EXPECT_FALSE(browser->IsRunning());

    owner.preview->Value(true);
    EXPECT_EQ(sgReqList.Count(), 1);
    owner.preview->Value(false);
    EXPECT_EQ(sgReqList.Count(), 0);
}

// The preview simulates a copy of the filter taken when it starts: the filter
// built as its panel builds it (every emitter shape first, then a particle
// type on the first), changed between frames, each change previewed from a
// fresh copy.
TEST_F(ParticlesBrowser, ThePreviewSimulatesItsOwnCopyOfTheChangingFilter)
{
    using nParticlePaths::At;
    nFSFEmittersLOCAL::cEM_Array& emitters = *owner.Emitters();
    for (int kind = nFSFEmittersLOCAL::kPoint; kind <= nFSFEmittersLOCAL::kRectangle; ++kind)
        emitters.NewParameter(kind);
    emitters.ParticleTypes(0)->NewParameter(0);
    owner.preview->Value(true);
    ASSERT_EQ(sgReqList.Count(), 1);
    auto* browser = static_cast<cParticlesBrowser*>(AIGetUserData(static_cast<HReq*>(sgReqList[0])));
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(WaitFrame(*browser));

    for (int round = 1; round <= 3; ++round) {
        // Changed while the preview runs.
        At<cParameterBoundedInteger>(emitters.ParticleTypes(0)->Group(0), {4})->Value(round);
        emitters.ParticleTypes(round)->NewParameter(0);
        owner.seed->Value(100 + round);
        owner.RedrawPreview();
        browser->TicksCB();
        cFSFParticles const* copy = browser->PreviewFilter();
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy, &owner);
        EXPECT_EQ(copy->seed->Value(), 100 + round);
        auto const* points = At<cParameterBoundedInteger>(copy->Emitters()->ParticleTypes(0)->Group(0), {4});
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->ValueTime(0), round);
        EXPECT_EQ(copy->Emitters()->ParticleTypes(round)->ParameterCount(), 1);
        ASSERT_TRUE(WaitFrame(*browser)) << round;
        browser->TicksCB();
        ASSERT_TRUE(WaitFrame(*browser)) << round;
    }
    owner.preview->Value(false);
    EXPECT_FALSE(browser->IsRunning());
    EXPECT_EQ(sgReqList.Count(), 0);
}

// The pointer's path written into the preview's keys on the preview thread
// sends no notice there (a notice guards the automatic keys of the
// interface): the preview's key list stays locked for its life, and the
// changes the path makes are held back, counted. The test only reads the
// list, while the thread waits for its frame to be taken.
TEST_F(ParticlesBrowser, ThePointersPathSendsNoNoticeFromThePreviewThread)
{
    owner.Emitters()->NewParameter(nFSFEmittersLOCAL::kPoint);
    owner.preview->Value(true);
    ASSERT_EQ(sgReqList.Count(), 1);
    auto* req = static_cast<HReq*>(sgReqList[0]);
    auto* browser = static_cast<cParticlesBrowser*>(AIGetUserData(req));
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(WaitFrame(*browser));
    KeyList const* keys = browser->PreviewFilter()->Keys();
    ASSERT_NE(keys, nullptr);
    EXPECT_GT(keys->lockCount, 0);
    std::int32_t const held = keys->pendingChange;
    AIGadgetMsg press{};
    press.id = cParticlesBrowser::kPreview;
    press.x = 40;
    press.y = 30;
    browser->Msg(req, kAIMsgGadgetDown, &press);
    for (int i = 0; i < 4; ++i) {
        browser->TicksCB();
        press.x += 10;
        browser->Msg(req, kAIMsgGadgetTrack, &press);
        ASSERT_TRUE(WaitFrame(*browser)) << i;
    }
    EXPECT_GT(keys->lockCount, 0);
    EXPECT_GT(keys->pendingChange, held);
    browser->Close();
    EXPECT_FALSE(browser->IsRunning());
}

} // namespace nParticlesBrowserTest

namespace nParticlesBrowserTest {

// The preview thread reads no project: what its engines take from the
// project (where the range starts) is read on the interface thread when the
// preview starts. A project made current afterwards, whose range starts
// 80,000 s later, leaves a restarted preview drawing particles.
TEST_F(ParticlesBrowser, ThePreviewThreadTakesTheProjectFromTheInterface)
{
    cMultiProject early(720, 576, "early", 25.0, 1.0, 0, 0);
    cMultiProject late(720, 576, "late", 25.0, 1.0, 0, 2000000);
    MultiProject_SetCurrentDirect(&early);
    owner.gravity->Value(0.0);
    owner.Emitters()->NewParameter(nFSFEmittersLOCAL::kPoint);
    owner.Emitters()->EmitterCenter(0)->Value(cPathPoint3D{360, 288, 0, 0});
    owner.Emitters()->ParticleTypes(0)->NewParameter(0);
    owner.preview->Value(true);
    ASSERT_EQ(sgReqList.Count(), 1);
    auto* req = static_cast<HReq*>(sgReqList[0]);
    auto* browser = static_cast<cParticlesBrowser*>(AIGetUserData(req));
    ASSERT_NE(browser, nullptr);
    RGBABlock const* shown = AIGetButtonImage(req, cParticlesBrowser::kPreview, 0);
    ASSERT_NE(shown, nullptr);
    auto drawn = [&] {
        for (int i = 0; i < shown->width * shown->height; ++i)
            if (nPixel::Alpha(shown->pixels[i]) > 0)
                return true;
        return false;
    };
    auto showsParticles = [&] {
        double const end = nOS::CurrentTime() + 5.0 * kSanitizerSlowdown;
        bool seen = false;
        while (!seen && nOS::CurrentTime() < end) {
            if (!WaitFrame(*browser))
                return false;
            seen = drawn() && browser->RestartsTaken() == browser->RestartsAsked();
            browser->TicksCB();
        }
        return seen;
    };
    ASSERT_TRUE(showsParticles());

    MultiProject_SetCurrentDirect(&late);
    AIGadgetMsg press{};
    press.id = cParticlesBrowser::kPreview;
    press.x = shown->width / 2;
    press.y = shown->height / 2;
    browser->Msg(req, kAIMsgGadgetDown, &press);
    EXPECT_EQ(browser->RestartsAsked(), 1u);
    EXPECT_TRUE(showsParticles());
    browser->Close();
    MultiProject_SetCurrentDirect(nullptr);
}

} // namespace nParticlesBrowserTest
