// The handle context of the filters: finding the handle under the pointer in
// display pixels, the pointer state machine (hover, press, drag, rubber band,
// selection), the overlay drawn or hidden, and the preview settings.
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "core/wstring.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metaobject.h"
#include "filterstack/meta/previewsettings.h"
#include "raster/pointdevice.h"

#include <string>
#include <vector>

using namespace nFilterStack;

namespace {

std::vector<std::string> gMetaLog;

// An overlay whose display shows the project at a zoom; it logs lines.
class cZoomHud : public cHudContext {
public:
    double zoom = 1.0;
    int lines = 0;
    std::vector<std::pair<cPoint2D, cPoint2D>> sides;
    Pixel lineColour = 0;
    void DrawGrid(cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawDrawingDisk(Pixel) override {}
    void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel colour) override
    {
        ++lines;
        sides.emplace_back(a, b);
        lineColour = colour;
    }
    void DrawSpline(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawPolyLine(cArray<cPoint2D> const&, bool, Pixel) override {}
    void DrawHandle(cPoint2D const&, eHandle, Pixel, bool) override {}
    void DrawHandle(cPoint2D const&, cPoint2D const&, eHandle, Pixel, bool) override {}
    void DrawText(cPoint2D const&, cWString const&, int, Pixel, bool) override {}
    void DrawEllipse(cPoint2D const&, double, double, double, Pixel, bool) override {}
    void DrawDisplaySegment(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawImage(RGBABlock const*, cPoint2D const&, cPoint2D const&, cPoint2D const&, cPoint2D const&,
                   double) override
    {
    }
    cPoint2D ToHud(cPoint2D const& p) override { return cPoint2D(p.x * zoom, p.y * zoom); }
    cPoint2D ToProject(cPoint2D const& p) override { return cPoint2D(p.x / zoom, p.y / zoom); }
    cPoint2D HudRotation(cPoint2D const& v) override { return v; }
    cPoint2D HudInverseRotation(cPoint2D const& v) override { return v; }
    cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) override
    {
        return cPoint2D((b.x - a.x) * zoom, (b.y - a.y) * zoom);
    }
};

// A point handle that logs what the context asks of it.
class cDot : public cMetaObject {
public:
    cDot(char const* name, double x, double y, bool inside = false) : mName(name), mAt(x, y), mInside(inside) {}
    void Draw(cMetaHudContext*) override { Log("draw"); }
    bool Nearest(cPointDevice const&, cPoint2D& nearest) override
    {
        nearest = mAt;
        return mInside;
    }
    void Pick(cPoint2D const&) override { Log("pick"); }
    void Unpick() override { Log("unpick"); }
    void Down(cPointDevice const*) override { Log("down"); }
    void Drag(cPointDevice const*) override { Log("drag"); }
    void Up(cPointDevice const*) override { Log("up"); }
    bool Option(cPointDevice const*) override
    {
        Log("option");
        return false;
    }
    void GlobalDrag(cPoint2D const& d) override { Log("global " + std::to_string(int(d.x))); }
    using cMetaObject::GlobalDrag;
    void ToogleSelection(cPoint2D const& a, cPoint2D const& b) override
    {
        if (mAt.x >= std::min(a.x, b.x) && mAt.x <= std::max(a.x, b.x) && mAt.y >= std::min(a.y, b.y) &&
            mAt.y <= std::max(a.y, b.y))
            ToogleSelection(mAt);
    }
    void ToogleSelection(cPoint2D const&) override
    {
        mSelected = !mSelected;
        Log(mSelected ? "selected" : "unselected");
    }
    void Select(cPoint2D const&) override { mSelected = true; }
    void Unselect() override { mSelected = false; }
    using cMetaObject::Select;

private:
    void Log(std::string const& what) { gMetaLog.push_back(mName + " " + what); }
    std::string mName;
    cPoint2D mAt;
    bool mInside;
};

class cMarkFilter : public cFilter {
public:
    cMarkFilter() : cFilter(nullptr, cWString(L"Mark"), cWString(L"Mark"), true) {}
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }
    void MetaDraw(cMetaContext*) override { gMetaLog.push_back("filter marks"); }
};

class MetaHud : public ::testing::Test {
protected:
    void SetUp() override
    {
        gMetaLog.clear();
        tool.Hud = &hud;
        context.DrawingContext(&tool);
        cMetaHudContext::ResetState();
    }
    void TearDown() override
    {
        cMetaHudContext::ResetState();
        HideHud(false);
    }
    cDot* Add(char const* name, double x, double y, bool inside = false)
    {
        auto* dot = new cDot(name, x, y, inside);
        context.AddObject(dot);
        return dot;
    }
    void Event(double x, double y, unsigned buttons)
    {
        cPointDevice d;
        d.X = d.RawX = x;
        d.Y = d.RawY = y;
        d.Buttons = buttons;
        d.Qualifiers = qualifiers;
        context.MetaMoveEvent(&d);
    }
    cMetaObject* Locate(double x, double y)
    {
        cPointDevice d;
        d.X = d.RawX = x;
        d.Y = d.RawY = y;
        cPoint2D p(-1, -1);
        return context.LocatePoint(&d, p);
    }

    unsigned qualifiers = 0;
    cMarkFilter filter;
    cZoomHud hud;
    ToolContext tool;
    cMetaHudContext context{&filter};
};

TEST_F(MetaHud, TheNearestHandleWithinEightDisplayPixelsIsFound)
{
    cDot* a = Add("a", 0, 0);
    cDot* b = Add("b", 10, 0);
    EXPECT_EQ(Locate(8, 0), b); // the nearer of two within reach
    EXPECT_EQ(Locate(5, 0), a); // equal distances: the first added wins
    EXPECT_EQ(Locate(0, -8), a);
    EXPECT_EQ(Locate(0, -9), nullptr);
    hud.zoom = 2.0; // 4.5 project pixels is 9 display pixels
    EXPECT_EQ(Locate(0, -4.5), nullptr);
    EXPECT_EQ(Locate(0, -4), a);
    hud.zoom = 3.0; // 8/3 project pixels is 8 display pixels
    EXPECT_EQ(Locate(0, -8.0 / 3.0), a);
    EXPECT_EQ(Locate(0, -3), nullptr);
    // A handle the pointer lies inside is found at any distance, a nearer one still wins.
    Add("c", 100, 100, true);
    EXPECT_NE(Locate(50, 50), nullptr);
    EXPECT_EQ(Locate(10, 1), b);
}

TEST_F(MetaHud, PressDragAndReleaseMoveOneHandle)
{
    Add("a", 0, 0);
    Event(1, 0, 0); // hover
    Event(1, 0, 1); // press
    EXPECT_EQ(cMetaHudContext::State(), 1);
    Event(3, 0, 1);
    Event(4, 0, 0);
    EXPECT_EQ(cMetaHudContext::State(), 0);
    EXPECT_EQ(gMetaLog, (std::vector<std::string>{"a pick", "a down", "a drag", "a up"}));
    Event(50, 50, 0); // the pointer leaves it
    EXPECT_EQ(gMetaLog.back(), "a unpick");
    // A secondary press that the handle does not use is an ordinary press.
    gMetaLog.clear();
    Event(0, 0, 2);
    EXPECT_EQ(gMetaLog, (std::vector<std::string>{"a option", "a down"}));
    Event(0, 0, 0);
}

TEST_F(MetaHud, AnEmptyContextDrawsARubberBandAndControlTogglesWithoutDown)
{
    Event(5, 5, 1);
    EXPECT_EQ(cMetaHudContext::State(), 3);
    EXPECT_TRUE(context.RectangleShown());
    Event(9, 9, 0);
    EXPECT_EQ(cMetaHudContext::State(), 0);
    EXPECT_FALSE(context.RectangleShown());
    EXPECT_TRUE(gMetaLog.empty());

    cDot* a = Add("a", 0, 0);
    qualifiers = 2; // Control
    Event(0, 0, 1);
    EXPECT_EQ(cMetaHudContext::State(), 4);
    Event(6, 0, 1);
    Event(6, 0, 0);
    EXPECT_EQ(cMetaHudContext::State(), 0);
    EXPECT_EQ(gMetaLog, (std::vector<std::string>{"a selected"}));
    EXPECT_TRUE(a->IsSelected());
    // With Control a press in empty space keeps the selection; the rectangle toggles.
    gMetaLog.clear();
    Add("b", 20, 20);
    Event(15, 15, 1);
    Event(25, 25, 1);
    Event(25, 25, 0);
    EXPECT_EQ(gMetaLog, (std::vector<std::string>{"b selected"}));
    EXPECT_TRUE(a->IsSelected());
}

TEST_F(MetaHud, AClickInEmptySpaceClearsTheSelectionUnlessItWasADrag)
{
    cDot* a = Add("a", 0, 0);
    cDot* b = Add("b", 20, 0);
    a->GlobalDrag(true);
    b->GlobalDrag(true);
    for (int steps : {3, 4}) {
        SCOPED_TRACE(steps);
        a->Select(cPoint2D());
        b->Select(cPoint2D());
        gMetaLog.clear();
        Event(50, 50, 1);
        EXPECT_EQ(cMetaHudContext::State(), 2);
        for (int i = 1; i <= steps; ++i)
            Event(50 + i, 50, 1);
        Event(50 + steps, 50, 0);
        EXPECT_EQ(cMetaHudContext::State(), 0);
        EXPECT_EQ(a->IsSelected(), steps > 3);
        EXPECT_EQ(gMetaLog.front(), "a global 1");
    }
}

TEST_F(MetaHud, TheRubberBandTogglesWhatItsCornersCoverAndIsDrawnAsFourSides)
{
    cDot* in = Add("in", 20, 20);
    cDot* out = Add("out", 50, 20);
    Event(40, 10, 1);
    Event(10, 30, 1);
    context.MetaRefreshHud();
    ASSERT_EQ(hud.sides.size(), 4u);
    EXPECT_EQ(hud.lineColour, nPixel::Make(255, 170, 255, 0));
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (auto const& [a, b] : hud.sides) {
        EXPECT_TRUE(a.x == b.x || a.y == b.y);
        for (cPoint2D const& p : {a, b}) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxX, 40);
    EXPECT_EQ(minY, 10);
    EXPECT_EQ(maxY, 30);
    Event(10, 30, 0);
    // The release toggled what the rectangle covers.
    EXPECT_TRUE(in->IsSelected());
    EXPECT_FALSE(out->IsSelected());
    hud.sides.clear();
    context.MetaRefreshHud();
    EXPECT_TRUE(hud.sides.empty());
}

TEST_F(MetaHud, AClickOnOneOfSeveralSelectedHandlesStartsAFreshGesture)
{
    cDot* a = Add("a", 0, 0);
    cDot* b = Add("b", 20, 0);
    a->GlobalDrag(true);
    b->GlobalDrag(true);
    a->Select(cPoint2D());
    b->Select(cPoint2D());
    // A long drag from empty space keeps the selection...
    Event(50, 50, 1);
    for (int i = 1; i <= 6; ++i)
        Event(50 + 10 * i, 50, 1);
    Event(110, 50, 0);
    ASSERT_TRUE(a->IsSelected());
    // ...and a later click on a selected handle counts its own steps only.
    Event(0, 0, 1);
    EXPECT_EQ(cMetaHudContext::State(), 2);
    Event(0, 0, 0);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
}

TEST_F(MetaHud, HiddenHandlesDrawNothingYetStillTakeThePointer)
{
    Add("a", 0, 0);
    context.MetaRefreshHud();
    EXPECT_EQ(gMetaLog, (std::vector<std::string>{"filter marks", "a draw"}));
    gMetaLog.clear();
    HideHud(true);
    context.MetaRefreshHud();
    EXPECT_TRUE(gMetaLog.empty());
    Event(0, 0, 1);
    EXPECT_EQ(gMetaLog, (std::vector<std::string>{"a down"}));
    Event(0, 0, 0);
}

TEST_F(MetaHud, ARemovedHandleLeavesNoStaleReference)
{
    cDot* a = Add("a", 0, 0);
    Event(0, 0, 0); // picked
    Event(0, 0, 1); // down
    EXPECT_TRUE(context.RemoveObject(a));
    EXPECT_EQ(a->Context(), nullptr);
    EXPECT_FALSE(context.RemoveObject(a));
    gMetaLog.clear();
    Event(0, 0, 0); // the release reaches nobody
    Event(9, 9, 0);
    EXPECT_TRUE(gMetaLog.empty());
    delete a;
}

TEST(PreviewSettings, ValuesAreStoredAsGiven)
{
    ePreviewMode const mode = PreviewMode();
    double const x = PreviewSplitX(), y = PreviewSplitY();
    PreviewMode(ePreviewMode(9));
    PreviewSplitX(-3.5);
    PreviewSplitY(12.25);
    EXPECT_EQ(int(PreviewMode()), 9);
    EXPECT_EQ(PreviewSplitX(), -3.5);
    EXPECT_EQ(PreviewSplitY(), 12.25);
    PreviewMode(mode);
    PreviewSplitX(x);
    PreviewSplitY(y);
}

} // namespace
