/*
 * Tests the program's list of open projects through the multi-project calls: how marks shift, how
 * displays are told of a gamma change or a closing project, how the first project gets its size,
 * and which frame rates are held. Callbacks hung on the displays write what they receive into one
 * shared list, which the tests compare with the expected sequence. Projects made by a test stay
 * open until the fixture shuts everything down, so state that outlives a test has to be put back.
 */
#include "core/localstring.h"
#include "project/convertproject.h"
#include "project/himage.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "raster/rgbablock.h"

#include "packfixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Commands go in as they are and close flags negated, so one list shows both kinds of call in
// order.
std::vector<int> gHeard;

void HearCommand(MultiDisplay*, void*, int command)
{
    gHeard.push_back(command);
}

void HearClose(MultiDisplay*, int flags)
{
    gHeard.push_back(-flags);
}

class OpenProjects : public PackTest {
protected:
    void TearDown() override
    {
        // Shutting down comes before the clear, so anything a display hears while its project
        // closes is dropped too and the next test starts with an empty list.
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        gHeard.clear();
        PackTest::TearDown();
    }
    // The constructor enters the project in the program's list, so callers may drop the pointer.
    static cMultiProject* Make(char const* name)
    {
        return new cMultiProject(8, 4, name, 25.0, 1.0, 0, 0);
    }
};

} // namespace

TEST_F(OpenProjects, MarksMoveOrGoAway)
{
    struct Case {
        std::vector<int> marks;
        int frame, delta;
        std::vector<int> expected;
    };
    // A negative delta takes out the frames from frame up to frame - delta: with 10 and -3, marks
    // 10 and 12 go, 13 becomes 10 and 20 becomes 17. A positive delta shifts marks at or after
    // frame, so 10 becomes 12. Marks before frame stay, however large the delta.
    const Case cases[] = {
        {{5, 10, 12, 13, 20}, 10, -3, {5, 10, 17}},
        {{5, 10, 12}, 10, 2, {5, 12, 14}},
        {{3}, 4, -10, {3}},
        {{}, 0, 5, {}},
    };
    cMultiProject* p = Make("marks");
    for (Case const& c : cases) {
        // One project serves all cases, so the marks of the last one must go first.
        p->mMarks.Remove(0, p->mMarks.Count());
        for (int m : c.marks)
            p->mMarks.Append(m);
        p->MoveMarks(c.frame, c.delta);
        std::vector<int> got;
        for (int i = 0; i < p->mMarks.Count(); ++i)
            got.push_back(p->mMarks[i]);
        EXPECT_EQ(got, c.expected) << "frame " << c.frame << " delta " << c.delta;
    }
}

TEST_F(OpenProjects, GammaChangeGivesEveryProjectANewTable)
{
    cMultiProject* older = Make("older");
    cMultiProject* newest = Make("newest");
    MultiDisplay told, quiet;
    told.mProject = quiet.mProject = newest;
    // Both displays have the same callback but only this one has the flag, so a single entry in
    // the list shows that the other was passed over.
    told.mFlags = 0x40000;
    told.mCommand = quiet.mCommand = HearCommand;
    MultiProject_AddDisplay(&told);
    MultiProject_AddDisplay(&quiet);
    cDisplayLut* before[] = {older->mDisplayLut, newest->mDisplayLut};
    ASSERT_TRUE(before[0] && before[1]);
    MultiProject_GammaChanged();
    EXPECT_NE(older->mDisplayLut, before[0]);
    EXPECT_NE(newest->mDisplayLut, before[1]);
    EXPECT_TRUE(older->mDisplayLut && newest->mDisplayLut);
    EXPECT_EQ(gHeard, std::vector<int>{0x40000});
    // The displays are locals of this test while the project lives on until TearDown, which must
    // not find them in its list.
    newest->mDisplays = nullptr;
}

TEST_F(OpenProjects, DestroyedProjectClosesItsDisplaysWithoutClosingItselfAgain)
{
    cMultiProject* p = Make("closing");
    MultiDisplay a, b;
    for (MultiDisplay* d : {&a, &b}) {
        d->mProject = p;
        d->mClose = HearClose;
        MultiProject_AddDisplay(d);
    }
    const int count = cMultiProject::ProjectCount();
    EXPECT_EQ(MultiProject_Delete(p), 1);
    // Two entries of -2 are two closes with flags 2, one for each display.
    EXPECT_EQ(gHeard, (std::vector<int>{-2, -2}));
    EXPECT_EQ(cMultiProject::ProjectCount(), count - 1);
}

TEST_F(OpenProjects, FirstProjectHasThePageSize)
{
    // The page made at start-up gives the size.
    HImage.page = AllocBlock(12, 9);
    EXPECT_EQ(MultiProject_Init(), 1);
    cMultiProject* p = cMultiProject::Current();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mActive, 1);
    EXPECT_EQ(p->mWidth, 12);
    EXPECT_EQ(p->mHeight, 9);
    EXPECT_EQ(p->mFrameRate, 30.0);
    EXPECT_EQ(p->mPixelRatio, 1.0);
    EXPECT_EQ(HImage.ToolCtx.Image, HImage.page);
    EXPECT_EQ(HImage.ToolCtx.Width, 12);
    EXPECT_EQ(std::string(p->mName), std::string(GetLocalString(28720)) + "-01");
    // The 12 x 9 page has to go before the second start, or it would give the size again.
    MultiProject_Shutdown();
    MultiProject_FreePageBuffers();

    // Without a page the buffers are made at the page record's size.
    HImage.width = 6;
    HImage.height = 5;
    MultiProject_Init();
    ASSERT_NE(HImage.page, nullptr);
    EXPECT_EQ(HImage.page->width, 6);
    EXPECT_EQ(HImage.undo->height, 5);
    EXPECT_EQ(cMultiProject::Current()->mWidth, 6);
    // HImage is global, so the 6 x 5 size would carry over into later tests.
    HImage.width = HImage.height = 1;
}

// A project holds a frame rate only inside the one range (0.01 to 1000 a
// second): made with another it takes the default 30, and a rate set outside
// it is refused and the rate kept. A conversion to such a rate makes nothing.
TEST_F(OpenProjects, AFrameRateOutsideTheRangeIsNeverHeld)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    struct {
        double rate;
        bool allowed;
    } const cases[] = {{25.0, true},   {0.01, true},    {1000.0, true}, {0.0, false},  {-25.0, false},
                       {0.0099, false}, {1000.01, false}, {2.1e6, false}, {1e7, false}, {1e13, false},
                       {4.5e13, false}, {inf, false},     {nan, false}};
    for (auto const& c : cases) {
        std::unique_ptr<cMultiProject> p(new cMultiProject(8, 4, "rate", c.rate, 1.0, 0, 0));
        EXPECT_EQ(double(p->mFrameRate), c.allowed ? c.rate : 30.0) << c.rate;
        // 12.5 differs from the default 30, so a refused rate is seen to keep the earlier value:
        // 0.0099 gives 30 at construction and leaves 12.5 here.
        EXPECT_EQ(p->mFrameRate.Set(12.5), true);
        EXPECT_EQ(p->mFrameRate.Set(c.rate), c.allowed) << c.rate;
        EXPECT_EQ(double(p->mFrameRate), c.allowed ? c.rate : 12.5) << c.rate;
        EXPECT_EQ(ConvertProject(p.get(), 8, 4, nField::kNoFieldOrder, c.rate, true, false, 1.0, false, 0, false) !=
                      nullptr,
                  c.allowed)
            << c.rate;
    }
}
