#include "project/multiproject.h"
#include "project/undolist.h"

#include "core/wstring.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Every callback of a test record writes to one log.
std::vector<std::string> gLog;

struct Edit {
    std::string name;
    int size;
    int sizeAsked = 0;
};

int UndoEdit(void* d)
{
    gLog.push_back("undo " + static_cast<Edit*>(d)->name);
    return 1;
}
int RedoEdit(void* d)
{
    gLog.push_back("redo " + static_cast<Edit*>(d)->name);
    return 1;
}
int SizeEdit(void* d)
{
    auto* e = static_cast<Edit*>(d);
    ++e->sizeAsked;
    return e->size;
}
void FreeEdit(void* d)
{
    auto* e = static_cast<Edit*>(d);
    gLog.push_back("free " + e->name);
    delete e;
}

Edit* Add(char const* name, int size)
{
    return static_cast<Edit*>(ULAddUndo(name, new Edit{name, size}, UndoEdit, RedoEdit, SizeEdit, FreeEdit));
}

// Names of a list's records, head first.
std::vector<std::string> Names(VLListHeader* list)
{
    std::vector<std::string> names;
    for (VLListEntry* e = list->mFirst; e; e = e->mNext)
        names.push_back(reinterpret_cast<UndoData*>(e)->mName ? reinterpret_cast<UndoData*>(e)->mName : "");
    return names;
}

using Strings = std::vector<std::string>;

class UndoListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOther = new cMultiProject(16, 16, "other", 25.0, 1.0, 0, 0);
        mProject = new cMultiProject(16, 16, "main", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        MaxUndoSize = 1 << 30;
        gLog.clear();
    }
    void TearDown() override
    {
        MultiProject_SetCurrentDirect(mProject);
        ULReset();
        ULShutDown();
        MaxUndoSize = 33554432;
        delete mProject;
        delete mOther;
    }
    cMultiProject* mProject = nullptr;
    cMultiProject* mOther = nullptr;
};

TEST_F(UndoListTest, UndoAndRedoMoveRecordsBetweenTheListsAndKeepTheChangeCount)
{
    Add("a", 1);
    Add("b", 1);
    EXPECT_EQ(mProject->mChangeCount, 2);
    EXPECT_TRUE(IsUndoPresent());
    EXPECT_FALSE(IsRedoPresent());

    EXPECT_EQ(ULUndo(), 1);
    EXPECT_EQ(ULUndo(), 1);
    EXPECT_EQ(mProject->mChangeCount, 4);
    EXPECT_EQ(Names(mProject->mRedoList), (Strings{"b", "a"}));
    EXPECT_EQ(ULRedo(), 1);
    EXPECT_EQ(mProject->mChangeCount, 3);
    EXPECT_EQ(gLog, (Strings{"undo b", "undo a", "redo a"}));
    EXPECT_EQ(Names(mProject->mUndoList), (Strings{"a"}));

    // A new edit ends the redo history.
    Add("c", 1);
    EXPECT_FALSE(IsRedoPresent());
    EXPECT_EQ(gLog.back(), "free b");
    EXPECT_EQ(Names(mProject->mUndoList), (Strings{"a", "c"}));
}

TEST_F(UndoListTest, NothingToUndoOrRedoWarnsAndChangesNothing)
{
    CaptureStderr();
    EXPECT_EQ(ULUndo(), 0);
    EXPECT_EQ(ULRedo(), 0);
    GetCapturedStderr();
    EXPECT_EQ(mProject->mChangeCount, 0);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(UndoListTest, BudgetFreesTheOldestRecordsOfEveryProjectFirst)
{
    // Oldest first: one record in the other project's redo list, two here.
    MultiProject_SetCurrentDirect(mOther);
    Add("o1", 10);
    Add("o2", 10);
    ULUndo();
    MultiProject_SetCurrentDirect(mProject);
    Add("p1", 10);
    Add("p2", 10);

    // Newest first: p2 10, p1 20, o2 30 reaches the budget: o1 goes, o2 stays.
    MaxUndoSize = 30;
    gLog.clear();
    Add("p3", 1000);
    EXPECT_EQ(gLog, (Strings{"free o1"}));
    EXPECT_EQ(Names(mOther->mUndoList), (Strings{}));
    EXPECT_EQ(Names(mOther->mRedoList), (Strings{"o2"}));
    EXPECT_EQ(Names(mProject->mUndoList), (Strings{"p1", "p2", "p3"}));

    // The new record's own size counts at the next addition; it alone fills the
    // budget, so everything older goes, oldest first.
    gLog.clear();
    Add("p4", 1);
    EXPECT_EQ(gLog, (Strings{"free o2", "free p1", "free p2"}));
    EXPECT_EQ(Names(mProject->mUndoList), (Strings{"p3", "p4"}));
}

TEST_F(UndoListTest, BudgetEdgesAndSizesAskedOnce)
{
    // An empty history is never trimmed, whatever the budget.
    MaxUndoSize = 0;
    Add("a", 5);
    EXPECT_TRUE(gLog.empty());
    // A budget of 0 keeps only the newest existing record and the new one.
    Add("b", 5);
    Add("c", 5);
    EXPECT_EQ(gLog, (Strings{"free a"}));
    EXPECT_EQ(Names(mProject->mUndoList), (Strings{"b", "c"}));

    // A sum exactly equal to the budget trims what is older.
    MaxUndoSize = 10;
    gLog.clear();
    Edit* d = Add("d", 5); // c 5, b 10: nothing older than b
    EXPECT_TRUE(gLog.empty());
    Add("e", 5); // d 5, c 10
    EXPECT_EQ(gLog, (Strings{"free b"}));
    Add("f", 5); // e 5, d 10
    EXPECT_EQ(gLog, (Strings{"free b", "free c"}));
    EXPECT_EQ(d->sizeAsked, 1);
}

TEST_F(UndoListTest, GroupsBecomeOneRecordUndoneNewestFirstAndRedoneOldestFirst)
{
    EXPECT_EQ(ULCloseStack("none"), 0);
    ASSERT_EQ(ULOpenStack(), 1);
    Add("a", 3);
    ASSERT_EQ(ULOpenStack(), 1);
    Add("b", 4);
    EXPECT_EQ(ULCloseStack("inner"), 1);
    EXPECT_FALSE(IsUndoPresent());
    EXPECT_EQ(static_cast<Edit*>(ULGetLastUndoData())->name, "b");
    EXPECT_EQ(ULCloseStack("outer"), 1);
    EXPECT_EQ(ULCloseStack("again"), 0);

    EXPECT_EQ(Names(mProject->mUndoList), (Strings{"outer"}));
    EXPECT_EQ(mProject->mChangeCount, 1);
    // The last record reached through a compound record is its newest member.
    EXPECT_EQ(ULGetLastUndoFunction(), &UndoEdit);
    EXPECT_EQ(static_cast<Edit*>(ULGetLastUndoData())->name, "b");
    auto* compound = reinterpret_cast<UndoData*>(mProject->mUndoList->mLast);
    EXPECT_EQ(SizeStackList(compound->mData), 8 + 3 + 4);

    ULUndo();
    ULRedo();
    EXPECT_EQ(gLog, (Strings{"undo b", "undo a", "redo a", "redo b"}));

    // A group that collected nothing leaves no record.
    ULOpenStack();
    ULCloseStack("empty");
    EXPECT_EQ(Names(mProject->mUndoList), (Strings{"outer"}));
}

TEST_F(UndoListTest, AddingInsideAGroupStillEndsTheRedoHistory)
{
    Add("a", 1);
    ULUndo();
    ULOpenStack();
    Add("b", 1);
    EXPECT_FALSE(IsRedoPresent());
    EXPECT_EQ(gLog.back(), "free a");
    ULCloseStack("g");
}

TEST_F(UndoListTest, CancelLeavesOneLevelAndDiscardsAtTheOutermost)
{
    ULOpenStack();
    Add("a", 1);
    ULOpenStack();
    Add("b", 1);
    ULCancelStack(); // inner: the records stay in the group
    EXPECT_TRUE(gLog.empty());
    ULCancelStack(); // outermost: freed, never undone
    EXPECT_EQ(gLog, (Strings{"free a", "free b"}));
    EXPECT_FALSE(IsUndoPresent());
    EXPECT_EQ(ULCloseStack("x"), 0);
}

TEST_F(UndoListTest, ResetClosesOpenGroupsAndFreesTheHistory)
{
    Add("a", 1);
    Add("b", 1);
    ULUndo();
    ULOpenStack();
    ULOpenStack();
    Add("c", 1);
    gLog.clear();
    EXPECT_EQ(ULReset(), 1);
    EXPECT_EQ(gLog, (Strings{"free a", "free c"}));
    EXPECT_FALSE(IsUndoPresent());
    EXPECT_FALSE(IsRedoPresent());
    EXPECT_EQ(ULCloseStack("x"), 0);
}

TEST_F(UndoListTest, ClosingTheProjectFreesItsHistoryOnly)
{
    Add("a", 1);
    MultiProject_SetCurrentDirect(mOther);
    Add("o", 1);
    ULUndo();
    gLog.clear();
    delete mOther;
    mOther = nullptr;
    EXPECT_EQ(gLog, (Strings{"free o"}));
    // The global list no longer leads to the freed record: trimming still works.
    MultiProject_SetCurrentDirect(mProject);
    MaxUndoSize = 0;
    Add("b", 1);
    Add("c", 1);
    EXPECT_EQ(Names(mProject->mUndoList), (Strings{"b", "c"}));
}

} // namespace
