// The effect stack panel from the shell: its keyboard actions open and close
// it with the main bar's effects toggle.
#include "app/menuactions.h"
#include "app/paneltoggles.h"
#include "filterstack/gui/stackgui.h"
#include "keyframes/filter16state.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

namespace {

class EffectPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        delete HImage.page;
        HImage.page = nullptr;
        ASSERT_NE(MultiProject_NewEx(64, 48, "fx", 25.0, 1.0, 0, 0), nullptr);
        nFilterStack::InitStackGUI();
    }
    void TearDown() override
    {
        nFilterStack::DeleteCurrentStackGUI();
        Filter16State() = cFilter16State();
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        Toggle_Panel_Effect = 0;
    }
};

TEST_F(EffectPanel, TheKeyActionsOpenAndCloseThePanelWithTheToggle)
{
    nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunKeyAction("OpenEffectPanel"));
    EXPECT_NE(panel->Requester(), nullptr);
    EXPECT_EQ(Toggle_Panel_Effect, 1);
    EXPECT_TRUE(panel->Preview());
    ASSERT_TRUE(RunKeyAction("CloseEffectPanel"));
    EXPECT_EQ(panel->Requester(), nullptr);
    EXPECT_EQ(Toggle_Panel_Effect, 0);
    EXPECT_FALSE(panel->Preview());
    // The main bar's toggle opens and closes it too.
    ASSERT_TRUE(RunKeyAction("ToggleEffectPanel"));
    EXPECT_NE(panel->Requester(), nullptr);
    EXPECT_EQ(Toggle_Panel_Effect, 1);
    ASSERT_TRUE(RunKeyAction("ToggleEffectPanel"));
    EXPECT_EQ(panel->Requester(), nullptr);
    EXPECT_EQ(Toggle_Panel_Effect, 0);
}

} // namespace
