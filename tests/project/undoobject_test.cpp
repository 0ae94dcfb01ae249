/*
 * Checks the life of an undo record that is an object: a counter edit is undone and redone through
 * the list, and its destructor's log shows when it is freed.
 */
#include "project/intern/undoobject.h"

#include "project/multiproject.h"
#include "project/undolist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string gLog;

class Counter : public cUndo {
public:
    explicit Counter(int* value) : mValue(value) {}
    ~Counter() override { gLog += "freed;"; }
    int Size() override { return 40; }
    int Undo() override
    {
        --*mValue;
        return 1;
    }
    int Redo() override
    {
        ++*mValue;
        return 1;
    }

private:
    // Borrowed from the test, so the int must outlive the record.
    int* mValue;
};

} // namespace

TEST(UndoObject, RecordedAtOnceUndoneAndFreedByTheList)
{
    gLog.clear();
    int value = 0;
    // Without a project nothing records it: the maker keeps and deletes it.
    ASSERT_EQ(cMultiProject::Current(), nullptr);
    Counter* orphan = new Counter(&value);
    EXPECT_FALSE(orphan->Recorded());
    UndoAdd(orphan);
    // The test never deletes the orphan: UndoAdd has already done so, and the pointer is dead
    // here.
    EXPECT_EQ(gLog, "freed;");

    auto* project = new cMultiProject(8, 8, "undo object", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(project);
    gLog.clear();
    // The edit is made before it is recorded: value goes 0 to 1, undo gives 0, redo 1.
    ++value;
    UndoAdd(new Counter(&value));
    EXPECT_TRUE(IsUndoPresent());
    EXPECT_EQ(ULUndo(), 1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(ULRedo(), 1);
    EXPECT_EQ(value, 1);
    // Undo and redo keep the record alive; only the reset frees it.
    EXPECT_EQ(gLog, "");
    ULReset();
    EXPECT_EQ(gLog, "freed;");
    MultiProject_SetCurrentDirect(nullptr);
    delete project;
}
