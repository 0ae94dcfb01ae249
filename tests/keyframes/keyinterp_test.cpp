#include "keyfixture.h"

#include "core/pixel.h"
#include "keyframes/keymove.h"

#include <cmath>

TEST_F(KeyTest, ScalarValuesBetweenLinearAndSmoothKeys)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    ScalarKeys(l, 1, {{10, 0.0}, {20, 10.0}}, ePathLinear);
    struct Case {
        double pos, value;
    };
    for (Case c : {Case{15, 5.0}, Case{10, 0.0}, Case{5, 0.0}, Case{25, 10.0}, Case{12.5, 2.5}})
        EXPECT_DOUBLE_EQ(ValueAt(l, 1, c.pos), c.value) << c.pos;

    // Smooth ends without neighbours fall back to thirds: still 5 halfway.
    l->ops.setmodekey(l, 1, 0, ePathSmooth);
    l->ops.setmodekey(l, 1, 1, ePathSmooth);
    EXPECT_DOUBLE_EQ(ValueAt(l, 1, 15), 5.0);
    // A third key (30, 0): the middle key's incoming tangent is computed and kept.
    KeyParams* p = l->ops.getkeyparam(l, 1);
    p->First()->Next()->val.tin[0] = 99.0;
    ScalarKeys(l, 1, {{30, 0.0}}, ePathSmooth);
    EXPECT_DOUBLE_EQ(ValueAt(l, 1, 15), 6.25);
    EXPECT_EQ(p->First()->Next()->val.tin[0], 0.0);
    // Mode 1 uses the stored tangents as they are.
    l->ops.setmodekey(l, 1, 0, ePathTension);
    l->ops.setmodekey(l, 1, 1, ePathTension);
    l->ops.settension(l, 1, 0, 1, KeyXYZ{3.0, 0, 0});
    l->ops.settension(l, 1, 1, 0, KeyXYZ{-3.0, 0, 0});
    // 0, 3, 7, 10 as control points: 5 halfway.
    EXPECT_DOUBLE_EQ(ValueAt(l, 1, 15), 5.0);
}

TEST_F(KeyTest, ValuesOfTheOtherTypesBetweenKeys)
{
    KeyList* l = List();
    AutoCreateKey = 1;
    l->ops.addparams(l, 4, "step", kKeyStepped, 0);
    l->ops.addparams(l, 5, "int", kKeyInt, 0);
    l->ops.addparams(l, 2, "colour", kKeyColour, 0.0, 0.0, 0.0, 0.0);
    l->ops.changepos(l, 0, 0);
    l->ops.setval(l, 4, 3);
    l->ops.setval(l, 5, 0);
    l->ops.setval(l, 2, 255.0, 0.0, 0.0, 255.0);
    l->ops.changepos(l, 10, 0);
    l->ops.setval(l, 4, 7);
    l->ops.setval(l, 2, 0.0, 0.0, 255.0, 255.0);
    l->ops.changepos(l, 3, 0);
    l->ops.setval(l, 5, 10);

    auto integer = [&](int id, double pos) {
        int v = -1;
        EXPECT_EQ(l->ops.getvalpos(l, id, pos, &v), 1);
        return v;
    };
    for (double pos : {0.0, 5.0, 9.99})
        EXPECT_EQ(integer(4, pos), 3) << pos;
    for (double pos : {10.0, 40.0})
        EXPECT_EQ(integer(4, pos), 7) << pos;
    EXPECT_EQ(integer(5, 1.0), 3); // 3.33 truncated
    Pixel pixel = 0;
    EXPECT_EQ(l->ops.getvalpos(l, 2, 5.0, &pixel), 1);
    EXPECT_EQ(pixel, nPixel::Make(255, 127, 0, 127));

    // Halfway between the identity and a quarter turn about z: an eighth turn.
    l->ops.addparams(l, 7, "turn", kKeyRotation, 0.0, 0.0, 0.0, 1.0);
    l->ops.changepos(l, 0, 0);
    l->ops.setval(l, 7, 0.0, 0.0, 0.0, 1.0);
    l->ops.changepos(l, 10, 0);
    l->ops.setval(l, 7, 0.0, 0.0, std::sin(M_PI / 4), std::cos(M_PI / 4));
    double q[4] = {};
    EXPECT_EQ(l->ops.getvalpos(l, 7, 5.0, q), 1);
    EXPECT_NEAR(q[2], std::sin(M_PI / 8), 1e-9);
    EXPECT_NEAR(q[3], std::cos(M_PI / 8), 1e-9);
}

TEST_F(KeyTest, PointsFollowTheirTangentsInSpace)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "p", kKeyPoint, 0.0, 0.0, 0.0);
    auto key = [&](double pos, double x, double y, int mode) {
        l->ops.changepos(l, pos, 0);
        l->ops.setval(l, 1, x, y, 0.0);
        l->ops.setmode(l, 1, mode);
    };
    key(0, 0, 0, ePathLinear);
    key(3, 3, 6, ePathLinear);
    double v[3] = {};
    ASSERT_EQ(l->ops.getvalpos(l, 1, 1.0, v), 1);
    EXPECT_NEAR(v[0], 1.0, 1e-12);
    EXPECT_NEAR(v[1], 2.0, 1e-12);
    // Smooth keys make a symmetric arch through the middle key.
    key(6, 6, 0, ePathSmooth);
    l->ops.setmodekey(l, 1, 0, ePathSmooth);
    l->ops.setmodekey(l, 1, 1, ePathSmooth);
    ASSERT_EQ(l->ops.getvalpos(l, 1, 3.0, v), 1);
    EXPECT_EQ(v[1], 6.0);
    double a[3], b[3];
    l->ops.getvalpos(l, 1, 2.0, a);
    l->ops.getvalpos(l, 1, 4.0, b);
    EXPECT_NEAR(a[1], b[1], 1e-9);
    EXPECT_NEAR(a[0] + b[0], 6.0, 1e-9);
    KeyXYZ const t = l->ops.gettension(l, 1, 1, 1);
    EXPECT_GT(t.x, 0.0);
    EXPECT_EQ(t.y, 0.0);
}

TEST_F(KeyTest, ReadingAtAPositionChangesNeitherTheCurrentValueNorItsKey)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 42.0);
    EXPECT_DOUBLE_EQ(ValueAt(l, 1, 100.0), 42.0); // no keys: the current value
    ScalarKeys(l, 1, {{0, 1.0}, {10, 2.0}});
    l->ops.changepos(l, 10, 1);
    EXPECT_DOUBLE_EQ(ValueAt(l, 1, 5.0), 1.5);
    double v = 0.0;
    l->ops.getval(l, 1, &v);
    EXPECT_EQ(v, 2.0);
    EXPECT_EQ(l->ops.iskey(l, 1), 1);
    // Two keys on one position (a copied line can make them): no division by zero.
    KeyParams* p = l->ops.getkeyparam(l, 1);
    KeyEntry* twin = new KeyEntry(*p->Last());
    twin->pos = 10.0;
    twin->val.dval = 9.0;
    VLListInsertFin(&p->keys, &twin->link);
    EXPECT_DOUBLE_EQ(ValueAt(l, 1, 10.0), 2.0);
    EXPECT_DOUBLE_EQ(ValueAt(l, 1, 11.0), 9.0);
}

TEST_F(KeyTest, ModesAndTangentsAtTheCurrentPosition)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    l->ops.addparams(l, 2, "b", kKeyScalar, 0.0);
    ScalarKeys(l, 1, {{0, 0.0}, {10, 1.0}});
    l->ops.changepos(l, 10, 1);
    EXPECT_EQ(l->ops.getmode(l, 1), ePathLinear);
    EXPECT_EQ(l->ops.setmode(l, 0, ePathSmooth), 1); // only a has a key here
    EXPECT_EQ(l->ops.getmode(l, 0), ePathSmooth);
    EXPECT_EQ(l->ops.getmodekey(l, 1, 1), ePathSmooth);
    EXPECT_EQ(l->ops.getmodekey(l, 1, 2), -1);
    EXPECT_EQ(l->ops.getmodekey(l, 0, 1), 0);
    // Mode 1 on a value that already has it: nothing, the tangents stay cached.
    l->ops.setmode(l, 1, ePathTension);
    KeyParams* p = l->ops.getkeyparam(l, 1);
    p->First()->tangentsDone = 1;
    Log(l);
    EXPECT_EQ(l->ops.setmode(l, 1, ePathTension), 0);
    EXPECT_EQ(p->First()->tangentsDone, 1);
    EXPECT_EQ(gNotices.Count('r'), 1);
    // A tangent of the current key and of the value.
    EXPECT_EQ(l->ops.tension(l, 0, 1, KeyXYZ{1, 2, 3}), 1);
    EXPECT_EQ(p->Last()->val.tout[1], 2.0);
    EXPECT_EQ(l->ops.getkeyparam(l, 2)->val.tout[2], 3.0);
    EXPECT_EQ(l->ops.setmodekey(l, 1, 0, ePathSmooth), -1);
    EXPECT_EQ(l->ops.settension(l, 1, 5, 0, KeyXYZ{}), 0);
    EXPECT_EQ(l->ops.settension(l, 9, 0, 0, KeyXYZ{}), 0);
    EXPECT_STREQ(GetPathInterpolationName(static_cast<ePathInterpolation>(3)), "");
}
