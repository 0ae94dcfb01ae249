#include "project/projectdisplay.h"

#include "display/multidisplay.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include "packfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gRefreshes;

void Refresh(MultiDisplay*, int x, int y, int w, int h, unsigned long)
{
    gRefreshes.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                         "," + std::to_string(h));
}

using Strings = std::vector<std::string>;

class ProjectDisplayTest : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        mProject = new cMultiProject(40, 6, "shown", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        mDisplay.mProject = mProject;
        mDisplay.mRefresh = Refresh;
        MultiProject_AddDisplay(&mDisplay);
        gRefreshes.clear();
    }
    void TearDown() override
    {
        delete mProject;
        PackTest::TearDown();
    }
    // Row r of the work block holds the value r.
    void NumberRows()
    {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 40; ++x)
                mProject->mWork->pixels[y * 40 + x] = Pixel(y);
    }
    std::vector<int> Rows()
    {
        std::vector<int> rows;
        for (int y = 0; y < 6; ++y)
            rows.push_back(int(mProject->mWork->pixels[y * 40 + 7]));
        return rows;
    }
    cMultiProject* mProject = nullptr;
    MultiDisplay mDisplay;
};

TEST_F(ProjectDisplayTest, RefreshesAreClippedAndHeldWhileLocked)
{
    mProject->RefreshArea(-5, 0, 10, 10, 0);
    mProject->RefreshArea(40, 0, 10, 10, 0);
    mProject->RefreshArea(0, 0, 0, 3, 0);
    MultiProject_LockRefresh();
    mProject->RefreshArea(0, 0, 5, 5, 0);
    MultiProject_UnlockRefresh();
    MultiProject_UnlockRefresh(); // never below 0
    mProject->RefreshArea(30, 4, 20, 1, 0);
    EXPECT_EQ(gRefreshes, (Strings{"0,0,5,6", "30,4,10,1"}));
    EXPECT_EQ(MultiProject_RefreshLockCount(), 0);
}

TEST_F(ProjectDisplayTest, DeferredDisplayGathersRefreshes)
{
    mDisplay.mFlags = MultiDisplay::kDeferred;
    mProject->RefreshArea(0, 0, 10, 10, 0);
    mProject->RefreshArea(20, 5, 5, 5, 0);
    EXPECT_TRUE(gRefreshes.empty());
    EXPECT_EQ(mDisplay.mPendingRight, 24);
    EXPECT_EQ(mDisplay.mPendingBottom, 5);
    EXPECT_EQ(mDisplay.mPendingCount, 2);
    MultiProject_RefreshChange();
    MultiProject_RefreshChange();
    EXPECT_EQ(gRefreshes, (Strings{"0,0,25,6"}));

    MultiDisplay other;
    MultiProject_RefreshSet(&other, 0, 0, 10, 10);
    MultiProject_RefreshSet(&other, 20, 5, 5, 5);
    EXPECT_EQ(other.mPendingLeft, 0);
    EXPECT_EQ(other.mPendingTop, 0);
    EXPECT_EQ(other.mPendingRight, 24);
    EXPECT_EQ(other.mPendingBottom, 9);
}

TEST_F(ProjectDisplayTest, EditedFieldIsShownLineDoubled)
{
    struct Case {
        int order, field;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {1, 1, {1, 1, 1, 3, 3, 5}}, // lower first, field 1: bit 0x10
        {2, 1, {0, 0, 2, 2, 4, 4}}, // upper first, field 1: bit 0x20
        {2, 2, {1, 1, 1, 3, 3, 5}},
        {0, 1, {0, 1, 2, 3, 4, 5}}, // progressive: nothing
        {1, 0, {0, 1, 2, 3, 4, 5}}, // whole frame: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " field " << c.field);
        mProject->mFieldOrder = c.order;
        mProject->mCurrentField = c.field;
        NumberRows();
        mProject->MergeFieldDisplay(0, 0, 40, 6);
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(ProjectDisplayTest, FieldRefreshCoversTheCopiedRowBelow)
{
    mProject->mFieldOrder = 1;
    mProject->mCurrentField = 1; // bit 0x10
    mProject->RefreshArea(0, 0, 40, 4, 0);
    mProject->RefreshArea(0, 0, 40, 3, 0);
    mProject->RefreshArea(0, 4, 40, 2, 0); // last row of the project: no growth
    EXPECT_EQ(gRefreshes, (Strings{"0,0,40,5", "0,0,40,3", "0,4,40,2"}));
}

} // namespace
