/*
 * Checks the selection mask and the stencil, which share the global HImage: a stroke changes the
 * selection, the selection switches the stencil on or off, and the stencil decides how much of a
 * page change is kept. Many tests write mask samples directly; they then call sm_testempty or set
 * the empty flag by hand, because such a write does not update it. Undo, moves, a changed page
 * size and the drawn outline are checked against the same global state.
 */
#include "pagefixture.h"

#include "blend/selectionmask.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "tools/selection.h"
#include "tools/stencil.h"
#include "core/point2d.h"
#include "project/hudcontext.h"

#include <gtest/gtest.h>

#include <random>
#include <algorithm>
#include <vector>

namespace {

// Returns a copy, so a snapshot keeps its values while the mask changes. Rows are taken as packed,
// width samples each.
std::vector<unsigned char> Samples(SelectionMask* s)
{
    return std::vector<unsigned char>(s->mask->samples, s->mask->samples + s->mask->width * s->mask->height);
}

class Selection : public PageTest {};

TEST_F(Selection, ANewSelectionIsEmptyAndRestrictsNothing)
{
    SelectionMask* s = GetSelectionMask();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(GetSelectionMask(), s);
    // Starting from 9 shows that sm_getzone writes zeros even when it reports no zone; the OR
    // below is 0 only if all four are 0.
    int x = 9, y = 9, w = 9, h = 9;
    EXPECT_EQ(s->sm_getzone(s, &x, &y, &w, &h), 0);
    EXPECT_EQ(x | y | w | h, 0);
    EXPECT_EQ(HImage.stencilOn, 0);
}

TEST_F(Selection, StrokesAddAndSubtractAndTheStencilFollows)
{
    SelectionMask* s = GetSelectionMask();
    // Stroke samples have 16 bits and selection samples 8: 0xffff arrives as 255, while 0x00ff is
    // too small to give 1.
    MaskBlock stroke(W, H, true);
    stroke.samples[2 * W + 10] = 0xffff;
    stroke.samples[0] = 0x00ff; // below 256: no change, but marks the selection not empty
    s->sm_blendmask(s, &stroke, -3, -3, 20, 20); // clipped to the mask
    EXPECT_EQ(s->empty, 0);
    EXPECT_EQ(s->mask->samples[2 * W + 10], 255);
    EXPECT_EQ(s->mask->samples[0], 0);
    EXPECT_EQ(HImage.stencilOn, 1); // selecting switched the stencil on
    ASSERT_NE(HImage.stencil, nullptr);
    EXPECT_EQ(HImage.ToolCtx.Stencil, HImage.stencil);
    int x, y, w, h;
    EXPECT_EQ(s->sm_getzone(s, &x, &y, &w, &h), 1);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{10, 2, 1, 1}));

    // Mode 1 subtracts. The same stroke takes sample (10,2) from 255 back to 0, which leaves
    // nothing selected.
    s->sm_setmode(s, 1);
    s->sm_blendmask(s, &stroke, 0, 0, W, H); // subtracting the last samples: empty, stencil off
    EXPECT_EQ(s->empty, 1);
    EXPECT_EQ(HImage.stencilOn, 0);

    // With 1 the mask is filled, not emptied: sm_testempty still finds selected samples.
    s->sm_clear(s, 1);
    EXPECT_EQ(s->empty, 0);
    EXPECT_EQ(s->sm_testempty(s), 0);
}

TEST_F(Selection, UndoAndRedoGiveBackTheMaskBitForBit)
{
    SelectionMask* s = GetSelectionMask();
    // The fixed seed gives the same mask on every run. About two samples in three are zero, so
    // zeros and varied values are mixed.
    std::mt19937 rng(7);
    for (int i = 0; i < W * H; ++i)
        s->mask->samples[i] = static_cast<unsigned char>(rng() % 3 == 0 ? rng() : 0);
    s->sm_testempty(s);
    const auto before = Samples(s);
    s->sm_invert(s);
    const auto after = Samples(s);
    // If inverting changed nothing, the undo and redo checks below would prove nothing.
    ASSERT_NE(before, after);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Samples(s), before);
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(Samples(s), after);
    // A second undo shows that the redo left the record usable.
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Samples(s), before);
}

TEST_F(Selection, AMaskOfAnotherSizeIsMadeAnewAndOldUndoRestoresNothing)
{
    SelectionMask* s = GetSelectionMask();
    s->sm_clear(s, 1);
    // The page shrinks (a crop): the selection is remade at the new size.
    Block small(AllocBlock(W / 2, H / 2));
    // The fixture's page is kept here and put back at the end, before small releases the block
    // that HImage.page points to meanwhile.
    RGBABlock* page = HImage.page;
    HImage.page = small.get();
    // From here on the test uses again, not s, since this call may replace the mask.
    SelectionMask* again = GetSelectionMask();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mask->width, W / 2);
    EXPECT_EQ(again->empty, 1);
    // The undo record of the full-size clear does not fit the new mask.
    EXPECT_EQ(ULUndo(), 1);
    // The undo call itself reports 1, but the quarter-size mask must stay all zero.
    EXPECT_EQ(Samples(again), std::vector<unsigned char>(std::size_t(W / 2 * H / 2), 0));
    HImage.page = page;
}

TEST_F(Selection, MoveRestoresFromTheSourceAtItsStart)
{
    SelectionMask* s = GetSelectionMask();
    s->mask->samples[3 * W + 3] = 200;
    s->sm_testempty(s);
    s->sm_move(s, 0, 0, 0);
    const auto start = Samples(s);
    // A stray sample written after the first move. The next call must rebuild the mask from the
    // source kept at that move, which wipes the 9 out.
    s->mask->samples[0] = 9;
    s->sm_move(s, 0, 0, 65536);
    EXPECT_EQ(Samples(s), start);
    // Moves the source, not the mask as it stands: (3,3) goes to (5,4) and its old place is empty.
    s->sm_move(s, 2, 1, 1); // whole pixels
    EXPECT_EQ(s->mask->samples[4 * W + 5], 200);
    EXPECT_EQ(s->mask->samples[3 * W + 3], 0);
}

TEST_F(Selection, MoveShiftsOrWrapsWholeOrSubPixel)
{
    // Bit 0: shift with empty space coming in, else wrap round; bit 2: sub-pixel.
    struct Case {
        double dx, dy;
        int flags;
        // Each case starts from one sample of 200 at (3,3). An offset of -5 gives column -2, which
        // is lost in a shift and becomes W - 2 when wrapped. An offset of -3.5 gives column -0.5,
        // shared as 100 each between column -1, wrapped to W - 1, and column 0.
        std::vector<std::pair<int, int>> at; // (index, value) of every non-zero sample
    } const cases[] = {
        {-5, 0, 1, {}},                                  // shifted off the left edge
        {-5, 0, 0, {{3 * W + W - 2, 200}}},              // wrapped round to the right
        {0, -4, 0, {{(H - 1) * W + 3, 200}}},            // and round to the bottom
        {2.7, 0, 1, {{3 * W + 5, 200}}},                 // whole pixels: the floor of the offset
        {0.5, 0, 5, {{3 * W + 3, 100}, {3 * W + 4, 100}}}, // half a pixel: shared
        {-3.5, 0, 4, {{3 * W + W - 1, 100}, {3 * W + 0, 100}}}, // and wrapped
    };
    // As in a pan drag, the stencil is on: no move dries the source.
    ASSERT_NE(StencilAllocAndClear(), nullptr);
    HImage.stencilOn = 1;
    SelectionMask* s = GetSelectionMask();
    s->mask->samples[3 * W + 3] = 200;
    s->sm_testempty(s);
    // Takes the source once for all cases. Offsets therefore do not add up: the first case empties
    // the mask, and the second still finds the 200.
    s->sm_move(s, 0, 0, 65536);
    for (const Case& c : cases) {
        s->sm_move(s, c.dx, c.dy, c.flags);
        std::vector<std::pair<int, int>> got;
        for (int i = 0; i < W * H; ++i)
            if (s->mask->samples[i])
                got.emplace_back(i, s->mask->samples[i]);
        std::sort(got.begin(), got.end());
        auto want = c.at;
        // The last case lists column W - 1 before column 0, so both lists are put in index order
        // before comparing.
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.dx << "," << c.dy << " flags " << c.flags;
    }
}

class Stencil : public PageTest {};

TEST_F(Stencil, ChangesAreKeptInProportionToTheStencil)
{
    // The result is undo + (page - undo) * stencil / 255, rounded. For the last case: 200 - 100 *
    // 64 / 255 = 174.9, so 175.
    struct Case {
        unsigned stencil, undo, page, want;
    } const cases[] = {{128, 0, 255, 128}, {0, 10, 200, 10}, {255, 10, 200, 200}, {64, 200, 100, 175}};
    ASSERT_NE(StencilAllocAndClear(), nullptr);
    HImage.stencilOn = 1;
    for (auto const& c : cases) {
        std::memset(HImage.stencil->samples, int(c.stencil), W * H);
        HImage.undo->Fill(nPixel::Make(c.undo, c.undo, c.undo, c.undo));
        HImage.page->Fill(nPixel::Make(c.page, c.page, c.page, c.page));
        EXPECT_EQ(BlendCurrentImageWithStencil(), 1);
        // The last pixel is checked, so a blend that stops short of the page's end fails.
        EXPECT_EQ(HImage.page->pixels[W * H - 1], nPixel::Make(c.want, c.want, c.want, c.want)) << c.stencil;
    }
    HImage.stencilOn = 0;
    HImage.page->Fill(1);
    EXPECT_EQ(BlendCurrentImageWithStencil(), 0);
    EXPECT_EQ(HImage.page->pixels[0], 1u);
}

TEST_F(Stencil, AStencilOfAnotherSizeIsNeverApplied)
{
    // One column too wide: read with the page's row length, its rows would drift by one sample
    // each.
    HImage.stencil = AllocByteBlock(W + 1, H);
    HImage.stencilOn = 1;
    HImage.page->Fill(5);
    EXPECT_EQ(BlendCurrentImageWithStencil(), 0);
    EXPECT_EQ(HImage.page->pixels[0], 5u);
    ASSERT_NE(StencilAllocAndClear(), nullptr); // remade at the page size
    EXPECT_EQ(HImage.stencil->width, W);
}

TEST_F(Stencil, LayersAndSelectionBuildIt)
{
    Block clear(AllocBlock(W, H));
    ByteBlock st(W, H, true);
    BlendBlockToStencil(clear.get(), &st, 0);
    EXPECT_EQ(st.samples[0], 0);
    // The last argument inverts the result: the same layer gives 0 with 0 and 255 with 1.
    BlendBlockToStencil(clear.get(), &st, 1);
    EXPECT_EQ(st.samples[0], 255);

    SelectionMask* s = GetSelectionMask();
    s->mask->samples[1] = 128;
    s->empty = 0;
    // Works on the stencil left by the inverted call: sample 0, outside the selection, falls from
    // 255 to 0, and sample 1 ends at its selection value of 128.
    BlendSelectionToStencil(&st);
    EXPECT_EQ(st.samples[0], 0);
    EXPECT_EQ(st.samples[1], 128);
}

TEST_F(Stencil, ToggleTwiceRebuildsTwiceAndComesBack)
{
    // Static, so the lambda can count without a capture. It is set to 0 separately because a
    // static keeps its value when the test is repeated.
    static int rebuilt;
    rebuilt = 0;
    cProjectHooks hooks;
    hooks.duGenerateDisplay = [] { return ++rebuilt; };
    SetProjectHooks(hooks);
    // The return value is the new state of the flag, so two calls end where they began.
    EXPECT_EQ(ToggleStencilFlag(), 1);
    EXPECT_EQ(ToggleStencilFlag(), 0);
    EXPECT_EQ(rebuilt, 2);
}

// Keeps the end points of each DrawLine and ignores other drawing. The conversions return their
// input, so lengths stay in page pixels.
struct Lines : cHudContext {
    std::vector<std::vector<double>> lines;
    void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel) override { lines.push_back({a.x, a.y, b.x, b.y}); }
    void DrawGrid(cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawDrawingDisk(Pixel) override {}
    void DrawSpline(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawPolyLine(cArray<cPoint2D> const&, bool, Pixel) override {}
    void DrawHandle(cPoint2D const&, eHandle, Pixel, bool) override {}
    void DrawHandle(cPoint2D const&, cPoint2D const&, eHandle, Pixel, bool) override {}
    void DrawText(cPoint2D const&, cWString const&, int, Pixel, bool) override {}
    void DrawEllipse(cPoint2D const&, double, double, double, Pixel, bool) override {}
    void DrawDisplaySegment(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawImage(RGBABlock const*, cPoint2D const&, cPoint2D const&, cPoint2D const&, cPoint2D const&,
                   double) override
    {
    }
    cPoint2D ToHud(cPoint2D const& p) override { return p; }
    cPoint2D ToProject(cPoint2D const& p) override { return p; }
    cPoint2D HudRotation(cPoint2D const& v) override { return v; }
    cPoint2D HudInverseRotation(cPoint2D const& v) override { return v; }
    cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) override { return {b.x - a.x, b.y - a.y}; }
};

TEST_F(Stencil, OutlineOfOnePixelIsFourUnitLines)
{
    SelectionMask* s = GetSelectionMask();
    // A corner pixel: two of its four sides lie on the page border and must still be drawn.
    s->mask->samples[0] = 255;
    s->empty = 0;
    HImage.stencilOn = 1;
    Lines hud;
    RefreshStencilHud(&hud, 0, 1000, 0);
    EXPECT_EQ(hud.lines.size(), 4u);
    // The sum of both differences is 1 for a unit side, whether it is horizontal or vertical and
    // whichever way it was drawn.
    for (auto const& l : hud.lines)
        EXPECT_DOUBLE_EQ(std::abs(l[2] - l[0]) + std::abs(l[3] - l[1]), 1.0);
}

} // namespace
