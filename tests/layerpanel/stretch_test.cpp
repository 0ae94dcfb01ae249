/*
 * Opens the layer stretch panel on a headless screen and checks its return value and the settings
 * it saves. SetUp routes the panel's config access to a store inside the fixture, so a test can
 * preset keys there and read back what the panel wrote. Queued key presses stand in for the user.
 */
#include "core/fileconfig.h"
#include "keyframes/keyframehooks.h"
#include "layerpanel/lpstretch.h"
#include "project/undolist.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"

#include <gtest/gtest.h>

namespace {

// The hook lambda captures nothing, so it reaches the fixture's store through this pointer.
cFileConfig* gStore = nullptr;

class StretchPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gStore = &mStore;
        cKeyframeHooks hooks;
        hooks.configFile = [](cConfigPrefs*) { return gStore; };
        SetKeyframeHooks(hooks);
        OpenHeadlessScreen();
    }
    void TearDown() override
    {
        CloseHeadlessScreen();
        SetKeyframeHooks(cKeyframeHooks());
        gStore = nullptr;
    }
    // Answers -99 for a missing key, which tells it from a saved 0.
    int Get(wchar_t const* key) { return mStore.Get(cWString(L"LayerStretch"), cWString(key), -99); }
    cFileConfig mStore;
};

TEST_F(StretchPanelTest, DefaultsAndCancel)
{
    // Headless without input the panel is cancelled, and still saves.
    EXPECT_EQ(OpenLayerStretchPanel(0), -1);
    EXPECT_EQ(Get(L"Mode0"), 4);
    EXPECT_EQ(Get(L"Repeat"), 2);
    EXPECT_EQ(Get(L"Inter0"), 1);
    EXPECT_EQ(OpenLayerStretchPanel(1), -1);
    EXPECT_EQ(Get(L"Mode1"), 0);
    // Another kind shows nothing but writes the position.
    mStore = cFileConfig();
    EXPECT_EQ(OpenLayerStretchPanel(2), -1);
    EXPECT_NE(Get(L"WIN_X"), -99);
    EXPECT_EQ(Get(L"Mode0"), -99);
}

TEST_F(StretchPanelTest, ReturnTakesTheSavedModeAndEscapeCancels)
{
    mStore.Set(cWString(L"LayerStretch"), cWString(L"Mode0"), 5);
    mStore.Set(cWString(L"LayerStretch"), cWString(L"Inter0"), 0);
    nQueued::Key(13, 13);
    EXPECT_EQ(OpenLayerStretchPanel(0), 5);
    nQueued::Key(27, 27);
    EXPECT_EQ(OpenLayerStretchPanel(0), -1);
}

} // namespace
