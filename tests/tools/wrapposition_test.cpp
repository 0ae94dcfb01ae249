// The wrap and position brushes: their records and modes, what their dot
// redraws (page, selection, neither), the settings panels' fields and apply,
// and an apply over selected frames kept as one undo step.
#include "tests/requester/headlessscreen.h"

#include "pagefixture.h"

#include "blend/selectionmask.h"
#include "core/point2d.h"
#include "project/layerchange.h"
#include "project/undolist.h"
#include "raster/byteblock.h"
#include "raster/pointdevice.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "tools/applyfilter.h"
#include "tools/brushes/positionbrush.h"
#include "tools/brushes/wrapbrush.h"
#include "tools/newfoncdraw.h"
#include "tools/selection.h"
#include "tools/tooltype.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace nWrapPositionTest {

// Runs the real wrap and position brushes on a small page behind a headless screen. Most tests
// fill in a brush's Params, call its Dot and compare copies of the page and the selection taken
// before and after. The panel tests open the settings panel and send it the messages of typing,
// pressing and sliding, then read both the shown text and Params. The last test goes through
// ApplyFilter16 over several frames. The three integers here feed the selection hook, which takes
// no captures and so reads its answer from globals.
int gFirst = 0, gLast = 0, gSelected = 0;

// Opaque pixels whose red tells the column and green the row.
Pixel Cell(int x, int y)
{
    return nPixel::Make(255, unsigned(10 + x), unsigned(100 + y), 0);
}

class WrapPosition : public PageTest {
protected:
    // The page HImage holds once the headless screen is open. It is saved before PageTest::SetUp
    // runs and put back before CloseHeadlessScreen, so the screen closes with the page it opened
    // with.
    RGBABlock* screenPage = nullptr;

    void SetUp() override
    {
        OpenHeadlessScreen();
        screenPage = HImage.page;
        PageTest::SetUp();
        // With 0 the hook reports no selected frames. A test that wants a range has to set gFirst
        // and gLast together with gSelected.
        gSelected = 0;
        cProjectHooks hooks;
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = gFirst, *last = gLast;
            return gSelected;
        };
        SetProjectHooks(hooks);
        ResetPage();
        // The fixture owns these two brushes and TearDown deletes them; a test deletes only the
        // copies it makes itself.
        wrap = static_cast<Wrapbrush16Tool*>(GetWrapbrush16Tool());
        pos = static_cast<Posbrush16Tool*>(GetPosbrush16Tool());
        ASSERT_NE(wrap, nullptr);
        ASSERT_NE(pos, nullptr);
    }
    void TearDown() override
    {
        // The current shape may be a local variable of a test that has ended, and the context's
        // tool is about to be deleted. Both pointers are cleared first, so nothing can follow them
        // during the rest of the teardown.
        HImage.CurrentShape = nullptr;
        HImage.ToolCtx.Tool = nullptr;
        wrap->DeleteTool(wrap, 0);
        pos->DeleteTool(pos, 0);
        PageTest::TearDown();
        HImage.page = screenPage;
        CloseHeadlessScreen();
    }
    // Page and undo image are written alike, so an earlier Dot leaves no trace in either.
    void ResetPage()
    {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                HImage.page->pixels[y * W + x] = HImage.undo->pixels[y * W + x] = Cell(x, y);
    }
    std::vector<Pixel> Page() const { return {HImage.page->pixels, HImage.page->pixels + W * H}; }
    Pixel At(int x, int y) const { return HImage.page->pixels[y * W + x]; }
    ToolContext* Use(NewTool* tool)
    {
        HImage.ToolCtx.Tool = tool;
        return &HImage.ToolCtx;
    }
    // Selects the left half of the top row; the stencil follows.
    SelectionMask* Select()
    {
        SelectionMask* s = GetSelectionMask();
        for (int x = 0; x < W / 2; ++x)
            s->mask->samples[x] = 255;
        s->empty = 0;
        s->sm_wet(s, 0, 0, W / 2, 1);
        s->sm_wet(s, 0, 0, W / 2, 1);
        // Refilling comes last, when the selection is already in place, so that the context gets
        // its stencil.
        Refill();
        return s;
    }
    std::vector<unsigned char> Selection(SelectionMask* s) const
    {
        return {s->mask->samples, s->mask->samples + W * H};
    }
    // Corners go clockwise from the top left. The other fields, such as preview, image and mask,
    // keep their values.
    void SetCorners(WrapParams& p, cPoint2D a, cPoint2D b, cPoint2D c, cPoint2D d)
    {
        p.x1 = a.x, p.y1 = a.y, p.x2 = b.x, p.y2 = b.y, p.x3 = c.x, p.y3 = c.y, p.x4 = d.x, p.y4 = d.y;
    }
    std::string Text(HReq* panel, int id)
    {
        cWString const t = AIGetTextButton(panel, id);
        std::string s;
        for (int i = 0; i < t.Length(); ++i)
            s += char(t[i]);
        return s;
    }
    // Setting the text is only half of an entry: the gadget-up message that follows is what a
    // user's finished edit sends to the panel.
    void Type(HReq* panel, int id, char const* text)
    {
        AISetTextButton(panel, id, cWString(text, cWString::eDefault));
        Press(panel, id);
    }
    void Press(HReq* panel, int id)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = 1;
        AISendMessage(panel, kAIMsgGadgetUp, &m);
    }
    // The step is a signed change rather than a position: -8 takes a field from 16 to 8.
    void Slide(HReq* panel, int id, int step)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.step = step;
        AISendMessage(panel, kAIMsgMiniSlider, &m);
    }

    Wrapbrush16Tool* wrap = nullptr;
    Posbrush16Tool* pos = nullptr;
};

TEST_F(WrapPosition, TheToolTypesMakeBothBrushesWithTwoModesAndNoStoredSettings)
{
    EXPECT_EQ(FindToolType(1006)->Factory, GetWrapbrush16Tool);
    EXPECT_EQ(FindToolType(1003)->Factory, GetPosbrush16Tool);
    // Frees the list only after both lookups. The two brushes were made by calling their factories
    // directly and are used on below.
    FreeAllToolType();
    for (NewTool* tool : {static_cast<NewTool*>(wrap), static_cast<NewTool*>(pos)}) {
        EXPECT_EQ(tool->DrawMode, 26);
        ASSERT_NE(tool->ModePopup, nullptr);
        EXPECT_EQ(tool->ModePopup[0].id, 26);
        EXPECT_EQ(tool->ModePopup[1].id, 27);
        // The mode list ends at an entry with a null text.
        EXPECT_EQ(tool->ModePopup[2].text, nullptr);
        EXPECT_EQ(tool->SaveParam(tool, nullptr, "tooltype 1006"), 1);
        EXPECT_EQ(tool->LoadParam(tool, nullptr, "tooltype 1006"), 1);
    }
    // A copy starts afresh rather than taking the corners.
    SetCorners(wrap->Params, {1, 2}, {9, 2}, {9, 7}, {1, 7});
    auto* copy = static_cast<Wrapbrush16Tool*>(wrap->Duplicate(wrap));
    ASSERT_NE(copy, nullptr);
    // The original's x3 was just set to 9, so 0 proves that the corners were not carried over.
    EXPECT_EQ(copy->Params.x3, 0);
    EXPECT_EQ(copy->Params.image, 1);
    EXPECT_EQ(copy->Params.mask, 1);
    copy->DeleteTool(copy, 0);
}

TEST_F(WrapPosition, TheDotRedrawsThePageTheSelectionOrNeither)
{
    SelectionMask* s = Select();
    ASSERT_NE(HImage.ToolCtx.Stencil, nullptr);
    auto const page = Page();
    auto const selection = Selection(s);
    // Modes 26 and 27 draw, while 5 and 28 do nothing. Flag 2 leaves the selection alone, flag 4
    // leaves the page alone, and 6 combines them, so neither changes.
    struct Case {
        bool wrapTool;
        int mode, flags;
        bool image, mask;
    } const cases[] = {
        {true, 26, 0, true, true},    {true, 27, 2, true, false},  {true, 26, 4, false, true},
        {true, 26, 6, false, false},  {true, 5, 0, false, false},  {false, 26, 0, true, true},
        {false, 27, 2, true, false},  {false, 26, 4, false, true}, {false, 26, 6, false, false},
        {false, 28, 0, false, false},
    };
    for (Case const& c : cases) {
        ResetPage();
        // The selection has to go back to its starting state as well as the page, or a change made
        // by one case would be counted for the next.
        std::memcpy(s->mask->samples, selection.data(), selection.size());
        if (s->source)  // the committed copy the last case made
            std::memcpy(s->source->samples, selection.data(), selection.size());
        NewTool* tool = c.wrapTool ? static_cast<NewTool*>(wrap) : static_cast<NewTool*>(pos);
        tool->DrawMode = c.mode;
        // Half size at the top left / moved right by three pixels.
        SetCorners(wrap->Params, {0, 0}, {W / 2.0, 0}, {W / 2.0, H / 2.0}, {0, H / 2.0});
        pos->Params.x = 3;
        pos->Params.scale = 100;
        ToolContext* ctx = Use(tool);
        tool->Dot(ctx, nullptr, c.flags);
        SCOPED_TRACE(std::string(c.wrapTool ? "wrap" : "position") + " mode " + std::to_string(c.mode) + " flags " +
                     std::to_string(c.flags));
        EXPECT_EQ(Page() != page, c.image);
        EXPECT_EQ(Selection(s) != selection, c.mask);
    }
}

TEST_F(WrapPosition, PositionMovesByTheOffsetAndAScaleOfZeroLeavesThePage)
{
    ToolContext* ctx = Use(pos);
    auto const page = Page();
    // A scale of 0 has no image to draw. The page must stay as it is rather than be cleared.
    pos->Params.scale = 0;
    pos->Dot(ctx, nullptr, 2);
    EXPECT_EQ(Page(), page);

    pos->Params.x = 3;
    pos->Params.y = 2;
    pos->Params.scale = 100;
    pos->Dot(ctx, nullptr, 2);
    // Pixels left of column 3 or above row 2 have no source on the page and are not checked here.
    for (int y = 2; y < H; ++y)
        for (int x = 3; x < W; ++x)
            ASSERT_EQ(At(x, y), Cell(x - 3, y - 2)) << x << "," << y;
}

// Stands for the wrap draw mode: its Enter applies the tool once.
int gEnters = 0;
// The counter tells an apply that was refused from one that ran. Code 3 redraws the page but not
// the selection.
void ApplyWrap(NewFoncDraw* mode)
{
    ++gEnters;
    mode->Context->Tool->Dot(mode->Context, nullptr, 3);
}

TEST_F(WrapPosition, WrapCornersThatAreNotConvexAreNeverApplied)
{
    ToolContext* ctx = Use(wrap);
    NewFoncDraw mode;
    mode.Context = ctx;
    mode.FoncEnter = ApplyWrap;
    HImage.CurrentShape = &mode;
    gEnters = 0;
    EditWrapTool(ctx);
    HReq* panel = wrap->Panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(wrap->Params.preview, 1);

    // The default quadrilateral typed as a bow-tie: bottom corners swapped.
    auto const page = Page();
    // The fields have ids 10, 15 and so on up to 45, for x1, y1, x2, y2, x3, y3, x4, y4. The typed
    // corners are (0, 0), (16, 0), (0, 8) and (16, 8), so the two sides cross.
    char const* bowTie[8] = {"0", "0", "16", "0", "0", "8", "16", "8"};
    for (int i = 0; i < 8; ++i)
        Type(panel, 10 + 5 * i, bowTie[i]);
    EXPECT_EQ(Text(panel, 30), "0.00");
    Press(panel, 80);
    EXPECT_EQ(gEnters, 0);
    EXPECT_EQ(wrap->Params.preview, 1) << "an apply that cannot run keeps the preview";
    // The brush refuses by itself too: a Dot called without the panel's check still leaves the
    // page alone.
    wrap->Dot(ctx, nullptr, 3);
    EXPECT_EQ(Page(), page);

    // Collinear corners are refused the same way; a convex quadrilateral applies.
    Type(panel, 30, "16");
    // Corner 4 now lies at (8, 0), on the line between corners 1 and 2. The sides no longer cross,
    // but the shape is still not strictly convex.
    Type(panel, 40, "8");
    Type(panel, 45, "0");
    Press(panel, 80);
    EXPECT_EQ(gEnters, 0);
    Type(panel, 40, "0");
    Type(panel, 45, "8");
    // Id 32 is the slider of field 30. It leaves (0, 0), (16, 0), (8, 8) and (0, 8), a convex
    // shape that differs from the full page, so applying it must change pixels.
    Slide(panel, 32, -8);  // x3 16 -> 8
    EXPECT_EQ(Text(panel, 30), "8.00");
    Press(panel, 80);
    EXPECT_EQ(gEnters, 1);
    EXPECT_EQ(wrap->Params.preview, 0);
    EXPECT_NE(Page(), page);
}

TEST_F(WrapPosition, WrapResetAndSetShowTheCornersInThePanel)
{
    ToolContext* ctx = Use(wrap);
    EditWrapTool(ctx);
    HReq* panel = wrap->Panel;
    ASSERT_NE(panel, nullptr);
    int const w = ctx->Width, h = ctx->Height;
    // Reset takes the size from the context, so a larger one is lent to it for this single press
    // and the real size is restored at once.
    ctx->Width = 720, ctx->Height = 576;
    wrap->Params.image = 0;
    Press(panel, 70);
    ctx->Width = w, ctx->Height = h;
    char const* shown[8] = {"0.00", "0.00", "720.00", "0.00", "720.00", "576.00", "0.00", "576.00"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Text(panel, 10 + 5 * i), shown[i]) << i;
    // The corner lies slightly inside 720, and the panel's two decimals round it to 720.00.
    // Params, not the text, holds the exact value.
    EXPECT_LT(wrap->Params.x3, 720.0);
    EXPECT_EQ(wrap->Params.image, 1);

    WrapParams p = wrap->Params;
    p.x4 = -2.5, p.y4 = 12.345;
    WrapBrushSetParam(ctx, &p);
    EXPECT_EQ(Text(panel, 40), "-2.50");
    EXPECT_EQ(Text(panel, 45), "12.35");
    StopWrapperPreview(ctx);
    EXPECT_EQ(wrap->Params.preview, 0);
}

TEST_F(WrapPosition, PositionPanelKeepsAnglesAndScalesInRange)
{
    ToolContext* ctx = Use(pos);
    EditPosTool(ctx);
    HReq* panel = pos->Panel;
    ASSERT_NE(panel, nullptr);
    // An angle out of range is moved by one turn only, so 725 becomes 365 and not 5. Scales are
    // held between 0.01 and 10000, while an offset may be negative.
    struct Case {
        int id;
        char const* typed;
        char const* shown;
    } const cases[] = {
        {50, "370", "10.00"},    {50, "-30", "330.00"},     {50, "725", "365.00"}, {30, "0", "0.01"},
        {30, "20000", "10000.00"}, {10, "-4.5", "-4.50"},
    };
    for (Case const& c : cases) {
        Type(panel, c.id, c.typed);
        EXPECT_EQ(Text(panel, c.id), c.shown) << c.id << " " << c.typed;
    }
    EXPECT_EQ(pos->Params.angle, 365);
    EXPECT_EQ(pos->Params.x, -4.5);

    // The slider lands on whole degrees and wraps: 359.5 plus 1 gives 0, not 0.5, and 0.4 minus 1
    // gives 359, not 359.4.
    pos->Params.angle = 359.5;
    Slide(panel, 52, 1);
    EXPECT_EQ(pos->Params.angle, 0);
    pos->Params.angle = 0.4;
    Slide(panel, 52, -1);
    EXPECT_EQ(pos->Params.angle, 359);
    Slide(panel, 32, -20000);
    EXPECT_EQ(pos->Params.scale, 0.01);

    // Centring keeps scale and angle; reset puts everything back.
    pos->Params.y = 7;
    Press(panel, 60);
    EXPECT_EQ(pos->Params.x, 0);
    EXPECT_EQ(pos->Params.y, 0);
    EXPECT_EQ(pos->Params.angle, 359);
    EXPECT_EQ(pos->Params.scale, 0.01);
    Press(panel, 70);
    EXPECT_EQ(Text(panel, 30), "100.00");
    EXPECT_EQ(Text(panel, 50), "0.00");
}

TEST_F(WrapPosition, AnApplyOverSelectedFramesIsOneUndoStep)
{
    cLayer* anim = AnimLayer(nullptr, 3, 10);
    PUChangeCurrentLayer(anim, 0);
    Load(0);
    // The wrap squeezes the image into the left half, and the position moves it 4 pixels right.
    // The two results differ at both ends of the top row, which is how the checks below tell them
    // apart.
    SetCorners(wrap->Params, {0, 0}, {W / 2.0, 0}, {W / 2.0, H - 1e-7}, {0, H - 1e-7});
    pos->Params.x = 4;
    pos->Params.scale = 100;
    for (NewTool* tool : {static_cast<NewTool*>(wrap), static_cast<NewTool*>(pos)}) {
        SCOPED_TRACE(tool->Name);
        Use(tool);
        ULReset();
        gFirst = 0, gLast = 1, gSelected = 1;
        FilterFonc op;
        op.name = "Move";
        op.title = "Move";
        // The callback captures nothing, so the brush travels in user1 and the context comes from
        // the filter record.
        op.user1 = tool;
        op.apply = [](FilterFonc* f, int, int) {
            static_cast<NewTool*>(f->user1)->Dot(f->context, nullptr, 3);
            return 1;
        };
        // The result counts the frames done, 0 and 1. Both stop being one plain colour and read as
        // -1, while frame 2, outside the range, keeps its 12.
        ASSERT_EQ(ApplyFilter16(&op), 2);
        EXPECT_EQ(Frames(anim), "-1 -1 12");
        Block image(AllocBlock(W, H));
        ASSERT_EQ(anim->DisplayRead(image.get(), 1), 1);
        EXPECT_EQ(image->pixels[W - 1] == Colour(11), tool == pos) << "the position moves the image right";
        EXPECT_EQ(image->pixels[0] == Colour(11), tool == wrap) << "the wrap keeps it at the left";
        // A single undo has to bring back both frames. It also gives the second brush the same
        // untouched frames to start from.
        ASSERT_EQ(ULUndo(), 1);
        EXPECT_EQ(Frames(anim), "10 11 12");
    }
}

} // namespace nWrapPositionTest
