// Cutting brushes from the page, the cut tool's settings, and cropping the
// custom brush's source.
#include "pagefixture.h"

#include "blend/selectionmask.h"
#include "core/warn.h"
#include "project/layerchange.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/shape.h"
#include "tools/custombrush/brushcut.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushoptimise.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/custombrush/cuttool.h"
#include "tools/selection.h"
#include "tools/tooltype.h"

#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Cuts and copies brushes from a page by selection, flood fill and shape, then checks the brush
// images, the pixels left behind and that the stroke mask ends up empty. A project hook reports
// the image range held in these globals, and a listener answers the question that a range raises,
// so a test steers both before it cuts. Cuts start with tool type 1004 current, and a successful
// one switches to the custom brush tool, type 5, so 1004 is chosen again before another cut. The
// later tests install brushes straight into that tool and crop them to their content.
int gFirst = 0, gLast = 0, gSelected = 0;

class BrushCut : public PageTest {
protected:
    // Lent to the tool context as its stroke mask; TearDown takes the pointer back before this
    // member is destroyed.
    MaskBlock mMask{W, H, true};
    cHeard mHeard{cHeard::kWarnings | cHeard::kQuestions};

    void SetUp() override
    {
        PageTest::SetUp();
        gFirst = gLast = gSelected = 0;
        cProjectHooks hooks;
        // The lambda captures nothing, so what it reports has to live in globals.
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = gFirst, *last = gLast;
            return gSelected;
        };
        SetProjectHooks(hooks);
        // Yes is the default answer; for a range of images it selects the animated brush.
        mHeard.Answer(true);
        HImage.ToolCtx.StrokeMask = &mMask;
        HImage.CurrentTool = nullptr; // earlier fixtures may leave a tool of their own
        HImage.CurrentShape = nullptr;
        ChangeToolType(1004, 0);
        ASSERT_NE(AsCutTool(HImage.ToolCtx.Tool), nullptr);
    }
    void TearDown() override
    {
        // The custom brush tool lives on in the tool types: its brushes go now.
        if (Custombrush16Tool* t = AsCustombrush(GetTool16(5))) {
            // The pointers are set to null after the free because the tool record outlives the
            // test and would otherwise keep pointing to freed brushes.
            cb_FreeAnim(t->Brush);
            cb_FreeAnim(t->ChangedBrush);
            t->Brush = t->ChangedBrush = nullptr;
        }
        // Restored here, not in the test that replaces it, so that a failed assertion cannot leave
        // the failing allocator in place.
        gBrushCutAlloc = AllocBlock;
        HImage.ToolCtx.StrokeMask = nullptr;
        // Nor do the tool types the cut made current stay for the tests after.
        FreeAllToolType();
        HImage.CurrentTool = nullptr;
        PageTest::TearDown();
    }
    ToolContext* Ctx() { return &HImage.ToolCtx; }
    // Both ends count: 3 to 7 means five images.
    void Select(int first, int last) { gFirst = first, gLast = last, gSelected = 1; }
    // Selects the rectangle fully in the project's selection (the stencil follows).
    SelectionMask* SelectRect(int x, int y, int w, int h)
    {
        // The rectangle has to lie within the page, since the loop below indexes the samples
        // directly.
        SelectionMask* s = GetSelectionMask();
        MaskBlock stroke(W, H, true);
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                stroke.samples[j * W + i] = 0xffff;
        s->sm_blendmask(s, &stroke, 0, 0, W, H);
        Refill();
        // Set again after Refill so that the cut draws in mMask, the mask that MaskEmpty examines.
        HImage.ToolCtx.StrokeMask = &mMask;
        return s;
    }
    cb_ImageAnim* Brush() { return GetToolCustombrush16Anim(Ctx()); }
    bool MaskEmpty() const
    {
        for (int i = 0; i < W * H; ++i)
            if (mMask.samples[i])
                return false;
        return true;
    }
    // The pixel of a layer image.
    Pixel At(cLayer* l, int frame, int x, int y)
    {
        // Reads the frame from the layer, not from the page in HImage, so frames that are not
        // loaded can be checked too.
        Block b(AllocBlock(W, H));
        l->DisplayRead(b.get(), frame);
        return b->pixels[y * W + x];
    }
};

TEST_F(BrushCut, FeatherAndScanHelpers)
{
    MaskBlock m(5, 1, true);
    const std::uint16_t in[] = {0, 32767, 32768, 49151, 65535};
    std::memcpy(m.samples, in, sizeof in);
    // The expected values follow 2 * (v - 32767), held within 0 to 65535: 32768 gives 2, 49151
    // gives 32768, and 65535 would give 65536 and is cut to 65535.
    FeatherMaskIn(&m, 0, 0, 5, 1);
    EXPECT_EQ(std::vector<int>(m.samples, m.samples + 5), (std::vector<int>{0, 0, 2, 32768, 65535}));

    RGBABlock b(9, 10, true);
    int x0, y0, x1, y1;
    // The corners are inclusive, so an empty block reports the same box as a single pixel at the
    // origin.
    ScanOptimizeCustomBrush(&b, &x0, &y0, &x1, &y1);
    EXPECT_EQ((std::vector<int>{x0, y0, x1, y1}), (std::vector<int>{0, 0, 0, 0}));
    b.pixels[7 * 9 + 5] = 0xff;
    ScanOptimizeCustomBrush(&b, &x0, &y0, &x1, &y1);
    EXPECT_EQ((std::vector<int>{x0, y0, x1, y1}), (std::vector<int>{5, 7, 5, 7}));
    b.pixels[2 * 9 + 8] = 0x01000000; // a colour byte alone counts
    // The box joins (5, 7) and (8, 2): columns 5 to 8 and rows 2 to 7.
    ScanOptimizeCustomBrush(&b, &x0, &y0, &x1, &y1);
    EXPECT_EQ((std::vector<int>{x0, y0, x1, y1}), (std::vector<int>{5, 2, 8, 7}));
}

// A selection over images 3 to 7: the first answer makes an animated brush of
// five images in frame order and clears the taken area on all five, under the
// selection only (here with the stencil off, which must not widen the clear).
TEST_F(BrushCut, CutOverAnImageRangeMakesOneImagePerFrameAndClearsThem)
{
    // Frame f of this layer is filled with Colour(40 + f), so image i of a brush cut from frame 3
    // on must be Colour(43 + i).
    cLayer* anim = AnimLayer(nullptr, 10, 40);
    PUChangeCurrentLayer(anim, 3);
    Load(3);
    SelectionMask* s = SelectRect(2, 1, 4, 3);
    HImage.stencilOn = 0;
    Refill();
    HImage.ToolCtx.StrokeMask = &mMask;
    ChangeToolType(1004, 0);
    HImage.ToolCtx.Tool->DrawMode = 6;
    Select(3, 7);
    ASSERT_EQ(Custombrush16CutSelect(Ctx(), s), 1);
    EXPECT_EQ(mHeard.Questions().size(), 1u);
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 5);
    cb_ImageAnim* b = Brush();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Width, 4);
    EXPECT_EQ(b->Height, 3);
    ASSERT_EQ(cb_GetSizeAnim(b), 5);
    for (int i = 0; i < 5; ++i) {
        RGBABlock const* img = cb_GetImage(b, i);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->pixels[0], Colour(43 + i)) << "image " << i;
        EXPECT_EQ(img->pixels[11], Colour(43 + i)) << "image " << i;
    }
    for (int f = 0; f < 10; ++f) {
        const bool cleared = f >= 3 && f <= 7;
        // (3, 2) lies inside the selected columns 2 to 5 and rows 1 to 3; frames 0 to 2, 8 and 9
        // must keep it as well.
        EXPECT_EQ(At(anim, f, 3, 2), cleared ? 0u : Colour(40 + f)) << "frame " << f;
        EXPECT_EQ(At(anim, f, 0, 0), Colour(40 + f)) << "frame " << f; // outside the selection
    }
    EXPECT_TRUE(MaskEmpty());

    // The second answer: a still brush of the current image.
    ChangeToolType(1004, 0);
    mHeard.Answer(false);
    // Frame 8 is outside the range 3 to 7 that the hook still reports, so Colour(48) shows that
    // the still brush comes from the current image and not from the range.
    PUChangeCurrentLayer(anim, 8);
    Load(8);
    ASSERT_EQ(Custombrush16CopySelect(Ctx(), s), 1);
    EXPECT_EQ(mHeard.Questions().size(), 2u);
    ASSERT_EQ(cb_GetSizeAnim(Brush()), 1);
    EXPECT_EQ(cb_GetImage(Brush(), -1)->pixels[0], Colour(48));
}

TEST_F(BrushCut, CopyOfOneImageKeepsThePageAndAsksNothing)
{
    cLayer* still = StillLayer(nullptr, 9);
    PUChangeCurrentLayer(still, 0);
    Load(0);
    // A half-transparent pixel in the selection's first corner; it must reach the brush with its
    // alpha and colour unchanged.
    HImage.page->pixels[1 * W + 2] = nPixel::Make(128, 10, 20, 30);
    std::vector<Pixel> before(HImage.page->pixels, HImage.page->pixels + W * H);
    SelectionMask* s = SelectRect(2, 1, 3, 2);
    // The hook does report a selection, but it covers one image, so there is nothing to ask.
    Select(0, 0);
    ASSERT_EQ(Custombrush16CopySelect(Ctx(), s), 1);
    EXPECT_EQ(mHeard.Questions().size(), 0u);
    cb_ImageAnim* b = Brush();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(cb_GetSizeAnim(b), 1);
    RGBABlock const* img = cb_GetImage(b, -1);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 3);
    EXPECT_EQ(img->pixels[0], nPixel::Make(128, 10, 20, 30));
    EXPECT_EQ(img->pixels[5], Colour(9));
    EXPECT_EQ(std::vector<Pixel>(HImage.page->pixels, HImage.page->pixels + W * H), before);
    EXPECT_TRUE(MaskEmpty());
}

// When the brush image cannot be allocated, no brush is made: the answer is 0,
// the custom brush tool keeps its brush and the page is not cleared.
TEST_F(BrushCut, AllocationFailureKeepsTheCurrentBrush)
{
    cLayer* still = StillLayer(nullptr, 9);
    PUChangeCurrentLayer(still, 0);
    Load(0);
    SelectionMask* s = SelectRect(0, 0, 4, 4);
    ASSERT_EQ(Custombrush16CopySelect(Ctx(), s), 1);
    cb_ImageAnim* kept = Brush();
    ASSERT_NE(kept, nullptr);

    ChangeToolType(1004, 0);
    // Replaced after the first copy has succeeded, so there is a brush that the failed cut could
    // lose.
    gBrushCutAlloc = [](int, int) -> RGBABlock* { return nullptr; };
    s = SelectRect(5, 2, 6, 5);
    EXPECT_EQ(Custombrush16CutSelect(Ctx(), s), 0);
    // Looked up through tool type 5 because the cut tool was made current again above.
    EXPECT_EQ(AsCustombrush(GetTool16(5))->Brush, kept);
    // (6, 3) lies within the new selection, so a clear would show here.
    EXPECT_EQ(HImage.page->pixels[3 * W + 6], Colour(9));
    EXPECT_TRUE(MaskEmpty());
}

TEST_F(BrushCut, FloodCopyTakesTheConnectedRegion)
{
    cLayer* still = StillLayer(nullptr, 9);
    PUChangeCurrentLayer(still, 0);
    Load(0);
    const Pixel red = nPixel::Make(255, 255, 0, 0);
    for (int y = 2; y < 5; ++y)
        for (int x = 3; x < 8; ++x)
            HImage.page->pixels[y * W + x] = red;
    // Page and undo get the same picture, so the red block is there whichever of them the flood
    // reads.
    std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * W * H);
    cPointDevice outside{};
    outside.X = W + 1, outside.Y = 1;
    EXPECT_EQ(Custombrush16CopyFlood(Ctx(), &outside), 0);
    cPointDevice in{};
    // The fractional position falls in pixel (4, 3), inside the red block of columns 3 to 7 and
    // rows 2 to 4. The brush is therefore 5 x 3, and index 14 is its last pixel.
    in.X = 4.7, in.Y = 3.2;
    ASSERT_EQ(Custombrush16CopyFlood(Ctx(), &in), 1);
    RGBABlock const* img = cb_GetImage(Brush(), -1);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 5);
    EXPECT_EQ(img->height, 3);
    EXPECT_EQ(img->pixels[0], red);
    EXPECT_EQ(img->pixels[14], red);
    EXPECT_TRUE(MaskEmpty());
}

TEST_F(BrushCut, ShapeBoxIsClampedToThePage)
{
    cLayer* still = StillLayer(nullptr, 9);
    PUChangeCurrentLayer(still, 0);
    Load(0);
    struct Case {
        double x0, y0, x1, y1;
        int result, w, h;
    } const cases[] = {
        {-20, -20, -2, -1, 0, 0, 0},       // wholly above and left
        {W + 1.0, 0, W + 5.0, 4, 0, 0, 0}, // wholly right
        {10, 2, W + 10.0, H + 3.0, 1, 6, 6},
    };
    // The third box runs past the right and bottom edges and keeps columns 10 to W - 1 and rows 2
    // to H - 1. The expected 6 x 6 thus relies on a page of 16 x 8.
    for (Case const& c : cases) {
        ChangeToolType(1004, 0);
        FShape* shape = NewFShape(L"cut");
        ASSERT_NE(shape, nullptr);
        FShapeAddSimplePoint(shape, c.x0, c.y0);
        FShapeAddSimplePoint(shape, c.x1, c.y0);
        FShapeAddSimplePoint(shape, c.x1, c.y1);
        FShapeAddSimplePoint(shape, c.x0, c.y1);
        EXPECT_EQ(Custombrush16CopyShape(Ctx(), shape, 0), c.result);
        if (c.result) {
            RGBABlock const* img = cb_GetImage(Brush(), -1);
            ASSERT_NE(img, nullptr);
            EXPECT_EQ(img->width, c.w);
            EXPECT_EQ(img->height, c.h);
            EXPECT_EQ(img->pixels[img->width * img->height - 1], Colour(9));
        }
        EXPECT_TRUE(MaskEmpty());
        // The shape stays with the test, which deletes it whether or not a brush was made.
        DeleteFShape(shape);
    }
}

TEST_F(BrushCut, ScriptWordsClampReplyAndMirror)
{
    Cutbrush16Tool* t = AsCutTool(GetCutbrush16Tool());
    ASSERT_NE(t, nullptr);
    NewTool* h = &t->Header;
    char reply[128];
    struct Case {
        char const* command;
        char const* reply;
        int smooth, keep, display;
    } const cases[] = {
        {"smooth 250", "smooth 0 ", 100, 0, 0},
        {"SMOOTH -3", "smooth 100 ", 0, 0, 0},
        {"keep 5 display 1", "keep 0 display 0 ", 0, 1, 1},
        {"smooth 7 unknown 3 reset 1", "smooth 0 ", 0, 1, 1},
        {"display", "display 1 ", 0, 1, 0}, // a word without a value reads it as empty
    };
    // The cases share one tool and build on each other, because a reply gives the value from
    // before the command: "smooth 250" answers 0 and stores 100, which the next reply shows. Any
    // non-zero keep is stored as 1. The word reset puts Smooth back to 0 but leaves Keep and
    // Display, and neither it nor an unknown word adds to the reply.
    for (Case const& c : cases) {
        h->ToolCMD(h, c.command, reply, sizeof reply);
        EXPECT_STREQ(reply, c.reply) << c.command;
        EXPECT_EQ(t->Smooth, c.smooth) << c.command;
        EXPECT_EQ(t->Keep, c.keep) << c.command;
        // Each setting is mirrored in a global, which has to change along with the tool's own
        // field.
        EXPECT_EQ(sgKeep, c.keep) << c.command;
        EXPECT_EQ(t->Display, c.display) << c.command;
        EXPECT_EQ(sgDisplayMode, c.display) << c.command;
    }
    char small[8];
    h->ToolCMD(h, "smooth 1 keep 0", small, sizeof small);
    // "smooth " and its terminator fill the 8 bytes exactly, so the reply stops before the value.
    EXPECT_STREQ(small, "smooth ");
    h->DeleteTool(h, 0);
}

// Switches from the cut tool, which the base SetUp leaves current, to the custom brush tool, since
// the crop acts on the current tool.
class BrushOptimise : public BrushCut {
protected:
    Custombrush16Tool* t = nullptr;
    void SetUp() override
    {
        BrushCut::SetUp();
        ChangeToolType(5, 0);
        t = AsCustombrush(HImage.ToolCtx.Tool);
        ASSERT_NE(t, nullptr);
    }
    // Installs a brush of w x h images; image i has an opaque pixel at points[i].
    void Install(int w, int h, std::vector<std::pair<int, int>> const& points)
    {
        // One point makes a still brush whose picture stays in Image; several make a sequence,
        // with Image reused as the work block for each cb_PutImage.
        const bool seq = points.size() > 1;
        cb_ImageAnim* b = cb_NewAnim(w, h, 1.0, seq ? 1 : 0);
        ASSERT_NE(b, nullptr);
        b->Image = AllocBlock(w, h);
        for (auto [x, y] : points) {
            b->Image->Clear();
            // A negative x leaves the image transparent. Otherwise the colour carries the pixel's
            // own coordinates, so it can be recognised after the crop has moved it.
            if (x >= 0)
                b->Image->pixels[y * w + x] = nPixel::Make(255, x, y, 1);
            if (seq) {
                ASSERT_GT(cb_PutImage(b), 0);
            }
        }
        ASSERT_EQ(CustomBrush16SetAnim(Ctx(), b, 1), 1);
    }
};

TEST_F(BrushOptimise, ATransparentBrushBecomesOnePixel)
{
    Install(6, 4, {{-1, 0}});
    // With nothing visible the scan's box is the single pixel (0, 0), so brush and tool size
    // become 1 x 1, not zero.
    CB_OptimizeSourceBrush();
    ASSERT_NE(t->Brush, nullptr);
    EXPECT_EQ(t->Brush->Width, 1);
    EXPECT_EQ(t->Brush->Height, 1);
    EXPECT_EQ(t->Width, 1);
    EXPECT_EQ(t->Height, 1);
}

// Images with their content in different places are cropped to the union, so
// they keep their placement; a custom handle stays on the same brush pixel.
TEST_F(BrushOptimise, AnimatedBrushIsCroppedToTheUnion)
{
    // The union spans columns 10 to 20 and rows 5 to 12, which is 11 x 8. The transparent third
    // image must add nothing: counting its box at (0, 0) would widen the brush to 21.
    Install(50, 40, {{10, 5}, {20, 12}, {-1, 0}});
    t->Handle = 5;
    t->CenterX = 40, t->CenterY = 30;
    CB_OptimizeSourceBrush();
    ASSERT_NE(t->Brush, nullptr);
    EXPECT_EQ(t->Width, 11);
    EXPECT_EQ(t->Height, 8);
    EXPECT_EQ(cb_GetSizeAnim(t->Brush), 3);
    EXPECT_EQ(cb_GetImage(t->Brush, 0)->pixels[0], nPixel::Make(255, 10, 5, 1));
    // (20, 12) less the crop corner (10, 5) is (10, 7), in rows that are now 11 wide.
    EXPECT_EQ(cb_GetImage(t->Brush, 1)->pixels[7 * 11 + 10], nPixel::Make(255, 20, 12, 1));
    // The handle moves by the same corner: 40 - 10 and 30 - 5.
    EXPECT_EQ(t->CenterX, 30);
    EXPECT_EQ(t->CenterY, 25);

    ChangeToolType(1004, 0); // another tool current: nothing happens
    cb_ImageAnim* before = t->Brush;
    CB_OptimizeSourceBrush();
    EXPECT_EQ(t->Brush, before);
}

} // namespace
