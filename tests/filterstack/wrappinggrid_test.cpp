// The grid warp: its engine (lattice, automatic tangents, identity and shifts,
// fields, dense grids), the WrappingGrid filter's grids, counts and resets,
// and its canvas editing (handles, box operations, copies and swaps).
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "display/hud.h"
#include "filterstack/filters/warps/gridwarp.h"
#include "filterstack/filters/warps/wrappinggrid.h"
#include "filterstack/meta/metaboundingbox.h"
#include "filterstack/meta/metagridhandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"

#include "tests/support/cpuclock.h"
#include "tests/support/sanitizerslowdown.h"

#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace nFilterStack;

namespace nWrappinggridTest {

// Tests the grid warp in three layers: the engine alone, the filter that holds source and
// destination points as parameters, and the handles and boxes that edit them on the canvas. Noise
// supplies images that are random but repeatable for a seed, with colour parts no larger than
// alpha, so a pixel fetched from the wrong place is very likely to show. Points are stored row by
// row, so index = row * columns + column throughout. The canvas tests change a mode parameter and
// then look at the objects the context holds, which the filter replaces by itself.
std::unique_ptr<RGBABlock> Noise(int w, int h, unsigned seed)
{
    auto block = std::make_unique<RGBABlock>(w, h, false);
    std::mt19937 random(seed);
    for (int i = 0; i < w * h; ++i) {
        unsigned const a = random() % 256;
        // Each colour part is drawn from 0 .. a, as premultiplied pixels require; a fully
        // transparent pixel is all zero.
        auto part = [&] { return a ? unsigned(random() % (a + 1)) : 0u; };
        block->pixels[i] = nPixel::Make(a, part(), part(), part());
    }
    return block;
}

// Compares x and y only; z is not checked. It serves for positions as well as for tangents, which
// are offsets from their centre.
void ExpectPoint(cPoint3D const& p, double x, double y, char const* what)
{
    EXPECT_DOUBLE_EQ(p.x, x) << what;
    EXPECT_DOUBLE_EQ(p.y, y) << what;
}

TEST(GridWarp, AutomaticTangentsFollowTheNeighbours)
{
    // The arguments are the left, right, top and bottom neighbours and then the node itself. Each
    // tangent comes out as a quarter of the way to its neighbour: (8 - 4) / 4 = 1 to the right, (6
    // - 0) / 4 = 1.5 to the bottom.
    cPointGrid3D const n = GetVector({0, 0, 0}, {8, 0, 0}, {4, -2, 0}, {4, 6, 0}, {4, 0, 0});
    ExpectPoint(n.center, 4, 0, "centre");
    ExpectPoint(n.left, -1, 0, "left");
    ExpectPoint(n.right, 1, 0, "right");
    ExpectPoint(n.top, 0, -0.5, "top");
    ExpectPoint(n.bottom, 0, 1.5, "bottom");
    // On the left border the missing neighbour is the node itself.
    cPointGrid3D const edge = GetVector({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    ExpectPoint(edge.left, 0, 0, "border left");
    ExpectPoint(edge.right, 2.5, 0, "border right");
    ExpectPoint(edge.top, 0, 0, "no vertical neighbours");

    cRenderWrappingGrid engine(100, 80, 2, 2);
    engine.Init();
    ExpectPoint(engine.FullXY(1, 1).center, 100, 80, "lattice corner");
    engine.tangentMode = cRenderWrappingGrid::kStoredTangents;
    // The stored tangents of a fresh engine are a quarter of the spacing as well: 100 / 4 = 25
    // across and 80 / 4 = 20 down.
    ExpectPoint(engine.FullUV(0, 0).right, 25, 0, "stored right");
    // Column 7 is taken as 1 and row -3 as 0, the nearest node of the 2 x 2 lattice.
    ExpectPoint(engine.FullUV(7, -3).bottom, 0, 20, "indices clamp");
    engine.tangentMode = cRenderWrappingGrid::kStraight;
    ExpectPoint(engine.FullUV(0, 0).right, 0, 0, "straight cells");
}

TEST(GridWarp, AnIdentityGridLeavesTheImage)
{
    auto const src = Noise(37, 29, 5);
    struct {
        cRenderWrappingGrid::eTangentMode mode;
        bool preview;
    } const cases[] = {{cRenderWrappingGrid::kStoredTangents, false}, {cRenderWrappingGrid::kStraight, false},
                       {cRenderWrappingGrid::kAutomaticTangents, false}, {cRenderWrappingGrid::kAutomaticTangents, true}};
    for (auto const& c : cases) {
        // Four columns over 37 pixels give cells about 12.3 wide, so cell borders fall between
        // pixels and the identity must hold there too.
        cRenderWrappingGrid engine(37, 29, 4, 3);
        engine.Init();
        engine.tangentMode = c.mode;
        RGBABlock dst(37, 29, true);
        engine.Render(src.get(), &dst, c.preview, nField::kFrame);
        // Differences are counted, so a failure gives one message for each case instead of one for
        // each pixel.
        int differ = 0;
        for (int i = 0; i < 37 * 29; ++i)
            differ += dst.pixels[i] != src->pixels[i];
        EXPECT_EQ(differ, 0) << "mode " << c.mode << " preview " << c.preview;
    }
}

TEST(GridWarp, LaterCellsCoverDeeperOnesAndFieldsKeepTheirRows)
{
    // A 3 x 2 grid whose right column is pulled onto the left one: the right
    // cell (blue) folds back over the left cell (red). The deeper cell is
    // drawn first and the other one covers it.
    RGBABlock src(20, 10, false);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            src.pixels[y * 20 + x] = x < 10 ? nPixel::Make(255, 255, 0, 0) : nPixel::Make(255, 0, 0, 255);
    auto render = [&](double leftDepth, nField::eFieldPosition field) {
        cRenderWrappingGrid engine(20, 10, 3, 2);
        engine.Init();
        engine.tangentMode = cRenderWrappingGrid::kStraight;
        for (int r = 0; r < 2; ++r) {
            // Index r * 3 + 2 is the right node of row r. With it at x = 0 the right cell runs
            // from the middle column, x = 10, back over the whole left cell, and column 3 lies in
            // both.
            engine.XY(r * 3 + 2).center.x = 0;
            // Only the left column gets a depth. The larger z is the deeper one: 1 puts the red
            // cell below the blue, -1 puts it on top.
            engine.XY(r * 3).center.z = leftDepth;
        }
        RGBABlock dst(20, 10, true);
        engine.Render(&src, &dst, false, field);
        return std::vector<Pixel>(dst.pixels, dst.pixels + 200);
    };
    auto const deepLeft = render(1, nField::kFrame);
    EXPECT_EQ(nPixel::Blue(deepLeft[5 * 20 + 3]), 255u) << "the right cell drawn last";
    auto const deepRight = render(-1, nField::kFrame);
    EXPECT_EQ(nPixel::Red(deepRight[5 * 20 + 3]), 255u) << "the left cell drawn last";
    // With the odd field only odd rows are drawn, and they must match the full frame; even rows
    // stay 0.
    auto const odd = render(1, nField::kOddField);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(odd[y * 20 + 3], y % 2 ? deepLeft[y * 20 + 3] : 0u) << y;
}

TEST(GridWarp, DamagedNodesDoNotSpoilTheSoundCells)
{
    // The right cell of a 3 x 2 grid gets a damaged corner far to the lower
    // right; the left cell (columns 0 .. 15) is still drawn as it is.
    auto const src = Noise(32, 16, 2);
    double const inf = std::numeric_limits<double>::infinity();
    // Besides the values that are not finite, two finite ones are far beyond the range of a 32-bit
    // int, so a check for finite numbers alone would not cover the list.
    double const bad[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, 3e18};
    for (double v : bad) {
        cRenderWrappingGrid engine(32, 16, 3, 2);
        engine.Init();
        engine.tangentMode = cRenderWrappingGrid::kStraight;
        // Node 2 is the top right one and belongs to the right cell only.
        engine.XY(2).center = cPoint3D(v, v, 0);
        RGBABlock dst(32, 16, true);
        engine.Render(src.get(), &dst, false, nField::kFrame);
        // The cells meet at x = 16; the comparison stops two columns before that border. The
        // assertion ends the test at the first wrong pixel.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 14; ++x)
                ASSERT_EQ(dst.pixels[y * 32 + x], src->pixels[y * 32 + x]) << v << " at " << x << "," << y;
    }
}

TEST(GridWarp, ADenseGridOverASmallImageCostsItsPixels)
{
    // The largest grid over a 9 x 7 image: nearly every cell lies between
    // pixel centres. Such cells draw nothing, so they must not be cut to full
    // depth (each would cost 4096 triangles, seconds for the frame).
    auto const src = Noise(9, 7, 11);
    auto const spentFrom = cCpuClock::now();
    for (auto mode : {cRenderWrappingGrid::kStoredTangents, cRenderWrappingGrid::kAutomaticTangents}) {
        // A grid of 100 x 100 points has 99 * 99 = 9801 cells for 63 pixels. At 4096 triangles
        // each, that would be about 40 million for one frame.
        cRenderWrappingGrid engine(9, 7, 100, 100);
        engine.Init();
        engine.tangentMode = mode;
        RGBABlock dst(9, 7, true);
        engine.Render(src.get(), &dst, false, nField::kFrame);
        EXPECT_EQ(std::memcmp(dst.pixels, src->pixels, 9 * 7 * sizeof(Pixel)), 0) << "mode " << mode;
    }
    // Processor time is measured instead of elapsed time, so other work on the machine weighs
    // less. The limit covers both modes and grows with the slowdown of a sanitizer build.
    EXPECT_LT(CpuSecondsSince(spentFrom), 1.5 * kSanitizerSlowdown);
}

std::wstring ElementName(cFSFWrappingGrid const& f, int i)
{
    return f.grid->Parameter(i)->Name().Chars();
}

// The sizes are compared first: with a shorter text the subtraction would wrap around and compare
// would throw.
bool EndsWith(std::wstring const& text, std::wstring const& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(WrappingGrid, NewGridIsTheRestLatticeOfTheProject)
{
    cFSFWrappingGrid f(nullptr);
    ASSERT_EQ(f.grid->ParameterCount(), 16);
    // Point 9 of the 4 x 4 grid is column 1, row 2: 720 / 3 = 240 and 2 * 576 / 3 = 384. The
    // filter's tangents are a third of the spacing, 240 / 3 = 80 and 192 / 3 = 64, unlike the
    // quarter the engine uses.
    for (cParameterPointGrid3* p : {f.grid->Source(9), f.grid->Destination(9)}) {
        cPointGrid3D const v = p->Value();
        ExpectPoint(v.center, 240, 384, "centre");
        ExpectPoint(v.left, -80, 0, "left");
        ExpectPoint(v.right, 80, 0, "right");
        ExpectPoint(v.top, 0, -64, "top");
        ExpectPoint(v.bottom, 0, 64, "bottom");
    }
    ExpectPoint(f.grid->Destination(15)->Value().center, 720, 576, "last point");
    EXPECT_TRUE(EndsWith(ElementName(f, 5), L" : 01 - 01")) << ElementName(f, 5);

    // Counts typed in the panel rebuild the grid.
    f.columns->ValueGUI(3);
    f.rows->ValueGUI(2);
    ASSERT_EQ(f.grid->ParameterCount(), 6);
    // With three columns, index 5 is column 2, row 1; with four it was column 1, row 1. The names
    // must follow the new count.
    EXPECT_TRUE(EndsWith(ElementName(f, 5), L" : 02 - 01")) << ElementName(f, 5);
    ExpectPoint(f.grid->Source(5)->Value().center, 720, 576, "3 x 2 corner");
}

TEST(WrappingGrid, ResetsPutPointsBack)
{
    cFSFWrappingGrid f(nullptr);
    cPointGrid3D moved;
    moved.center = cPoint3D(1, 2, 0);
    f.grid->Source(6)->Value(moved);
    f.grid->Destination(6)->Value(moved);
    // Resetting one point touches neither its partner nor the counts. Point 6 is column 2, row 1,
    // so it returns to 480, 192.
    f.ResetParameter(f.grid->Destination(6));
    ExpectPoint(f.grid->Destination(6)->Value().center, 480, 192, "reset point");
    ExpectPoint(f.grid->Source(6)->Value().center, 1, 2, "its partner");

    f.columns->ValueGUI(6);
    f.splineMode->Value(cFSFWrappingGrid::kFreeTangents);
    f.displayMode->Value(cFSFWrappingGrid::kShowSource);
    f.editMode->Value(cFSFWrappingGrid::kEditBox);
    // A full reset brings back the 4 x 4 grid and the spline and display modes, but the edit mode
    // stays as the user set it.
    f.ResetAllValues();
    EXPECT_EQ(f.grid->ParameterCount(), 16);
    EXPECT_EQ(f.splineMode->Value(), cFSFWrappingGrid::kSmoothCells);
    EXPECT_EQ(f.displayMode->Value(), cFSFWrappingGrid::kShowDestination);
    EXPECT_EQ(f.editMode->Value(), cFSFWrappingGrid::kEditBox);
}

TEST(WrappingGrid, ShiftedDestinationMovesThePicture)
{
    int const W = 720, H = 576;
    auto const src = Noise(W, H, 9);
    cFSFWrappingGrid f(nullptr);
    // Straight cells keep the tangents out of the result, so moving the centres alone gives an
    // exact shift.
    f.splineMode->Value(cFSFWrappingGrid::kStraightCells);
    for (int i = 0; i < 16; ++i) {
        cPointGrid3D v = f.grid->Destination(i)->Value();
        v.center.x -= 3;
        f.grid->Destination(i)->Value(v);
    }
    RGBABlock dst(W, H, false);
    f.Render(src.get(), &dst, nStackTest::Context(W, H));
    int wrong = 0;
    // A destination moved 3 to the left shows source pixel x + 3 at x. For the last three columns
    // the source has nothing left, and they must be 0.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            wrong += dst.pixels[y * W + x] != (x < W - 3 ? src->pixels[y * W + x + 3] : 0u);
    EXPECT_EQ(wrong, 0);
}

TEST(WrappingGrid, LoadingKeepsThePointsAndCopesWithDamagedCounts)
{
    cFSFWrappingGrid saved(nullptr);
    cPointGrid3D moved = saved.grid->Destination(7)->Value();
    moved.center = cPoint3D(11, 12, 0);
    saved.grid->Destination(7)->Value(moved);
    cFileConfig config;
    cWString const section(L"G");
    ASSERT_TRUE(saved.Save(&config, cFileSystemPath(), section));
    {
        cFSFWrappingGrid loaded(nullptr);
        // The grid has 2 x 4 = 8 points before loading, so Load has to rebuild it to take in the
        // 16 saved ones.
        loaded.columns->ValueGUI(2);
        ASSERT_TRUE(loaded.Load(&config, cFileSystemPath(), section));
        ASSERT_EQ(loaded.grid->ParameterCount(), 16);
        EXPECT_EQ(loaded.columns->Value(), 4);
        ExpectPoint(loaded.grid->Destination(7)->Value().center, 11, 12, "loaded point");
    }
    // A damaged stack: more or fewer elements than columns x rows.
    auto const src = Noise(40, 30, 3);
    // With four rows, 3 columns ask for 12 points and 5 ask for 20, while 16 are stored. Drawing
    // has to cope with a surplus as well as with a shortage.
    for (int columns : {3, 5}) {
        config.Set(section, cWString(L"Param_0__value"), columns);
        cFSFWrappingGrid f(nullptr);
        ASSERT_TRUE(f.Load(&config, cFileSystemPath(), section));
        ASSERT_EQ(f.columns->Value(), columns);
        // Load keeps the stored elements and does not fit them to the damaged count.
        ASSERT_EQ(f.grid->ParameterCount(), 16);
        RGBABlock dst(40, 30, true);
        // No pixels are compared: the calls only have to get through the mismatch.
        f.Render(src.get(), &dst, nStackTest::Context(40, 30));
        f.MetaDraw(nullptr);
        std::unique_ptr<cMetaContext> meta(f.InstallMeta());
        // There is one handle for each stored element, whatever the counts say.
        EXPECT_EQ(static_cast<cMetaHudContext*>(meta.get())->ObjectCount(), 16);
    }
}

class WrappingGridCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        meta.reset(filter.InstallMeta());
        // Only a second view of the object that meta owns; it must not be deleted.
        hud = dynamic_cast<cMetaHudContext*>(meta.get());
        ASSERT_NE(hud, nullptr);
        hud->MetaStart();
        // The recording overlay has to be in the tool context before handles are drawn, because
        // they draw through it.
        tool.Hud = &overlay;
        hud->DrawingContext(&tool);
    }
    void TearDown() override { filter.MetaStop(meta.get()); }
    // Draws the current handles on a cleared overlay and returns their texts in drawing order. The
    // objects are fetched on each call, so it may be used again after a mode change.
    std::vector<std::wstring> Labels()
    {
        overlay.Clear();
        for (int i = 0; i < hud->ObjectCount(); ++i)
            hud->Object(i)->Draw(hud);
        std::vector<std::wstring> labels;
        for (cWString const& t : overlay.texts)
            labels.emplace_back(t.Chars());
        return labels;
    }
    // Members are destroyed in reverse order, so the filter outlives the context it installed.
    cFSFWrappingGrid filter{nullptr};
    std::unique_ptr<cMetaContext> meta;
    cMetaHudContext* hud = nullptr;
    cRecordingHud overlay;
    ToolContext tool;
};

TEST_F(WrappingGridCanvas, HandlesFollowTheModes)
{
    std::vector<std::wstring> labels = Labels();
    ASSERT_EQ(labels.size(), 16u);
    // A label has the letter of the shown grid, then column and row: handle 4 is the first of the
    // second row, 0 - 1.
    EXPECT_EQ(labels[0], L"D 0 - 0");
    EXPECT_EQ(labels[1], L"D 1 - 0");
    EXPECT_EQ(labels[4], L"D 0 - 1");
    EXPECT_EQ(labels[15], L"D 3 - 3");
    filter.displayMode->Value(cFSFWrappingGrid::kShowSource);
    EXPECT_EQ(Labels()[6], L"S 2 - 1");

    // Changing the edit mode replaces the objects at once, so a pointer taken from the context
    // before the change must not be used after it.
    filter.editMode->Value(cFSFWrappingGrid::kEditBox);
    ASSERT_EQ(hud->ObjectCount(), 1);
    EXPECT_NE(dynamic_cast<cMetaBoundingBox*>(hud->Object(0)), nullptr);
    filter.editMode->Value(cFSFWrappingGrid::kEditPoints);
    EXPECT_EQ(hud->ObjectCount(), 16);

    // Selecting a handle makes its element current.
    filter.grid->Value(0);
    // The current element was set to 0 just before, so the 6 can only come from this call.
    filter.SelectCB(hud->Object(6));
    EXPECT_EQ(filter.grid->Value(), 6);
    // Its reset puts the shown point back.
    cPointGrid3D moved;
    // The display mode is still the source grid, so the source point is the one the handle's reset
    // has to restore.
    filter.grid->Source(6)->Value(moved);
    filter.ResetCB(hud->Object(6));
    ExpectPoint(filter.grid->Source(6)->Value().center, 480, 192, "reset through the handle");
}

TEST_F(WrappingGridCanvas, CopiesAndSwapExchangeValuesAndReturnToTheHandleMode)
{
    cPointGrid3D a, b;
    a.center = cPoint3D(5, 6, 0);
    b.center = cPoint3D(7, 8, 0);
    filter.grid->Source(2)->Value(a);
    filter.grid->Destination(2)->Value(b);
    // Swap and copy are commands given as edit modes: setting one does the work at once, and the
    // parameter then returns to the handle mode that was active before.
    filter.editMode->Value(cFSFWrappingGrid::kSwap);
    ExpectPoint(filter.grid->Source(2)->Value().center, 7, 8, "swapped source");
    ExpectPoint(filter.grid->Destination(2)->Value().center, 5, 6, "swapped destination");
    EXPECT_EQ(filter.editMode->Value(), cFSFWrappingGrid::kEditPoints);
    EXPECT_EQ(hud->ObjectCount(), 16);

    filter.editMode->Value(cFSFWrappingGrid::kEditBox);
    // After the swap the source holds 7, 8, which the copy brings to the destination. The mode
    // returns to the box this time, not to the points.
    filter.editMode->Value(cFSFWrappingGrid::kSourceToDestination);
    ExpectPoint(filter.grid->Destination(2)->Value().center, 7, 8, "copied to the destination");
    EXPECT_EQ(filter.editMode->Value(), cFSFWrappingGrid::kEditBox);
    // Both points are set apart again; after the copy above they were equal, and a copy in the
    // other direction would have shown nothing.
    filter.grid->Destination(2)->Value(b);
    filter.grid->Source(2)->Value(a);
    filter.editMode->Value(cFSFWrappingGrid::kDestinationToSource);
    ExpectPoint(filter.grid->Source(2)->Value().center, 7, 8, "copied to the source");
    EXPECT_EQ(hud->ObjectCount(), 1);
}

TEST_F(WrappingGridCanvas, BoxOperationsMoveTheShownGrid)
{
    cPoint2D lo, hi;
    ASSERT_TRUE(filter.BoundingBox(lo, hi));
    ExpectPoint(cPoint3D(lo.x, lo.y, 0), 0, 0, "box min");
    ExpectPoint(cPoint3D(hi.x, hi.y, 0), 720, 576, "box max");

    // The first argument is the fixed point, the second the factors. Point 5 goes from 240, 192 to
    // 120, 384, and its right tangent from 80 to 40. Only the shown destination changes.
    filter.Stretch(cPoint2D(0, 0), cPoint2D(0.5, 2));
    cPointGrid3D v = filter.grid->Destination(5)->Value();
    ExpectPoint(v.center, 120, 384, "stretched centre");
    ExpectPoint(v.right, 40, 0, "stretched handle");
    ExpectPoint(filter.grid->Source(5)->Value().center, 240, 192, "the other grid");

    filter.Move(cPoint2D(1, -2));
    ExpectPoint(filter.grid->Destination(5)->Value().center, 121, 382, "moved");

    cPointGrid3D p;
    p.center = cPoint3D(10, 0, 0);
    p.right = cPoint3D(5, 0, 0);
    filter.grid->Destination(0)->Value(p);
    // A positive quarter turn takes 10, 0 to 0, -10, which is upwards, as y grows downwards. The
    // tangent is turned like an offset, from 5, 0 to 0, -5.
    filter.Rotate(cPoint2D(0, 0), std::numbers::pi / 2);
    v = filter.grid->Destination(0)->Value();
    // The cosine of a rounded pi / 2 is not exactly 0, so these checks need a tolerance.
    EXPECT_NEAR(v.center.x, 0, 1e-9);
    EXPECT_NEAR(v.center.y, -10, 1e-9);
    EXPECT_NEAR(v.right.x, 0, 1e-9);
    EXPECT_NEAR(v.right.y, -5, 1e-9);

    filter.grid->DeleteAllParameters();
    // Without points there is no box, and the false result says so; lo and hi are not read after
    // it.
    EXPECT_FALSE(filter.BoundingBox(lo, hi));
}

TEST_F(WrappingGridCanvas, DrawsBothGrids)
{
    filter.splineMode->Value(cFSFWrappingGrid::kStraightCells);
    overlay.Clear();
    filter.MetaDraw(hud);
    // Two grids of 4 x 4 points, each edge drawn as two halves.
    ASSERT_EQ(overlay.lines.size(), 2u * 2 * 24);
    EXPECT_EQ(overlay.lines.back().colour, nPixel::Make(255, 128, 255, 128));
    // The grid drawn first has the darker colour, so the brighter one, drawn last, lies over it.
    EXPECT_EQ(overlay.lines.front().colour, nPixel::Make(128, 64, 64, 128));
}

// An overlay that draws the texts on an overlay of their own, so that what the
// labels cover and what the markers cover can be told apart.
class cSplitHud : public cHud {
public:
    // Both overlays have the same size, so one pixel index means the same place on each.
    cSplitHud(int w, int h) : cHud(w, h), texts(w, h) {}
    void DrawText(cPoint2D const& at, cWString const& text, int placement, Pixel colour, bool flag) override
    {
        texts.DrawText(at, text, placement, colour, flag);
    }
    cHud texts;
};

// Every label of the grid's handles stays clear of every marker, a selected
// handle's included.
TEST_F(WrappingGridCanvas, LabelsStayClearOfTheMarkers)
{
    for (bool picked : {false, true}) {
        cSplitHud drawn(400, 300);
        // The context was given the address of the tool, so replacing the overlay inside it is
        // enough to redirect the drawing.
        tool.Hud = &drawn;
        for (int i = 0; i < hud->ObjectCount(); ++i) {
            auto* handle = dynamic_cast<cMetaGridHandle*>(hud->Object(i));
            ASSERT_NE(handle, nullptr);
            if (picked)
                handle->Pick(handle->Drawn(cMetaGridHandle::kCenter));
            handle->Draw(hud);
            // Only the handle being drawn is picked; it is released before the next one.
            handle->Unpick();
        }
        RGBABlock const* marks = drawn.Drawing();
        RGBABlock const* labels = drawn.texts.Drawing();
        int labelPixels = 0, covered = 0;
        for (int k = 0; k < marks->width * marks->height; ++k) {
            labelPixels += labels->pixels[k] != 0;
            covered += labels->pixels[k] != 0 && marks->pixels[k] != 0;
        }
        // Without this check the test would also pass if no label were drawn.
        EXPECT_GT(labelPixels, 0);
        EXPECT_EQ(covered, 0) << (picked ? "picked" : "not picked");
    }
    // The split overlay is gone after each pass, so the tool must point to the fixture's own
    // overlay again.
    tool.Hud = &overlay;
}

} // namespace
