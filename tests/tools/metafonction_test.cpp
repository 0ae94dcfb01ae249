/*
 * Runs temporary functions that take over from the user's shape mode, and checks what is called
 * when they start, replace one another and end. The user's mode is a bare record whose callbacks
 * write a word to gLog, as do the close functions, so a test compares the order of the words.
 * Starting one sets HImage.CurrentShape aside, and ending it brings that mode back.
 */
#include "recordingtool.h"

#include "project/himage.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> gLog;
double gSize = 0;

void Note(NewFoncDraw*, char const* what) { gLog.emplace_back(what); }

// The event functions do no work; the test tells them apart by address through GetMeta.
int EventA() { return 0; }
void CloseA() { gLog.emplace_back("closeA"); }
int EventB() { return 0; }
void CloseB() { gLog.emplace_back("closeB"); }

class Meta : public ::testing::Test {
protected:
    NewFoncDraw user;
    void SetUp() override
    {
        gLog.clear();
        user.EffaceDrawPreview = [](NewFoncDraw* m) { Note(m, "efface"); };
        user.FoncInactivate = [](NewFoncDraw* m) { Note(m, "inactivate"); };
        user.FoncActivate = [](NewFoncDraw* m) { Note(m, "activate"); };
        user.FoncShutDown = [](NewFoncDraw* m) { Note(m, "shutdown"); };
        HImage.CurrentShape = &user;
    }
    void TearDown() override
    {
        // Ends whatever a failed test left running, before the fixture's user record goes away.
        CloseMetaFonctionNoDry();
        HImage.CurrentShape = nullptr;
        HImage.ToolCtx = ToolContext{};
    }
};

TEST_F(Meta, ASecondMetaFunctionReplacesTheFirstAndEndingRestoresTheUsersMode)
{
    EXPECT_EQ(GetMeta(), nullptr);
    FaitMetaFonction(EventA, CloseA);
    EXPECT_EQ(GetMeta(), &EventA);
    EXPECT_EQ(HImage.SetAsideShape, &user);
    FaitMetaFonction(EventB, CloseB);
    EXPECT_EQ(GetMeta(), &EventB);
    // The user's mode is put away once, at the first start. The replacement closes A without
    // waking the user's mode in between.
    EXPECT_EQ(gLog, (std::vector<std::string>{"efface", "inactivate", "closeA"}));
    gLog.clear();
    FaitMetaFonction(EventB, nullptr); // a null close ends it
    EXPECT_EQ(gLog, (std::vector<std::string>{"closeB", "activate"}));
    EXPECT_EQ(HImage.CurrentShape, &user);
    EXPECT_EQ(HImage.SetAsideShape, nullptr);
    gLog.clear();
    CloseMetaFonction(); // nothing temporary: nothing happens to the user's mode
    EXPECT_TRUE(gLog.empty());
}

TEST_F(Meta, ResizeFollowsTheDragWithinItsLimits)
{
    // The resize function takes no arguments and reads the pointer from HImage.device, so the test
    // moves it by writing there.
    cPointDevice& dev = HImage.device;
    dev = At(100, 100);
    SetToolMetaSize([](void*, double size) { gSize = size; }, nullptr, 1, 500, 10);
    auto resize = GetMeta();
    ASSERT_NE(resize, nullptr);
    SetToolMetaSize([](void*, double) { gSize = -1; }, nullptr, 50, 60, 10); // running: nothing changes
    dev.Buttons = 1;
    resize();               // press: the anchor
    // 1000 pixels from the anchor is more than the upper limit, so the size stops at 500; back at
    // the anchor it is the lower limit, 1.
    dev = At(1100, 100);
    dev.Buttons = 1;
    resize();
    EXPECT_EQ(gSize, 500);
    dev = At(100, 100);
    dev.Buttons = 1;
    resize();
    EXPECT_EQ(gSize, 1);
    dev.Buttons = 0;
    resize();               // release: applied and ended
    EXPECT_EQ(GetMeta(), nullptr);
    EXPECT_EQ(HImage.CurrentShape, &user);
}

} // namespace
