/*
 * Runs the fill tool on a small page and checks the pixels, masks and script replies it leaves.
 * Floods go from a mask of matching pixels, through gap closing and expansion, to a blend onto the
 * page; rectangles and polygons go through the same tool with a colour, gradient or brush. The
 * page, undo copy and stroke mask belong to the fixture, and the tool reaches them through the
 * global HImage and its context. A stroke follows a fixed order: Down, the drawing call, Up, then
 * DryCB to finish it. Mapping choices are global variables, so they are reset before each test.
 */
#include "blend/imageblend.h"
#include "blend/toolcontext.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "raster/shape.h"
#include "core/wstring.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/fillcontext.h"
#include "tools/filltool.h"
#include "tools/floodmask.h"
#include "tools/pens.h"
#include "tools/newfoncdraw.h"
#include "tools/rangefill.h"
#include "tools/shapemodes.h"
#include "tools/toolhooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The alpha comes first in Make; the default gives an opaque grey.
Pixel Grey(unsigned v, unsigned a = 255)
{
    return nPixel::Make(a, v, v, v);
}

// A page with its undo copy, stroke mask and context, and a fill tool as the
// context's tool.
class Fill : public ::testing::Test {
protected:
    static constexpr int W = 40, H = 40;
    RGBABlock page{W, H, true};
    RGBABlock undo{W, H, true};
    MaskBlock mask{W, H, true};
    ToolContext& ctx = HImage.ToolCtx;
    fill16Tool* tool = nullptr;
    // A ramp whose entry i is grey i, so the grey of a painted pixel tells which gradient index
    // was used.
    Pixel gradient[256];

    void SetUp() override
    {
        HImage.page = &page;
        HImage.undo = &undo;
        HImage.spare = nullptr;
        tool = AsFillTool(GetFillbrush16Tool());
        ASSERT_NE(tool, nullptr);
        ctx = ToolContext{};
        ctx.Tool = tool;
        FillDefaultToolContext(&ctx);
        ctx.StrokeMask = &mask;
        ctx.DryCB(&ctx);
        APen = Grey(0);
        BPen = Grey(255);
        // The mapping is kept in globals, not in the tool, and would carry over from one test to
        // the next.
        CurrentRange = BWR_active = CurrentBWWidth = CurrentBWHeight = 0;
        for (int i = 0; i < 256; ++i)
            gradient[i] = Grey(unsigned(i));
    }
    void TearDown() override
    {
        // The stroke is finished while the tool and page still exist; the global pointers are
        // cleared last because they refer to members of the fixture.
        ctx.DryCB(&ctx);
        tool->DeleteTool(tool, 0);
        HImage.page = HImage.undo = nullptr;
        ctx = ToolContext{};
    }
    void Paint(Pixel p)
    {
        // Page and undo copy are painted alike, so the test starts as if no stroke were pending.
        page.Fill(p);
        undo.Fill(p);
    }
    void Set(int x, int y, Pixel p)
    {
        page.pixels[y * W + x] = undo.pixels[y * W + x] = p;
    }
    Pixel At(int x, int y) const { return page.pixels[y * W + x]; }
    // A square outline from (5, 5) to (30, 30) with an opening of `gap`
    // pixels in its top side.
    void Outline(int gap)
    {
        Paint(Grey(255));
        for (int i = 5; i <= 30; ++i) {
            // A gap of 5 leaves columns 15 to 19 open; a gap of 0 gives a closed outline.
            if (i < 15 || i >= 15 + gap)
                Set(i, 5, Grey(0));
            Set(i, 30, Grey(0));
            Set(5, i, Grey(0));
            Set(30, i, Grey(0));
        }
    }
    void Flood(double x, double y, unsigned buttons = 1)
    {
        cPointDevice d{};
        d.X = x;
        d.Y = y;
        d.Buttons = buttons;
        tool->Down(&ctx, &d, 0);
        // The last argument 2 asks for a flood; with 0 or 1, as for the points of a line, Dot lays
        // nothing.
        tool->Dot(&ctx, &d, 2);
        ctx.RefreshCB(&ctx);
        tool->Up(&ctx, &d, 0);
        ctx.DryCB(&ctx);
    }
    void UseGradient()
    {
        tool->UseGradient = 1;
        ctx.GradientFull = ctx.GradientColor = gradient;
    }
    // Fills the rectangle's stroke mask fully and lays the tool's fill on it.
    void FillRect(int x, int y, int w, int h)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                mask.samples[j * W + i] = 65535;
        // FillBox holds inclusive corners while Blend takes a size: 20 columns from x 2 give a box
        // from 2 to 21.
        tool->FillBox[0] = x, tool->FillBox[1] = y, tool->FillBox[2] = x + w - 1, tool->FillBox[3] = y + h - 1;
        tool->Blend(&ctx, x, y, w, h);
    }
};

TEST_F(Fill, FloodMaskModesOnFivePixels)
{
    RGBABlock img(5, 2, true);
    // The five pixels are the seed colour, a near neighbour, a transparent one, a half-transparent
    // one of almost the same colour, and black.
    const Pixel px[5] = {nPixel::Make(255, 100, 100, 100), nPixel::Make(255, 103, 100, 100), 0,
                         nPixel::Make(128, 50, 50, 50), nPixel::Make(255, 0, 0, 0)};
    for (int i = 0; i < 10; ++i)
        img.pixels[i] = px[i % 5];
    ToolContext c;
    c.Image = &img;
    c.Width = 5;
    c.Height = 2;
    Pixel black = px[4];
    c.ColorB = &black;
    // In the expected text 1 means selected. Mode 1 compares colours with the alpha divided out:
    // 50 at alpha 128 becomes 50 * 255 / 128 = 99, within 1 of the seed's 100. A transparent pixel
    // counts as colour 0 there and so matches black.
    struct Case {
        int mode, tolerance;
        Pixel seed;
        const char* expected;
    } cases[] = {
        {0, 0, px[0], "10000"},   {0, 3, px[0], "11000"},   {0, 255, px[0], "11111"},
        {1, 1, px[0], "10010"},   {1, 0, px[4], "00101"},   {2, 0, px[0], "11001"},
        {3, 0, px[0], "11110"},   {-1, 0, px[0], "11110"},  {4, 0, px[0], "10000"},
        {4, 1, px[0], "11000"},
    };
    // A mask wider than the image: rows are written in its own stride.
    MaskBlock out(8, 2, true);
    for (const Case& k : cases) {
        // The marker 0x5a5a is neither 0 nor 65535, so a sample left unwritten shows as '?' and a
        // write beyond column 4 is noticed.
        std::memset(out.samples, 0x5a, sizeof(std::uint16_t) * 16);
        FillFloodMask(&c, &out, k.seed, k.tolerance, k.mode);
        for (int y = 0; y < 2; ++y) {
            std::string got;
            for (int x = 0; x < 5; ++x)
                got += out.samples[y * 8 + x] == 65535 ? '1' : out.samples[y * 8 + x] == 0 ? '0' : '?';
            EXPECT_EQ(got, k.expected) << "mode " << k.mode << " tolerance " << k.tolerance << " row " << y;
            EXPECT_EQ(out.samples[y * 8 + 5], 0x5a5a) << "written past the image";
        }
    }
}

// The rules of the five modes, pixel by pixel.
bool Matches(Pixel p, Pixel seed, Pixel b, int t, int mode)
{
    auto byte = [](Pixel q, int k) { return int((q >> (8 * k)) & 0xffu); };
    // Alpha 0 gives 0 instead of a division by zero. The result keeps its low byte, which matters
    // for colours above their alpha: 200 at alpha 100 gives 510, kept as 254.
    auto unmul = [&](Pixel q, int k) {
        const int a = byte(q, 0);
        return a == 0 ? 0 : a == 255 ? byte(q, k) : (byte(q, k) * 255 / a) & 0xff;
    };
    // Both ends are included, and a negative tolerance leaves an empty range that matches nothing.
    auto near = [&](int v, int s, int tol) { return v >= s - tol && v <= s + tol; };
    switch (mode) {
    case 0: return near(byte(p, 0), byte(seed, 0), t) && near(byte(p, 1), byte(seed, 1), t) &&
                   near(byte(p, 2), byte(seed, 2), t) && near(byte(p, 3), byte(seed, 3), t);
    case 1: return near(unmul(p, 1), unmul(seed, 1), t) && near(unmul(p, 2), unmul(seed, 2), t) &&
                   near(unmul(p, 3), unmul(seed, 3), t);
    case 2: return near(byte(p, 0), byte(seed, 0), t);
    // The weights add up to 6, so the tolerance is multiplied by 6: a grey that differs by t in
    // each channel lies exactly on the limit.
    case 4: return near(2 * byte(p, 1) + 3 * byte(p, 2) + byte(p, 3), 2 * byte(seed, 1) + 3 * byte(seed, 2) + byte(seed, 3), 6 * t);
    // Mode 3 and unknown modes select what does not match the B colour; the seed plays no part.
    default: return !Matches(p, b, b, t, 0);
    }
}

TEST_F(Fill, FloodMaskFollowsTheRulesOnWholeRows)
{
    // Rows long enough for the wide paths, with their tails; valid and damaged
    // (colour above alpha) pixels, transparent ones and near neighbours of the seed;
    // the last row opaque, as most pages are.
    constexpr int kRows = 4;
    RGBABlock img(61, kRows, true);
    unsigned state = 7;
    // A small generator with a fixed start, so a failing pixel can be found again on the next run.
    auto next = [&] { return (state = state * 1103515245u + 12345u) >> 16; };
    const Pixel seed = nPixel::Make(180, 90, 40, 170);
    for (int i = 0; i < 61 * 3; ++i) {
        const unsigned a = next() & 255;
        switch (i % 4) {
        case 0: img.pixels[i] = nPixel::Make(a, next() % (a + 1), next() % (a + 1), next() % (a + 1)); break;
        case 1: img.pixels[i] = nPixel::Make(a, next() & 255, next() & 255, next() & 255); break;
        // Adds 0 to 6 to one byte of the seed. Its largest byte is 180, so the sum cannot carry
        // into the next channel.
        case 2: img.pixels[i] = seed + Pixel((next() % 7) << (8 * (next() % 4))); break;
        default: img.pixels[i] = (i & 8) ? 0 : nPixel::Make(255, next() & 255, 0, 0); break;
        }
    }
    // The seed with its alpha divided out is 127, 56, 240, and each third pixel is drawn from a
    // few values around that. Mode 1 therefore finds matches in an opaque row, although the seed's
    // own alpha is 180.
    for (int i = 61 * 3; i < 61 * kRows; ++i)
        img.pixels[i] = i % 3 ? nPixel::Make(255, next() & 255, next() & 255, next() & 255)
                              : nPixel::Make(255, 123 + next() % 9, 52 + next() % 9, 236 + next() % 9);
    ToolContext c;
    c.Image = &img;
    c.Width = 61;
    c.Height = kRows;
    // B is copied from a pixel of the image, so mode 3 has at least one pixel to leave out even at
    // tolerance 0.
    Pixel b = img.pixels[5];
    c.ColorB = &b;
    MaskBlock out(61, kRows, true);
    // Tolerance 300 exceeds any byte difference and -1 matches nothing, which mode 3 turns into
    // everything selected.
    for (int mode : {0, 1, 2, 3, 4})
        for (int t : {0, 3, 40, 300, -1}) {
            FillFloodMask(&c, &out, seed, t, mode);
            for (int i = 0; i < 61 * kRows; ++i)
                ASSERT_EQ(out.samples[i], Matches(img.pixels[i], seed, b, t, mode) ? 65535 : 0)
                    << "mode " << mode << " tolerance " << t << " pixel " << i;
        }
}

TEST_F(Fill, GapClosesAnOpeningAndReachesTheOutline)
{
    // With range 0 the flood spreads over pure white alone and the black outline stops it.
    tool->Range = 0;
    for (int gap : {0, 3}) {
        Outline(5);
        tool->Gap = gap;
        Flood(15.5, 15.5);
        if (gap == 0) {
            EXPECT_EQ(At(1, 1), Grey(0)) << "without gap closing the flood leaks out";
        } else {
            EXPECT_EQ(At(1, 1), Grey(255)) << "the opening is closed";
            EXPECT_EQ(At(6, 15), Grey(0)) << "the area is grown back to the outline";
            EXPECT_EQ(At(29, 15), Grey(0));
            EXPECT_EQ(At(15, 29), Grey(0));
            // The opening is in row 5, so row 1 is four rows away, more than the gap of 3 can
            // grow.
            EXPECT_EQ(At(17, 1), Grey(255)) << "past the opening only the growth of the gap spills";
        }
    }
}

// Pointer events through the flood shape mode: the release floods from the press
// point, and with AutoPickColor the A pen takes the colour under the press first.
TEST_F(Fill, FloodShapeModeFloodsAtTheRelease)
{
    NewFoncDraw* mode = InitNewFloodFill();
    mode->Context = &ctx;
    tool->Range = 0;
    tool->Gap = 3;
    // Sends one pointer sample to the mode, which calls the tool itself; the test does not call
    // Down or Dot here.
    auto event = [&](double x, double y, unsigned buttons) {
        cPointDevice d{};
        d.X = x;
        d.Y = y;
        d.Buttons = buttons;
        mode->Event(mode, &d);
    };
    Outline(5);
    event(15.5, 15.5, 1);
    EXPECT_EQ(At(15, 15), Grey(255)) << "nothing is laid while the button is held";
    // The pointer moves away before the release, but the flood still belongs to the press at 15.5,
    // 15.5.
    event(18.5, 16.5, 1);
    event(18.5, 16.5, 0);
    EXPECT_EQ(At(15, 15), Grey(0));
    EXPECT_EQ(At(1, 1), Grey(255)) << "the gap is closed";
    event(2.5, 2.5, 0);
    EXPECT_EQ(At(2, 2), Grey(255)) << "moves without a press lay nothing";

    Outline(0);
    APen = Grey(90);
    // At range 255 even black and white match, so the closed outline no longer holds the flood
    // back.
    tool->Range = 255;
    event(20.5, 20.5, 1);
    event(20.5, 20.5, 0);
    EXPECT_EQ(At(1, 1), Grey(90)) << "range 255 floods the whole page in the picked colour";
    mode->FoncAbort(mode);
}

TEST_F(Fill, ExpandGrowsAndShrinksWithinTheImage)
{
    // The square covers columns 10 to 19. Shrinking by 2 makes column 12 the first one filled, and
    // growing by 2 makes it column 8; each limit is tested from both sides.
    struct Case {
        int expand;
        int x;
        Pixel expected;
    } cases[] = {{-2, 11, Grey(255)}, {-2, 12, Grey(0)}, {2, 8, Grey(0)}, {2, 7, Grey(255)}};
    tool->Range = 0;
    for (const Case& k : cases) {
        // A 10 x 10 white square at (10, 10) on grey.
        Paint(Grey(128));
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 20; ++x)
                Set(x, y, Grey(255));
        tool->Expand = k.expand;
        Flood(14.5, 14.5);
        // Grey(255) in the table means not filled. Left of column 10 the unfilled colour is the
        // grey 128 around the square.
        const Pixel expected = k.expected == Grey(255) && k.x < 10 ? Grey(128) : k.expected;
        EXPECT_EQ(At(k.x, 15), expected) << "expand " << k.expand << " x " << k.x;
    }
    // Growing at the border stops there.
    Paint(Grey(255));
    // The whole page is white, so the area already touches each border before it grows by 2.
    tool->Expand = 2;
    Flood(3.5, 3.5);
    EXPECT_EQ(At(0, 0), Grey(0));
    EXPECT_EQ(At(W - 1, H - 1), Grey(0));
}

TEST_F(Fill, RightButtonErasesAndOutsideClickOrLineChangesNothing)
{
    Paint(Grey(200));
    tool->Opacity = 100;
    // The opacity table is derived from Opacity, so a direct change of the field needs a rebuild.
    FillRebuildOpacityTable(tool);
    Flood(-1, 5);
    EXPECT_EQ(std::memcmp(page.pixels, undo.pixels, sizeof(Pixel) * W * H), 0);
    cPointDevice d{};
    d.X = d.Y = 5;
    // A Dot with 0 or 1 belongs to a line, which this tool does not draw.
    tool->Dot(&ctx, &d, 0);
    tool->Dot(&ctx, &d, 1);
    ctx.DryCB(&ctx);
    EXPECT_EQ(std::memcmp(page.pixels, undo.pixels, sizeof(Pixel) * W * H), 0);
    // The second button erases: at full opacity the flooded pixels become transparent, including
    // the far corner.
    Flood(5, 5, 2);
    EXPECT_EQ(At(5, 5), Pixel(0));
    EXPECT_EQ(At(39, 39), Pixel(0));
}

TEST_F(Fill, OneColourOpaqueGradientFillsLikeTheAColour)
{
    const Pixel red = nPixel::Make(255, 255, 0, 0);
    Paint(Grey(50));
    APen = red;
    FillRect(2, 2, 20, 10);
    // Keeps the plain colour fill for comparison before the page is painted over.
    std::vector<Pixel> plain(page.pixels, page.pixels + W * H);
    Paint(Grey(50));
    // With the pen black, red can come only from the gradient.
    APen = Grey(0);
    for (Pixel& g : gradient)
        g = red;
    UseGradient();
    tool->GradientVector[0] = 0, tool->GradientVector[2] = 30;
    FillRect(2, 2, 20, 10);
    EXPECT_EQ(std::memcmp(plain.data(), page.pixels, sizeof(Pixel) * W * H), 0);
}

TEST_F(Fill, LinearGradientTakesTheColourAtThePixelsStart)
{
    Paint(0);
    UseGradient();
    const double v[4] = {10, 5, 20, 5};
    std::memcpy(tool->GradientVector, v, sizeof v);
    FillRect(10, 0, 10, 2);
    // t = 0.05 at 10.5, step 0.09: the colour at 0.005 (index 1.275), not at 0.05 (12.75).
    EXPECT_EQ(At(10, 0), Grey(1));
    // Reaches beyond both ends of the vector, which runs from x 10 to 20: pixels before it take
    // the first colour and pixels after it the last.
    FillRect(0, 4, W, 1);
    EXPECT_EQ(At(2, 4), gradient[0]);
    EXPECT_EQ(At(35, 4), gradient[255]);
    // The ramp grows along x, so no pixel may be darker than its left neighbour.
    for (int x = 1; x < W; ++x)
        EXPECT_LE(nPixel::Red(At(x - 1, 4)), nPixel::Red(At(x, 4))) << x;
}

TEST_F(Fill, GeometriesPlaceStartAndEndColours)
{
    // The greys are gradient indices. For the radial geometry, an eighth of a turn is 255 / 8,
    // about 31, and half a turn about 127; the tolerance leaves room for sampling within the
    // pixel.
    struct Case {
        int geometry;
        double v[4];
        int x, y;
        unsigned expected, tolerance;
    } cases[] = {
        // circle: the centre pixel (its centre 0.7 away on a radius of 10), beyond the rim
        {1, {20, 20, 30, 20}, 20, 20, 5, 2},   {1, {20, 20, 30, 20}, 20, 35, 255, 0},
        // square: the centre pixel, a corner of the square through the vector's ends, outside
        {4, {15, 20, 25, 20}, 20, 20, 13, 2},  {4, {15, 20, 25, 20}, 24, 24, 217, 3}, {4, {15, 20, 25, 20}, 14, 14, 255, 0},
        // center: the middle, both ends
        {2, {10, 20, 30, 20}, 20, 20, 6, 6},   {2, {10, 20, 30, 20}, 2, 20, 255, 0},   {2, {10, 20, 30, 20}, 38, 20, 255, 0},
        // radial: an eighth and half a turn counter-clockwise
        {3, {20, 20, 30, 20}, 30, 10, 31, 3},  {3, {20, 20, 30, 20}, 10, 20, 127, 3},
    };
    for (const Case& k : cases) {
        Paint(0);
        std::memset(mask.samples, 0, sizeof(std::uint16_t) * W * H);
        UseGradient();
        // The geometry is a global choice, while the vector belongs to the tool.
        CurrentRange = k.geometry;
        std::memcpy(tool->GradientVector, k.v, sizeof k.v);
        FillRect(0, 0, W, H);
        EXPECT_NEAR(int(nPixel::Red(At(k.x, k.y))), int(k.expected), int(k.tolerance)) << "geometry " << k.geometry;
    }
    CurrentRange = 0;
}

TEST_F(Fill, BrushWrappedAlongYStretchesOverEachColumn)
{
    // A brush of a red row over a blue row; column 0 covered over 10 rows,
    // column 1 over 5: at row 4 column 0 is still mostly red, column 1 blue.
    RGBABlock brush(1, 2, true);
    brush.pixels[0] = nPixel::Make(255, 255, 0, 0);
    brush.pixels[1] = nPixel::Make(255, 0, 0, 255);
    Paint(0);
    for (int y = 0; y < 10; ++y)
        mask.samples[y * W] = 65535;
    for (int y = 0; y < 5; ++y)
        mask.samples[y * W + 1] = 65535;
    FillRangeBrushImage(&ctx, &brush, 0, 0, 2, 10, 0, 0, 1, 9, nullptr, (kBrushMapTile << 16) | kBrushMapWrap,
                        GetFoncBlendII(0));
    // Row 4 has its centre at 4.5 of 10 rows in column 0, just before the brush changes to blue,
    // but at 4.5 of 5 rows in column 1, close to the brush's end.
    EXPECT_GT(nPixel::Red(At(0, 4)), nPixel::Blue(At(0, 4)));
    EXPECT_GT(nPixel::Blue(At(1, 4)), nPixel::Red(At(1, 4)));
    EXPECT_GT(nPixel::Blue(At(0, 8)), nPixel::Red(At(0, 8)));
    EXPECT_EQ(At(1, 6), Pixel(0)) << "uncovered";
}

TEST_F(Fill, ProtectedRowsReceiveNothing)
{
    Paint(0);
    UseGradient();
    const double v[4] = {0, 0, 40, 0};
    std::memcpy(tool->GradientVector, v, sizeof v);
    ctx.LineProtect = 1; // odd rows
    FillRect(0, 0, W, 4);
    ctx.LineProtect = 0;
    // The gradient entries are opaque, so even a black one differs from Pixel(0), which here means
    // untouched.
    EXPECT_NE(At(30, 0), Pixel(0));
    EXPECT_EQ(At(30, 1), Pixel(0));
    EXPECT_NE(At(30, 2), Pixel(0));
}

TEST_F(Fill, OpacityMappingFadesAcrossTheBox)
{
    OpacityLIST* list = CreateOpacityLIST("test");
    AssignPreset(list, 1); // H falls from full to none
    InstallOpacityLIST(list);
    SetOpacityMappingH(1);
    SetOpacityMappingV(0);
    // Full coverage on row 5, columns 10 to 29, the same span as the box passed below.
    for (int x = 0; x < 20; ++x)
        mask.samples[5 * W + 10 + x] = 65535;
    FillRangeOpacityMask(&ctx, &mask, 10, 5, 20, 1, 10, 5, 29, 5, nullptr, 0, 0, 0, 0, 0);
    EXPECT_EQ(mask.samples[5 * W + 10], 65535);
    EXPECT_LT(mask.samples[5 * W + 29], 100);
    // The fade must fall along the row, not just differ at its two ends.
    EXPECT_GT(mask.samples[5 * W + 15], mask.samples[5 * W + 25]);
    // A vector beyond all reason sizes no table from it.
    SetOpacityMappingH(3);
    FillRangeOpacityMask(&ctx, &mask, 10, 5, 20, 1, 10, 5, 29, 5, nullptr, 0, 0, 0, 1e300, 1e300);
    FillRangeOpacityMask(&ctx, &mask, 10, 5, 20, 1, 10, 5, 29, 5, nullptr, 0, 0, 0, std::nan(""), 0);
    FreeOpacityLIST(list);
}

TEST_F(Fill, NoiseAndDitheringStayInRange)
{
    ctx.GradientFull = gradient;
    for (int noise : {0, 1, 50, -20})
        for (int dither : {0, 1, 100, -5}) {
            ctx.GradientNoise = noise;
            ctx.GradientDithering = dither;
            // Values beyond both ends of the gradient and NaN are included, because the colour
            // index is derived from t.
            for (double t : {-1.0, 0.0, 0.3, 1.0, 2.0, std::nan("")}) {
                const Pixel p = GetRangeColor(&ctx, t, 0.01, 0);
                // In a premultiplied pixel no channel may exceed the alpha, which added noise
                // could otherwise cause.
                EXPECT_LE(nPixel::Red(p), nPixel::Alpha(p));
            }
        }
}

TEST_F(Fill, FillModeAndDuplicate)
{
    UseGradient();
    CurrentRange = 1;
    cPointDevice left{}, right{};
    left.Buttons = 1;
    right.Buttons = 2;
    // With the gradient on and CurrentRange 1 the fill mode is 2, also when no pointer is given;
    // the right button yields 0.
    EXPECT_EQ(GetToolFillMode(&ctx, &left), 2);
    EXPECT_EQ(GetToolFillMode(&ctx, nullptr), 2);
    EXPECT_EQ(GetToolFillMode(&ctx, &right), 0);
    tool->Range = 7;
    tool->Gap = 4;
    tool->Expand = -3;
    tool->MatchMode = 2;
    fill16Tool* copy = AsFillTool(tool->Duplicate(tool));
    ASSERT_NE(copy, nullptr);
    // The copy keeps the flood settings but starts with the gradient off, although the source has
    // it on.
    EXPECT_EQ(copy->UseGradient, 0);
    EXPECT_EQ(copy->Range, 7);
    EXPECT_EQ(copy->Gap, 4);
    EXPECT_EQ(copy->Expand, -3);
    EXPECT_EQ(copy->MatchMode, 2);
    // The copy is a tool of its own and has to be deleted by whoever asked for it.
    copy->DeleteTool(copy, 0);
    CurrentRange = 0;
}

TEST_F(Fill, PolyFillFillsTheShapeAndLeavesTheMaskEmpty)
{
    Paint(Grey(255));
    // Draws one square as a complete stroke; the shape stays alive until the stroke has been
    // finished and is then deleted here.
    auto square = [&](double x0, double y0, double x1, double y1) {
        FShape* shape = NewFShape(cWString(L"square"));
        FShapeAddSimplePoint(shape, x0, y0);
        FShapeAddSimplePoint(shape, x1, y0);
        FShapeAddSimplePoint(shape, x1, y1);
        FShapeAddSimplePoint(shape, x0, y1);
        cPointDevice d{};
        tool->Down(&ctx, &d, 0);
        tool->PolyFill(&ctx, shape, 0, 0, 0, 0, 0);
        tool->Up(&ctx, &d, 0);
        ctx.DryCB(&ctx);
        DeleteFShape(shape);
    };
    square(10, 10, 20, 20);
    EXPECT_EQ(At(15, 15), Grey(0));
    EXPECT_EQ(At(5, 15), Grey(255));
    EXPECT_EQ(At(25, 15), Grey(255));
    // Coverage left in the mask would be laid again by the next stroke.
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(mask.samples[i], 0) << i;
    std::vector<Pixel> before(page.pixels, page.pixels + W * H);
    // One square lies past the right and bottom borders, the other left of the page; neither may
    // change a pixel.
    square(100, 100, 120, 120);
    square(-30, 5, -10, 20);
    EXPECT_EQ(std::memcmp(before.data(), page.pixels, sizeof(Pixel) * W * H), 0);
}

// Global because the preview callback cannot capture the test's variables.
std::vector<Pixel> gShown;

TEST_F(Fill, PreviewStripesTheAreaThenRestoresThePage)
{
    Outline(0);
    tool->Range = 0;
    ctx.PreviewChangeCB = [](ToolContext* c, int x, int y, int w, int h) {
        EXPECT_EQ(x, 0);
        EXPECT_EQ(w, c->Width);
        EXPECT_EQ(h, c->Height);
        // The stripes are on the page just for the duration of this callback, so the image has to
        // be copied here.
        gShown.assign(c->Image->pixels, c->Image->pixels + c->Width * c->Height);
    };
    gShown.clear();
    cPointDevice d{};
    d.X = d.Y = 10;
    tool->Preview(&ctx, &d, 1);
    ASSERT_EQ(gShown.size(), std::size_t(W * H));
    // Inside: white lightened stays white, darkened halves the colour; outside and the outline are copied.
    EXPECT_EQ(gShown[1 * W + 1], Grey(255));
    EXPECT_EQ(gShown[5 * W + 10], Grey(0));
    int light = 0, dark = 0;
    for (int x = 6; x < 30; ++x) {
        const Pixel p = gShown[15 * W + x];
        light += p == Grey(255);
        dark += p == nPixel::Make(255, 127, 127, 127);
    }
    // Columns 6 to 29 are 24 pixels, so each one inside the outline must be either light or dark.
    EXPECT_EQ(light + dark, 24);
    EXPECT_GT(light, 8);
    EXPECT_GT(dark, 8);
    // By the time Preview returns, the page must equal the undo copy again.
    EXPECT_EQ(std::memcmp(page.pixels, undo.pixels, sizeof(Pixel) * W * H), 0);
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(mask.samples[i], 0) << i;
}

// Preference values as text by key.
std::vector<std::pair<std::wstring, std::string>> gPrefs;

TEST_F(Fill, LoadParamKeepsValuesToThePanelsRanges)
{
    cToolHooks h;
    // Stands in for the preference file by looking the key up in gPrefs; an absent key gives an
    // empty text and length 0.
    h.loadConfigPrefsString = [](cConfigPrefs*, cWString const&, cWString const& key, char* buffer,
                                 cWString const&, int size) {
        for (auto& [k, v] : gPrefs)
            if (cWString(k.c_str()) == key) {
                std::snprintf(buffer, std::size_t(size), "%s", v.c_str());
                return int(v.size());
            }
        buffer[0] = 0;
        return 0;
    };
    SetToolHooks(h);
    // Each value lies outside its range, so each field must end at a limit.
    gPrefs = {{L"Gap", "1000000000"}, {L"Expand", "-99"}, {L"Range", "300"}, {L"FloodMode", "9"},
              {L"AutoPickColor", "5"}};
    EXPECT_EQ(tool->LoadParam(tool, nullptr, "tooltype 1001"), 1);
    EXPECT_EQ(tool->Gap, 10);
    EXPECT_EQ(tool->Expand, -50);
    EXPECT_EQ(tool->Range, 255);
    EXPECT_EQ(tool->MatchMode, 4);
    EXPECT_EQ(tool->AutoPickColor, 1);
    // Replaces the whole list, so just the gap has a value on the second load.
    gPrefs = {{L"Gap", "2"}};
    tool->LoadParam(tool, nullptr, "tooltype 1001");
    EXPECT_EQ(tool->Gap, 2);
    EXPECT_EQ(tool->Range, 255) << "a missing key leaves the value";
    // The hooks are global; default ones are put back so that later tests do not read gPrefs.
    SetToolHooks(cToolHooks{});
}

class FillScript : public Fill {
protected:
    char reply[4096];
    // Sends one command line to the fill tool and returns its reply, which holds the values from
    // before the change.
    std::string Run(const std::string& command)
    {
        tool->ToolCMD(tool, command.c_str(), reply, sizeof reply);
        return reply;
    }
};

TEST_F(FillScript, ValuesAreClampedAndRepliesHoldTheOldOnes)
{
    EXPECT_EQ(Run("opacity 0"), "opacity 100.000000 ");
    EXPECT_EQ(tool->Opacity, 1.0);
    // 255 at one percent is 2.55, stored as 2, so the command has rebuilt the table along with the
    // field.
    EXPECT_EQ(tool->OpacityTable[255], 2);
    EXPECT_EQ(Run("opacity 250"), "opacity 1.000000 ");
    EXPECT_EQ(tool->Opacity, 100.0);
    Run("gap 0");
    EXPECT_EQ(tool->Gap, 1);
    Run("range 300");
    // The old value in the reply shows that 300 was stored as 255.
    EXPECT_EQ(Run("range 5"), "range 255 ");
    EXPECT_EQ(tool->Range, 5);
    // One line may carry several commands; their replies are joined in the same order.
    EXPECT_EQ(Run("expand -70 smooth 80"), "expand 0 smooth 0.000000 ");
    EXPECT_EQ(tool->Expand, -50);
    EXPECT_EQ(tool->Smooth, 50.0);
    // reset uses up the word after it. Here that is 0, so opacity 40 is still carried out after
    // the reset.
    EXPECT_EQ(Run("reset 0 opacity 40"), "opacity 100.000000 ");
    EXPECT_EQ(tool->Opacity, 40.0);
    EXPECT_EQ(tool->Expand, 0);
    // Here reset takes the word opacity as its value, so the 40 has no command and the opacity
    // stays at its default of 100.
    Run("reset opacity 40");
    EXPECT_EQ(tool->Opacity, 100.0);
}

TEST_F(FillScript, MappingWords)
{
    // A shortened word is enough to choose the geometry, and naming one also switches the gradient
    // on.
    Run("map_gradient cent");
    EXPECT_EQ(CurrentRange, 2);
    EXPECT_EQ(tool->UseGradient, 1);
    Run("map_xbrush tile");
    EXPECT_EQ(BWR_active, 1);
    EXPECT_EQ(CurrentBWWidth, 1);
    // Brush and gradient exclude each other: turning one on turns the other off.
    EXPECT_EQ(tool->UseGradient, 0);
    Run("map_gradient 1");
    // The value 1 switches the gradient on again and keeps the geometry chosen before.
    EXPECT_EQ(CurrentRange, 2);
    EXPECT_EQ(BWR_active, 0);
    Run("map_xbrush stretchy map_ybrush stretchy");
    EXPECT_EQ(CurrentBWWidth, 1);
    EXPECT_EQ(CurrentBWHeight, 0);
    // The reply to map_fill names the mapping that was active, here the brush, instead of map_fill
    // itself.
    EXPECT_EQ(Run("map_xbrush wrap map_fill 05"), "map_xbrush tile map_xbrush on ");
    EXPECT_EQ(BWR_active, 0);
    EXPECT_EQ(tool->UseGradient, 0);
    Run("aal 0");
    // The word aal is too short to be taken, so the setting stays on, while the two longer
    // spellings below work.
    EXPECT_EQ(tool->AntiAlias, 1);
    Run("aalias 0");
    EXPECT_EQ(tool->AntiAlias, 0);
    Run("aaliasing 1");
    EXPECT_EQ(tool->AntiAlias, 1);
}

TEST_F(FillScript, ShortAndOversizedInput)
{
    // These points are global, so they are cleared to keep values from elsewhere out of the check.
    PDevL0.X = PDevL0.Y = PDevL1.X = PDevL1.Y = 0;
    Run("vector 1 2 3");
    EXPECT_EQ(PDevL1.X, 0.0) << "an incomplete vector is not taken";
    Run("vector 1 2 3 4");
    EXPECT_EQ(PDevL0.X, 1.0);
    EXPECT_EQ(PDevL1.Y, 4.0);
    // The last command has no value and is passed over, but the one before it still counts.
    Run("range 9 gap");
    EXPECT_EQ(tool->Range, 9);
    const std::string huge(10000, 'x');
    // An unknown word and a value, both longer than the reply buffer, must not keep the parser
    // from reaching range 12.
    Run(huge + " 1 opacity " + huge + " range 12");
    EXPECT_EQ(tool->Range, 12);
    char small[12];
    tool->ToolCMD(tool, "opacity 50 range 3", small, sizeof small);
    // Twelve bytes hold eleven characters and the terminator. The old opacity is 1 because the
    // oversized text held no number and was clamped to the minimum.
    EXPECT_STREQ(small, "opacity 1.0") << "the reply is cut to its buffer";
    EXPECT_EQ(tool->Range, 3);
    // Without a reply buffer the command is still carried out.
    tool->ToolCMD(tool, "range 4", nullptr, 0);
    EXPECT_EQ(tool->Range, 4);
}

} // namespace
