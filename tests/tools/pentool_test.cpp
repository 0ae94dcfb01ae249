#include "penfixture.h"

#include "core/localstring.h"
#include "raster/polyfill.h"
#include "tools/brushes/penoutline.h"
#include "tools/brushes/pentool.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct Span {
    int x, y, n;
    double sum;
};
std::vector<Span> gSpans;
std::vector<double> gCover; // W * H coverage laid by the recording writer

void Record(int x, int y, int n, double* coverage, ToolContext* ctx)
{
    double s = 0;
    for (int i = 0; i < n; ++i) {
        s += coverage[i];
        gCover[std::size_t(y * ctx->Width + x + i)] += coverage[i];
    }
    gSpans.push_back({x, y, n, s});
}

class PenOutline : public ::testing::Test {
protected:
    ToolContext ctx;
    PenOutlineCache cache;
    void SetUp() override
    {
        ctx.Width = 100;
        ctx.Height = 80;
        gSpans.clear();
        gCover.assign(100 * 80, 0.0);
    }
    void TearDown() override { FreePenOutlineCache(&cache); }
    void Piece(double x0, double y0, double r0, double x1, double y1, double r1)
    {
        PolyWire16(x0, y0, r0, x1, y1, r1, &ctx, &cache, Record);
    }
    double Area() const
    {
        double s = 0;
        for (double c : gCover)
            s += c;
        return s;
    }
    void Extent(int* x0, int* y0, int* x1, int* y1) const
    {
        *x0 = *y0 = 1 << 20;
        *x1 = *y1 = -1;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                if (gCover[std::size_t(y * 100 + x)] > 0) {
                    *x0 = std::min(*x0, x);
                    *x1 = std::max(*x1, x);
                    *y0 = std::min(*y0, y);
                    *y1 = std::max(*y1, y);
                }
    }
};

TEST_F(PenOutline, DotsAndContainedCirclesAreOneCircle)
{
    // Same point: a full circle of the larger radius (up to radius 8, an octagon).
    Piece(50, 40, 6, 50, 40, 3);
    const double dot = Area();
    EXPECT_NEAR(dot, 2 * std::sqrt(2.0) * 36, 1.0);
    // An end circle holding the start circle is that circle alone, and the other way round.
    SetUp();
    Piece(52, 40, 1, 50, 40, 6);
    EXPECT_NEAR(Area(), dot, 0.01);
    SetUp();
    Piece(50, 40, 6, 52, 40, 1);
    EXPECT_NEAR(Area(), dot, 0.01);
    // Radii of 0 or below are drawn as 0.1.
    SetUp();
    Piece(50.5, 40.5, -3, 50.5, 40.5, 0);
    EXPECT_GT(Area(), 0.0);
    EXPECT_LT(Area(), 0.1);
}

TEST_F(PenOutline, PixelAspectStretchesRowsAndBoundsClipToTheImage)
{
    ctx.Aspect = 0.5;
    Piece(50, 40, 10, 50, 40, 10);
    int x0, y0, x1, y1;
    Extent(&x0, &y0, &x1, &y1);
    EXPECT_NEAR(x1 - x0 + 1, 20, 1);
    EXPECT_NEAR(y1 - y0 + 1, 40, 1);
    // Scanned rows reach one row beyond the circle (rows without coverage are skipped).
    for (const Span& s : gSpans) {
        EXPECT_GE(s.x, 39);
        EXPECT_LE(s.x + s.n, 62);
    }
    // Partly outside: only columns and rows inside the image reach the writer.
    SetUp();
    ctx.Aspect = 1;
    Piece(-5, -5, 12, 95, 75, 12);
    ASSERT_FALSE(gSpans.empty());
    for (const Span& s : gSpans) {
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x + s.n, 100);
        EXPECT_GE(s.y, 0);
        EXPECT_LT(s.y, 80);
    }
    // Wholly outside: nothing, and no cache is made.
    FreePenOutlineCache(&cache);
    SetUp();
    Piece(-50, -50, 10, -40, -40, 10);
    EXPECT_TRUE(gSpans.empty());
    EXPECT_EQ(cache.Filler, nullptr);
}

TEST_F(PenOutline, ChainedPiecesMeetWithoutANotch)
{
    Piece(20, 40.5, 4, 20, 40.5, 4);
    Piece(20, 40.5, 4, 35, 43.5, 4);
    Piece(35, 43.5, 4, 50, 40.5, 4);
    Piece(50, 40.5, 4, 70, 40.5, 4);
    // Every pixel along the path is covered whole.
    for (int x = 20; x <= 70; ++x) {
        const double y = x <= 35 ? 40.5 + (x - 20) * 0.2 : x <= 50 ? 43.5 - (x - 35) * 0.2 : 40.5;
        EXPECT_GE(gCover[std::size_t(int(y) * 100 + x)], 0.99) << x;
    }
}

TEST_F(PenOutline, HugeRadiiAreBounded)
{
    // A radius beyond reason is drawn with a bounded outline: the piece's
    // straight near end runs through its start, so it covers the right half.
    Piece(50, 40, 1e9, 60, 40, 1e9);
    ASSERT_EQ(int(gSpans.size()), 80);
    EXPECT_NEAR(Area(), 4000.0, 80.0);
    EXPECT_EQ(gCover[40 * 100 + 30], 0.0);
    EXPECT_EQ(gCover[40 * 100 + 70], 1.0);
    // Not-a-number positions draw nothing.
    SetUp();
    Piece(std::nan(""), 40, 3, 50, 40, 3);
    EXPECT_TRUE(gSpans.empty());
    // A circle of radius 8 is an octagon; just above, a vertex every 2π/r.
    PolyFill* f = PFNewPolyFill(80, 8);
    CircleWire(1.0, f, 50, 40, 8.0);
    std::vector<double> row(101);
    ASSERT_TRUE(PolyFill::ScanLine(f, 40, 0, 100, row.data()));
    double octagon = 0;
    for (double c : row)
        octagon += c;
    PolyFill::Clear(f);
    CircleWire(1.0, f, 50, 40, 8.01);
    ASSERT_TRUE(PolyFill::ScanLine(f, 40, 0, 100, row.data()));
    double round = 0;
    for (double c : row)
        round += c;
    EXPECT_LT(octagon, round);
    PolyFill::Free(f);
}

TEST_F(PenTest, PenStartsWithItsSettingsAndCopies)
{
    Use(GetPenbrush16Tool());
    Penbrush16Tool* t = AsPen(tool);
    EXPECT_STREQ(tool->Name, GetLocalString(23353));
    EXPECT_EQ(t->Radius, 5.0);
    EXPECT_EQ(t->Power, 100);
    EXPECT_EQ(t->ConPower, 10);
    EXPECT_EQ(t->ConSize, 10);
    EXPECT_EQ(t->Aliasing, 1);
    t->Radius = 7;
    t->Opacity = 40;
    tool->DrawMode = 3;
    Penbrush16Tool* copy = AsPen(tool->Duplicate(tool));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Radius, 7);
    EXPECT_EQ(copy->Header.DrawMode, 3);
    EXPECT_EQ(copy->OpacityTable[255], 102);
    EXPECT_EQ(copy->Outline.Filler, nullptr);
    copy->Header.DeleteTool(&copy->Header, 0);
}

TEST_F(PenTest, PenKeepsTheHigherLevel)
{
    Use(GetPenbrush16Tool());
    AsPen(tool)->Power = 50;
    Stroke({Sample(20, 40), Sample(60, 40)});
    const unsigned once = M(40, 40);
    EXPECT_EQ(once, unsigned(0.5 * 65535.0));
    // An overlapping stroke (the mask still wet) does not add up.
    Stroke({Sample(40, 20), Sample(40, 60)});
    EXPECT_EQ(M(40, 40), once);
    // A stronger stroke raises it.
    AsPen(tool)->Power = 100;
    Stroke({Sample(40, 30), Sample(40, 50)});
    EXPECT_EQ(M(40, 40), 65535u);
    // The paint shows on the page and the line is continuous.
    for (int x = 20; x <= 60; ++x)
        EXPECT_GT(nPixel::Alpha(page.rows[40][x]), 100u) << x;
}

TEST_F(PenTest, LevelRules)
{
    Use(GetPenbrush16Tool());
    Penbrush16Tool* t = AsPen(tool);
    // Paper caps the level at 255 * 256.
    ByteBlock paper(W, H, false);
    for (int i = 0; i < W * H; ++i)
        paper.samples[i] = 255;
    ctx.Paper = &paper;
    Stroke({Sample(20, 40), Sample(60, 40)});
    EXPECT_EQ(M(40, 40), 65280u);
    ctx.Paper = nullptr;
    tool->Dry(&ctx, 0);
    EXPECT_EQ(MaskSum(), 0);
    // Without anti-aliasing a pixel is untouched or at the full level.
    t->Aliasing = 0;
    t->Power = 60;
    Stroke({Sample(20, 40.3, -1), Sample(60, 47.7)});
    const unsigned level = unsigned(0.6 * 65535.0);
    for (int i = 0; i < W * H; ++i)
        ASSERT_TRUE(mask.samples[i] == 0 || mask.samples[i] == level) << i;
    // The second button with Dry off takes the wet stroke away.
    Stroke({Sample(10, 44, -1, 2), Sample(70, 44, -1, 2)});
    EXPECT_EQ(M(40, 44), 0u);
    // A stored power or opacity beyond the range stays within the levels.
    tool->Dry(&ctx, 0);
    t->Aliasing = 1;
    t->Power = 1000;
    t->Opacity = 300;
    tool->LoadParam(tool, nullptr, "none"); // rebuilds the table from the stored opacity
    Stroke({Sample(20, 40, 1.0), Sample(60, 40, 1.0)});
    EXPECT_EQ(M(40, 40), 65535u);
    EXPECT_EQ(t->OpacityTable[255], 255);
    EXPECT_EQ(t->Power, 1000);
}

TEST_F(PenTest, PiecesFollowThePen)
{
    Use(GetPenbrush16Tool());
    Penbrush16Tool* t = AsPen(tool);
    // Dot with first 0 draws nothing; with first set a full dot of the sample's radius.
    cPointDevice s = Sample(50, 40);
    tool->Dot(&ctx, &s, 0);
    EXPECT_EQ(MaskSum(), 0);
    tool->Dot(&ctx, &s, 1);
    EXPECT_NEAR(MaskSum() / 65535.0, 2 * std::sqrt(2.0) * 25, 1.0);
    tool->Dry(&ctx, 0);
    // Size 0 at both ends draws nothing; a cone from 0 starts at the least radius.
    Stroke({Sample(20, 40, 0), Sample(40, 40, 0)});
    EXPECT_EQ(MaskSum(), 0);
    Stroke({Sample(20, 40, 0), Sample(40, 40, 1)});
    EXPECT_GT(M(38, 40), 0u);
    EXPECT_EQ(M(22, 44), 0u);
    tool->Dry(&ctx, 0);
    // Power follows pressure within 1/64 along a long piece: levels rise left to right.
    t->ConSize = 0;
    Stroke({Sample(10, 40, 0.1), Sample(90, 40, 0.9)});
    EXPECT_LT(M(20, 40), M(50, 40));
    EXPECT_LT(M(50, 40), M(80, 40));
    EXPECT_NEAR(M(88, 40) / 65535.0, 0.9, 1.0 / 64 + 0.01);
}

TEST_F(PenTest, PenScriptCommands)
{
    Use(GetPenbrush16Tool());
    Penbrush16Tool* t = AsPen(tool);
    // A leading number is the size (0.5 .. 100), then the keys.
    EXPECT_EQ(Cmd("12 power 50"), "size 5.00 power 100 ");
    EXPECT_EQ(t->Radius, 12);
    EXPECT_EQ(t->Power, 50);
    Cmd("500");
    EXPECT_EQ(t->Radius, 100);
    EXPECT_EQ(Cmd("size 2000 opacity 0 aal 0 dry 7"), "size 100.000000 opacity 100 aaliasing 1 dry 0 ");
    EXPECT_EQ(t->Radius, 1000);
    EXPECT_EQ(t->Opacity, 1);
    EXPECT_EQ(t->Aliasing, 0);
    EXPECT_EQ(t->Dry, 1);
    // The backup line restores the settings.
    const std::string backup = Cmd("backup");
    EXPECT_EQ(backup.rfind("vl_penbrush mode ", 0), 0u) << backup;
    EXPECT_NE(backup.find("size 1000.000000 power 50 opacity 1 dry 1 aaliasing 0 gradient 0 "), std::string::npos);
    Cmd("reset");
    EXPECT_EQ(t->Radius, 5.0);
    Cmd(backup.substr(std::string("vl_penbrush ").size()).c_str());
    EXPECT_EQ(t->Radius, 1000);
    EXPECT_EQ(t->Opacity, 1);
    // No reply buffer, and a small one: nothing written past it.
    EXPECT_EQ(tool->ToolCMD(tool, "backup", nullptr, 0), 1);
    char small[8];
    std::memset(small, 'x', sizeof small);
    tool->ToolCMD(tool, "backup", small, 6);
    EXPECT_EQ(small[5], 0);
    EXPECT_EQ(small[6], 'x');
}

TEST_F(PenTest, PreviewLeavesThePageAsItWas)
{
    Use(GetPenbrush16Tool());
    std::vector<Pixel> before(page.pixels, page.pixels + W * H);
    static int shown;
    shown = 0;
    ctx.PreviewChangeCB = [](ToolContext* c, int, int, int, int) {
        shown = nPixel::Alpha(c->Image->rows[40][50]) == 255;
    };
    cPointDevice s = Sample(50, 40);
    tool->Preview(&ctx, &s, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), page.pixels));
    // A radius beyond reason is drawn bounded.
    AsPen(tool)->Radius = 1e9;
    tool->Preview(&ctx, &s, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), page.pixels));
    MaskBlock* m = tool->GetMask(tool);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->width, 2003);
    FreeMaskBlock(m);
}

} // namespace
