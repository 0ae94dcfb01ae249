// The layout engine of the stack panel: the context of one walk, the groups
// and the arrow icons.
#include "filterstack/gui/arrows.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/guiline.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace nHierarchicalGUI;

namespace {

// Checks the layout engine without a window, using fake requests, icons turned into text, and
// lines that log instead of drawing. The first test follows one context through nested frames that
// hold position and level while the ID counter runs across them. The walk test builds a tree whose
// top makes a fresh context and hands it down through the group to the lines. Lines and headers
// write to the global gWalk, so the order of its entries is the order of the walk.
HReq* const kReqA = reinterpret_cast<HReq*>(0x10);
// No request lies at these addresses. The test only compares the pointers, so the context may
// store them but not read through them.
HReq* const kReqB = reinterpret_cast<HReq*>(0x20);

TEST(LayoutContext, FramesKeepTheirOwnYAndLevel)
{
    cGUIContext ctx(kReqA, 500, 12);
    EXPECT_EQ(ctx.ID(), 500);
    ctx.NextLevel();
    ctx.AddToY(20);
    EXPECT_EQ(ctx.Y(), 32);
    EXPECT_EQ(ctx.Level(), 1);
    // The new frame starts at y 0 and level 0. The 45 added to it is lost with the frame, so y is
    // back at 12 + 20 = 32 after Pop.
    ctx.Push(kReqB);
    EXPECT_EQ(ctx.Req(), kReqB);
    EXPECT_EQ(ctx.Y(), 0);
    EXPECT_EQ(ctx.Level(), 0);
    ctx.AddToY(45);
    ctx.NextID(3);
    ctx.Pop();
    EXPECT_EQ(ctx.Req(), kReqA);
    EXPECT_EQ(ctx.Y(), 32);
    EXPECT_EQ(ctx.Level(), 1);
    // One counter for every frame.
    EXPECT_EQ(ctx.ID(), 503);
    // The first frame is never popped.
    ctx.Pop();
    EXPECT_EQ(ctx.Req(), kReqA);
}

// The opaque columns of each row; every pixel opaque black or transparent.
std::vector<std::string> Rows(RGBABlock* block)
{
    std::vector<std::string> rows;
    for (int y = 0; y < block->height; ++y) {
        std::string row;
        for (int x = 0; x < block->width; ++x) {
            Pixel const p = block->pixels[y * block->width + x];
            // A failed check does not stop the loop, so each pixel of another colour is reported
            // with its place and still becomes '#'.
            EXPECT_TRUE(p == 0 || p == nPixel::Make(255, 0, 0, 0)) << x << "," << y;
            row += p ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

int Opaque(std::vector<std::string> const& rows)
{
    int n = 0;
    for (std::string const& row : rows)
        for (char c : row)
            n += c == '#';
    return n;
}

TEST(Arrows, SixteenSquareIcons)
{
    struct cCase {
        char const* name;
        RGBABlock* (*make)();
        int opaque;
        int row;
        char const* pixels; // that row
    };
    // A triangle whose rows shrink by two from 13 pixels has 13 + 11 + 9 + 7 + 5 + 3 + 1 = 49.
    // Taking out the inner 9 + 7 + 5 + 3 + 1 = 25 leaves the 24 of a hollow one.
    cCase const cases[] = {
        {"up", GetUpArrow, 49, 10, ".#############.."},
        {"down", GetDownArrow, 49, 4, ".#############.."},
        {"right", GetRightArrow, 49, 7, "....#######....."},
        {"left", GetLeftArrow, 49, 7, "....#######....."},
        {"right hollow", GetRightArrowHollow, 24, 7, "....#.....#....."},
        {"left hollow", GetLeftArrowHollow, 24, 7, "....#.....#....."},
        {"left hollow", GetLeftArrowHollow, 24, 2, ".........##....."},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<RGBABlock> block(c.make());
        // The caller owns the block. A null one ends the whole test here, before its size is read.
        ASSERT_TRUE(block);
        ASSERT_EQ(block->width, 16);
        ASSERT_EQ(block->height, 16);
        std::vector<std::string> const rows = Rows(block.get());
        EXPECT_EQ(Opaque(rows), c.opaque);
        EXPECT_EQ(rows[std::size_t(c.row)], c.pixels);
    }
    std::unique_ptr<RGBABlock> open(GetDisclosureArrow(true)), closed(GetDisclosureArrow(false));
    std::unique_ptr<RGBABlock> down(GetDownArrow()), right(GetRightArrow());
    EXPECT_EQ(Rows(open.get()), Rows(down.get()));
    EXPECT_EQ(Rows(closed.get()), Rows(right.get()));
}

// A line that logs its walks; a header group that logs its own.
std::vector<std::string> gWalk;

// The log tells the calls apart: "x1" is a show at level 1, "-x" a hide and "~x" the destructor.
class cLine : public cGUILine {
public:
    cLine(cGUIGroup* parent, char const* name) : cGUILine(parent), mName(name) {}
    ~cLine() override { gWalk.push_back(std::string("~") + mName); }
    void Show(cGUIContext& ctx) override
    {
        gWalk.push_back(mName + std::to_string(ctx.Level()));
        ctx.AddToY(20);
    }
    void Hide(cGUIContext&) override { gWalk.push_back(std::string("-") + mName); }
    // Answers 1 only for the first letter of its name, so a message can be aimed at one line of
    // the tree.
    int AIMsg(HReq*, int msg, void*) override { return msg == mName[0]; }

private:
    std::string mName;
};

class cHeader : public cGUIDisclosable {
public:
    using cGUIDisclosable::cGUIDisclosable;
    void ShowSelf(cGUIContext& ctx) override
    {
        gWalk.push_back("head");
        ctx.AddToY(20);
    }
    void HideSelf(cGUIContext&) override { gWalk.push_back("-head"); }
    int AIMsgSelf(HReq*, int, void*) override { return 0; }
};

// Each walk gets a fresh context at y 0 and level 0, which is why direct children log a 0.
class cTop : public cGUITopReverse {
public:
    void ShowAll() override
    {
        cGUIContext ctx(nullptr, 0, 0);
        Show(ctx);
    }
    void HideAll() override
    {
        cGUIContext ctx(nullptr, 0, 0);
        Hide(ctx);
    }
    void LockRefresh() override {}
    void UnlockRefresh() override {}
};

TEST(LayoutLines, TheTopShowsItsLastChildFirstAndGroupsFollowTheirShownChildren)
{
    gWalk.clear();
    cTop top;
    // Passing the parent does not add the child. The group is made first, yet A is Children()[0],
    // because the AddChild calls set the order.
    cHeader* group = new cHeader(&top);
    top.AddChild(new cLine(&top, "A"), false);
    top.AddChild(group, false);
    top.AddChild(new cLine(&top, "C"), false);
    group->AddChild(new cLine(group, "x"), false);

    // Redraw hides everything before it shows anything. The closed group keeps x out of both
    // halves.
    top.Redraw();
    EXPECT_EQ(gWalk, (std::vector<std::string>{"-C", "-head", "-A", "C0", "head", "A0"}));
    // Opening redraws through the top; closing again hides the children that
    // were shown, whatever the flag says now.
    gWalk.clear();
    group->Disclosed(true, true);
    EXPECT_EQ(gWalk, (std::vector<std::string>{"-C", "-head", "-A", "C0", "head", "x1", "A0"}));
    gWalk.clear();
    // The group is already open, so the call changes nothing and must not cost a redraw.
    group->Disclosed(true, true);
    EXPECT_TRUE(gWalk.empty());
    // The second argument false changes the flag without a redraw, so x still counts as shown when
    // HideAll runs.
    group->Disclosed(false, false);
    top.HideAll();
    EXPECT_EQ(gWalk, (std::vector<std::string>{"-C", "-head", "-x", "-A"}));
    // Messages go to the children in order, hidden ones included.
    EXPECT_EQ(top.AIMsg(nullptr, 'x', nullptr), 1);
    EXPECT_EQ(top.AIMsg(nullptr, 'z', nullptr), 0);

    gWalk.clear();
    cGUILine* a = top.Children()[0];
    // RemoveChild detaches without deleting, so the test deletes the line itself. Removing it a
    // second time does nothing.
    top.RemoveChild(a, false);
    top.RemoveChild(a, false);
    EXPECT_EQ(top.Children().Count(), 2);
    delete a;
    // Deleting the group also deletes its child, which is why ~x comes before ~C.
    top.DeleteAllChildren(false);
    EXPECT_EQ(top.Children().Count(), 0);
    EXPECT_EQ(gWalk, (std::vector<std::string>{"~A", "~x", "~C"}));
}

} // namespace
