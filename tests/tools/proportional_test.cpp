#include "penfixture.h"

#include "core/localstring.h"
#include "tools/brushes/proportional.h"

#include <cmath>
#include <cstring>

namespace {

class Prop : public PenTest {
protected:
    Propbrush16Tool* t = nullptr;
    void SetUp() override
    {
        Use(GetPropbrush16Tool());
        t = AsProp(tool);
    }
};

TEST_F(Prop, OnePixelWalkAddsUp)
{
    t->Aliasing = 0;
    t->Power = 50;
    Stroke({Sample(10, 20), Sample(30, 20)});
    EXPECT_EQ(M(20, 20), 32767u);
    Stroke({Sample(10, 20), Sample(30, 20)});
    EXPECT_EQ(M(20, 20), 65534u);
    // It saturates, and erasing stops at 0.
    Stroke({Sample(10, 20), Sample(30, 20)});
    EXPECT_EQ(M(20, 20), 65535u);
    for (int i = 0; i < 3; ++i)
        Stroke({Sample(10, 20, -1, 2), Sample(30, 20, -1, 2)});
    EXPECT_EQ(M(20, 20), 0u);
}

TEST_F(Prop, OnePixelWalkPieces)
{
    t->Aliasing = 0;
    // A later piece leaves out its first pixel, laid by the piece before.
    cPointDevice a = Sample(10, 20, 1.0), b = Sample(14, 20, 1.0), c = Sample(18, 20, 1.0);
    tool->Line(&ctx, &a, &b, 1);
    tool->Line(&ctx, &b, &c, 0);
    for (int x = 10; x <= 18; ++x)
        EXPECT_EQ(M(x, 20), 65535u) << x;
    // The amount runs from the previous power towards the new one without reaching it.
    tool->Dry(&ctx, 0);
    cPointDevice p = Sample(10, 30, 0.0), q = Sample(13, 30, 1.0);
    tool->Line(&ctx, &p, &q, 1); // the first piece starts at the second sample's power
    EXPECT_EQ(M(10, 30), 65535u);
    cPointDevice r = Sample(17, 30, 0.0);
    tool->Line(&ctx, &q, &r, 0);
    EXPECT_EQ(M(13, 30), 65535u);                    // left as the first piece laid it
    EXPECT_NEAR(M(14, 30), 0.8 * 65535.0, 1); // t = 1/5
    EXPECT_NEAR(M(17, 30), 0.2 * 65535.0, 1); // t = 4/5, never 1
    // Dot with first 0 draws nothing.
    tool->Dry(&ctx, 0);
    cPointDevice d = Sample(50, 50);
    tool->Dot(&ctx, &d, 0);
    EXPECT_EQ(MaskSum(), 0);
}

TEST_F(Prop, AntiAliasedLinesAreSeamFree)
{
    // Pieces in one direction: each column of the line gets one whole amount.
    cPointDevice s = Sample(10.3, 20.5, 0.5);
    tool->Down(&ctx, &s, 0);
    tool->Dot(&ctx, &s, 1);
    double x = 10.3;
    for (double step : {2.7, 3.1, 1.4, 4.9}) {
        cPointDevice n = Sample(x + step, 20.5, 0.5);
        tool->Line(&ctx, &s, &n, 0);
        s = n;
        x += step;
    }
    for (int col = 12; col <= 20; ++col)
        EXPECT_NEAR(double(M(col, 20)) + M(col, 21) + M(col, 19), 0.5 * 65535, 3) << col;
    // The first dot spreads the amount over the four pixels around the sample.
    tool->Dry(&ctx, 0);
    cPointDevice d = Sample(50.25, 40.75, 1.0);
    tool->Dot(&ctx, &d, 1);
    const double total = double(M(49, 40)) + M(50, 40) + M(49, 41) + M(50, 41);
    EXPECT_NEAR(total, 65535, 4);
    EXPECT_NEAR(MaskSum(), 65535, 4);
}

TEST_F(Prop, PaperScalesTheAmount)
{
    ByteBlock paper(W, H, true);
    for (int i = 0; i < W * H; ++i)
        paper.samples[i] = 51;
    ctx.Paper = &paper;
    t->Aliasing = 0;
    Stroke({Sample(10, 20), Sample(30, 20)});
    EXPECT_EQ(M(20, 20), unsigned(1.0 * 51 * (1.0 / 255) * 65535.0));
    ctx.Paper = nullptr;
}

TEST_F(Prop, ScriptCommandsAndPreview)
{
    EXPECT_STREQ(tool->Name, GetLocalString(23354));
    EXPECT_EQ(Cmd("power 40 size 9 aal 0 aalias 0"), "power 100 aaliasing 1 ");
    EXPECT_EQ(t->Power, 40);
    EXPECT_EQ(t->Aliasing, 0);
    const std::string backup = Cmd("backup");
    EXPECT_EQ(backup.rfind("vl_propelling mode ", 0), 0u) << backup;
    EXPECT_EQ(backup.find("size"), std::string::npos);
    EXPECT_NE(backup.find("power 40 opacity 100 dry 0 aaliasing 0 gradient 0 con_power "), std::string::npos);
    // A stored power beyond the range is used within it.
    t->Power = 500;
    Stroke({Sample(10, 20), Sample(30, 20)});
    EXPECT_EQ(M(20, 20), 65535u);
    // The anti-aliased preview is hidden on the last two columns and rows.
    t->Aliasing = 1;
    static int shown;
    shown = 0;
    ctx.PreviewChangeCB = [](ToolContext*, int, int, int, int) { ++shown; };
    cPointDevice in = Sample(50, 40), edge = Sample(W - 1.2, 40);
    tool->Preview(&ctx, &in, 0);
    tool->Preview(&ctx, &edge, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(nPixel::Alpha(page.rows[40][50]), 0u);
}

} // namespace
