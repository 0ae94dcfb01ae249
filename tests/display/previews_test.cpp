#include "display/displaypreviews.h"
#include "display/hud.h"
#include "display/maxizoom.h"

#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <utility>

namespace {

using Points = std::set<std::pair<int, int>>;

// A colour flag (above 255); its low byte leaves the handle bit (8) clear.
constexpr Pixel kInk = 0xff804040u;

// A display at zoom 1 over a project of its own size, noise in the project.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project = std::make_unique<cMultiProject>(W, H, "previews", 25.0, 1.0, 0, 0);
        std::mt19937 rng(3);
        for (int i = 0; i < W * H; ++i)
            project->mWork->pixels[i] = rng() | 0xffu;
        zoom = std::make_unique<MaxiZoom>();
        zoom->mProject = project.get();
        zoom->reqMode = 1;
        zoom->MakeHud(W, H);
        zoom->RefreshAll();
        shown.assign(Image()->pixels, Image()->pixels + W * H);
    }
    RGBABlock* Image() { return zoom->hud->ImageBlock(); }
    Pixel At(int x, int y) { return Image()->pixels[y * W + x]; }
    // The overlay pixels that differ from what the refresh showed.
    Points Changed()
    {
        Points p;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (At(x, y) != shown[std::size_t(y * W + x)])
                    p.insert({x, y});
        return p;
    }
    // The overlay pixel of a project point, as the previews truncate it.
    std::pair<int, int> Hud(double x, double y)
    {
        const cPoint2D h = zoom->hud->ToHud(cPoint2D(x, y));
        return {int(h.x), int(h.y)};
    }

    static constexpr int W = 48, H = 32;
    std::unique_ptr<cMultiProject> project;
    std::unique_ptr<MaxiZoom> zoom;
    std::vector<Pixel> shown;
};

TEST_F(PreviewTest, LinesAreClippedToTheOverlayAndErasedFromTheProject)
{
    // Wholly outside: nothing.
    MaxiZoom_PreviewLine(zoom.get(), -50, -5, -10, -5, kInk);
    EXPECT_TRUE(Changed().empty());
    // Across the whole overlay: the row from edge to edge, nothing else.
    MaxiZoom_PreviewLine(zoom.get(), -100, 10, 200, 10, kInk);
    const auto [x0, y0] = Hud(0, 10);
    Points want;
    for (int x = 0; x < W; ++x)
        want.insert({x, y0});
    EXPECT_EQ(Changed(), want);
    EXPECT_EQ(At(W / 2, y0), kInk);
    (void)x0;
    // Erasing redraws exactly those pixels from the project.
    MaxiZoom_PreviewLine(zoom.get(), -100, 10, 200, 10, 0);
    EXPECT_TRUE(Changed().empty());
}

TEST_F(PreviewTest, HandlesAreSquareOutlinesOrCrosses)
{
    MaxiZoom_PreviewHandle(zoom.get(), 20, 15, 3, kInk);
    const auto [hx, hy] = Hud(20, 15);
    Points square;
    for (int i = -3; i <= 3; ++i) {
        square.insert({hx + i, hy - 3});
        square.insert({hx + i, hy + 3});
        square.insert({hx - 3, hy + i});
        square.insert({hx + 3, hy + i});
    }
    EXPECT_EQ(Changed(), square);
    EXPECT_EQ(square.size(), 24u);

    SetUp();
    MaxiZoom_PreviewHandle(zoom.get(), 20, 15, 3, kInk | 8);
    Points cross;
    for (int i = -3; i <= 3; ++i) {
        cross.insert({hx + i, hy});
        cross.insert({hx, hy + i});
    }
    EXPECT_EQ(Changed(), cross);
}

TEST_F(PreviewTest, EllipsesCloseAroundTheirRadii)
{
    MaxiZoom_PreviewEllipse(zoom.get(), 24, 16, 10, 5, 0, kInk);
    const Points drawn = Changed();
    ASSERT_FALSE(drawn.empty());
    const auto [cx, cy] = Hud(24, 16);
    int minX = W, maxX = -1, minY = H, maxY = -1;
    for (auto [x, y] : drawn) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_NEAR(minX, cx - 10, 1);
    EXPECT_NEAR(maxX, cx + 10, 1);
    EXPECT_NEAR(minY, cy - 5, 1);
    EXPECT_NEAR(maxY, cy + 5, 1);
    // A closed outline: every drawn pixel has a drawn neighbour on two sides.
    for (auto [x, y] : drawn) {
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                neighbours += (dx || dy) && drawn.count({x + dx, y + dy});
        EXPECT_GE(neighbours, 2) << x << " " << y;
    }
    // Zero radii draw nothing.
    SetUp();
    MaxiZoom_PreviewEllipse(zoom.get(), 24, 16, 0, 0, 0, kInk);
    EXPECT_TRUE(Changed().empty());
}

TEST_F(PreviewTest, MarchingAntsRunInFoursAndMoveWithThePhase)
{
    const int before = sgPrevPos;
    sgPrevPos = 0;
    const Pixel white = 0xffffffffu, black = nPixel::Make(255, 0, 0, 0);
    auto row = [&](int y) {
        std::vector<Pixel> r;
        for (int x = 0; x < 16; ++x)
            r.push_back(At(x, y));
        return r;
    };
    auto ants = [&](int y) {
        // Overlay row y from column 0 on: map the overlay ends back to the project.
        const cPoint2D a = zoom->hud->ToProject(cPoint2D(0.5, y + 0.5)), b = zoom->hud->ToProject(cPoint2D(15.5, y + 0.5));
        MaxiZoom_PreviewLine(zoom.get(), a.x, a.y, b.x, b.y, 4);
    };
    ants(1);
    ants(5); // bit 2 of y set: the opposite phase
    sgPrevPos = 1;
    ants(9); // one step on
    sgPrevPos = before;
    std::vector<Pixel> first, opposite, moved;
    for (int x = 0; x < 16; ++x) {
        first.push_back(((x >> 2) & 1) ? white : black);
        opposite.push_back(((x >> 2) & 1) ? black : white);
        moved.push_back((((x + 1) >> 2) & 1) ? white : black);
    }
    EXPECT_EQ(row(1), first);
    EXPECT_EQ(row(5), opposite);
    EXPECT_EQ(row(9), moved);
}

TEST_F(PreviewTest, ContrastStandsOutAgainstWhatIsUnder)
{
    const Pixel white = 0xffffffffu, black = nPixel::Make(255, 0, 0, 0);
    for (int x = 0; x < W; ++x) {
        project->mWork->pixels[3 * W + x] = white;
        project->mWork->pixels[7 * W + x] = nPixel::Make(255, 20, 20, 20);
    }
    MaxiZoom_PreviewLine(zoom.get(), 0, 3.5, W, 3.5, 1);
    MaxiZoom_PreviewLine(zoom.get(), 0, 7.5, W, 7.5, 1);
    const int y3 = Hud(0, 3.5).second, y7 = Hud(0, 7.5).second;
    EXPECT_EQ(At(10, y3), black);
    EXPECT_EQ(At(10, y7), white);

    // Outside the project: against the interface background colour.
    ASSERT_TRUE(zoom->SetZoom(0.5));
    zoom->RefreshAll();
    const Pixel bg = DisplayBackgroundColour();
    const Pixel want = nPixel::Red(bg) + nPixel::Green(bg) + nPixel::Blue(bg) > 383 ? black : white;
    const cPoint2D corner = zoom->hud->ToProject(cPoint2D(0.5, 0.5)), across = zoom->hud->ToProject(cPoint2D(4.5, 0.5));
    ASSERT_LT(corner.x, 0);
    MaxiZoom_PreviewLine(zoom.get(), corner.x, corner.y, across.x, across.y, 1);
    EXPECT_EQ(At(1, 0), want);
}

TEST_F(PreviewTest, TextIsInvertedAndErasedBack)
{
    MaxiZoom_PreviewText(zoom.get(), 24, 16, "", 1);
    EXPECT_TRUE(Changed().empty());
    MaxiZoom_PreviewText(zoom.get(), 24, 16, "Ab", 1);
    const Points drawn = Changed();
    ASSERT_FALSE(drawn.empty());
    // Placed around the point: 22 rows from ty - 10.
    const auto [tx, ty] = Hud(24, 16);
    for (auto [x, y] : drawn) {
        EXPECT_GE(y, ty - 10);
        EXPECT_LE(y, ty + 11);
    }
    (void)tx;
    MaxiZoom_PreviewText(zoom.get(), 24, 16, "Ab", 0);
    EXPECT_TRUE(Changed().empty());
}

} // namespace
