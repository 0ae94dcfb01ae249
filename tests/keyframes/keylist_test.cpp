#include "keyfixture.h"

#include "core/pixel.h"

#include <cstdlib>
#include <cstring>

TEST_F(KeyTest, ANewListStartsAtTheCurrentImageAndKeepsItsInitialValues)
{
    int const before = KeyListCount();
    KeyList* l = List();
    EXPECT_EQ(KeyListCount(), before + 1);
    EXPECT_EQ(l->pos, 0.0); // no project: image 0
    EXPECT_STREQ(l->name, "list");
    EXPECT_STREQ(l->nameID, "Test");
    EXPECT_EQ(l->ops.addparams(l, 7, "scale", kKeyScalar, 2.5), 1);
    double d = 0.0;
    EXPECT_EQ(l->ops.getval(l, 7, &d), 1);
    EXPECT_EQ(d, 2.5);
    // An existing id is only renamed: type, value and keys stay.
    l->ops.changepos(l, 4.0, 0);
    l->ops.setval(l, 7, 3.0);
    EXPECT_EQ(l->ops.addparams(l, 7, "size", kKeyInt, 9), 0);
    EXPECT_STREQ(l->ops.getname(l, 7), "size");
    EXPECT_EQ(l->ops.getkeyparam(l, 7)->type, kKeyScalar);
    EXPECT_EQ(l->ops.getnumkeys(l, 7), 1);
    // Id 0 names every parameter and is never made.
    EXPECT_EQ(l->ops.addparams(l, 0, "none", kKeyInt, 1), 0);
    EXPECT_EQ(l->ops.enumparams(l, 1), 0);
    FreeKeyList(nullptr);
}

TEST_F(KeyTest, TheRefreshLockSendsOneChangeAndOneRefresh)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    Log(l);
    EXPECT_EQ(l->ops.lockrefresh(l), 1);
    EXPECT_EQ(l->ops.lockrefresh(l), 2);
    for (double v : {1.0, 2.0, 3.0})
        l->ops.setval(l, 1, v);
    EXPECT_EQ(l->ops.unlockrefresh(l), 1);
    EXPECT_EQ(gNotices.entries.size(), 1u);
    EXPECT_EQ(l->ops.unlockrefresh(l), 0);
    std::vector<std::pair<char, int>> const expected{{'c', 0}, {'r', 0}};
    EXPECT_EQ(gNotices.entries, expected);
    // A third unlock does nothing.
    EXPECT_EQ(l->ops.unlockrefresh(l), 0);
    EXPECT_EQ(gNotices.entries, expected);

    // A position change while locked arrives once, at the unlock.
    gNotices.entries.clear();
    static int positions;
    positions = 0;
    l->posRefresh = [](KeyList*) { return ++positions; };
    l->ops.lockrefresh(l);
    l->ops.changepos(l, 5.0, 1);
    l->ops.changepos(l, 6.0, 1);
    EXPECT_EQ(positions, 0);
    l->ops.unlockrefresh(l);
    EXPECT_EQ(positions, 1);
    EXPECT_EQ(gNotices.Count('r'), 0);
}

TEST_F(KeyTest, WhileTheProgramQuitsNoNoticeIsSentOrCounted)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    Log(l);
    Final = 1;
    l->ops.setval(l, 1, 4.0);
    l->ops.lockrefresh(l);
    l->ops.setval(l, 1, 5.0);
    EXPECT_EQ(l->pendingChange, 0);
    l->ops.unlockrefresh(l);
    l->ops.changepos(l, 3.0, 1);
    EXPECT_TRUE(gNotices.entries.empty());
}

TEST_F(KeyTest, ARefreshCallbackThatWritesAValueMakesNoKey)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    l->ops.addparams(l, 2, "echo", kKeyScalar, 0.0);
    l->refresh = [](KeyList* list, int id) {
        double v = 0.0;
        if (id == 1 && list->ops.getval(list, 1, &v))
            list->ops.setval(list, 2, v * 2.0);
        return 0;
    };
    l->ops.changepos(l, 10.0, 0);
    l->ops.setval(l, 1, 4.0);
    EXPECT_EQ(l->ops.getnumkeys(l, 1), 1);
    EXPECT_EQ(l->ops.getnumkeys(l, 2), 0);
    double v = 0.0;
    l->ops.getval(l, 2, &v);
    EXPECT_EQ(v, 8.0);
    EXPECT_EQ(AutoCreateKey, 1);
}

TEST_F(KeyTest, QueriesOverOneOrEveryParameter)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    l->ops.addparams(l, 2, "b", kKeyScalar, 0.0);
    l->ops.addparams(l, 3, "c", kKeyScalar, 0.0);
    EXPECT_EQ(l->ops.getlastkeypos(l, 0), 0.0);
    EXPECT_EQ(l->ops.getfirstkeypos(l, 0), 0.0);
    EXPECT_EQ(l->ops.isempty(l, 0), 1);
    ScalarKeys(l, 1, {{3, 0}, {8, 1}});
    ScalarKeys(l, 3, {{-2, 0}, {5, 1}, {20, 2}});
    EXPECT_EQ(l->ops.getnumkeys(l, 0), 5);
    EXPECT_EQ(l->ops.getlastkeypos(l, 0), 20.0);
    EXPECT_EQ(l->ops.getfirstkeypos(l, 0), -2.0);
    EXPECT_EQ(l->ops.getkeypos(l, 3, -4), -2.0);
    EXPECT_EQ(l->ops.getkeypos(l, 3, 3), 0.0);
    EXPECT_EQ(l->ops.isempty(l, 2), 1);
    EXPECT_EQ(l->ops.isempty(l, 9), 1);
    // The list stands at 20: only c has a key there.
    EXPECT_EQ(l->ops.iskey(l, 0), 1);
    EXPECT_EQ(l->ops.iskey(l, 3), 1);
    // Parameters by index, whichever way the cache stands.
    EXPECT_EQ(l->ops.enumparams(l, 2), 3);
    EXPECT_EQ(l->ops.enumparams(l, 0), 1);
    EXPECT_EQ(l->ops.enumparams(l, 1), 2);
    EXPECT_EQ(l->ops.enumparams(l, 3), 0);
    EXPECT_EQ(l->ops.enumparams(l, -1), 0);

    std::vector<double> seen;
    auto visit = [](KeyParams*, KeyEntry* k, void* data) {
        static_cast<std::vector<double>*>(data)->push_back(k->pos);
        return 1;
    };
    EXPECT_EQ(l->ops.enumkeys(l, 3, visit, &seen, 1), 1);
    EXPECT_EQ(seen, (std::vector<double>{20, 5, -2}));
    seen.clear();
    EXPECT_EQ(l->ops.enumkeys(l, 0, [](KeyParams*, KeyEntry* k, void* data) {
        static_cast<std::vector<double>*>(data)->push_back(k->pos);
        return k->pos < 5 ? 1 : 0;
    }, &seen, 0), 0);
    EXPECT_EQ(seen, (std::vector<double>{3, 8}));
}

TEST_F(KeyTest, ValuesByTypeThroughThePointerForms)
{
    KeyList* l = List();
    AutoCreateKey = 0;
    Pixel const pixel = nPixel::Make(255, 10, 20, 30);
    l->ops.addparams(l, 3, "colour", kKeyPixel, static_cast<unsigned>(pixel));
    l->ops.addparams(l, 6, "quiet", kKeyIntQuiet, 5);
    l->ops.addparams(l, 7, "turn", kKeyRotation, 0.1, 0.2, 0.3, 0.9);
    Pixel out = 0;
    EXPECT_EQ(l->ops.getval(l, 3, &out), 1);
    EXPECT_EQ(out, pixel);
    int i = -1;
    EXPECT_EQ(l->ops.getval(l, 6, &i), 0);
    EXPECT_EQ(i, -1);
    double q[4] = {};
    EXPECT_EQ(l->ops.getval(l, 7, q), 1);
    EXPECT_EQ(q[0], 0.1);
    EXPECT_EQ(q[3], 0.9);
    Pixel const other = nPixel::Make(128, 1, 2, 3);
    l->ops.psetval(l, 3, &other);
    l->ops.getval(l, 3, &out);
    EXPECT_EQ(out, other);
    EXPECT_EQ(l->ops.getnumkeys(l, 3), 0);
}
