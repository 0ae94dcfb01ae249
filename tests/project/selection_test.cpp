/*
 * Drives the single current selection through creation, actions and release, and checks which
 * callbacks run and in what order. The callbacks append their name and the selection's type to one
 * log, which is compared whole, so a missing, extra or misplaced call shows. The current selection
 * outlives a test, so the fixture ends it before and after each one.
 */
#include "project/selection.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string gLog;

void LogUnselect(ASelect* sel)
{
    gLog += "unselect" + std::to_string(sel->mType) + ";";
}
void LogCopy(ASelect* sel)
{
    gLog += "copy" + std::to_string(sel->mType) + ";";
}
void LogDelete(ASelect* sel)
{
    gLog += "delete" + std::to_string(sel->mType) + ";";
}

struct SelectionTest : ::testing::Test {
    void SetUp() override
    {
        // Comes before the log is cleared, because ending a leftover selection can itself write to
        // the log.
        ASelectNew(0);
        gLog.clear();
    }
    void TearDown() override { ASelectNew(0); }
};
} // namespace

TEST_F(SelectionTest, NoSelectionActionsAnswerZero)
{
    EXPECT_EQ(ASelectType(), 0);
    // Cut is copy then delete: both refuse without a selection.
    EXPECT_EQ(ASelectCopy(), 0);
    EXPECT_EQ(ASelectDel(), 0);
    EXPECT_EQ(ASelectAll(), 0);
    EXPECT_EQ(ASelectNew(0), nullptr);
}

TEST_F(SelectionTest, NewSelectionEndsThePreviousOneFirst)
{
    ASelect* images = ASelectNew(ASelect::kImages);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->mActive, 1);
    EXPECT_EQ(images->mOwner, 0);
    images->mUnselect = LogUnselect;
    images->mCopy = LogCopy;
    EXPECT_EQ(ASelectCopy(), 1);
    // No delete callback is set, yet the answer is 1 and the log stays as it was.
    EXPECT_EQ(ASelectDel(), 1); // default action does nothing
    EXPECT_EQ(gLog, "copy1;");

    ASelect* layers = ASelectNew(ASelect::kLayers);
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(gLog, "copy1;unselect1;");
    // The replaced selection is ended but not freed, so it can still be read and made current
    // again below.
    EXPECT_EQ(images->mActive, 0);
    EXPECT_EQ(ASelectType(), ASelect::kLayers);
    layers->mUnselect = LogUnselect;
    layers->mDelete = LogDelete;
    EXPECT_EQ(ASelectDel(), 1);

    // Ending a selection that is not current does nothing.
    sel_inactivate(images);
    EXPECT_EQ(CurrentSelection, layers);

    ASelectNew(0);
    // Type 2 is layers: delete2 came from ASelectDel, unselect2 from ASelectNew(0).
    EXPECT_EQ(gLog, "copy1;unselect1;delete2;unselect2;");
    EXPECT_EQ(CurrentSelection, nullptr);

    // Making an ended selection current again, then freeing it, ends it once.
    sel_activate(images);
    EXPECT_EQ(ASelectType(), ASelect::kImages);
    sel_free(images);
    EXPECT_EQ(CurrentSelection, nullptr);
    EXPECT_EQ(gLog, "copy1;unselect1;delete2;unselect2;unselect1;");
    // Already ended by ASelectNew(0), so freeing it logs nothing more.
    sel_free(layers);
    EXPECT_EQ(gLog, "copy1;unselect1;delete2;unselect2;unselect1;");
}
