// Bookmarks: editing the list, moving between bookmarks and selecting the
// images between them.
#include "app/bookmarks.h"
#include "core/array.h"

#include "failingalloc.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

cArray<int> Marks(std::initializer_list<int> frames)
{
    cArray<int> marks;
    for (int f : frames)
        marks.Append(f);
    return marks;
}

std::vector<int> Frames(cArray<int> const& marks)
{
    return std::vector<int>(marks.Items(), marks.Items() + marks.Count());
}

TEST(Bookmarks, SetToggleAndClearKeepTheListAscendingWithoutRepeats)
{
    cArray<int> marks;
    EXPECT_TRUE(BookmarkInsert(marks, 20));
    EXPECT_TRUE(BookmarkInsert(marks, 10));
    EXPECT_TRUE(BookmarkInsert(marks, 30));
    EXPECT_FALSE(BookmarkInsert(marks, 20)); // set twice keeps one
    EXPECT_EQ(Frames(marks), (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(BookmarkRemove(marks, 20));
    EXPECT_FALSE(BookmarkRemove(marks, 20));
    EXPECT_EQ(Frames(marks), (std::vector<int>{10, 30}));
    // Growth past the first block keeps the order.
    for (int f = 100; f > 40; --f)
        BookmarkInsert(marks, f);
    EXPECT_EQ(marks.Count(), 62);
    for (int i = 1; i < marks.Count(); ++i)
        EXPECT_LT(marks[i - 1], marks[i]);
}

TEST(Bookmarks, AFailedGrowthLeavesTheListAsItWas)
{
    if (!CanFailAllocations())
        GTEST_SKIP() << "allocations cannot be made to fail in this build";
    cArray<int> marks;
    for (int f = 0; f < 32; f += 2)
        ASSERT_TRUE(BookmarkInsert(marks, f));
    ASSERT_EQ(marks.Count(), marks.Capacity()); // the next one needs a larger block
    std::vector<int> const before = Frames(marks);
    {
        cFailAllocations fail(std::size_t(marks.Count() + 1 + 16) * sizeof(int));
        EXPECT_FALSE(BookmarkInsert(marks, 5));
        EXPECT_EQ(fail.Failed(), 1);
    }
    EXPECT_EQ(Frames(marks), before);
    EXPECT_TRUE(BookmarkInsert(marks, 5));
    EXPECT_EQ(marks.Count(), 17);
    EXPECT_EQ(marks[3], 5);
}

TEST(Bookmarks, NextAndPrevious)
{
    cArray<int> const marks = Marks({10, 20, 30});
    struct Case {
        int current;
        bool nextFound;
        int next;
        bool prevFound;
        int prev;
    } const cases[] = {
        {20, true, 30, true, 10},
        {30, true, 10, true, 20},  // next wraps from the last
        {10, true, 20, true, 30},  // previous wraps from the first
        {35, false, 0, true, 30},  // after the last: next does nothing
        {5, true, 10, false, 0},   // before the first: previous does nothing
        {15, true, 20, true, 10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.current);
        int target = -1;
        EXPECT_EQ(BookmarkNextFrame(marks, c.current, &target), c.nextFound);
        if (c.nextFound) {
            EXPECT_EQ(target, c.next);
        }
        target = -1;
        EXPECT_EQ(BookmarkPrevFrame(marks, c.current, &target), c.prevFound);
        if (c.prevFound) {
            EXPECT_EQ(target, c.prev);
        }
    }
    // A single bookmark at the current frame stays where it is.
    cArray<int> const one = Marks({7});
    int target = -1;
    EXPECT_TRUE(BookmarkNextFrame(one, 7, &target));
    EXPECT_EQ(target, 7);
    EXPECT_TRUE(BookmarkPrevFrame(one, 7, &target));
    EXPECT_EQ(target, 7);
    cArray<int> const none;
    EXPECT_FALSE(BookmarkNextFrame(none, 7, &target));
    EXPECT_FALSE(BookmarkPrevFrame(none, 7, &target));
}

TEST(Bookmarks, SelectionBetweenBookmarks)
{
    cArray<int> const marks = Marks({10, 20, 30});
    struct Case {
        int current;
        bool selected;
        int selFirst, selLast;
        int first, last;
    } const cases[] = {
        {15, false, 0, 0, 10, 19},
        {20, false, 0, 0, 10, 29},
        {35, false, 0, 0, 30, 50},
        {5, false, 0, 0, 0, 9},
        {5, true, 0, 9, 0, 50},     // asked again on the same range: the whole layer
        {5, true, 0, 8, 0, 9},
        {10, false, 0, 0, 0, 19},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.current);
        int first = c.selFirst, last = c.selLast;
        ASSERT_TRUE(BookmarkSelection(marks, 0, 50, c.current, c.selected, &first, &last));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
    // Without bookmarks: the whole layer.
    int first = 0, last = 0;
    ASSERT_TRUE(BookmarkSelection(cArray<int>(), 5, 40, 12, false, &first, &last));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 40);
    // A range that misses the layer selects nothing.
    EXPECT_FALSE(BookmarkSelection(Marks({100}), 0, 50, 120, false, &first, &last));
}

} // namespace
