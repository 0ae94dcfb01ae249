#include "core/allocpool.h"
#include "core/wstring.h"
#include "stringprint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

int Live()
{
    return sgAllocPool ? sgAllocPool->LiveCount() : 0;
}

std::wstring Text(int n)
{
    return std::wstring(size_t(n), L'x');
}

} // namespace

TEST(WStringStorage, DefaultAndCopiesShareTheEmptyRepresentationAndTakeNoBlock)
{
    int live = Live();
    cWString a;
    cWString b(a);
    cWString c;
    c = a;
    EXPECT_EQ(a.Rep(), &_nilStrRep);
    EXPECT_EQ(b.Rep(), &_nilStrRep);
    EXPECT_EQ(c.Rep(), &_nilStrRep);
    EXPECT_EQ(Live(), live);
    EXPECT_EQ(_nilStrRep.mCapacity, 1);
    EXPECT_EQ(_nilString.Rep(), &_nilStrRep);
}

TEST(WStringStorage, CapacityFollowsTheSizeClasses)
{
    const struct {
        int length, capacity;
    } cases[] = {{0, 0},    {1, 4},     {4, 4},     {5, 12},    {12, 12},  {13, 28},
                 {28, 28},  {29, 60},   {60, 60},   {61, 124},  {124, 124}, {125, 252},
                 {252, 252}, {253, 508}, {65532, 65532}};
    for (const auto& c : cases) {
        cWString s(Text(c.length).c_str());
        EXPECT_EQ(s.Length(), c.length);
        EXPECT_EQ(s.Capacity(), c.capacity) << "length " << c.length;
        EXPECT_NE(s.Rep(), &_nilStrRep);
    }
}

TEST(WStringStorage, EmptyTextHasABlockOfItsOwnThatGrowsOnAppend)
{
    cWString s(L"");
    EXPECT_NE(s.Rep(), &_nilStrRep);
    EXPECT_EQ(s.Capacity(), 0);
    s += L'a';
    EXPECT_EQ(s.Capacity(), 4);
    EXPECT_EQ(s, L"a");

    // Copying an empty string with its own block gives a new block of length 0.
    cWString t(s);
    t = cWString(L"");
    cWString u(cWString(L""));
    EXPECT_NE(u.Rep(), &_nilStrRep);
    EXPECT_EQ(u.Length(), 0);
}

TEST(WStringStorage, AssignmentReusesStorageThatFits)
{
    cWString s(L"abcdefghijk"); // capacity 12
    cStrRep* rep = s.Rep();
    s = L"xyz";
    EXPECT_EQ(s.Rep(), rep);
    s += L"12345678";
    EXPECT_EQ(s.Rep(), rep);
    EXPECT_EQ(s, L"xyz12345678");

    auto const& sameS = s;
    s = sameS; // self-assignment changes nothing
    EXPECT_EQ(s.Rep(), rep);
    EXPECT_EQ(s, L"xyz12345678");

    cWString empty;
    s = empty; // the empty representation empties the storage in place
    EXPECT_EQ(s.Rep(), rep);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.Chars()[0], 0);

    s = L"0123456789abcdef"; // does not fit: a larger block
    EXPECT_NE(s.Rep(), rep);
    EXPECT_EQ(s.Capacity(), 28);
}

TEST(WStringStorage, AppendingAStringToItselfTakesANewRepresentation)
{
    cWString s(L"ab");
    cStrRep* rep = s.Rep(); // capacity 4 would hold "abab"
    s += s;
    EXPECT_NE(s.Rep(), rep);
    EXPECT_EQ(s, L"abab");

    // Scat with pieces that lie inside the target's text.
    cWString t(L"hello world");
    t = cWString::Adopt(cStrRep::Scat(nullptr, t.Chars() + 6, 5, L" ", 1, t.Chars(), 5));
    EXPECT_EQ(t, L"world hello");
}

TEST(WStringStorage, AssigningATextFromInsideTheStringItself)
{
    cWString s(L"abcdef");
    s = s.Chars() + 2; // the text lies in the storage that is reused
    EXPECT_EQ(s, L"cdef");
    s = s.From(1);
    EXPECT_EQ(s, L"def");
}

TEST(WStringStorage, LongTextsAreCutToTheLongestLength)
{
    std::wstring long_text = Text(70000);
    cWString s(long_text.c_str());
    EXPECT_EQ(s.Length(), 65535);
    EXPECT_EQ(s.Chars()[65535], 0);
    cWString t(s);
    t += L"more";
    EXPECT_EQ(t.Length(), 65535);
    EXPECT_EQ(Compare(t, s), 0);
}

TEST(AllocPool, SmallBlocksComeThirtyTwoToAnAreaAndAreReusedLastInFirstOut)
{
    const int k = 7; // 512-byte blocks: strings of 61 to 124 characters
    std::wstring text = Text(100);
    std::vector<cWString> keep;
    keep.emplace_back(text.c_str()); // makes sure a pool exists
    while (sgAllocPool->FreeCount(k) > 0)
        keep.emplace_back(text.c_str());
    int areas = sgAllocPool->AreaCount();

    keep.emplace_back(text.c_str());
    EXPECT_EQ(sgAllocPool->AreaCount(), areas + 1);
    EXPECT_EQ(sgAllocPool->FreeCount(k), 31);
    for (int i = 0; i < 31; ++i)
        keep.emplace_back(text.c_str());
    EXPECT_EQ(sgAllocPool->AreaCount(), areas + 1);
    keep.emplace_back(text.c_str());
    EXPECT_EQ(sgAllocPool->AreaCount(), areas + 2);

    // The block given back last is handed out first.
    cStrRep* last = keep.back().Rep();
    keep.pop_back();
    cWString again(text.c_str());
    EXPECT_EQ(again.Rep(), last);
}

TEST(AllocPool, LargeBlocksAreAllocatedAlone)
{
    std::wstring text = Text(200); // 1024-byte blocks
    std::vector<cWString> keep;
    keep.emplace_back(text.c_str());
    while (sgAllocPool->FreeCount(8) > 0)
        keep.emplace_back(text.c_str());
    int areas = sgAllocPool->AreaCount();
    for (int i = 1; i <= 3; ++i) {
        keep.emplace_back(text.c_str());
        EXPECT_EQ(sgAllocPool->AreaCount(), areas + i);
        EXPECT_EQ(sgAllocPool->FreeCount(8), 0);
    }
}

TEST(AllocPool, ReleaseFreeGivesBackOnlyWhollyFreeAreas)
{
    const int k = 7;
    std::wstring small = Text(100); // 512-byte blocks, 32 to an area
    std::wstring large = Text(200); // 1024-byte blocks, each alone
    std::vector<cWString> keep;
    keep.emplace_back(small.c_str());
    while (sgAllocPool->FreeCount(k) > 0)
        keep.emplace_back(small.c_str());
    while (sgAllocPool->FreeCount(8) > 0)
        keep.emplace_back(large.c_str());
    std::size_t const before = keep.size();
    int const areas = sgAllocPool->AreaCount();

    // Two new areas of small blocks and three large blocks; one of each stays in use.
    std::vector<cWString> made;
    for (int i = 0; i < 64; ++i)
        made.emplace_back(small.c_str());
    for (int i = 0; i < 3; ++i)
        made.emplace_back(large.c_str());
    ASSERT_EQ(sgAllocPool->AreaCount(), areas + 5);
    cWString smallKept = made[63];
    cWString largeKept = made[66];
    made.clear();
    keep.resize(before);

    cAllocPool::ReleaseFree();
    EXPECT_LE(sgAllocPool->AreaCount(), areas + 2);
    EXPECT_EQ(sgAllocPool->FreeCount(8), 0);
    EXPECT_GE(sgAllocPool->FreeCount(k), 31); // the kept block's area stays whole
    EXPECT_EQ(std::wstring(smallKept.Chars()), small);
    EXPECT_EQ(std::wstring(largeKept.Chars()), large);
    for (cWString const& s : keep)
        EXPECT_TRUE(std::wstring(s.Chars()) == small || std::wstring(s.Chars()) == large);

    // Areas that moved in the pool's list are still found when they empty.
    int const left = sgAllocPool->AreaCount();
    smallKept = cWString();
    largeKept = cWString();
    cAllocPool::ReleaseFree();
    EXPECT_LE(sgAllocPool->AreaCount(), left - 2);
    EXPECT_EQ(sgAllocPool->FreeCount(8), 0);
    cWString again(small.c_str());
    EXPECT_EQ(std::wstring(again.Chars()), small);
}

TEST(AllocPool, ThePoolGoesWhenTheLastBlockComesBackAndReturnsOnTheNextTake)
{
    if (Live() != 0)
        GTEST_SKIP() << "other strings are alive in this process";
    {
        cWString s(L"abc");
        ASSERT_NE(sgAllocPool, nullptr);
        EXPECT_EQ(sgAllocPool->LiveCount(), 1);
    }
    EXPECT_EQ(sgAllocPool, nullptr);
    cWString t(L"again");
    EXPECT_NE(sgAllocPool, nullptr);
    EXPECT_EQ(t, L"again");
}

TEST(AllocPool, ConcurrentTakesAndGiveBacksAcrossPoolCreationAndDismantling)
{
    // Each thread repeatedly makes and drops its only string, so the pool is
    // created and dismantled over and over while other threads use it.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong, t] {
            for (int i = 0; i < 20000; ++i) {
                cWString s(L"thread text");
                s += cWString(t % 2 ? L"-odd" : L"-even");
                if (s.Length() != (t % 2 ? 15 : 16))
                    ++wrong;
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(wrong, 0);
}
