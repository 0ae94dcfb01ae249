/*
 * Runs filters and clears over one image or a range of a layer's images and checks the pixels, the
 * undo steps and the current image afterwards. The project asks for the selected range through a
 * hook, which the fixture answers from globals set by Select. The filter callbacks paint a colour
 * made from their index, so the string from Frames tells which images were reached and in what
 * order. Tests load an image and then empty the undo list with ULReset, so that a single ULUndo
 * must bring back the state from before the operation.
 */
#include "pagefixture.h"
#include "recordingtool.h"

#include "blend/selectionmask.h"
#include "platform/quitflag.h"
#include "platform/stopflags.h"
#include "project/layerchange.h"
#include "raster/maskblock.h"
#include "raster/shape.h"
#include "tools/applyfilter.h"
#include "tools/imageclear.h"
#include "tools/newlayerselection.h"
#include "tools/selection.h"
#include "tools/stencil.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Globals because the hook is a lambda without captures and can reach nothing of the fixture.
int gFirst = 0, gLast = 0, gSelected = 0;

class Apply : public PageTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that the hooks installed below are the ones in force
        // when the test runs.
        PageTest::SetUp();
        // No range selected: the images asked for are the current one's, 0.
        gFirst = gLast = gSelected = 0;
        cProjectHooks hooks;
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = gFirst, *last = gLast;
            return gSelected;
        };
        SetProjectHooks(hooks);
    }
    void Select(int first, int last)
    {
        gFirst = first, gLast = last, gSelected = 1;
    }
};

struct Calls {
    std::vector<std::vector<int>> seen; // (index, count) of each call
    std::vector<int> randoms;
};

// The index counts from 0 within the run and is not the image's number: in a run over images 2 to
// 4, image 2 gets Colour(50). Returning 1 lets the run go on.
int Record(int index, int count, void* data)
{
    auto* c = static_cast<Calls*>(data);
    c->seen.push_back({index, count});
    c->randoms.push_back(std::rand());
    HImage.page->Fill(Colour(50 + index));
    return 1;
}

TEST_F(Apply, StillLayersRunOnTheCurrentImageOnly)
{
    cLayer* still = StillLayer(nullptr, 3);
    PUChangeCurrentLayer(still, 0);
    Load(0);
    // Asks for six images, yet a still layer has to give one call, index 0 of 1.
    Select(0, 5);
    Calls calls;
    EXPECT_EQ(ExecSequenceFilter("Op", "Op", Record, &calls), 1);
    EXPECT_EQ(calls.seen, (std::vector<std::vector<int>>{{0, 1}}));
}

TEST_F(Apply, ARangeRunsEveryImageUndoesInOneStepAndRestoresTheStartImage)
{
    cLayer* anim = AnimLayer(nullptr, 5, 10);
    PUChangeCurrentLayer(anim, 1);
    Load(1);
    ULReset();
    Select(2, 9); // clipped to the layer's last image, 4
    Calls calls;
    FilterFonc op;
    op.name = "Paint";
    op.title = "Painting";
    op.apply = FoncExec;
    // FoncExec gets the callback through user2 and the callback's data through user3.
    op.user2 = reinterpret_cast<void*>(&Record);
    op.user3 = &calls;
    op.sameSeed = 1;
    op.noRefresh = 1;
    // Static so that the lambda below, which captures nothing, can write to it.
    static int needRefresh;
    op.begin = [](FilterFonc*) {
        needRefresh = FilterNeedRefresh();
        return 1;
    };
    // The return value is the number of images run: 2 to 9 clipped to 2 to 4 makes 3.
    EXPECT_EQ(ApplyFilter16(&op), 3);
    EXPECT_EQ(needRefresh, 0);
    // The refresh is held back only during the run and has to be on again after it.
    EXPECT_EQ(FilterNeedRefresh(), 1);
    EXPECT_EQ(calls.seen, (std::vector<std::vector<int>>{{0, 3}, {1, 3}, {2, 3}}));
    // With sameSeed each image starts from the same random state, so the first number drawn is
    // equal in all three.
    EXPECT_EQ(calls.randoms[0], calls.randoms[1]);
    EXPECT_EQ(calls.randoms[1], calls.randoms[2]);
    EXPECT_EQ(mProject->CurrentFrame(), 1);
    EXPECT_EQ(Frames(anim), "10 11 50 51 52");
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Frames(anim), "10 11 12 13 14");

    Select(7, 9); // wholly outside the layer: refused
    EXPECT_EQ(ExecSequenceFilter("Op", "Op", Record, &calls), 0);
}

// Paints image `index` and, at image gBreakAt, breaks off as the case says.
enum class eBreak { kRenderStopped, kGaugeStopped, kQuitPending };
eBreak gBreak = eBreak::kRenderStopped;
int gBreakAt = 0;

int PaintAndBreak(int index, int, void*)
{
    // Painting comes before the break, so there is always a changed image to take back.
    HImage.page->Fill(Colour(50 + index));
    if (index < gBreakAt)
        return 1;
    switch (gBreak) {
    case eBreak::kRenderStopped: // the render saw the user's stop and says so
        stop = 1;
        return 0;
    case eBreak::kGaugeStopped: // the gauge's stop, seen after the image
        stop = 1;
        // Reports success although the stop is set, so the run has to look at the flag itself and
        // not just at the return value.
        return 1;
    case eBreak::kQuitPending:
        NeedConfirmQuit(true);
        return 0;
    }
    return 1;
}

TEST_F(Apply, AStoppedRunLeavesTheProjectAsTheUndoStepBeforeIt)
{
    struct Case {
        char const* name;
        eBreak how;
        bool range;
    } const cases[] = {
        {"range, render stopped", eBreak::kRenderStopped, true},
        {"range, gauge stopped", eBreak::kGaugeStopped, true},
        {"range, quit pending", eBreak::kQuitPending, true},
        {"one image, render stopped", eBreak::kRenderStopped, false},
    };
    cLayer* anim = AnimLayer(nullptr, 5, 10);
    PUChangeCurrentLayer(anim, 1);
    for (Case const& c : cases) {
        gBreak = c.how;
        // In a range, images 0 and 1 are finished and image 2 is painted when the break comes, so
        // finished images have to be restored as well. A single image breaks at its only call,
        // index 0.
        gBreakAt = c.range ? 2 : 0;
        gSelected = 0;
        if (c.range)
            Select(0, 4);
        Load(c.range ? 1 : 2);
        // Starting from an empty list, an undo step found afterwards can only be one the stopped
        // run left behind.
        ULReset();
        int const image = mProject->CurrentFrame();
        ExecSequenceFilter("Paint", "Painting", PaintAndBreak, nullptr);
        // Both flags outlive the run; left set, they would break off the next case at once.
        stop = 0;
        NeedConfirmQuit(false);
        EXPECT_EQ(Frames(anim), "10 11 12 13 14") << c.name;
        EXPECT_FALSE(IsUndoPresent()) << c.name;
        EXPECT_EQ(mProject->CurrentFrame(), image) << c.name;
        // The loaded page and its undo copy must go back too, not only the images stored in the
        // layer.
        EXPECT_EQ(HImage.page->pixels[0], Colour(10 + image)) << c.name;
        EXPECT_EQ(HImage.undo->pixels[0], Colour(10 + image)) << c.name;
    }
}

TEST_F(Apply, ClearingARangeWithoutStencilIsOneStepNamedClear)
{
    cLayer* anim = AnimLayer(nullptr, 4, 20);
    PUChangeCurrentLayer(anim, 0);
    Load(0);
    ULReset();
    Select(0, 2);
    ApplySeqClear(0);
    // Frames gives -1 for a cleared image; image 3 lies outside the range and keeps 23.
    EXPECT_EQ(Frames(anim), "-1 -1 -1 23");
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Frames(anim), "20 21 22 23");
}

TEST_F(Apply, StencilProtectsPixelsFromAClear)
{
    cLayer* still = StillLayer(nullptr, 4);
    PUChangeCurrentLayer(still, 0);
    Load(0);
    ASSERT_NE(StencilAllocAndClear(), nullptr);
    HImage.stencilOn = 1;
    // The rest of the stencil is 0 from its allocation, and 0 protects.
    HImage.stencil->samples[0] = 255; // only the first pixel may change
    Refill();
    ApplySeqClear(nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(HImage.page->pixels[0], nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(HImage.page->pixels[1], Colour(4));
}

TEST_F(Apply, MaskAndShapeClearsMakePixelsTransparent)
{
    cLayer* still = StillLayer(nullptr, 4);
    PUChangeCurrentLayer(still, 0);
    Load(0);
    HImage.page->Fill(0xffffffffu);
    MaskBlock mask(W, H, true);
    // The context only borrows this local mask, so the pointer is set back to null before the test
    // ends.
    HImage.ToolCtx.StrokeMask = &mask;
    mask.samples[0] = 65535;
    mask.samples[1] = 32768;
    ApplySeqClearMask(&HImage.ToolCtx);
    EXPECT_EQ(HImage.page->pixels[0], 0u);
    EXPECT_EQ(nPixel::Alpha(HImage.page->pixels[1]), 126u); // about half
    EXPECT_EQ(HImage.page->pixels[2], 0xffffffffu);

    HImage.page->Fill(0xffffffffu);
    FShape* shape = NewFShape(L"box");
    for (auto [x, y] : {std::pair{-4.0, -4.0}, {4.0, -4.0}, {4.0, 3.0}, {-4.0, 3.0}})
        FShapeAddSimplePoint(shape, x, y);
    ApplySeqClearShape(0, shape, &HImage.ToolCtx, 0);
    // Pixels are indexed as y * W + x: the checks look at column 0 of row 0, column 3 of row 2 and
    // column 8 of row 5.
    EXPECT_EQ(HImage.page->pixels[0], 0u);           // inside
    EXPECT_EQ(HImage.page->pixels[2 * W + 3], 0u);   // inside
    EXPECT_EQ(HImage.page->pixels[5 * W + 8], 0xffffffffu); // outside
    DeleteFShape(shape);
    HImage.ToolCtx.StrokeMask = nullptr;
}

TEST_F(Apply, ACutToALayerIsUndoneInOneStep)
{
    cLayer* still = StillLayer(nullptr, 6);
    PUChangeCurrentLayer(still, 0);
    Load(0);
    ULReset();
    const std::string before = State();
    SelectionMask* s = GetSelectionMask();
    for (int x = 0; x < 4; ++x)
        s->mask->samples[x] = 255;
    // The samples were written directly, so the mask has to be told that it is no longer empty.
    s->empty = 0;
    s->sm_wet(s, 0, 0, 4, 1); // selecting switches the stencil on
    ASSERT_EQ(HImage.stencilOn, 1);
    s->sm_wet(s, 0, 0, 4, 1); // and the stencil follows the selection
    Refill();
    // Drops whatever selecting recorded, so that the one undo below can only belong to the cut.
    ULReset();
    const std::string selected = State();
    const int layers = mProject->mLayerCount;
    NewLayerFromSelectionCut(&HImage.ToolCtx, s);
    EXPECT_EQ(mProject->mLayerCount, layers + 1);
    EXPECT_NE(mProject->mCurrentLayer, still);
    Block image(AllocBlock(W, H));
    ASSERT_EQ(still->DisplayRead(image.get(), 0), 1);
    EXPECT_EQ(image->pixels[0], 0u);        // cut out of the image
    EXPECT_EQ(image->pixels[5], Colour(6)); // the rest stays
    ASSERT_EQ(mProject->mCurrentLayer->DisplayRead(image.get(), 0), 1);
    EXPECT_EQ(image->pixels[0], Colour(6)); // and in the new layer
    EXPECT_EQ(image->pixels[5], 0u);
    ASSERT_EQ(ULUndo(), 1);
    // One undo has to remove the new layer and refill the hole in the old one, yet keep the
    // selection, which was made before the step.
    EXPECT_EQ(State(), selected);
    (void)before;
}

} // namespace
