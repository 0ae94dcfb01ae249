#include "keyfixture.h"

#include <cmath>
#include <string>

TEST_F(KeyTest, SettingAValueMakesAKeyOnlyWithAutomaticKeys)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    ScalarKeys(l, 1, {{0, 1.0}, {10, 2.0}});
    l->ops.changepos(l, 5, 1);
    AutoCreateKey = 0;
    l->ops.setval(l, 1, 9.0);
    EXPECT_EQ(l->ops.getnumkeys(l, 1), 2);
    double v = 0.0;
    l->ops.getval(l, 1, &v);
    EXPECT_EQ(v, 9.0);
    EXPECT_DOUBLE_EQ(ValueAt(l, 1, 5.0), 1.5);
    AutoCreateKey = 1;
    l->ops.setval(l, 1, 9.0);
    EXPECT_EQ(Positions(l, 1), (std::vector<double>{0, 5, 10}));
    // A key at the position takes the value and keeps its mode and tangents.
    l->ops.setmode(l, 1, ePathTension);
    l->ops.settension(l, 1, 1, 1, KeyXYZ{4, 0, 0});
    l->ops.setval(l, 1, 3.0);
    KeyParams* p = l->ops.getkeyparam(l, 1);
    KeyEntry* middle = p->First()->Next();
    EXPECT_EQ(middle->val.dval, 3.0);
    EXPECT_EQ(middle->val.mode, ePathTension);
    EXPECT_EQ(middle->val.tout[0], 4.0);
    EXPECT_EQ(l->ops.getnumkeys(l, 1), 3);
    // No key at a position that is not a number.
    l->ops.changepos(l, NAN, 1);
    EXPECT_EQ(l->ops.addkey(l, 1), 1);
    EXPECT_EQ(l->ops.getnumkeys(l, 1), 3);
}

TEST_F(KeyTest, AddingAndRemovingKeys)
{
    KeyList* l = List();
    for (int id : {1, 2, 3})
        l->ops.addparams(l, id, "p", kKeyScalar, 0.0);
    l->ops.changepos(l, 4, 1);
    EXPECT_EQ(l->ops.addkey(l, 1), 1);
    EXPECT_EQ(l->ops.addkey(l, 1), 1);
    EXPECT_EQ(l->ops.getnumkeys(l, 1), 1);
    EXPECT_EQ(l->ops.addkey(l, 9), 0);
    EXPECT_EQ(l->ops.addkey(l, 0), 3);
    for (int id : {1, 2, 3})
        EXPECT_EQ(l->ops.getselkey(l, id, 0), 1) << id;
    EXPECT_EQ(l->ops.getselkey(l, 1, 0), 1);

    // Only the selected keys go.
    l->ops.setselkey(l, 0, -1, 0);
    EXPECT_EQ(l->ops.removekey(l, 0), 0);
    l->ops.setselkey(l, 2, 0, 1);
    EXPECT_EQ(l->ops.removekey(l, 0), 1);
    EXPECT_EQ(l->ops.getnumkeys(l, 0), 2);
    EXPECT_EQ(l->ops.iskey(l, 2), 0);

    // Key numbers across every parameter: a has 3 keys, b 2.
    KeyList* m = List();
    m->ops.addparams(m, 1, "a", kKeyScalar, 0.0);
    m->ops.addparams(m, 2, "b", kKeyScalar, 0.0);
    ScalarKeys(m, 1, {{0, 0}, {1, 0}, {2, 0}});
    ScalarKeys(m, 2, {{5, 0}, {6, 0}});
    EXPECT_EQ(m->ops.removekeynum(m, 0, 5), 0);
    EXPECT_EQ(m->ops.removekeynum(m, 0, 4), 1);
    EXPECT_EQ(Positions(m, 2), (std::vector<double>{5}));
    EXPECT_EQ(m->ops.removekeynum(m, 1, 7), 0);
    m->ops.clearparams(m, 0);
    EXPECT_EQ(m->ops.getnumkeys(m, 0), 0);
    EXPECT_EQ(m->ops.getkeyparam(m, 2)->curKey, nullptr);
}

// Deleting the selected key at the current position leaves the current value that
// the remaining keys give there; removal by number (clearing a channel) keeps it.
TEST_F(KeyTest, DeletingTheCurrentKeyGivesTheValueOfTheOthers)
{
    for (bool bySelection : {false, true}) {
        KeyList* l = List();
        l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
        ScalarKeys(l, 1, {{0, 1}, {10, 12}});
        l->ops.changepos(l, 10, 1);
        double v = 0;
        l->ops.getval(l, 1, &v);
        ASSERT_EQ(v, 12);
        if (bySelection) {
            l->ops.setselkey(l, 1, -1, 0);
            l->ops.setselkey(l, 1, 1, 1);
            EXPECT_EQ(l->ops.removekey(l, 1), 1);
        } else {
            EXPECT_EQ(l->ops.removekeynum(l, 1, 1), 1);
        }
        l->ops.getval(l, 1, &v);
        EXPECT_EQ(v, bySelection ? 1 : 12) << bySelection;
        // A key elsewhere going leaves the current value alone.
        l->ops.changepos(l, 5, 1);
        l->ops.setval(l, 1, 7.0);
        l->ops.removekeynum(l, 1, 0);
        l->ops.getval(l, 1, &v);
        EXPECT_EQ(v, 7) << bySelection;
    }
}

TEST_F(KeyTest, RemovingAndRenamingSendTheRefreshFirst)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "old", kKeyScalar, 0.0);
    l->ops.addparams(l, 2, "b", kKeyScalar, 0.0);
    static std::string sgNameAtRefresh;
    l->change = LogChange;
    l->refresh = [](KeyList* list, int id) {
        char const* name = list->ops.getname(list, 1);
        sgNameAtRefresh = name ? name : "";
        return LogRefresh(list, id);
    };
    l->ops.renameparams(l, 1, "new");
    EXPECT_EQ(sgNameAtRefresh, "old");
    EXPECT_STREQ(l->ops.getname(l, 1), "new");
    l->ops.removeparams(l, 1);
    EXPECT_EQ(l->ops.getkeyparam(l, 1), nullptr);
    EXPECT_EQ(l->ops.enumparams(l, 0), 2);
    std::vector<std::pair<char, int>> const expected{{'r', 1}, {'c', 0}, {'r', 1}, {'c', 0}};
    EXPECT_EQ(gNotices.entries, expected);
    gNotices.entries.clear();
    l->ops.removeparams(l, 9);
    l->ops.renameparams(l, 9, "x");
    EXPECT_TRUE(gNotices.entries.empty());
}

TEST_F(KeyTest, PointValuesSetByComponents)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "p", kKeyPoint, 0.0, 0.0, 0.0);
    auto key = [&](double pos, double z) {
        l->ops.changepos(l, pos, 1);
        l->ops.setval(l, 1, 1.0, 2.0, z);
    };
    key(0, 0.0);
    key(10, 3.0);
    key(20, 9.0);
    l->ops.changepos(l, 10, 1);
    l->ops.setmode(l, 1, ePathSmooth);
    KeyEntry* middle = l->ops.getkeyparam(l, 1)->First()->Next();
    middle->val.tin[0] = middle->val.tout[0] = 7.0;
    l->ops.setvalxyz(l, 1, 4, KeyXYZ{50, 50, 5});
    EXPECT_EQ(middle->val.xyz[0], 1.0);
    EXPECT_EQ(middle->val.xyz[2], 5.0);
    EXPECT_EQ(middle->val.tout[2], 3.0); // (9 - 0) / 3
    EXPECT_EQ(middle->val.tin[2], -3.0);
    EXPECT_EQ(middle->val.tout[0], 7.0);

    // On the selected keys: no key is made.
    l->ops.setselkey(l, 1, 0, 1);
    l->ops.setselkey(l, 1, 2, 1);
    l->ops.changepos(l, 15, 1);
    EXPECT_EQ(l->ops.setvalxyzsel(l, 1, 1 | 2, KeyXYZ{-1, -2, 99}), 2);
    EXPECT_EQ(l->ops.getnumkeys(l, 1), 3);
    KeyParams* p = l->ops.getkeyparam(l, 1);
    EXPECT_EQ(p->Last()->val.xyz[0], -1.0);
    EXPECT_EQ(p->Last()->val.xyz[2], 9.0);
    double const delta[3] = {1, 1, 1};
    EXPECT_EQ(l->ops.addselection(l, 1, delta), 2);
    EXPECT_EQ(p->First()->val.xyz[1], -1.0);
}

TEST_F(KeyTest, SelectionOfKeys)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    l->ops.addparams(l, 2, "c", kKeyColour, 0.0, 0.0, 0.0, 0.0);
    ScalarKeys(l, 1, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    l->ops.setselkey(l, 1, 1, 1);
    l->ops.setselkey(l, 1, 3, 1);
    EXPECT_EQ(l->ops.isselkeys(l, 0), 1);
    EXPECT_EQ(l->ops.setselkey(l, 1, -1, 0), 2);
    EXPECT_EQ(l->ops.isselkeys(l, 1), 0);
    EXPECT_EQ(l->ops.setselkey(l, 1, 9, 1), 0);

    // Around a position: exact 1, before 2, after 4.
    l->ops.setselkey(l, 1, 0, 1);
    l->ops.setselkey(l, 1, 1, 1);
    EXPECT_EQ(l->ops.getselkeyspos(l, 1, 10), 3);
    EXPECT_EQ(l->ops.getselkeyspos(l, 1, 5), 6);
    EXPECT_EQ(l->ops.getselkeyspos(l, 1, 40), 0);
    EXPECT_EQ(l->ops.getselkeyspos(l, 2, 10), 0);

    l->ops.changepos(l, 20, 1);
    Log(l);
    EXPECT_EQ(l->ops.setsel(l, 0, 1), 1);
    EXPECT_EQ(l->ops.getselkey(l, 1, 2), 1);
    // Two changes (the call and the lock), the unlock's refresh and the call's own.
    EXPECT_EQ(gNotices.Count('c'), 2);
    EXPECT_EQ(gNotices.Count('r'), 2);

    // A colour delta counts the selected keys and changes nothing.
    l->ops.changepos(l, 0, 1);
    l->ops.setval(l, 2, 1.0, 2.0, 3.0, 4.0);
    l->ops.setselkey(l, 2, 0, 1);
    double const delta[4] = {9, 9, 9, 9};
    EXPECT_EQ(l->ops.addselection(l, 2, delta), 1);
    EXPECT_EQ(l->ops.getkeyparam(l, 2)->First()->val.rgba[0], 1.0);
}
