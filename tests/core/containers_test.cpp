/*
 * Checks the pointer and value arrays, the four-level array tree and the linked list, by contents
 * and also by capacity, page addresses and link order. The array tests fix when a buffer is kept,
 * replaced or freed, and a cost test bounds the copying that a long run of additions may cause.
 * The tree and list tests also settle ownership: the tree deletes what it still holds when it
 * goes, while the list only links entries the caller owns.
 */
#include "core/array.h"
#include "core/arraytree.h"
#include "core/couple.h"
#include "core/vllist.h"
#include "core/wstring.h"
#include "stringprint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives distinct, stable addresses to store as items; they are compared and never read through.
// The index must stay within 0 to 63, which is why the long loops pass i % 64.
void* P(int i)
{
    static char cells[64];
    return &cells[i];
}

std::vector<void*> Items(const cVoidArrayPtr& a)
{
    return std::vector<void*>(a.Items(), a.Items() + a.Count());
}

} // namespace

TEST(PointerArray, GrowsToTheNeededCountPlus16)
{
    cVoidArrayPtr a;
    EXPECT_EQ(a.Capacity(), 16);
    EXPECT_EQ(a.Items()[15], nullptr);
    a.Append(P(1), 16);
    EXPECT_EQ(a.Capacity(), 16);
    // The seventeenth item does not fit in 16 slots, so the new capacity is 17 + 16 = 33.
    a.Append(P(2));
    EXPECT_EQ(a.Capacity(), 33);
    EXPECT_EQ(a.Count(), 17);
    EXPECT_EQ(a.Items()[32], nullptr); // fresh slots are null

    a.Append(P(3), 0);
    a.Insert(0, P(3), 0);
    a.Append(P(3), -2);
    EXPECT_EQ(a.Count(), 17);
    EXPECT_EQ(a.Capacity(), 33);

    cVoidArrayPtr b; // made count 3 and capacity 4
    cVoidArrayPtr four;
    four.Append(P(0), 4);
    // Assigning an empty array frees the first 16 slots. Without it the four items would fit and
    // the capacity would stay 16 instead of becoming 4. Later, 3 items plus 5 need 8, and 8 + 16
    // gives 24.
    b = cVoidArrayPtr();
    b = four;
    EXPECT_EQ(b.Capacity(), 4);
    b.Remove(3);
    b.Append(P(5), 5);
    EXPECT_EQ(b.Capacity(), 24);
    EXPECT_EQ(b.Count(), 8);
}

TEST(PointerArray, InsertRemoveAndPosition)
{
    cVoidArrayPtr a;
    for (int i = 0; i < 5; ++i)
        a.Append(P(i));
    a.Insert(2, P(9), 2);
    EXPECT_EQ(Items(a), (std::vector<void*>{P(0), P(1), P(9), P(9), P(2), P(3), P(4)}));
    a.Insert(7, P(8));
    a.Insert(0, P(7));
    EXPECT_EQ(Items(a), (std::vector<void*>{P(7), P(0), P(1), P(9), P(9), P(2), P(3), P(4), P(8)}));

    cVoidArrayPtr big; // insertion that grows the buffer keeps the order
    // All 16 slots are taken, so three more make 19 items and a capacity of 19 + 16 = 35. The
    // marker at index 15 has to arrive at 18.
    big.Append(P(0), 16);
    big[15] = P(1);
    big.Insert(1, P(2), 3);
    EXPECT_EQ(big.Count(), 19);
    EXPECT_EQ(big.Capacity(), 35);
    EXPECT_EQ(big[1], P(2));
    EXPECT_EQ(big[3], P(2));
    EXPECT_EQ(big[4], P(0));
    EXPECT_EQ(big[18], P(1));

    cVoidArrayPtr r;
    for (int i = 0; i < 5; ++i)
        r.Append(P(i));
    cVoidArrayPtr r2(r);
    r.Remove(1, 2);
    EXPECT_EQ(Items(r), (std::vector<void*>{P(0), P(3), P(4)}));
    // Asks for ten items from index 2 where only three are left; removal stops at the end.
    r2.Remove(2, 10);
    EXPECT_EQ(Items(r2), (std::vector<void*>{P(0), P(1)}));

    cVoidArrayPtr d;
    d.Append(P(1));
    d.Append(P(2));
    d.Append(P(1));
    EXPECT_EQ(d.Position(P(1)), 0);
    EXPECT_EQ(d.Position(P(3)), -1);
    EXPECT_TRUE(d.RemoveFirst(P(1)));
    EXPECT_EQ(Items(d), (std::vector<void*>{P(2), P(1)}));
    EXPECT_FALSE(d.RemoveFirst(P(3)));
}

TEST(PointerArray, AssignmentFreesOrKeepsTheBuffer)
{
    cVoidArrayPtr a;
    a.Append(P(1), 3);
    auto const& sameA = a;
    a = sameA; // self-assignment changes nothing
    EXPECT_EQ(a.Count(), 3);
    a = cVoidArrayPtr();
    EXPECT_EQ(a.Capacity(), 0);
    EXPECT_EQ(a.Items(), nullptr);
    // After the assignment there is no buffer, so one item gives 1 + 16 = 17, not the 16 of a
    // newly made array.
    a.Append(P(1));
    EXPECT_EQ(a.Capacity(), 17);

    cVoidArrayPtr many;
    many.Append(P(2), 20);
    a = many; // more than the capacity: exactly the count
    EXPECT_EQ(a.Capacity(), 20);
    cVoidArrayPtr few;
    few.Append(P(3), 2);
    a = few; // fits: the buffer stays
    EXPECT_EQ(a.Capacity(), 20);
    EXPECT_EQ(Items(a), (std::vector<void*>{P(3), P(3)}));
}

TEST(PointerArray, TypedFace)
{
    int x = 1, y = 2;
    cArrayPtr<int> a;
    a.Append(&x);
    a.Append(&y);
    EXPECT_EQ(*a[1], 2);
    EXPECT_EQ(a.Position(&y), 1);
    EXPECT_TRUE(a.RemoveFirst(&x));
    EXPECT_EQ(a[0], &y);
}

TEST(ValueArray, StringsCopyGrowInsertAndRemove)
{
    cArray<cWString> a;
    EXPECT_EQ(a.Capacity(), 16);
    a.Append(cWString(L"x"), 16);
    // The argument refers into the old buffer, so its value must be taken before that buffer is
    // destroyed.
    a.Append(a[0]); // an element of the array itself, while the buffer grows
    EXPECT_EQ(a.Capacity(), 33);
    EXPECT_EQ(a[16], L"x");

    cArray<cWString> b;
    b.Append(cWString(L"a"));
    b.Append(cWString(L"d"));
    b.Insert(1, cWString(L"b"), 2);
    // b[3] is the "d" that ends a, b, b, d. There is room, so the items shift in place and slot 3
    // is overwritten with "b"; the value has to be saved before the shift.
    b.Insert(0, b[3]);
    ASSERT_EQ(b.Count(), 5);
    const wchar_t* expected[] = {L"d", L"a", L"b", L"b", L"d"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b[i], expected[i]);
    b.Remove(1, 3);
    ASSERT_EQ(b.Count(), 2);
    EXPECT_EQ(b[1], L"d");

    cArray<cWString> c(b); // deep copy
    c[0] = L"changed";
    EXPECT_EQ(b[0], L"d");
    c = cArray<cWString>();
    EXPECT_EQ(c.Capacity(), 0);
    c.Append(cWString(L"z"));
    EXPECT_EQ(c.Capacity(), 17);

    cArray<cCouple<int, cWString>> pairs;
    pairs.Append(cCouple<int, cWString>(3, cWString(L"blur")), 2);
    EXPECT_EQ(pairs[1].mFirst, 3);
    EXPECT_EQ(pairs[1].mSecond, L"blur");
}

namespace {

// What a run of one-at-a-time additions costs the array: the items carried into a
// new buffer each time it moves, and how often it moves.
struct cGrowthCost {
    long long carried = 0;
    int moves = 0;
};

// A move is recognised by a changed Items() address. The count is taken before add runs, so the
// item being added is not counted as carried.
template <class tArray, class tAdd>
cGrowthCost AddOneAtATime(tArray& a, int n, tAdd add)
{
    cGrowthCost cost;
    for (int i = 0; i < n; ++i) {
        auto const* before = a.Items();
        int const count = a.Count();
        add(a, i);
        if (a.Items() != before) {
            cost.carried += count;
            ++cost.moves;
        }
    }
    return cost;
}

} // namespace

TEST(Arrays, ItemsAddedOneAtATimeAreCarriedAFewTimesEach)
{
    constexpr int n = 100000;
    std::vector<cGrowthCost> costs;
    {
        cVoidArrayPtr a;
        costs.push_back(AddOneAtATime(a, n, [](cVoidArrayPtr& x, int i) { x.Append(P(i % 64)); }));
        EXPECT_EQ(a.Count(), n);
        EXPECT_EQ(a[n - 1], P((n - 1) % 64));
    }
    {
        cVoidArrayPtr a;
        costs.push_back(AddOneAtATime(a, n, [](cVoidArrayPtr& x, int i) { x.Insert(x.Count(), P(i % 64)); }));
        EXPECT_EQ(a[12345], P(12345 % 64));
    }
    {
        cArray<int> a;
        costs.push_back(AddOneAtATime(a, n, [](cArray<int>& x, int i) { x.Append(i); }));
        bool const inOrder = [&a] {
            for (int i = 0; i < a.Count(); ++i)
                if (a[i] != i)
                    return false;
            return true;
        }();
        EXPECT_TRUE(inOrder);
    }
    {
        cArray<cWString> a;
        costs.push_back(AddOneAtATime(a, n, [](cArray<cWString>& x, int i) {
            x.Insert(x.Count(), cWString(i & 1 ? L"odd" : L"even"));
        }));
        EXPECT_EQ(a[n - 1], L"odd");
    }
    // For n = 100000 a fixed step of 16 would make 6250 moves and carry about 312 million items,
    // against limits of 40 and 400000. Growth in proportion to the size passes easily: doubling
    // from 16 takes 13 moves.
    for (std::size_t k = 0; k < costs.size(); ++k) {
        // Growth by a fixed step would carry about n * n / 32 items in n / 16 moves.
        EXPECT_LE(costs[k].carried, 4LL * n) << "case " << k;
        EXPECT_LE(costs[k].moves, 40) << "case " << k;
    }
}

namespace {

struct Counted {
    static int sAlive;
    int mValue = 0;
    explicit Counted(int v) : mValue(v) { ++sAlive; }
    ~Counted() { --sAlive; }
};
int Counted::sAlive = 0;

} // namespace

TEST(ArrayTree, PagesAreMadeOnlyWhereEntriesAre)
{
    {
        cArrayTree<Counted> t;
        EXPECT_EQ(t.Root(), nullptr);
        EXPECT_EQ(t.Get(0x01020304), nullptr);
        EXPECT_EQ(t.Root(), nullptr);

        Counted* a = new Counted(1);
        t.Set(0x01020304, a);
        void* const* root = t.Root();
        ASSERT_NE(root, nullptr);
        // Each byte of the key, highest first, picks one of 256 slots: 0x01020304 goes through
        // slots 1, 2 and 3 to slot 4 of the leaf. A slot above the leaf holds the address of the
        // next page.
        auto page = [](void* const* p, int slot) { return static_cast<void* const*>(p[slot]); };
        void* const* second = page(root, 1);
        void* const* third = page(second, 2);
        void* const* leaf = page(third, 3);
        EXPECT_EQ(leaf[4], a);
        for (int i = 0; i < 256; ++i) {
            if (i != 1) {
                EXPECT_EQ(root[i], nullptr);
            }
        }

        t.Set(0x01020305, new Counted(2)); // same pages
        EXPECT_EQ(page(page(page(root, 1), 2), 3), leaf);
        EXPECT_EQ(t.Get(0x01020305)->mValue, 2);
        EXPECT_EQ(t.Get(0x05020304), nullptr);
        EXPECT_EQ(root[5], nullptr);

        t.Set(-1, new Counted(3)); // bit 31 set: root slot 255
        EXPECT_NE(root[255], nullptr);
        EXPECT_EQ(t.Get(-1)->mValue, 3);
        EXPECT_EQ(t.Get(0x7FFFFFFF), nullptr);

        // Overwriting keeps the previous object alive and no longer owned.
        Counted* kept = t.Get(0x01020304);
        t.Set(0x01020304, new Counted(4));
        // Objects 1 to 4 are all alive: the tree holds three, and the replaced one is now the
        // test's to delete. The closing brace then destroys the tree, which must bring the count
        // to 0.
        EXPECT_EQ(Counted::sAlive, 4);
        delete kept;
    }
    EXPECT_EQ(Counted::sAlive, 0);
}

namespace {

// mEntry has to stay the first member: the list hands back entry pointers, and casting one to Item
// is only right while both share an address.
struct Item {
    VLListEntry mEntry;
    int mKey;
};

std::vector<int> Keys(VLListHeader* list)
{
    std::vector<int> keys;
    for (VLListEntry* e = list->mFirst; e; e = e->mNext)
        keys.push_back(reinterpret_cast<Item*>(e)->mKey);
    // The backward links agree.
    std::vector<int> back;
    for (VLListEntry* e = list->mLast; e; e = e->mPrevious)
        back.insert(back.begin(), reinterpret_cast<Item*>(e)->mKey);
    EXPECT_EQ(keys, back);
    return keys;
}

int sCalls = 0;
int ByKey(const VLListEntry* a, const VLListEntry* b)
{
    ++sCalls;
    // Negative, zero or positive by the order of the keys; the difference cannot overflow with the
    // small keys used here.
    return reinterpret_cast<const Item*>(a)->mKey - reinterpret_cast<const Item*>(b)->mKey;
}

} // namespace

TEST(List, InsertRemoveCountAndFind)
{
    // The items live on the stack and the list only links them, so freeing the header at the end
    // must leave them alone.
    Item items[5] = {{{}, 0}, {{}, 1}, {{}, 2}, {{}, 3}, {{}, 4}};
    VLListHeader* list = VLListAllocHeader();
    EXPECT_EQ(list->mFirst, nullptr);

    VLListInsertEntry(list, nullptr, &items[2].mEntry); // into an empty list
    EXPECT_EQ(Keys(list), (std::vector<int>{2}));
    VLListInsertEntry(list, &items[2].mEntry, &items[4].mEntry); // after the last: appended
    EXPECT_EQ(list->mLast, &items[4].mEntry);
    VLListInsertEntry(list, &items[2].mEntry, &items[3].mEntry); // between two
    VLListInsertDebut(list, &items[1].mEntry);
    VLListInsertEntry(list, nullptr, &items[0].mEntry); // at the head
    EXPECT_EQ(Keys(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(VLListCompteEntry(list), 5);

    EXPECT_EQ(VLListRemoveEntry(list, &items[0].mEntry), &items[0].mEntry);
    EXPECT_EQ(list->mFirst, &items[1].mEntry);
    EXPECT_EQ(items[1].mEntry.mPrevious, nullptr);
    VLListRemoveEntry(list, &items[4].mEntry);
    VLListRemoveEntry(list, &items[2].mEntry);
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(VLListFindEntry(list, &items[3].mEntry), &items[3].mEntry);
    EXPECT_EQ(VLListFindEntry(list, &items[2].mEntry), nullptr);

    VLListRemoveEntry(list, &items[1].mEntry);
    VLListRemoveEntry(list, &items[3].mEntry);
    EXPECT_EQ(list->mFirst, nullptr);
    EXPECT_EQ(list->mLast, nullptr);
    VLListInsertFin(list, &items[0].mEntry);
    EXPECT_EQ(list->mFirst, &items[0].mEntry);
    VLListFreeHeader(list);
}

TEST(List, SortOrdersByTheComparator)
{
    VLListHeader list = {nullptr, nullptr};
    sCalls = 0;
    // Empty and one-item lists also return 1, without a call to the comparator.
    EXPECT_EQ(VLListSort(&list, ByKey), 1);
    Item one = {{}, 7};
    VLListInsertFin(&list, &one.mEntry);
    EXPECT_EQ(VLListSort(&list, ByKey), 1);
    EXPECT_EQ(sCalls, 0);

    Item items[6] = {{{}, 5}, {{}, 3}, {{}, 9}, {{}, 1}, {{}, 3}, {{}, 0}};
    for (Item& i : items)
        VLListInsertFin(&list, &i.mEntry);
    // Seven items in all, as the 7 from above is still linked. Both 3s must survive; their order
    // between themselves is not checked. Keys also checks that the backward links are right after
    // the sort.
    EXPECT_EQ(VLListSort(&list, ByKey), 1);
    EXPECT_EQ(Keys(&list), (std::vector<int>{0, 1, 3, 3, 5, 7, 9}));
    EXPECT_GT(sCalls, 0);
}
