#include "pagefixture.h"

#include "blend/selectionmask.h"
#include "raster/maskblock.h"
#include "raster/mipmap.h"
#include "tools/brushes/positionrender.h"
#include "tools/selection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

class PositionRender : public PageTest {
protected:
    // Opaque undo pixels whose red and green give their column and row; the
    // page filled with a marker.
    void Paint()
    {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                HImage.undo->pixels[y * W + x] = nPixel::Make(255, x * 10, y * 20, 7);
        HImage.page->Fill(kMarker);
    }
    Pixel Undo(int x, int y) const { return HImage.undo->pixels[y * W + x]; }
    Pixel Page(int x, int y) const { return HImage.page->pixels[y * W + x]; }

    static constexpr Pixel kMarker = 0x11223344u;
};

int gChanges = 0;
void CountChange(ToolContext*, int x, int y, int w, int h)
{
    if (x == 0 && y == 0 && w > 0 && h > 0)
        ++gChanges;
}

TEST_F(PositionRender, NoTransformRebuildsThePageFilteredOrNot)
{
    for (int filtered : {0, 1}) {
        Paint();
        gChanges = 0;
        HImage.ToolCtx.ChangeCB = CountChange;
        RenderPosition(&HImage.ToolCtx, 0, 0, 0, 1, 1, 0, filtered);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(Page(x, y), Undo(x, y)) << filtered << " at " << x << "," << y;
        EXPECT_EQ(gChanges, 1);
    }
}

// The mip-map table is held from build to free: a filtered render leaves it
// free for another thread (a playback or proxy render) once it returns.
TEST_F(PositionRender, AFilteredRenderReleasesTheMipMapTable)
{
    Paint();
    RenderPosition(&HImage.ToolCtx, 1, 1, 0.2, 0.7, 1, 0, 1);
    RGBABlock const* undo = HImage.undo;
    // Detached, so that a table never freed fails the test instead of hanging it.
    auto built = std::make_shared<std::promise<int>>();
    std::future<int> other = built->get_future();
    std::thread([undo, built] {
        int const ok = InitMapping(undo);
        FreeMapping();
        built->set_value(ok);
    }).detach();
    ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(other.get(), 1);
}

// Moved by (3, 2): the plain samplers leave what came from outside
// transparent; the mip-mapped ones bring it back from the opposite edge.
TEST_F(PositionRender, AnOffsetMovesThePageAndFilteringWrapsAround)
{
    for (int filtered : {0, 1}) {
        Paint();
        RenderPosition(&HImage.ToolCtx, 3, 2, 0, 1, 1, 0, filtered);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool const inside = x >= 3 && y >= 2;
                Pixel const want = inside ? Undo(x - 3, y - 2) : filtered ? Undo((x + W - 3) % W, (y + H - 2) % H) : 0;
                ASSERT_EQ(Page(x, y), want) << filtered << " at " << x << "," << y;
            }
    }
}

TEST_F(PositionRender, AHalfTurnAboutTheCentreMirrorsBothWays)
{
    Paint();
    RenderPosition(&HImage.ToolCtx, 0, 0, M_PI, 1, 1, 0, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(Page(x, y), Undo(W - 1 - x, H - 1 - y)) << x << "," << y;
}

TEST_F(PositionRender, DoublingTheScaleSpreadsTheCentre)
{
    Paint();
    RenderPosition(&HImage.ToolCtx, 0, 0, 0, 2, 1, 0, 0);
    // Page pixel centre x + 0.5 samples the source at W/2 + (x + 0.5 - W/2) / 2:
    // for the centre pixel a quarter of its left and upper neighbours.
    EXPECT_EQ(Page(W / 2, H / 2), nPixel::Make(255, 77, 75, 7));
    EXPECT_EQ(Page(0, 0), nPixel::Make(255, 37, 35, 7));
}

// An interlaced project edited on one field: only that field's rows are
// rendered; the other field is left as it was.
TEST_F(PositionRender, OneFieldOfAnInterlacedProjectIsRenderedAlone)
{
    MakeProject(1);
    Refill();
    HImage.ToolCtx.LineProtect = 1; // odd rows protected: the even field is edited
    HImage.ToolCtx.LineProtectOther = 2;
    Paint();
    RenderPosition(&HImage.ToolCtx, 2, 0, 0, 1, 1, 0, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Pixel const want = (y & 1) ? kMarker : x >= 2 ? Undo(x - 2, y) : 0;
            ASSERT_EQ(Page(x, y), want) << x << "," << y;
        }
}

TEST_F(PositionRender, BothFieldsComeFromTheirOwnRows)
{
    MakeProject(2);
    Refill();
    Paint();
    RenderPosition(&HImage.ToolCtx, 0, 0, 0, 1, 1, 0, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(Page(x, y), Undo(x, y)) << x << "," << y;
}

TEST_F(PositionRender, TheSelectionMovesWithoutThePage)
{
    Paint();
    SelectionMask* s = GetSelectionMask();
    ASSERT_NE(s, nullptr);
    MaskBlock stroke(W, H, true);
    stroke.samples[1 * W + 1] = 0xffff;
    s->sm_blendmask(s, &stroke, 0, 0, W, H);
    ASSERT_EQ(s->empty, 0);
    for (int filtered : {0, 1}) {
        s->sm_dry(s);
        RenderPosition(&HImage.ToolCtx, 4, 3, 0, 1, 0, 1, filtered);
        int at = 0;
        for (int i = 1; i < W * H; ++i)
            if (s->mask->samples[i] > s->mask->samples[at])
                at = i;
        EXPECT_EQ(at, (1 + 3 + 3 * filtered) * W + 1 + 4 + 4 * filtered) << filtered;
        EXPECT_GT(s->mask->samples[at], 150) << filtered;
        EXPECT_EQ(Page(0, 0), kMarker);
    }
}

TEST(PositionGeometry, CornersTurnAndScaleAboutTheCentre)
{
    double x = 1, y = 0;
    CalcRotPos(M_PI / 2, &x, &y, 0, 0, 1);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, -1, 1e-12);

    struct Case {
        double aspect, dx, dy, angle, scale;
        cPoint2D want[4];
    } const cases[] = {
        {1, 0, 0, 0, 100, {{0, 0}, {720, 0}, {720, 576}, {0, 576}}},
        {1, 10, -20, 0, 50, {{190, 124}, {550, 124}, {550, 412}, {190, 412}}},
        // A quarter turn: the top-left corner goes to the bottom-left.
        {1, 0, 0, 90, 100, {{72, 648}, {72, -72}, {648, -72}, {648, 648}}},
        // Tall pixels: the turn is made in displayed proportions.
        {2, 0, 0, 90, 100, {{-216, 468}, {-216, 108}, {936, 108}, {936, 468}}},
    };
    for (auto const& c : cases) {
        cPoint2D q[4];
        PositionQuad(720, 576, c.aspect, c.dx, c.dy, c.angle, c.scale, q);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q[i].x, c.want[i].x, 1e-9) << c.angle << " corner " << i;
            EXPECT_NEAR(q[i].y, c.want[i].y, 1e-9) << c.angle << " corner " << i;
        }
    }
}

} // namespace
