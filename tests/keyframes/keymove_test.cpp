#include "keyfixture.h"

#include "keyframes/keymove.h"

#include <cmath>

namespace {

// Keys of a scalar parameter at positions, value = position.
void Keys(KeyList* l, int id, std::vector<double> const& positions)
{
    for (double p : positions) {
        l->ops.changepos(l, p, 0);
        l->ops.setval(l, id, p);
    }
}

} // namespace

TEST_F(KeyTest, MovedKeysStopShortOfTheirNeighbours)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    Keys(l, 1, {0, 10, 20});
    EXPECT_EQ(l->ops.movekey(l, 1, 1, 25), 1);
    EXPECT_DOUBLE_EQ(l->ops.getkeypos(l, 1, 1), 19.9999);
    EXPECT_EQ(l->ops.movekey(l, 1, 1, -5), 1);
    EXPECT_DOUBLE_EQ(l->ops.getkeypos(l, 1, 1), 0.0001);
    EXPECT_EQ(l->ops.movekey(l, 1, 7, 3), 0);
    EXPECT_EQ(l->ops.movekey(l, 1, 1, NAN), 0);

    // The selection moves from its far end, each key bounded by the one moved before.
    KeyList* m = List();
    m->ops.addparams(m, 1, "a", kKeyScalar, 0.0);
    Keys(m, 1, {0, 10, 20});
    m->ops.setselkey(m, 1, -1, 1);
    EXPECT_EQ(m->ops.moveselection(m, 1, 5), 3);
    EXPECT_EQ(Positions(m, 1), (std::vector<double>{5, 15, 25}));
    EXPECT_EQ(m->ops.moveselection(m, 1, -10), 3);
    EXPECT_EQ(Positions(m, 1), (std::vector<double>{-5, 5, 15}));
    m->ops.setselkey(m, 1, -1, 0);
    m->ops.setselkey(m, 1, 0, 1);
    m->ops.moveselection(m, 1, 50);
    EXPECT_DOUBLE_EQ(m->ops.getkeypos(m, 1, 0), 4.9999);

    // Shifting every key: no clamping; nothing for 0.
    Log(m);
    EXPECT_EQ(m->ops.moveparams(m, 0, 0.0), 0);
    EXPECT_TRUE(gNotices.entries.empty());
    EXPECT_EQ(m->ops.moveparams(m, 0, 100), 3);
    EXPECT_DOUBLE_EQ(m->ops.getkeypos(m, 1, 2), 115.0);
}

TEST_F(KeyTest, StretchingAndReversingKeysInTime)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    Keys(l, 1, {10, 15});
    l->ops.stretchparam(l, 1, 10, 2);
    EXPECT_EQ(Positions(l, 1), (std::vector<double>{10, 20}));
    // A factor that would reverse, merge or lose the keys is refused.
    Log(l);
    for (double factor : {0.0, -1.0, double(NAN), double(INFINITY)})
        l->ops.stretchparam(l, 1, 10, factor);
    EXPECT_EQ(Positions(l, 1), (std::vector<double>{10, 20}));
    EXPECT_TRUE(gNotices.entries.empty());

    KeyList* m = List();
    m->ops.addparams(m, 1, "a", kKeyScalar, 0.0);
    m->ops.changepos(m, 2, 0);
    m->ops.setval(m, 1, 1.0);
    m->ops.settension(m, 1, 0, 1, KeyXYZ{0.5, 0, 0});
    m->ops.changepos(m, 5, 0);
    m->ops.setval(m, 1, 4.0);
    m->ops.changepos(m, 12, 0);
    m->ops.setval(m, 1, 9.0);
    m->ops.invertparam(m, 1);
    EXPECT_EQ(Positions(m, 1), (std::vector<double>{2, 9, 12}));
    KeyParams* p = m->ops.getkeyparam(m, 1);
    EXPECT_EQ(p->First()->val.dval, 9.0);
    EXPECT_EQ(p->First()->Next()->val.dval, 4.0);
    EXPECT_EQ(p->Last()->val.dval, 1.0);
    EXPECT_EQ(p->Last()->val.tin[0], 0.5);
    EXPECT_EQ(p->Last()->val.tout[0], 0.0);

    // Scaling values: 1.0 sends nothing.
    Log(m);
    gNotices.entries.clear();
    m->ScaleParam(1, 1.0);
    EXPECT_TRUE(gNotices.entries.empty());
    m->ScaleParam(1, 2.0);
    EXPECT_EQ(p->First()->val.dval, 18.0);
}

TEST_F(KeyTest, CopiedKeysPasteAtTheListsPosition)
{
    KeyList* l = List();
    for (int id : {1, 2, 3})
        l->ops.addparams(l, id, "p", kKeyScalar, 0.0);
    EXPECT_EQ(l->ops.copy(l), nullptr);
    Keys(l, 2, {40, 45, 50});
    Keys(l, 3, {60});
    l->ops.setselkey(l, 2, 0, 1);
    l->ops.setselkey(l, 2, 1, 1);
    KeyList* copy = l->ops.copy(l);
    ASSERT_NE(copy, nullptr);
    mLists.push_back(copy);
    EXPECT_EQ(copy->ops.enumparams(copy, 0), 2);
    EXPECT_EQ(copy->ops.enumparams(copy, 1), 0);
    EXPECT_EQ(Positions(copy, 2), (std::vector<double>{40, 45}));
    EXPECT_EQ(copy->ops.getselkey(copy, 2, 0), 0);

    KeyList* dest = List();
    dest->ops.addparams(dest, 2, "p", kKeyScalar, 0.0);
    dest->ops.changepos(dest, 100, 1);
    Log(dest);
    EXPECT_EQ(dest->ops.paste(dest, copy), 2);
    EXPECT_EQ(Positions(dest, 2), (std::vector<double>{100, 105}));
    EXPECT_DOUBLE_EQ(ValueAt(dest, 2, 105), 45.0);
    EXPECT_EQ(gNotices.Count('r'), 1);

    // Between lists of two kinds only the path channels (negative ids) paste.
    KeyList* other = List("Other");
    other->ops.addparams(other, 2, "p", kKeyScalar, 0.0);
    other->ops.addparams(other, -65557, "pos", kKeyScalar, 0.0);
    KeyList* source = List();
    source->ops.addparams(source, 2, "p", kKeyScalar, 0.0);
    source->ops.addparams(source, -65557, "pos", kKeyScalar, 0.0);
    Keys(source, 2, {1});
    Keys(source, -65557, {1});
    other->ops.changepos(other, 0, 1);
    EXPECT_EQ(other->ops.paste(other, source), 1);
    EXPECT_EQ(other->ops.getnumkeys(other, 2), 0);
    EXPECT_EQ(other->ops.getnumkeys(other, -65557), 1);
}

TEST_F(KeyTest, CopyingOneParameterOntoAnother)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "from", kKeyScalar, 0.0);
    l->ops.addparams(l, 2, "to", kKeyScalar, 0.0);
    Keys(l, 1, {3, 6});
    Keys(l, 2, {0, 1, 2, 3, 4});
    l->ops.setselkey(l, 2, -1, 1);
    l->ops.setselkey(l, 1, -1, 1);
    EXPECT_EQ(l->ops.copyline(l, l, 1, 2), 1);
    EXPECT_EQ(Positions(l, 2), (std::vector<double>{3, 6}));
    EXPECT_EQ(l->ops.getselkey(l, 2, 0), 0);
    EXPECT_DOUBLE_EQ(ValueAt(l, 2, 6), 6.0);
    EXPECT_EQ(l->ops.copyline(l, l, 1, 9), 0);
    // A parameter onto itself keeps its keys (a path's own list in the path menu).
    EXPECT_EQ(l->ops.copyline(l, l, 1, 1), 1);
    EXPECT_EQ(Positions(l, 1), (std::vector<double>{3, 6}));

    KeyList* dup = l->ops.duplicate(l);
    ASSERT_NE(dup, nullptr);
    mLists.push_back(dup);
    EXPECT_EQ(dup->ops.enumparams(dup, 0), 2); // reversed chain
    EXPECT_EQ(Positions(dup, 1), (std::vector<double>{3, 6}));
    EXPECT_EQ(dup->ops.getselkey(dup, 1, 0), 0);
    EXPECT_STREQ(dup->nameID, "Test");
}
