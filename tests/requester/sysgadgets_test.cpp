/*
 * Checks the gadgets and flags along a requester's title bar and border: where they lie, how
 * maximizing, resizing and renaming change them, and which pointer shape the border gives. Apart
 * from the background test, which allocates a bare requester, the tests open theirs with
 * AIOpenReq, look up gadgets by id in sysMenus and compare their fields.
 */
#include "reqfixture.h"

#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/mouseselect.h"
#include "requester/organizesysmenu.h"
#include "requester/reqplace.h"
#include "requester/reqsyscalls.h"
#include "requester/reqslots.h"

#include <cstring>

namespace {

struct cSpan {
    int left, right;
    bool operator==(const cSpan&) const = default;
};

// A missing gadget gives {-1, -1}, so one comparison checks both presence and position.
cSpan Span(HReq* req, int id)
{
    HMenu* g = ChercheMenu(req->sysMenus, id);
    return g ? cSpan{g->left, g->right} : cSpan{-1, -1};
}

} // namespace

TEST_F(ReqTest, TitleBandLaysOutTheStatusGadgetsFromTheLeft)
{
    HReq* req = AIOpenReq(300, 100, 50, 50, kOpenMaximizeGadget, "T", LogMsg);
    ASSERT_NE(req, nullptr);
    int const W = req->width;
    // Each square gadget spans 16 pixels and the next starts 4 further on: 3 to 19, 23 to 39, 43
    // to 59. The title starts 6 after the last one.
    EXPECT_EQ(Span(req, kSysClose), (cSpan{3, 19}));
    EXPECT_EQ(Span(req, kSysDepth), (cSpan{23, 39}));
    EXPECT_EQ(Span(req, kSysMaximize), (cSpan{43, 59}));
    EXPECT_EQ(Span(req, kSysTitle), (cSpan{65, W - 3}));
    HMenu* close = ChercheMenu(req->sysMenus, kSysClose);
    ASSERT_NE(close->image, nullptr);
    EXPECT_EQ(close->image->width, 14);
    EXPECT_NE(ChercheMenu(req->sysMenus, kSysTitle)->uniqueId, 0);

    // Maximized, the maximize gadget becomes the restore gadget in its place.
    ASSERT_EQ(AIMaximizeReq(req), 1);
    EXPECT_EQ(Span(req, kSysMaximize), (cSpan{-1, -1}));
    EXPECT_EQ(Span(req, kSysRestore), (cSpan{43, 59}));
    // A second layout while maximized must keep the restore gadget, not bring the maximize gadget
    // back.
    OrganizeSysMenu(req);
    EXPECT_EQ(Span(req, kSysRestore), (cSpan{43, 59}));

    // With a popup the title bar ends 20 pixels earlier.
    HReq* popup = AIOpenReq(300, 100, 50, 200, kOpenTitlePopup, "P", LogMsg);
    // The popup gadget starts 2 pixels after the shortened title, at width - 21 against width -
    // 23.
    EXPECT_EQ(Span(popup, kSysTitlePopup), (cSpan{popup->width - 21, popup->width - 5}));
    EXPECT_EQ(Span(popup, kSysTitle).right, popup->width - 23);
}

TEST_F(ReqTest, WithoutOutlineTheBackgroundIsOnlyFilled)
{
    HReq* req = AllocHReqPriority(40, 30, kReqNoOutline, 0);
    req->background = nPixel::Make(255, 10, 20, 30);
    req->RedrawBG();
    for (int i = 0; i < 40 * 30; ++i)
        ASSERT_EQ(req->image->pixels[i], req->background) << i;
    // Clearing the flags drops kReqNoOutline, so the same redraw now gives the corner pixel
    // another colour.
    req->flags = 0;
    req->RedrawBG();
    EXPECT_NE(req->image->pixels[0], req->background);
}

TEST_F(ReqTest, PointerShapesOverTheBorderOfAResizableRequester)
{
    HReq* req = AIOpenReq(200, 100, 50, 50, kOpenResizable, "T", LogMsg);
    HReq* fixed = AIOpenReq(200, 100, 50, 300, 0, "F", LogMsg);
    // Both requesters get shape 3, so an answer of 3 means the border did not override the
    // requester's own shape.
    req->mouseShape = fixed->mouseShape = 3;
    int const W = req->width, H = req->height;
    struct Case {
        int x, y, shape;
    };
    // Opposite corners share a shape, 11 or 10; the left and right edges give 8, the top and
    // bottom 9, and the centre falls back to 3.
    for (Case c : {Case{2, 2, 11}, Case{W / 2, 2, 9}, Case{W - 2, 2, 10}, Case{W - 2, H - 2, 11}, Case{2, H - 2, 10},
                   Case{2, H / 2, 8}, Case{W - 2, H / 2, 8}, Case{W / 2, H - 2, 9}, Case{W / 2, H / 2, 3}}) {
        EXPECT_EQ(MouseReqSelect(req, c.x, c.y), c.shape) << c.x << "," << c.y;
        EXPECT_EQ(MouseReqSelect(fixed, c.x, c.y), 3) << c.x << "," << c.y;
    }
    EXPECT_EQ(req->mouseShapeFunction, MouseReqSelect);
}

TEST_F(ReqTest, ResizingIsSwitchedByTheCornerGadget)
{
    HReq* req = AIOpenReq(200, 100, 50, 50, 0, "T", LogMsg);
    ASSERT_EQ(req->resizeFunction, nullptr);
    EXPECT_EQ(AIChangeReqResizeFlag(req, 1), 1);
    EXPECT_NE(ChercheMenu(req->sysMenus, kSysResize), nullptr);
    EXPECT_EQ(req->resizeFunction, FoncResizeAIReq);
    EXPECT_TRUE(req->flags & kReqResizable);
    HMenu* corner = ChercheMenu(req->sysMenus, kSysResize);
    int const uniqueId = corner->uniqueId;
    EXPECT_EQ(AIChangeReqResizeFlag(req, 1), 1);
    EXPECT_EQ(ChercheMenu(req->sysMenus, kSysResize)->uniqueId, uniqueId); // nothing laid out again
    EXPECT_EQ(AIChangeReqResizeFlag(req, 0), 1);
    EXPECT_EQ(req->resizeFunction, nullptr);
    EXPECT_FALSE(req->flags & kReqResizable);
    EXPECT_EQ(AIChangeReqResizeFlag(nullptr, 1), 0);
}

TEST_F(ReqTest, RenamingReplacesTheTitle)
{
    HReq* req = AIOpenReq(200, 100, 50, 50, 0, "Old", LogMsg);
    EXPECT_EQ(AIRenameReq(req, "New name"), 1);
    // This pointer is kept across all the renames below, so they have to change the gadget in
    // place.
    HMenu* bar = ChercheMenu(req->sysMenus, kSysTitle);
    EXPECT_STREQ(bar->label, "New name");
    EXPECT_TRUE(bar->labelFlags & kLabelReqCentred);
    EXPECT_EQ(AIRenameReq(req, cWString(L"Wide")), 1);
    EXPECT_STREQ(bar->label, "Wide");
    EXPECT_EQ(AIRenameReq(req, static_cast<char const*>(nullptr)), 1);
    EXPECT_EQ(bar->label, nullptr);
    // Opened without a title there is nothing to rename, and the answer is 0.
    HReq* bare = AIOpenReq(200, 100, 50, 250, kOpenNoTitle, nullptr, LogMsg);
    EXPECT_EQ(AIRenameReq(bare, "X"), 0);
}
