/*
 * Runs the layer panel's preferences through an in-memory configuration: values are set as text or
 * numbers, loaded, compared with the panel state, and saved back. The key frame hook hands the
 * code under test the fixture's own file object, so no file on disk is involved. Loading can also
 * open the panel, which is why the fixture needs a headless screen and a project.
 */
#include "core/fileconfig.h"
#include "keyframes/keyframehooks.h"
#include "layerpanel/lppanel.h"
#include "layerpanel/lpprefs.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lpview.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "requester/reqpos.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

namespace {

// Reached from a lambda without captures, which cannot hold the fixture; it must be set before any
// preference is loaded.
cFileConfig* gPrefs = nullptr;

class LayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPrefs = &mPrefs;
        cKeyframeHooks hooks;
        hooks.configFile = [](cConfigPrefs*) { return gPrefs; };
        SetKeyframeHooks(hooks);
        OpenHeadlessScreen();
        delete HImage.page;
        HImage.page = nullptr;
        mProject = MultiProject_NewEx(32, 24, "prefs", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        nLayerPanel::State() = nLayerPanel::cState();
    }
    void TearDown() override
    {
        // Closing comes before the state is reset, because the state holds the handle of the open
        // panel.
        LPCloseLayerPanel();
        nLayerPanel::State() = nLayerPanel::cState();
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        SetKeyframeHooks(cKeyframeHooks());
        gPrefs = nullptr;
    }
    void Set(wchar_t const* key, char const* value) { mPrefs.Set(cWString(L"LayerPanel"), cWString(key), value); }

    cFileConfig mPrefs;
    cMultiProject* mProject = nullptr;
};

TEST_F(LayerPrefsTest, PlacementAndDisplay)
{
    Set(L"win_w", "100");
    Set(L"WIN_H", "x");
    Set(L"Display", "off");
    LoadLayerPanelPrefs();
    // A width of 100 is read as 370 and a height that is not a number as 122, so bad entries still
    // give a usable window.
    EXPECT_EQ(nLayerPanel::State().windowW, 370);
    EXPECT_EQ(nLayerPanel::State().windowH, 122);
    EXPECT_EQ(nLayerPanel::State().req, nullptr);

    Set(L"Display", "On");
    Set(L"win_mode", "1");
    mPrefs.Set(cWString(L"Config"), cWString(L"FType"), 1);
    LoadLayerPanelPrefs();
    ASSERT_NE(nLayerPanel::State().req, nullptr);
    EXPECT_EQ(nLayerPanel::State().reqMode, 1);
    EXPECT_EQ(mProject->mTimeCodeMode, 1);

    // Saving closes the panel and writes what it was.
    SaveLayerPanelPrefs();
    EXPECT_EQ(nLayerPanel::State().req, nullptr);
    EXPECT_EQ(ICompare(mPrefs.Get(cWString(L"LayerPanel"), cWString(L"Display"), L""), L"ON"), 0);
    EXPECT_EQ(mPrefs.Get(cWString(L"Config"), cWString(L"FType"), -1), 1);
}

TEST_F(LayerPrefsTest, SoundFolderAndPlayLength)
{
    mPrefs.Set(cWString(L"Layers"), cWString(L"AudioPath"), "/music/takes");
    Set(L"sgSoundPlayLength", "0.25");
    Set(L"Display", "OFF");
    LoadLayerPrefs();
    LoadLayerPanelPrefs();
    EXPECT_EQ(LPSoundPath(), cWString(L"/music/takes"));
    EXPECT_DOUBLE_EQ(LPGetSoundPlayLength(), 0.25);
    // LPSoundPath returns a reference: assigning through it changes the folder that SaveLayerPrefs
    // then writes.
    LPSoundPath() = cWString(L"/other");
    SaveLayerPrefs();
    EXPECT_EQ(mPrefs.Get(cWString(L"Layers"), cWString(L"AudioPath"), L""), cWString(L"/other"));
}

} // namespace
