/*
 * Exercises the preview settings panel: its flip duration field, check boxes, and the loading and
 * saving of its preferences. Configuration comes from an in-memory file behind the key frame hook,
 * and gadget messages go straight to the panel's handler instead of through queued input.
 * Replacement project hooks delete and rebuild the project's proxy and count the rebuilds, so a
 * test can tell which settings cause one. A test loads the preferences first, which opens the
 * panel when Display is on, and then fetches mReq.
 */
#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "core/localstring.h"
#include "keyframes/keyframehooks.h"
#include "layerpanel/previewset.h"
#include "platform/quitflag.h"
#include "playback/proxy.h"
#include "playback/remotecontrol.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projecthooks.h"
#include "project/undolist.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "tests/core/scopedtable.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

cFileConfig* gConfig = nullptr;
int gRemakes = 0;

class PreviewSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gConfig = &mConfig;
        cKeyframeHooks hooks;
        hooks.configFile = [](cConfigPrefs*) { return gConfig; };
        SetKeyframeHooks(hooks);
        // Kept whole so that TearDown can put it back; the copy changes two hooks and leaves the
        // others as they were.
        mHooks = GetProjectHooks();
        cProjectHooks project = mHooks;
        // As the shell: a project's preview goes with it.
        project.projectDeleted = [](cMultiProject* p) {
            ProxyDelete(p->mProxy);
            p->mProxy = nullptr;
        };
        project.proxyRemake = [](cMultiProject* p, int type) {
            ++gRemakes;
            // A negative type means keep the present one, so it has to be read before the proxy is
            // deleted on the next line.
            int const t = type < 0 ? ProxyType(p->mProxy) : type;
            ProxyDelete(p->mProxy);
            p->mProxy = AllocProxy(p, t);
        };
        SetProjectHooks(project);
        gRemakes = 0;
        OpenHeadlessScreen();
        delete HImage.page;
        HImage.page = nullptr;
        mProject = MultiProject_NewEx(64, 48, "preview", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        mProject->mProxy = AllocProxy(mProject, 1); // as the shell gives each project
        // Ratio and mode belong to no single project, so they are set here for each test to start
        // from the same values.
        ProxySetRatio(1);
        SetProxyMode(1);
    }
    void TearDown() override
    {
        ClosePreviewSetMenu();
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        SetKeyframeHooks(cKeyframeHooks());
        // Restored after the shutdown, which deletes the projects and needs the projectDeleted
        // hook above to release their proxies.
        SetProjectHooks(mHooks);
        gConfig = nullptr;
    }
    // Needs mReq to be set already. The fields not filled in here are zero.
    void Gadget(int message, int id, int step = 0)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.step = step;
        AIPSettingsFonc(mReq, message, &m);
    }
    // A missing gadget and one without a label both give an empty string, so a failed lookup shows
    // up as a mismatch rather than a crash.
    std::string Label(int id)
    {
        HMenu* g = ChercheBoutonReq(mReq, id);
        return g && g->label ? g->label : "";
    }
    std::string Flip() { return std::string(cMBString(AIGetTextButton(mReq, 300)).Chars()); }

    cFileConfig mConfig;
    cMultiProject* mProject = nullptr;
    cProjectHooks mHooks;
    HReq* mReq = nullptr;
};

TEST_F(PreviewSetTest, FlipDurationIsClampedAndStepped)
{
    mConfig.Set(cWString(L"PreviewSet"), cWString(L"Display"), "ON");
    LoadPreviewSetPrefs();
    // Saving while the panel is open writes ON and leaves it open, as the request fetched next
    // shows.
    SavePreviewSetPrefs();
    EXPECT_EQ(ICompare(mConfig.Get(cWString(L"PreviewSet"), cWString(L"Display"), L""), L"ON"), 0);
    mReq = PreviewSetReq();
    ASSERT_NE(mReq, nullptr);

    // Typed values are held within 0.05 .. 20. The entry of 1 comes last on purpose: the slider
    // steps below start from it, and three steps of 0.05 give 1.15.
    struct Case {
        char const* typed;
        char const* shown;
    } const cases[] = {{"0", "0.05"}, {"25", "20.00"}, {"1", "1.00"}};
    for (Case const& c : cases) {
        AISetTextButton(mReq, 300, cWString(c.typed, cWString::eDefault));
        Gadget(kAIMsgGadgetUp, 300);
        EXPECT_EQ(Flip(), c.shown) << c.typed;
    }
    for (int i = 0; i < 3; ++i)
        Gadget(kAIMsgMiniSlider, 302, 1);
    EXPECT_NEAR(cRemoteControl::FlipDuration(), 1.15, 1e-9);
    EXPECT_EQ(Flip(), "1.15");
}

TEST_F(PreviewSetTest, CheckBoxesAndProxies)
{
    mConfig.Set(cWString(L"PreviewSet"), cWString(L"Display"), "ON");
    LoadPreviewSetPrefs();
    mReq = PreviewSetReq();
    ASSERT_NE(mReq, nullptr);
    int const showTC = GetShowTCMode();
    // Counted from here, since loading the preferences may already have rebuilt the proxy.
    int const remakes = gRemakes;
    Gadget(kAIMsgGadgetUp, 209);
    EXPECT_EQ(gRemakes, remakes); // play every frame rebuilds nothing
    EXPECT_EQ(GetPlayAllFrameMode(), 1);
    Gadget(kAIMsgGadgetUp, 208);
    EXPECT_EQ(GetShowTCMode(), 1 - showTC);
    EXPECT_EQ(AIGetCheckBox(mReq, 208), 1 - showTC);
    EXPECT_GT(gRemakes, remakes);
    // A second click on each box puts both modes back, as they would otherwise carry over into
    // later tests.
    Gadget(kAIMsgGadgetUp, 208);
    Gadget(kAIMsgGadgetUp, 209);
}

TEST_F(PreviewSetTest, PreferencesAreReadAndWritten)
{
    cWString const section(L"PreviewSet");
    // Each text is its own number, so a label tells which entry of the table the panel chose.
    ScopedTable const texts("$30515 \"30515\"\n$30516 \"30516\"\n$30526 \"30526\"\n$30527 \"30527\"\n"
                            "$30528 \"30528\"\n");
    // The ratio text is 30525 plus the ratio read, so 3 gives 30528. Formats 1 and 2 share the
    // text 30516, although GetProxyMode still tells them apart.
    struct Case {
        int ratio, ratioRead, format;
        int ratioText, formatText;
    } const cases[] = {
        {2, 2, 0, 30527, 30515},
        {3, 3, 2, 30528, 30516},
        // A ratio the proxies cannot use reads as 1.
        {0, 1, 1, 30526, 30516},
        {-4, 1, 1, 30526, 30516},
        {9, 1, 1, 30526, 30516},
    };
    for (Case const& c : cases) {
        mConfig.Set(section, cWString(L"PreviewRatio"), c.ratio);
        mConfig.Set(section, cWString(L"PreviewFormat"), c.format);
        mConfig.Set(section, cWString(L"PreviewMode"), 2);
        mConfig.Set(section, cWString(L"Display"), "on");
        LoadPreviewSetPrefs();
        EXPECT_EQ(ProxyGetRatio(), c.ratioRead) << c.ratio;
        EXPECT_EQ(GetProxyMode(), c.format);
        EXPECT_EQ(ProxyType(mProject->mProxy), 2);
        mReq = PreviewSetReq();
        ASSERT_NE(mReq, nullptr);
        EXPECT_EQ(Label(212), std::to_string(c.ratioText));
        EXPECT_EQ(Label(210), std::to_string(c.formatText));
        // Closed on each pass so that the next load opens a new panel with labels made from the
        // new settings.
        ClosePreviewSetMenu();
    }
    // The last case asked for a ratio of 9, which was read as 1, and 1 is what gets written.
    // Display becomes OFF because the loop left the panel closed.
    SavePreviewSetPrefs();
    EXPECT_EQ(mConfig.Get(section, cWString(L"PreviewRatio"), 0), 1);
    EXPECT_EQ(mConfig.Get(section, cWString(L"PreviewMode"), 0), 2);
    EXPECT_EQ(std::string(cMBString(mConfig.Get(section, cWString(L"Display"), L"")).Chars()), "OFF");
}

} // namespace
