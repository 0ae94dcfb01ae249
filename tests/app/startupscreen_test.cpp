// The start-up screen's layout around its picture, its progress line, and the
// built-in logo.
#include "app/startupscreen.h"
#include "app/velmoralogo.h"
#include "formats/jpegfile.h"
#include "platform/textdrawing.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/gaugelock.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "tests/requester/headlessscreen.h"

#include "configfixture.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Each test runs on a started configuration tree with a headless screen open. TearDown goes back
// in the opposite order and first closes any start-up screen that a failed assertion left open.
class StartupScreen : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        OpenHeadlessScreen();
        TextDrawingConfig("DejaVu Sans", 11.0);
    }
    void TearDown() override
    {
        StartupScreen_Close();
        // The screen holds the work gauge back while it is open; the program
        // lets it go before closing the screen, as the next test needs.
        ResetGaugeLocking();
        CloseHeadlessScreen();
        ConfigTreeTest::TearDown();
    }
    // A picture file of that size where the screen looks for one.
    void Picture(int w, int h)
    {
        std::filesystem::create_directories(Resources() + "/data");
        RGBABlock block(w, h, true);
        block.Fill(nPixel::Make(255, 10, 20, 30));
        // A failed assertion here leaves only this helper, not the test that called it; the test
        // would go on without the file.
        ASSERT_EQ(JPegcMain(90, (Resources() + "/data/velmora_logo.jpg").c_str(), &block), 1);
    }
};

// The defaults mean "not found". A textTop of -1 cannot be mistaken for a line at the very top,
// which would give 0.
struct Layout {
    int w = 0, h = 0, pictureW = 0, pictureH = 0, textTop = -1;
};

Layout Measure()
{
    Layout l;
    cStartupScreen* screen = StartupScreen_Current();
    if (!screen || !screen->Req())
        return l;
    HReq* req = screen->Req();
    AIGetReqSize(req, &l.w, &l.h);
    if (HMenu* g = ChercheBoutonReq(req, kStartupPicture)) {
        l.pictureW = g->right - g->left;
        l.pictureH = g->bottom - g->top;
    }
    // Counted from innerTop rather than from the request's own top, so it can be compared with the
    // height of the picture's button.
    if (HMenu* g = ChercheBoutonReq(req, kStartupText))
        l.textTop = g->top - req->innerTop;
    return l;
}

TEST_F(StartupScreen, PanelFitsThePictureWithRoomForTheLine)
{
    // The expected values are panel width and height, button width and height, then the line's
    // top. For 640 x 480 the button is 2 larger each way, 642 x 482; the line starts at 482 and
    // the panel ends 20 below, at 502.
    struct Case {
        int w, h;
        Layout expected;
    } const cases[] = {
        {200, 100, {300, 247, 302, 227, 227}}, // at least 300 x 225 counted
        {640, 480, {640, 502, 642, 482, 482}},
    };
    for (Case const& c : cases) {
        Picture(c.w, c.h);
        StartupScreen_Open();
        Layout const l = Measure();
        EXPECT_EQ(l.w, c.expected.w) << c.w;
        EXPECT_EQ(l.h, c.expected.h) << c.w;
        EXPECT_EQ(l.pictureW, c.expected.pictureW) << c.w;
        EXPECT_EQ(l.pictureH, c.expected.pictureH) << c.w;
        EXPECT_EQ(l.textTop, c.expected.textTop) << c.w;
        RGBABlock* shown = AIGetButtonImage(StartupScreen_Current()->Req(), kStartupPicture, 0);
        ASSERT_NE(shown, nullptr);
        // The image keeps its own width, 200 in the first case, though its button is laid out for
        // 300.
        EXPECT_EQ(shown->width, c.w);
        StartupScreen_Close();
        EXPECT_EQ(sgReqList.Count(), 0);
    }
}

TEST_F(StartupScreen, OneScreenAndItsLineOnlyWhileShown)
{
    StartupScreen_Text(L"too early");
    EXPECT_EQ(sgReqList.Count(), 0);
    // No picture file: the built-in logo.
    StartupScreen_Open();
    // A second open while the screen is shown must add no request to the list.
    StartupScreen_Open();
    EXPECT_EQ(sgReqList.Count(), 1);
    // The logo is only 62 wide, so the least width of 300 applies to it too.
    EXPECT_EQ(Measure().w, 300);
    HReq* req = StartupScreen_Current()->Req();
    StartupScreen_Text(L"Plugins :");
    HMenu* line = ChercheBoutonReq(req, kStartupText);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->label, nullptr);
    EXPECT_STREQ(line->label, "Plugins :");
    StartupScreen_Close();
    StartupScreen_Text(L"too late");
    EXPECT_EQ(StartupScreen_Current(), nullptr);
    EXPECT_EQ(sgReqList.Count(), 0);
}

TEST(VelmoraLogo, UnpacksToItsPremultipliedPicture)
{
    std::unique_ptr<RGBABlock> logo(GetVelmoraLogo());
    ASSERT_NE(logo, nullptr);
    ASSERT_EQ(logo->width, 62);
    ASSERT_EQ(logo->height, 100);
    // Rows follow each other without padding: (31, 74) is pixel 74 * 62 + 31 = 4619.
    auto at = [&](int x, int y) { return logo->pixels[y * 62 + x]; };
    EXPECT_EQ(nPixel::Alpha(at(0, 0)), 0u); // a rounded corner
    Pixel const v = at(31, 74);              // the foot of the V: orange
    EXPECT_EQ(nPixel::Alpha(v), 255u);
    EXPECT_GT(nPixel::Red(v), 200u);
    EXPECT_LT(nPixel::Blue(v), 100u);
    Pixel const ground = at(20, 10);         // the dark blue ground
    EXPECT_EQ(nPixel::Alpha(ground), 255u);
    EXPECT_GT(nPixel::Blue(ground), nPixel::Red(ground));
    // In a premultiplied picture no colour may exceed its alpha, so a clear pixel must be zero
    // throughout. On failure, i / 62 gives the row and i % 62 the column.
    for (int i = 0; i < 62 * 100; ++i) {
        Pixel const p = logo->pixels[i];
        ASSERT_LE(nPixel::Red(p), nPixel::Alpha(p)) << i;
        ASSERT_LE(nPixel::Green(p), nPixel::Alpha(p)) << i;
        ASSERT_LE(nPixel::Blue(p), nPixel::Alpha(p)) << i;
    }
}

} // namespace
