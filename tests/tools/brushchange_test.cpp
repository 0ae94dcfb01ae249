// Rebuilding the custom brush from its settings, the change preview, the
// script words that rebuild it, and the on-canvas size and rotation edits.
#include "penfixture.h"
#include "../project/packfixture.h"

#include "core/warn.h"
#include "display/navigator.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/custombrush/applychange.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushhandles.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushpreview.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/custombrush/wrappedbrush.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"

#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

struct ChgRect {
    int x, y, w, h;
};

constexpr Pixel kChgRed = nPixel::Make(255, 255, 0, 0);
constexpr Pixel kChgGreen = nPixel::Make(255, 0, 255, 0);
constexpr Pixel kChgBlue = nPixel::Make(255, 0, 0, 255);

class BrushChange : public PenTest {
protected:
    cHeard mHeard;

    Custombrush16Tool* t = nullptr;
    Pixel penB = kChgBlue;

    void SetUp() override
    {
        Use(GetCustombrush16Tool());
        t = AsCustombrush(tool);
        ASSERT_NE(t, nullptr);
        ctx.ColorB = &penB;
        // Animated brushes keep their images in the image cache.
        OpenTestCache(std::int64_t(1) << 28);
    }
    void TearDown() override
    {
        PenTest::TearDown();
        FreeCacheFile();
        SetFastSaveDir(nullptr);
    }
    // A still brush of w x h: column 0 red, the rest green, all opaque.
    void Still(int w, int h)
    {
        RGBABlock* block = AllocBlock(w, h);
        ASSERT_NE(block, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                block->rows[y][x] = x == 0 ? kChgRed : kChgGreen;
        cb_ImageAnim* b = cb_NewAnim(w, h, 1.0, 0);
        b->SetImage(block);
        Install(b);
    }
    // An animated brush of n images; image i is filled by paint(i, block).
    template <class Paint> void Animated(int w, int h, int n, Paint paint)
    {
        cb_ImageAnim* b = cb_NewAnim(w, h, 1.0, 1);
        ASSERT_NE(b, nullptr);
        b->Image = AllocBlock(w, h);
        for (int i = 0; i < n; ++i) {
            b->Image->Clear();
            paint(i, b->Image);
            ASSERT_GT(cb_PutImage(b), 0);
        }
        Install(b);
    }
    void Install(cb_ImageAnim* b)
    {
        cb_FreeAnim(t->Brush);
        cb_FreeAnim(t->ChangedBrush);
        t->ChangedBrush = nullptr;
        t->Brush = b;
        t->Width = b->Width;
        t->Height = b->Height;
    }
    void Apply(int w, int h, double rotation = 0, int border = 0, int opaque = 0, int flipX = 0, int optimize = 0,
               int mapping = 0)
    {
        ApplyChangeCBrush(&ctx, w, h, rotation, border, kChgRed, opaque, flipX, 0, optimize, mapping, 1);
    }
};

TEST_F(BrushChange, SizesBeyondIntsOrMemoryWarnAndKeepTheChangedBrush)
{
    Still(4, 3);
    Apply(8, 6);
    cb_ImageAnim* before = t->ChangedBrush;
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(mHeard.Said().size(), 0u);
    // The bordered width leaves the int range; 40000 x 30000 doubled,
    // 65536 x 60000, has more pixels than an int counts.
    Apply(INT_MAX - 10, 3, 0, 100);
    EXPECT_EQ(mHeard.Said().size(), 1u);
    EXPECT_EQ(t->ChangedBrush, before);
    Apply(65536, 60000);
    EXPECT_EQ(mHeard.Said().size(), 2u);
    EXPECT_EQ(t->ChangedBrush, before);
    EXPECT_EQ(before->Width, 8);
    // Counted by ints but beyond the memory there is: a 40000 x 40000 brush
    // scaled, bordered, mapped, turned and cropped needs some 37 GB of blocks.
    if (AvailableMemoryBytes() > (36ull << 30))
        GTEST_SKIP() << "this machine could hold the blocks of a 40000 x 40000 brush";
    Apply(40000, 40000, 0.005, 10, 0, 0, 1, 1);
    EXPECT_EQ(mHeard.Said().size(), 3u);
    EXPECT_EQ(t->ChangedBrush, before);
}

TEST_F(BrushChange, MappingKeepsFullCoverageAndClearsNone)
{
    Still(20, 2);
    // Full on the left, none on the right, a ramp between; not the installed list's curves.
    MapLIST& h = t->OpacityCurves->H;
    h.Points = {{0, 1}, {0.4, 1}, {0.6, 0}, {1, 0}};
    h.NumPoint = 4;
    h.Mode = 1;
    t->OpacityCurves->Statx = 1;
    t->OpacityCurves->Staty = 0;
    OpacityLIST* other = CreateOpacityLIST("other");
    InstallOpacityLIST(other);
    Apply(20, 2, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(sgCurrentOpacity, other);
    RGBABlock* out = cb_GetImage(t->ChangedBrush, 0);
    ASSERT_NE(out, nullptr);
    for (int x = 0; x < 20; ++x) {
        Pixel const p = out->rows[1][x];
        if (x < 7)
            EXPECT_EQ(p, x == 0 ? kChgRed : kChgGreen) << x;
        else if (x > 12)
            EXPECT_EQ(p, 0u) << x;
        else
            EXPECT_LE(nPixel::Green(p), nPixel::Alpha(p)) << x;
    }
    const Pixel mid = out->rows[0][10];
    EXPECT_GT(nPixel::Alpha(mid), 0u);
    EXPECT_LT(nPixel::Alpha(mid), 255u);
    FreeOpacityLIST(other);
}

TEST_F(BrushChange, CropOfNoImageIsSkipped)
{
    // A sequence without images: no image is made, so there is no box to crop to.
    Animated(6, 4, 0, [](int, RGBABlock*) {});
    Apply(6, 4, 0, 0, 0, 0, 1);
    ASSERT_NE(t->ChangedBrush, nullptr);
    EXPECT_EQ(t->ChangedBrush->Width, 6);
    EXPECT_EQ(t->ChangedBrush->Height, 4);
    EXPECT_EQ(mHeard.Said().size(), 0u);
}

TEST_F(BrushChange, OpaqueWithoutCropBacksEveryImage)
{
    // Opaque corners in each image: the crop keeps the whole size.
    Animated(5, 4, 2, [](int i, RGBABlock* b) {
        b->rows[0][0] = kChgRed;
        b->rows[3][4] = i ? kChgGreen : kChgRed;
    });
    Apply(5, 4, 0, 0, 1, 0, 1);
    ASSERT_NE(t->ChangedBrush, nullptr);
    ASSERT_EQ(cb_GetSizeAnim(t->ChangedBrush), 2);
    EXPECT_EQ(t->ChangedBrush->Width, 5);
    for (int i : {1, 0}) {
        RGBABlock* image = cb_GetImage(t->ChangedBrush, i);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->rows[2][2], kChgBlue) << i;
        EXPECT_EQ(image->rows[3][4], i ? kChgGreen : kChgRed) << i;
    }
    // With a margin the crop takes the union of the images' boxes.
    Animated(8, 8, 2, [](int i, RGBABlock* b) { b->rows[2 + i][3 + 2 * i] = kChgRed; });
    Apply(8, 8, 0, 0, 0, 0, 1);
    EXPECT_EQ(t->ChangedBrush->Width, 3);
    EXPECT_EQ(t->ChangedBrush->Height, 2);
    EXPECT_EQ(cb_GetImage(t->ChangedBrush, 1)->rows[1][2], kChgRed);
}

// The change preview, seen through the page when the display is asked to show it.
struct ChgSeen {
    ChgRect area;
    std::vector<Pixel> page;
};
std::vector<ChgSeen> gChgShown;

class ChangePreview : public BrushChange {
protected:
    void SetUp() override
    {
        BrushChange::SetUp();
        // The view is centred on (50, 40).
        SetNavigatorPosition({0, 0}, {100, 0}, {100, 80}, {0, 80}, 1.0, 0.0, false, nullptr);
        page.Fill(nPixel::Make(255, 9, 9, 9));
        undo.Fill(nPixel::Make(255, 9, 9, 9));
        gChgShown.clear();
        ctx.PreviewChangeCB = [](ToolContext* c, int x, int y, int w, int h) {
            gChgShown.push_back({{x, y, w, h}, {c->Image->pixels, c->Image->pixels + W * H}});
        };
    }
    void TearDown() override
    {
        ClearNavigatorPosition();
        BrushChange::TearDown();
    }
    void Preview(int w, int h, double rotation, int border = 0, int opaque = 0, int flipX = 0)
    {
        FaitPreviewCBrush(&ctx, w, h, rotation, border, kChgRed, opaque, flipX, 0, 0, 0, 1);
    }
    static Pixel Shown(int x, int y) { return gChgShown.back().page[std::size_t(y) * W + std::size_t(x)]; }
    // The box of pixels of that colour in the shown page.
    static ChgRect BoxOf(Pixel colour)
    {
        int x0 = W, y0 = H, x1 = -1, y1 = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (Shown(x, y) == colour) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

TEST_F(ChangePreview, ShowsTheChangedBrushAtTheViewCentreAndPutsThePageBack)
{
    Still(10, 4);
    Preview(20, 8, 0);
    ASSERT_EQ(gChgShown.size(), 1u);
    // Stored as the edit settings, the brush itself not rebuilt.
    EXPECT_EQ(t->Width, 20);
    EXPECT_EQ(t->ChangedBrush, nullptr);
    EXPECT_NE(t->PreviewTime, 0);
    EXPECT_EQ(gChgShown[0].area.x, 38);
    EXPECT_EQ(gChgShown[0].area.w, 25);
    const ChgRect red = BoxOf(kChgRed), green = BoxOf(kChgGreen);
    EXPECT_EQ(red.x, 40);
    EXPECT_EQ(red.w, 2);
    EXPECT_EQ(green.x + green.w, 60);
    EXPECT_EQ(red.y, 36);
    EXPECT_EQ(red.h, 8);
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(page.pixels[i], undo.pixels[i]) << i;

    // The pointer preview stays away just after.
    cPointDevice s = Sample(50, 40, -1, 0);
    CustombrushPreview(&ctx, &s, 0);
    EXPECT_EQ(gChgShown.size(), 1u);
}

TEST_F(ChangePreview, TurnsMirrorsBordersAndBacks)
{
    Still(10, 4);
    Preview(10, 4, 90);
    ChgRect red = BoxOf(kChgRed);
    EXPECT_EQ(red.w, 4);
    EXPECT_EQ(red.h, 1);
    EXPECT_EQ(red.y, 44); // the left column turned counter-clockwise lies at the bottom
    Preview(10, 4, 0, 0, 0, 1);
    red = BoxOf(kChgRed);
    EXPECT_EQ(red.x, 54); // mirrored: the left column on the right
    EXPECT_EQ(red.w, 1);
    // A border of 2 in the border colour around the brush.
    t->BorderColor = kChgBlue;
    FaitPreviewCBrush(&ctx, 10, 4, 0, 2, kChgBlue, 0, 0, 0, 0, 0, 1);
    const ChgRect ring = BoxOf(kChgBlue);
    EXPECT_EQ(ring.x, 43);
    EXPECT_EQ(ring.w, 14);
    EXPECT_EQ(ring.h, 8);
    // Opaque: the B pen fills the area behind.
    penB = nPixel::Make(255, 1, 2, 3);
    Preview(10, 4, 0, 0, 1);
    EXPECT_EQ(Shown(gChgShown.back().area.x + 1, gChgShown.back().area.y + 1), penB);
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(page.pixels[i], undo.pixels[i]) << i;
}

TEST(ChangePreviewBorder, BorderedImageReadsAsTheBorderReader)
{
    // The reader truncates toward zero, which thins its left and top rings by
    // a pixel; the bordered image is compared with it there through the brush
    // mirrored, so that every ring is as wide as the border.
    RGBABlock brush[2][2] = {{{5, 4, true}, {5, 4, true}}, {{5, 4, true}, {5, 4, true}}};
    for (int i = 0; i < 20; ++i) {
        const unsigned a = unsigned(i * 53 % 256);
        brush[0][0].pixels[i] = i == 7 ? 0 : nPixel::Make(a, a / 2, a / 3, a);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            for (int m = 1; m < 4; ++m)
                brush[m & 1][m >> 1].rows[m >> 1 ? 3 - y : y][m & 1 ? 4 - x : x] = brush[0][0].rows[y][x];
    const Pixel colour = nPixel::Make(200, 10, 150, 90);
    for (int b : {0, 1, 2, 6}) {
        BorderPreviewSize = b;
        BorderPreviewColor = colour;
        RGBABlock* bordered = MakeBorderPreviewImage(&brush[0][0], b, colour);
        ASSERT_NE(bordered, nullptr);
        const int bw = 5 + 2 * b, bh = 4 + 2 * b;
        ASSERT_EQ(bordered->width, bw);
        ASSERT_EQ(bordered->height, bh);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                const bool mx = x < b, my = y < b;
                const double u = ((mx ? bw - 1 - x : x) + 0.5) * 5 / bw, v = ((my ? bh - 1 - y : y) + 0.5) * 4 / bh;
                ASSERT_EQ(bordered->rows[y][x], ReadPixelsCBPreview(&brush[mx][my], u, v, 1, 1))
                    << b << ": " << x << "," << y;
            }
        rgbablock_free(bordered);
    }
    BorderPreviewSize = 0;
}

TEST_F(BrushChange, ScriptWordsRebuildOnceAfterTheWholeText)
{
    Still(64, 32);
    tool->ToolCMD(tool, "step 25", nullptr, 0);
    EXPECT_DOUBLE_EQ(t->Step, 16);
    tool->ToolCMD(tool, "opacity 50 angle 3", nullptr, 0);
    EXPECT_EQ(t->ChangedBrush, nullptr);
    // A first width no brush can have does not count: only the last values are built.
    tool->ToolCMD(tool, "width 2147483647 height 7 width 6 rotate 90", nullptr, 0);
    EXPECT_EQ(mHeard.Said().size(), 0u);
    ASSERT_NE(t->ChangedBrush, nullptr);
    EXPECT_EQ(t->ChangedBrush->Width, 7);
    EXPECT_EQ(t->ChangedBrush->Height, 6);
    tool->ToolCMD(tool, "width 2147483647 height 2147483647 rotate 30", nullptr, 0);
    EXPECT_EQ(mHeard.Said().size(), 1u);
}

TEST_F(BrushChange, ScriptPositionStaysAmongTheImages)
{
    Animated(3, 3, 10, [](int i, RGBABlock* b) { b->rows[0][0] = nPixel::Make(255, unsigned(i), 0, 0); });
    char reply[64];
    tool->ToolCMD(tool, "position 99", reply, sizeof reply);
    EXPECT_EQ(t->CurrentImage, 9);
    tool->ToolCMD(tool, "position -2", reply, sizeof reply);
    EXPECT_STREQ(reply, "position 9 ");
    EXPECT_EQ(t->CurrentImage, 0);
}

// The on-canvas edits of the custom brush tool record.
class BrushHandles : public ::testing::Test {
protected:
    Custombrush16Tool* t = nullptr;
    cPointDevice& dev = HImage.device;
    double keepSize = 0, keepAngle = 0;
    NewFoncDraw user; // the shape mode the edits are laid over

    void SetUp() override
    {
        HImage.CurrentShape = &user;
        t = GetCustombrushRecord();
        ASSERT_NE(t, nullptr);
        keepSize = t->Size;
        keepAngle = t->Angle;
        cb_FreeAnim(t->ChangedBrush);
        t->ChangedBrush = nullptr;
        cb_FreeAnim(t->Brush);
        t->Brush = nullptr;
        t->Width = 40;
        t->Height = 20;
        t->CenterX = 20;
        t->CenterY = 10;
        t->Size = 100;
        t->Angle = 0;
        HImage.ToolCtx.Aspect = 1.0;
    }
    void TearDown() override
    {
        CloseMetaFonctionNoDry();
        HImage.CurrentShape = nullptr;
        t->Size = keepSize;
        t->Angle = keepAngle;
        HImage.ToolCtx = ToolContext{};
        dev = cPointDevice{};
    }
    void At(int (*step)(), double x, double y, unsigned buttons)
    {
        dev = cPointDevice{};
        dev.X = x;
        dev.Y = y;
        dev.Buttons = buttons;
        step();
    }
};

TEST_F(BrushHandles, SizeFollowsTheDistanceFromTheFixedCorner)
{
    CB_MetaBrushSize();
    ASSERT_EQ(GetMeta(), &AddMetaSize);
    At(AddMetaSize, 100, 100, 0);
    EXPECT_TRUE(sgHudReady);
    // The outline's far corner lies under the pointer, the fixed corner 40 x 20 away.
    EXPECT_NEAR(sgHud3.x, 100, 1e-9);
    EXPECT_NEAR(sgHud1.x, 60, 1e-9);
    EXPECT_NEAR(sgHud1.y, 80, 1e-9);
    At(AddMetaSize, 100, 100, 1);
    At(AddMetaSize, 140, 120, 1); // twice as far from (60, 80)
    EXPECT_NEAR(t->Size, 200, 1e-9);
    At(AddMetaSize, 60, 80, 1);
    EXPECT_NEAR(t->Size, 0, 1e-9);
    At(AddMetaSize, 80, 90, 2); // the second button ends it, keeping the size reached
    EXPECT_EQ(GetMeta(), nullptr);
    EXPECT_NEAR(t->Size, 0, 1e-9);
}

TEST_F(BrushHandles, RotationFollowsThePointerAroundThePivot)
{
    t->Width = 10; // narrower than 32: the arm is 16 long
    CB_MetaBrushRot();
    At(AddMetaRotation, 100, 100, 0);
    EXPECT_NEAR(sgHudHandle.x, 84, 1e-9);
    EXPECT_NEAR(sgHudHandle.y, 100, 1e-9);
    At(AddMetaRotation, 100, 100, 1);
    HImage.ToolCtx.Aspect = 2.0;
    At(AddMetaRotation, 94, 90, 1); // (10, -10) from the pivot, the height doubled
    EXPECT_NEAR(sgHudAngleDeg, std::atan(2.0) * 180 / M_PI, 1e-9);
    At(AddMetaRotation, 85, 101, 1); // within the square root of 2: no change
    EXPECT_NEAR(sgHudAngleDeg, 63.4349, 1e-4);
    EXPECT_DOUBLE_EQ(t->Angle, 0);
    At(AddMetaRotation, 85, 101, 0); // release: stored
    EXPECT_NEAR(t->Angle, 63.4349, 1e-4);
    EXPECT_EQ(GetMeta(), nullptr);

    // The second button drops the angle.
    CB_MetaBrushRot();
    At(AddMetaRotation, 100, 100, 1);
    At(AddMetaRotation, 50, 150, 1);
    At(AddMetaRotation, 50, 150, 2);
    EXPECT_EQ(GetMeta(), nullptr);
    EXPECT_NEAR(t->Angle, 63.4349, 1e-4);
}

} // namespace
