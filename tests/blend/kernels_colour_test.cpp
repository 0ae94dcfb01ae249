#include "blend/kernels_colour.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "blend/paperrelief.h"
#include "blend/rounding.h"
#include "blend/strokeblend.h"
#include "canvas.h"

namespace {

const Pixel kBlack = Px(255, 0, 0, 0);
const Pixel kWhite = 0xffffffffu;

// Restores the process-wide switches a test changes.
struct Globals {
    ~Globals()
    {
        gMagicBlend = 0;
        PantoX = PantoY = 10;
    }
};

} // namespace

TEST(ColourKernels, OnePixelCases)
{
    struct Case {
        const char* what;
        BlendMIFunc kernel;
        Pixel undo;
        std::uint16_t m;
        int stencil;
        Pixel pen;
        Pixel expected;
    };
    const Pixel pen = Px(255, 200, 100, 0);
    const Case cases[] = {
        {"colour full", Blend16Color, Px(90, 1, 2, 3), 0xffff, -1, pen, pen},
        {"colour half", Blend16Color, kBlack, 0x8000, -1, kWhite, Px(255, 128, 128, 128)},
        {"colour mask 0", Blend16Color, Px(90, 1, 2, 3), 0, -1, pen, Px(90, 1, 2, 3)},
        {"colour stencil 0", Blend16Color, Px(90, 1, 2, 3), 0xffff, 0, pen, Px(90, 1, 2, 3)},
        {"colour stencil 128", Blend16Color, kBlack, 0xffff, 128, kWhite, Px(255, 128, 128, 128)},
        {"merge without spare", Blend16Merge, kBlack, 0x8000, -1, kWhite, Px(255, 128, 128, 128)},
        {"behind opaque", Blend16Behind, Px(255, 1, 2, 3), 0xffff, -1, pen, Px(255, 1, 2, 3)},
        {"behind transparent", Blend16Behind, 0, 0xffff, -1, pen, pen},
        // room 127, k = 127: 10 + div255(200 * 127), 20 + div255(100 * 127)
        {"behind half", Blend16Behind, Px(128, 10, 20, 30), 0xffff, -1, pen, Px(255, 110, 70, 30)},
        // stencil 128 halves the room: div255(127 * 128) = 64
        {"behind stencil", Blend16Behind, Px(128, 10, 20, 30), 0xffff, 128, pen, Px(192, 60, 45, 30)},
        {"behind mask 0", Blend16Behind, 0, 0, -1, pen, 0},
        {"noise full", Blend16Noise, kBlack, 0xffff, -1, pen, pen},
        {"noise stencil", Blend16Noise, kBlack, 0xffff, 128, kWhite, Px(255, 128, 128, 128)},
        {"copy full", Blend16Copy, kBlack, 0xffff, -1, pen, kBlack}, // page = undo already
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunOne(c.kernel, c.undo, c.m, c.stencil, c.pen), c.expected) << c.what;
}

TEST(ColourKernels, MergeLaysSparePage)
{
    Canvas cv(2, 1);
    cv.FillUndo(kBlack);
    cv.AddSpare(Px(255, 255, 0, 100));
    cv.M(0, 0) = 0xffff;
    cv.M(1, 0) = 0x8000;
    Blend16Merge(&cv.mask, 0, 0, 0, 0, 2, 1, &cv.ctx, nullptr);
    EXPECT_EQ(cv.P(0, 0), Px(255, 255, 0, 100));
    EXPECT_EQ(cv.P(1, 0), Px(255, 128, 0, 50)); // div255s(100 * 128) = 50
}

TEST(ColourKernels, CopyMovesPageTowardUndo)
{
    struct Case {
        std::uint16_t m;
        int stencil;
        Pixel expected;
    };
    const Pixel painted = Px(255, 200, 200, 200);
    const Case cases[] = {
        {0xffff, -1, kBlack},
        {0x8000, -1, Px(255, 100, 100, 100)}, // 200 + div255s(-200 * 128)
        {0, -1, painted},                     // not written
        {0xffff, 0, painted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunOne(Blend16Copy, kBlack, c.m, c.stencil, kWhite, nullptr, painted), c.expected) << c.m;
    }
    // Strength 0 from the table leaves the page as it is.
    FlatTable zero(0);
    EXPECT_EQ(RunOne(Blend16Copy, kBlack, 0xffff, -1, kWhite, zero.t, painted), painted);
    // Passes accumulate.
    Canvas cv(1, 1);
    cv.U(0, 0) = kBlack;
    cv.P(0, 0) = painted;
    cv.M(0, 0) = 0x8000;
    Blend16Copy(&cv.mask, 0, 0, 0, 0, 1, 1, &cv.ctx, nullptr);
    Blend16Copy(&cv.mask, 0, 0, 0, 0, 1, 1, &cv.ctx, nullptr);
    EXPECT_EQ(cv.P(0, 0), Px(255, 50, 50, 50));
}

TEST(ColourKernels, GradientTakesPeakOfNeighbourhood)
{
    Pixel gradient[256];
    for (int i = 0; i < 256; ++i)
        gradient[i] = nPixel::Make(255, i, 0, 0);
    Canvas cv(5, 3);
    cv.FillUndo(kBlack);
    cv.ctx.GradientColor = gradient;
    cv.M(2, 1) = 0xffff; // peak
    cv.M(1, 1) = 0x0100; // weak edge left of it
    cv.M(3, 0) = 0x0200; // diagonal of the peak: sees only its own neighbours
    Blend16Color(&cv.mask, 0, 0, 0, 0, 5, 3, &cv.ctx, nullptr);
    EXPECT_EQ(cv.P(2, 1), gradient[255]);
    // Strength 1 toward the peak's colour (255, 0, 0): red 0 + div255s(255) = 1.
    EXPECT_EQ(cv.P(1, 1), Px(255, 1, 0, 0));
    // (3, 0)'s neighbours are (2, 0), (4, 0), (3, 1) and the row itself (top row): peak 0x0200.
    EXPECT_EQ(cv.P(3, 0), Px(255, 0, 0, 0)); // 0 + div255s(2 * 2) = 0
    EXPECT_EQ(cv.P(0, 1), kBlack);           // mask 0
}

TEST(ColourKernels, NoiseDrawsOneNumberPerCoveredPixel)
{
    const int W = 32, H = 16;
    Canvas cv(W, H);
    cv.FillUndo(kBlack);
    for (int i = 0; i < W * H; ++i)
        cv.mask.samples[i] = (i % 3) ? 0x4000 : 0;
    FlatTable strength(100);
    std::srand(1234);
    Blend16Noise(&cv.mask, 0, 0, 0, 0, W, H, &cv.ctx, strength.t);
    const int next = std::rand();
    std::srand(1234);
    int set = 0;
    for (int i = 0; i < W * H; ++i) {
        Pixel expected = kBlack;
        if (cv.mask.samples[i] && 100 >= (std::rand() & 255))
            expected = kWhite;
        set += expected == kWhite;
        ASSERT_EQ(cv.page.pixels[i], expected) << i;
    }
    EXPECT_EQ(std::rand(), next);
    EXPECT_GT(set, 0);
    // Strength 0 sets the pixels that drew 0.
    FlatTable zero(0);
    std::srand(99);
    cv.SyncPage();
    Blend16Noise(&cv.mask, 0, 0, 0, 0, W, H, &cv.ctx, zero.t);
    std::srand(99);
    for (int i = 0; i < W * H; ++i) {
        if (cv.mask.samples[i]) {
            ASSERT_EQ(cv.page.pixels[i], (std::rand() & 255) == 0 ? kWhite : kBlack) << i;
        }
    }
}

TEST(ColourKernels, PantoClonesFromOffset)
{
    Globals restore;
    Canvas cv(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            cv.U(x, y) = Px(255, x, y, 0);
    cv.SyncPage();
    cv.FillMask(0xffff);
    Blend16Panto(&cv.mask, 5, 12, 5, 12, 10, 3, &cv.ctx, nullptr);
    for (int x = 5; x < 15; ++x)
        EXPECT_EQ(cv.P(x, 12), x < 10 ? cv.U(x, 12) : Px(255, x - 10, 2, 0)) << x;

    // The subtraction form: S = 1, Q = 0, L = 128 gives 0.
    PantoX = 1;
    PantoY = 0;
    Canvas one(2, 1);
    one.U(0, 0) = 0;
    one.U(1, 0) = Px(1, 1, 1, 1);
    one.SyncPage();
    one.M(1, 0) = 0x8000;
    Blend16Panto(&one.mask, 1, 0, 1, 0, 1, 1, &one.ctx, nullptr);
    EXPECT_EQ(one.P(1, 0), 0u);
    // Mask 0, or strength 0 under a stencil: the page is not written.
    one.P(1, 0) = Px(7, 7, 7, 7);
    one.M(1, 0) = 0;
    Blend16Panto(&one.mask, 1, 0, 1, 0, 1, 1, &one.ctx, nullptr);
    EXPECT_EQ(one.P(1, 0), Px(7, 7, 7, 7));
    one.M(1, 0) = 0xffff;
    one.AddStencil(0);
    Blend16Panto(&one.mask, 1, 0, 1, 0, 1, 1, &one.ctx, nullptr);
    EXPECT_EQ(one.P(1, 0), Px(7, 7, 7, 7));
}

TEST(ColourKernels, PaperRelief)
{
    Globals restore;
    struct Case {
        unsigned char p00, p10, p01;
        Pixel pen, expected;
    };
    const Case cases[] = {
        {50, 50, 50, Px(255, 10, 20, 30), Px(255, 10, 20, 30)},   // flat grain: unchanged
        {10, 0, 0, kWhite, Px(255, 175, 175, 175)},               // slope 20, k 80: toward black
        {0, 10, 10, Px(255, 0, 128, 255), Px(255, 79, 167, 255)}, // slope -20: toward white
        {200, 0, 0, Px(255, 100, 100, 100), Px(255, 0, 0, 0)},    // k held at 255
    };
    for (const Case& c : cases) {
        Canvas cv(2, 2);
        cv.FillUndo(0);
        cv.AddPaper(0);
        cv.paper->samples[0] = c.p00;
        cv.paper->samples[1] = c.p10;
        cv.paper->samples[2] = c.p01;
        cv.pen = c.pen;
        cv.M(0, 0) = 0xffff;
        gMagicBlend = 0;
        Blend16Color(&cv.mask, 0, 0, 0, 0, 1, 1, &cv.ctx, nullptr);
        EXPECT_EQ(cv.P(0, 0), c.pen);
        gMagicBlend = 1;
        Blend16Color(&cv.mask, 0, 0, 0, 0, 1, 1, &cv.ctx, nullptr);
        EXPECT_EQ(cv.P(0, 0), c.expected) << int(c.p00);
        // The preview at full strength lays the plain colour.
        cv.P(0, 0) = 0;
        Blend16Preview(&cv.mask, 0, 0, 0, 0, 1, 1, &cv.ctx, nullptr);
        EXPECT_EQ(cv.P(0, 0), c.pen);
    }
    // The last row and column read the grain one sample in; a 1 x 1 grain has no slope.
    Canvas small(1, 1);
    small.AddPaper(40);
    small.pen = Px(255, 10, 20, 30);
    small.M(0, 0) = 0xffff;
    gMagicBlend = 1;
    Blend16Color(&small.mask, 0, 0, 0, 0, 1, 1, &small.ctx, nullptr);
    EXPECT_EQ(small.P(0, 0), Px(255, 10, 20, 30));
}

TEST(ColourKernels, PreviewDrawsOnPage)
{
    // Half strength: the page (not the undo image) moves toward the pen, alpha toward 255.
    EXPECT_EQ(RunOne(Blend16Preview, kWhite, 0x8000, -1, kBlack, nullptr, Px(0, 0, 0, 0)), Px(128, 0, 0, 0));
    EXPECT_EQ(RunOne(Blend16Preview, kWhite, 0x8000, -1, Px(255, 200, 0, 0), nullptr, Px(55, 50, 0, 0)),
              Px(155, 125, 0, 0));
    // Mask 0: not written; the stencil is not read.
    EXPECT_EQ(RunOne(Blend16Preview, kWhite, 0, -1, kBlack, nullptr, Px(9, 9, 9, 9)), Px(9, 9, 9, 9));
    EXPECT_EQ(RunOne(Blend16Preview, kWhite, 0xffff, 0, kBlack, nullptr, Px(9, 9, 9, 9)), kBlack);
}

TEST(ColourKernels, MaskPreviewAtSubPixelPosition)
{
    Canvas cv(20, 4);
    cv.pen = Px(255, 200, 0, 0);
    MaskBlock mask(8, 3, true);
    mask.samples[8 + 3] = 0xffff; // column 3 of row 1
    // Whole-pixel position: page column 10 + i shows mask column i + 1 of the row below.
    ClipBlendMaskPreview(&mask, 0, 0, 10.0, 0.0, 5, 2, &cv.ctx, 1.0);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(cv.P(x, 0), x == 12 ? cv.pen : 0u) << x;
    // Half a pixel to the right (wx = 128): page columns 12 and 13 each mix the peak
    // half and half with a 0 neighbour: v = 32767 both ways (arithmetic shifts).
    Canvas half(20, 4);
    half.pen = Px(255, 200, 0, 0);
    ClipBlendMaskPreview(&mask, 0, 0, 10.5, 0.0, 5, 2, &half.ctx, 1.0);
    const int t = int(float(32767) * float(1.0 * 256 / 65535)); // 127
    EXPECT_EQ(t, 127);
    for (int x = 0; x < 20; ++x) {
        const Pixel expected = (x == 12 || x == 13) ? nPixel::Make(Toward(0, 255, t), Toward(0, 200, t), 0, 0) : 0u;
        EXPECT_EQ(half.P(x, 0), expected) << x;
    }
    // Wholly off the page: nothing.
    Canvas off(20, 4);
    ClipBlendMaskPreview(&mask, 0, 0, 21.0, 0.0, 5, 2, &off.ctx, 1.0);
    ClipBlendMaskPreview(&mask, 0, 0, -9.0, 0.0, 5, 2, &off.ctx, 1.0);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(off.page.pixels[i], 0u);
}
