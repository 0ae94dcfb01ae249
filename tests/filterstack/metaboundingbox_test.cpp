// The bounding box: what a press picks, moving, stretching about the
// opposite corner or edge (uniformly with Shift), dropped steps, and the
// rotation shown in degrees.
#include "metapointer.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/meta/metaboundingbox.h"
#include "filterstack/meta/metaboundingboxproxy.h"
#include "filterstack/meta/metahudcontext.h"

#include <cmath>
#include <vector>

using namespace nFilterStack;

namespace {

// A rectangle that records what the box asks of it.
class cBoxProxy : public cMetaBoundingBoxProxy {
public:
    bool BoundingBox(cPoint2D& min, cPoint2D& max) override
    {
        min = lo;
        max = hi;
        return true;
    }
    void Stretch(cPoint2D const& anchor, cPoint2D const& scale) override
    {
        stretches.push_back({anchor, scale});
        lo = cPoint2D(anchor.x + (lo.x - anchor.x) * scale.x, anchor.y + (lo.y - anchor.y) * scale.y);
        hi = cPoint2D(anchor.x + (hi.x - anchor.x) * scale.x, anchor.y + (hi.y - anchor.y) * scale.y);
        if (lo.x > hi.x)
            std::swap(lo.x, hi.x);
        if (lo.y > hi.y)
            std::swap(lo.y, hi.y);
    }
    void Move(cPoint2D const& delta) override { moves.push_back(delta); }
    void Rotate(cPoint2D const& centre, double angle) override { turns.push_back({centre, cPoint2D(angle, 0)}); }

    cPoint2D lo{0, 0}, hi{40, 20};
    std::vector<std::pair<cPoint2D, cPoint2D>> stretches, turns;
    std::vector<cPoint2D> moves;
};

class cBoxFilter : public cFilter {
public:
    cBoxFilter() : cFilter(nullptr, cWString(L"Box"), cWString(L"Box"), true) {}
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }
};

class MetaBoundingBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool.Hud = &hud;
        context.DrawingContext(&tool);
        box = new cMetaBoundingBox(&proxy);
        context.AddObject(box);
    }
    // Finds the part under from, presses there and drags through the steps.
    void Gesture(cPoint2D const& from, std::vector<cPoint2D> const& steps, unsigned qualifiers = 0)
    {
        cPointDevice d = MetaPointer(from.x, from.y, qualifiers);
        cPoint2D at;
        box->Nearest(d, at);
        box->Down(&d);
        for (cPoint2D const& s : steps) {
            d = MetaPointer(s.x, s.y, qualifiers);
            box->Drag(&d);
        }
    }

    cBoxFilter filter;
    cBoxProxy proxy;
    cRecordingHud hud;
    ToolContext tool;
    cMetaHudContext context{&filter};
    cMetaBoundingBox* box = nullptr;
};

TEST_F(MetaBoundingBox, APressPicksAHandleTheInsideOrNothing)
{
    struct cCase {
        cPoint2D at;
        bool inside;
        int part;
    };
    cCase const cases[] = {
        {{1, 1}, false, cMetaBoundingBox::kCorner1},  {{20, 10}, true, cMetaBoundingBox::kInside},
        {{-9, 0}, false, cMetaBoundingBox::kInside},  {{45, 10}, false, cMetaBoundingBox::kRight},
        {{72, 12}, false, cMetaBoundingBox::kRotation},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.at.x);
        cPoint2D at;
        EXPECT_EQ(box->Nearest(MetaPointer(c.at.x, c.at.y), at), c.inside);
        EXPECT_EQ(box->Part(), c.part);
    }
    // A press 9 px beyond a corner is too far and not inside: the context picks nothing.
    cPoint2D at;
    cMetaHudContext::ResetState();
    cPointDevice const far = MetaPointer(-9, 0);
    EXPECT_EQ(context.LocatePoint(&far, at), nullptr);
    cMetaHudContext::ResetState();
}

TEST_F(MetaBoundingBox, TheInsideMovesAndCornersAndEdgesStretch)
{
    Gesture(cPoint2D(20, 10), {cPoint2D(25, 13)});
    ASSERT_EQ(proxy.moves.size(), 1u);
    EXPECT_EQ(proxy.moves[0].x, 5);
    EXPECT_EQ(proxy.moves[0].y, 3);

    struct cCase {
        cPoint2D from, to;
        unsigned qualifiers;
        cPoint2D anchor, scale;
    };
    cCase const cases[] = {
        {{0, 0}, {-20, -10}, 0, {40, 20}, {1.5, 1.5}},
        {{40, 10}, {-20, 10}, 0, {0, 0}, {-0.5, 1}},
        {{0, 0}, {-20, 0}, 1, {40, 20}, {1.5, 1.5}}, // Shift: y follows x
        {{20, 0}, {20, 5}, 0, {0, 20}, {1, 0.75}},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.from.x);
        proxy.lo = cPoint2D(0, 0);
        proxy.hi = cPoint2D(40, 20);
        proxy.stretches.clear();
        Gesture(c.from, {c.to}, c.qualifiers);
        ASSERT_EQ(proxy.stretches.size(), 1u);
        EXPECT_EQ(proxy.stretches[0].first.x, c.anchor.x);
        EXPECT_EQ(proxy.stretches[0].first.y, c.anchor.y);
        EXPECT_DOUBLE_EQ(proxy.stretches[0].second.x, c.scale.x);
        EXPECT_DOUBLE_EQ(proxy.stretches[0].second.y, c.scale.y);
    }
}

TEST_F(MetaBoundingBox, ExtentsUnderATenthDropTheStretchSteps)
{
    proxy.lo = proxy.hi = cPoint2D(10, 10);
    Gesture(cPoint2D(10, 10), {cPoint2D(30, 30), cPoint2D(50, 40)});
    EXPECT_TRUE(proxy.stretches.empty());
    // The top edge dragged onto the bottom one blocks the rest of the drag.
    proxy.lo = cPoint2D(0, 0);
    proxy.hi = cPoint2D(40, 20);
    Gesture(cPoint2D(20, 0), {cPoint2D(20, 20), cPoint2D(20, 30), cPoint2D(20, 40)});
    ASSERT_EQ(proxy.stretches.size(), 1u);
    EXPECT_EQ(proxy.stretches[0].second.y, 0);
}

TEST_F(MetaBoundingBox, TheRotationHandleTurnsAboutTheCentreAndShowsTheAngle)
{
    // The handle at (72, 10) swung a quarter turn clockwise about (20, 10).
    Gesture(cPoint2D(72, 10), {cPoint2D(20, 62)});
    ASSERT_EQ(proxy.turns.size(), 1u);
    EXPECT_EQ(proxy.turns[0].first.x, 20);
    EXPECT_NEAR(proxy.turns[0].second.x, -M_PI / 2, 1e-12);
    box->Draw(&context);
    ASSERT_EQ(hud.texts.size(), 1u);
    EXPECT_EQ(hud.texts[0], cWString(L"-90.00"));
    // The frozen box is drawn turned: its top-left corner now top-right.
    ASSERT_FALSE(hud.lines.empty());
    EXPECT_NEAR(hud.lines[0].from.x, 30, 1e-9);
    EXPECT_NEAR(hud.lines[0].from.y, -10, 1e-9);
    cPointDevice d = MetaPointer(20, 62);
    box->Up(&d);
    EXPECT_EQ(box->GestureAngle(), 0);
}

} // namespace
