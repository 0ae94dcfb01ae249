#include "reqfixture.h"

#include "requester/screenclip.h"
#include "raster/blockcopy.h"
#include "raster/rectfill.h"
#include "platform/ospixelblock.h"
#include "requester/aiaddbutton.h"
#include "requester/iconsheet.h"
#include "requester/aibuttoncalls.h"
#include "platform/textdrawing.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/drawhelpers.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/reqbutton.h"
#include "requester/reqrefresh.h"
#include "requester/screenblit.h"
#include "requester/toolkithooks.h"

#include <cstring>
#include <vector>

namespace {

struct cRect {
    int x, y, w, h;
    bool operator==(const cRect&) const = default;
};

// Refreshes that went on to the screen (none collected by a lock).
std::vector<cRect> sgShown;

void CountingRefresh(HReq* req, int x, int y, int w, int h)
{
    if (req->refreshLocks == 0)
        sgShown.push_back({x, y, w, h});
    ReqRefresh(req, x, y, w, h);
}

int InstallCounter(HReq* req, int msg, void*)
{
    if (msg == kAIMsgOpened)
        req->refreshFunction = CountingRefresh;
    return 1;
}

constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);

// Tests that look at drawn gadgets use a real scheme and the interface font.
class DrawnReqTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        TextDrawingConfig("DejaVu Sans", 11.0);
        mSaved = *AIGUIColor();
        AIGUIColor()->ResetToPellux();
    }
    void TearDown() override
    {
        *AIGUIColor() = mSaved;
        ReqTest::TearDown();
    }
    cAIGUIColor mSaved;
};
constexpr Pixel kBlue = nPixel::Make(255, 0, 0, 255);

} // namespace

TEST_F(ReqTest, LockedRefreshesAreShownOnceAsTheirUnion)
{
    HReq* req = AIOpenReq(200, 100, 50, 50, 0, "T", InstallCounter);
    sgShown.clear();
    EXPECT_EQ(AILockReqRefresh(req), 1);
    EXPECT_EQ(AILockReqRefresh(req), 2);
    req->refreshFunction(req, 0, 0, 10, 10);
    req->refreshFunction(req, 20, 5, 10, 10);
    EXPECT_EQ(AIUnlockReqRefresh(req), 1);
    EXPECT_TRUE(sgShown.empty());
    EXPECT_EQ(AIUnlockReqRefresh(req), 0);
    EXPECT_EQ(sgShown, (std::vector<cRect>{{0, 0, 30, 15}}));
    EXPECT_EQ(AIUnlockReqRefresh(req), 0);
    EXPECT_EQ(AILockReqRefresh(nullptr), 0);
}

TEST_F(DrawnReqTest, APanelBuiltUnderItsRefreshLockReachesTheScreenOnce)
{
    sgShown.clear();
    HReq* req = AIOpenReqEx(400, 200, 50, 50, kOpenRefreshLocked, "T", InstallCounter, 0, 0);
    ASSERT_NE(req, nullptr);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(AIAddButton(req, i + 1, 10 + (i % 5) * 70, 10 + (i / 5) * 30, 60, 20, "B"), 1);
    EXPECT_TRUE(sgShown.empty());
    HMenu* g = ChercheBoutonReq(req, 1);
    Pixel const before = ScreenAt(req->left + g->left + 5, req->top + g->top + 10);
    EXPECT_EQ(AIUnlockReqRefresh(req), 0);
    ASSERT_EQ(sgShown.size(), 1u);
    EXPECT_EQ(sgShown[0], (cRect{0, 0, req->width, req->height}));
    Pixel const after = ScreenAt(req->left + g->left + 5, req->top + g->top + 10);
    EXPECT_EQ(after, req->image->pixels[(g->top + 10) * req->width + g->left + 5] | nPixel::Make(255, 0, 0, 0));
    EXPECT_NE(before, after);
}

TEST_F(ReqTest, AnEmbeddedRequesterShowsInsideItsGadgetOnly)
{
    HReq* host = AIOpenReq(300, 200, 50, 50, 0, "H", LogMsg);
    gLog.entries.clear();
    HReq* inner = AIAddReqButton(host, 9, 20, 20, 100, 50, LogMsg);
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(gLog.Of(inner).empty()); // no 100
    EXPECT_EQ(inner->width, 102);
    EXPECT_EQ(inner->hostReq, host);
    HMenu* g = ChercheBoutonReq(host, 9);
    EXPECT_EQ(g->dockedReq, inner);
    EXPECT_EQ(AIGetButtonType(host, 9), kButtonTypeReq);

    HRectBlock(inner->image, 0, 0, inner->width - 1, inner->height - 1, kRed);
    auto hostAt = [&](int x, int y) { return host->image->pixels[y * host->width + x]; };
    Pixel const outside = hostAt(g->right + 1, g->bottom - 2);
    // Partly beyond the gadget: only the part inside it is copied.
    inner->refreshFunction(inner, 95, 40, 20, 20);
    EXPECT_EQ(hostAt(g->right, g->bottom), kRed);
    EXPECT_EQ(hostAt(g->right + 1, g->bottom - 2), outside);
    EXPECT_NE(hostAt(g->left + 5, g->top + 5), kRed);
    EXPECT_EQ(ScreenAt(host->left + g->right, host->top + g->bottom), kRed);

    // A point over it finds the embedded requester, in its own coordinates.
    int x = 0, y = 0;
    EXPECT_EQ(inner->coordinatesFunction(inner, host->left + g->left + 10, host->top + g->top + 10, &x, &y), 1);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 11);

    int const innerId = inner->id;
    EXPECT_EQ(AIRemoveButton(host, 9), 1);
    EXPECT_FALSE(IsValidReq(inner, innerId));
}

TEST_F(ReqTest, PartialImageRefreshesDrawOnlyTheAskedColumns)
{
    HReq* req = AIOpenReq(200, 100, 50, 50, 0, "T", LogMsg);
    ASSERT_EQ(AIAddButton(req, 1, 10, 10, 40, 20, nullptr), 1);
    RGBABlock* pic = AllocBlock(20, 10);
    HRectBlock(pic, 0, 0, 19, 9, kRed);
    ASSERT_EQ(AIChangeButtonImage(req, 1, pic, 2), 1);
    HMenu* g = ChercheBoutonReq(req, 1);
    int const px = g->left + (g->right - g->left - 20 + 1) / 2, py = g->top + (g->bottom - g->top - 10 + 1) / 2;
    auto at = [&](int x, int y) { return req->image->pixels[(py + y) * req->width + px + x]; };
    ASSERT_EQ(at(0, 0), kRed);
    HRectBlock(pic, 0, 0, 19, 9, kBlue);
    EXPECT_EQ(AIRefreshButtonImage(req, 1, -5, 0, 10, 10), 1);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(at(x, 3), x < 5 ? kBlue : kRed) << x;
    EXPECT_EQ(AIRefreshButtonImage(req, 1, 0, 0, 0, 10), 0);
    EXPECT_EQ(AIRefreshButtonImage(req, 2, 0, 0, 10, 10), 0);
    EXPECT_EQ(AIRefreshButtonImage(req, 1, 30, 0, 10, 10), 0);
}

TEST_F(ReqTest, ThePressRingTwiceLeavesTheGadgetAsItWas)
{
    HReq* req = AIOpenReq(200, 100, 50, 50, 0, "T", LogMsg);
    ASSERT_EQ(AIAddButton(req, 1, 10, 10, 40, 20, "B"), 1);
    std::vector<Pixel> before(req->image->pixels, req->image->pixels + req->width * req->height);
    HMenu* g = ChercheBoutonReq(req, 1);
    NotReqHMenu(g, req);
    EXPECT_NE(std::memcmp(before.data(), req->image->pixels, before.size() * sizeof(Pixel)), 0);
    NotReqHMenu(g, req);
    EXPECT_EQ(std::memcmp(before.data(), req->image->pixels, before.size() * sizeof(Pixel)), 0);
}

TEST_F(ReqTest, BlocksGoStraightToTheScreenBehindTheRequestersInFront)
{
    cToolkitHooks hooks;
    hooks.clipRectPieces = HClipClipRectFonc;
    SetToolkitHooks(hooks);
    HReq* req = AIOpenReq(300, 200, 50, 50, 0, "T", LogMsg);
    ASSERT_EQ(AIAddButton(req, 1, 10, 10, 200, 100, "V"), 1);
    HReq* front = AIOpenReq(60, 60, 200, 100, 0x2 | 0x4 | 0x8, nullptr, LogMsg);
    RGBABlock* block = AllocBlock(150, 80);
    HRectBlock(block, 0, 0, 149, 79, kBlue);
    EXPECT_EQ(AI_ClipRGBABlock(req, 2, 0, 0, block, 0, 0, 150, 80), 0);
    EXPECT_EQ(AI_ClipRGBABlock(req, 1, 0, 0, block, 0, 0, 150, 80), 1);
    HMenu* g = ChercheBoutonReq(req, 1);
    int const x0 = req->left + g->left + 1, y0 = req->top + g->top + 1;
    EXPECT_EQ(ScreenAt(x0, y0), kBlue);
    EXPECT_EQ(ScreenAt(x0 + 149, y0), kBlue);
    EXPECT_EQ(ScreenAt(x0, y0 + 79), kBlue);
    EXPECT_NE(ScreenAt(x0 + 150, y0), kBlue);
    // The requester in front keeps its pixels.
    ASSERT_LT(front->left + 5, x0 + 150);
    EXPECT_NE(ScreenAt(front->left + 5, front->top + 20), kBlue);
    delete block;
    SetToolkitHooks(cToolkitHooks());
}

TEST_F(ReqTest, RectanglesBlendIntoTheContentArea)
{
    HReq* req = AIOpenReq(200, 100, 50, 50, 0, "T", LogMsg);
    EXPECT_EQ(req->Rectangle(30, 20, 10, 5, kRed), 1);
    auto at = [&](int x, int y) { return req->image->pixels[(y + req->innerTop) * req->width + x + req->innerLeft]; };
    EXPECT_EQ(at(10, 5), kRed);
    EXPECT_EQ(at(30, 20), kRed);
    EXPECT_NE(at(31, 20), kRed);
    EXPECT_EQ(ScreenAt(req->left + req->innerLeft + 20, req->top + req->innerTop + 10), kRed);
}

TEST(DrawHelpers, SunkenFrameShades)
{
    RGBABlock block(20, 20, true);
    TraceCadreClip(&block, 2, 2, 12, 12, 0, 0, 19, 19);
    auto at = [&](int x, int y) { return nPixel::Red(block.pixels[y * 20 + x]); };
    EXPECT_EQ(at(2, 2), 0u);
    EXPECT_EQ(at(12, 7), 0u);
    EXPECT_EQ(at(5, 3), 51u);
    EXPECT_EQ(at(3, 6), 102u);
    EXPECT_EQ(at(11, 3), 170u);
    EXPECT_EQ(at(3, 11), 170u);
    EXPECT_EQ(at(6, 11), 255u);
    EXPECT_EQ(at(11, 6), 221u);
    // Clipped: nothing beyond the clip rectangle.
    RGBABlock clipped(20, 20, true);
    TraceCadreClip(&clipped, 2, 2, 12, 12, 0, 0, 7, 19);
    EXPECT_EQ(clipped.pixels[2 * 20 + 9], 0u);
    EXPECT_NE(clipped.pixels[2 * 20 + 7], 0u);
}

namespace {

std::vector<cRect> sgPieces;
int sgFailFrom = 1 << 30;

int RecordPiece(AIBlitStep const& step, int x0, int y0, int x1, int y1)
{
    sgPieces.push_back({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
    EXPECT_EQ(step.dw, 200);
    EXPECT_DOUBLE_EQ(step.sw, 50.0);
    return int(sgPieces.size()) < sgFailFrom ? 1 : 0;
}

} // namespace

TEST_F(ReqTest, ScaledBlitsGoPieceByPieceAroundTheRequestersInFront)
{
    cToolkitHooks hooks;
    hooks.clipRectPieces = HClipClipRectFonc;
    hooks.blitPiece = RecordPiece;
    SetToolkitHooks(hooks);
    HReq* req = AIOpenReq(300, 200, 50, 50, 0, "T", LogMsg);
    cOSPixelBlock* source = cOSPixelBlock::New(50, 40, cOSPixelBlock::kRGBA);
    ASSERT_NE(source, nullptr);
    sgPieces.clear();
    sgFailFrom = 1 << 30;
    EXPECT_EQ(AIBlit(req, 10, 20, 200, 100, *source, 0, 0, 50, 40), 1);
    EXPECT_EQ(sgPieces, (std::vector<cRect>{{req->left + 10, req->top + 20, 200, 100}}));

    // A requester in front splits the area; a failed piece is reported.
    AIOpenReq(40, 40, req->left + 60, req->top + 60, 0x2 | 0x4 | 0x8, nullptr, LogMsg);
    sgPieces.clear();
    sgFailFrom = 2;
    EXPECT_EQ(AIBlit(req, 10, 20, 200, 100, *source, 0, 0, 50, 40), 0);
    EXPECT_GT(sgPieces.size(), 1u);
    int area = 0;
    for (cRect const& p : sgPieces)
        area += p.w * p.h;
    EXPECT_EQ(area, 200 * 100 - 42 * 42);
    // Nothing to draw is no failure.
    EXPECT_EQ(AIBlit(nullptr, 0, 0, 10, 10, *source, 0, 0, 1, 1), 1);
    delete source;
    SetToolkitHooks(cToolkitHooks());
}

TEST(DrawHelpers, IconsCopyIntoBlocksOfTheirSize)
{
    RGBABlock* block = GetBlockFromMenuImage(&ImageCheck);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->width, ImageCheck.width);
    EXPECT_EQ(block->height, ImageCheck.height);
    int opaque = 0;
    for (int i = 0; i < block->width * block->height; ++i)
        opaque += nPixel::Alpha(block->pixels[i]) != 0;
    EXPECT_GT(opaque, 0);
    delete block;
    EXPECT_EQ(GetBlockFromMenuImage(nullptr), nullptr);
}
