// The preserve mode: colour locks, the field bits and who hears of a change.
#include "project/himage.h"
#include "project/preservemode.h"
#include "project/projecthooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> gDried;
std::vector<int> gShown;

class Preserve : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSaved = GetProjectHooks();
        SetCurrentPreserveMode(0);
        cProjectHooks hooks;
        hooks.toolDry = [](int code) {
            gDried.push_back(code);
            return 0;
        };
        hooks.showPreserveMode = [](int mode) { gShown.push_back(mode); };
        SetProjectHooks(hooks);
        gDried.clear();
        gShown.clear();
    }
    void TearDown() override
    {
        SetProjectHooks(mSaved);
        SetCurrentPreserveMode(0);
    }
    cProjectHooks mSaved;
};

TEST_F(Preserve, TheThirdColourLockClearsAllThree)
{
    TogglePRed();
    TogglePGreen();
    EXPECT_EQ(GetCurrentPreserveMode(), kPreserveRed | kPreserveGreen);
    TogglePBlue();
    EXPECT_EQ(GetCurrentPreserveMode(), 0);
    // Each flip told the tool and showed the locks; the clearing told the tool once more.
    EXPECT_EQ(gDried, (std::vector<int>{12, 12, 12, 12}));
    EXPECT_EQ(gShown, (std::vector<int>{2, 6, 0}));
    TogglePTrans();
    EXPECT_EQ(PreserveTransReplaceTest(), 1);
    PreserveTransReplaceOff();
    EXPECT_EQ(PreserveTransReplaceTest(), 0);
    PreserveTransReplaceOn();
    EXPECT_EQ(GetCurrentPreserveMode(), kPreserveTrans);
}

TEST_F(Preserve, SettingAWholeMode)
{
    EXPECT_EQ(SetCurrentPreserveMode(kPreserveColours), 0);
    EXPECT_EQ(SetCurrentPreserveMode(kPreserveTrans | kPreserveRed), kPreserveTrans | kPreserveRed);

    // The mode it already has: nobody hears anything.
    gDried.clear();
    gShown.clear();
    EXPECT_EQ(SetCurrentPreserveMode(kPreserveTrans | kPreserveRed), kPreserveTrans | kPreserveRed);
    EXPECT_TRUE(gDried.empty());
    EXPECT_TRUE(gShown.empty());

    // A field bit alone: only the tool hears of it; the context protects the
    // other field's rows.
    EXPECT_EQ(SetCurrentPreserveMode(kPreserveTrans | kPreserveRed | kPreserveField1),
              kPreserveTrans | kPreserveRed | kPreserveField1);
    EXPECT_EQ(gDried, (std::vector<int>{12}));
    EXPECT_TRUE(gShown.empty());
    EXPECT_EQ(HImage.ToolCtx.LineProtect, 2);
    EXPECT_EQ(HImage.ToolCtx.LineProtectOther, 1);
    SetCurrentPreserveMode(kPreserveField2);
    EXPECT_EQ(HImage.ToolCtx.LineProtect, 1);
    EXPECT_EQ(HImage.ToolCtx.LineProtectOther, 2);
}

} // namespace
