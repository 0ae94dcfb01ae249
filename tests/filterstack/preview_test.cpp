// The stack preview: the split modes of the preview image, the image data left
// untouched, the preview's shape mode on the canvas, the handle contexts it
// installs and lends, and the split line dragged from outside the image.
#include "previewfixture.h"
#include "recordinghud.h"

#include "tests/requester/headlessscreen.h"

#include "core/localstring.h"
#include "filterstack/gui/filtergui.h"
#include "playback/remotecontrol.h"
#include "project/layerrules.h"
#include "project/refreshscreen.h"
#include "raster/pointdevice.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "tools/metafonction.h"

#include <cmath>
#include <limits>

using namespace nPreviewTest;

namespace {

TEST_F(PreviewTest, EachModeShowsItsSideFilteredAndLeavesTheImageUntouched)
{
    AddInvert();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct cCase {
        ePreviewMode mode;
        double x, y;
        char const* shown;
    };
    cCase const cases[] = {
        {kPreviewFull, 0.5, 0.5, "iiiiiiii/iiiiiiii"},
        {kPreviewSplitLeft, 0.25, 0.5, "ppiiiiii/ppiiiiii"},
        {kPreviewSplitRight, 0.25, 0.5, "iipppppp/iipppppp"},
        {kPreviewSplitBottom, 0.5, 0.5, "iiiiiiii/pppppppp"},
        {kPreviewSplitTop, 0.5, 0.5, "pppppppp/iiiiiiii"},
        {kPreviewSplitLeft, 0.0, 0.5, "iiiiiiii/iiiiiiii"},
        {kPreviewSplitLeft, 1.0, 0.5, "pppppppp/pppppppp"},
        {kPreviewSplitRight, 1.0, 0.5, "iiiiiiii/iiiiiiii"},
        // Fractions past the image are held to it; no number is the middle.
        {kPreviewSplitLeft, 3.0, 0.5, "pppppppp/pppppppp"},
        {kPreviewSplitRight, -2.0, 0.5, "pppppppp/pppppppp"},
        {kPreviewSplitTop, 0.5, 7.0, "pppppppp/pppppppp"},
        {kPreviewSplitLeft, nan, 0.5, "ppppiiii/ppppiiii"},
        // An unknown mode shows the whole image filtered.
        {ePreviewMode(9), 0.5, 0.5, "iiiiiiii/iiiiiiii"},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " mode " + std::to_string(int(c.mode)));
        PreviewMode(c.mode);
        PreviewSplitX(c.x);
        PreviewSplitY(c.y);
        sgShown.clear();
        gSeen.ranges.clear();
        panel->RedrawPreview();
        panel->DrawPreview(&mRecord, 0, 0, W, H);
        ASSERT_EQ(sgShown.size(), 1u);
        EXPECT_EQ(Letters(sgShown[0]), c.shown);
        EXPECT_TRUE(Untouched(mPage));
        EXPECT_TRUE(Untouched(mUndo));
        EXPECT_FALSE(panel->PreviewDirty());
        // The preview renders inside a range of its own, as a cheap render.
        EXPECT_EQ(gSeen.ranges, (std::vector<std::pair<int, int>>{{1, 0}, {-1, 0}}));
        EXPECT_TRUE(gSeen.preview);
        EXPECT_DOUBLE_EQ(gSeen.quality, 0.1);
    }
}

TEST_F(PreviewTest, TheSplitIsCutInsideBlocksOfTheirOwnSize)
{
    // Guards past the page's last row: a split past the image writes nothing there.
    AddInvert();
    std::vector<Pixel> page(W * H + W, 0xabcdef01u), undo(W * H + W, 0xabcdef01u);
    for (int i = 0; i < W * H; ++i)
        page[i] = undo[i] = Plain(i);
    RGBABlock pageBlock(W, H, page.data()), undoBlock(W, H, undo.data());
    mContext.Image = &pageBlock;
    mContext.UndoImage = &undoBlock;
    for (ePreviewMode mode : {kPreviewSplitLeft, kPreviewSplitRight, kPreviewSplitBottom, kPreviewSplitTop}) {
        PreviewMode(mode);
        PreviewSplitX(3.0);
        PreviewSplitY(3.0);
        panel->DrawPreview(&mRecord, 0, 0, W, H);
        for (int i = W * H; i < W * H + W; ++i) {
            EXPECT_EQ(page[i], 0xabcdef01u);
            EXPECT_EQ(undo[i], 0xabcdef01u);
        }
    }
    mContext.Image = mPage;
    mContext.UndoImage = mUndo;
}

TEST_F(PreviewTest, TheUntouchedModeAndALockedLayerNeverRunTheStack)
{
    AddInvert();
    PreviewMode(kPreviewNone);
    mPage->pixels[3] = 0; // a stale preview in the page goes
    panel->DrawPreview(&mRecord, 0, 0, W, H);
    ASSERT_EQ(sgShown.size(), 1u);
    EXPECT_EQ(Letters(sgShown[0]), "pppppppp/pppppppp");
    EXPECT_EQ(gSeen.renders, 0);
    // A layer that may not be painted keeps the plain image on the canvas.
    PreviewMode(kPreviewFull);
    sgShown.clear();
    mProject->mCurrentLayer->mFlags |= kLayerLocked;
    panel->RedrawPreview();
    panel->DrawPreview(&mRecord, 0, 0, W, H);
    EXPECT_TRUE(sgShown.empty());
    EXPECT_EQ(gSeen.renders, 0);
    EXPECT_FALSE(panel->PreviewDirty());
}

// A plain shape mode underneath, as the program always has one.
NewFoncDraw gPreviewBase;

class PreviewModeTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        gPreviewBase = NewFoncDraw();
        HImage.CurrentShape = &gPreviewBase;
        HImage.SetAsideShape = nullptr;
        HImage.ToolCtx.Image = mPage;
        HImage.ToolCtx.UndoImage = mUndo;
        HImage.ToolCtx.Width = W;
        HImage.ToolCtx.Height = H;
        HImage.ToolCtx.PreviewChangeCB = mContext.PreviewChangeCB;
    }
    void TearDown() override
    {
        panel->Preview(false);
        HImage.CurrentShape = nullptr;
        HImage.SetAsideShape = nullptr;
        HImage.ToolCtx = ToolContext();
        PreviewTest::TearDown();
    }
    cInvertFilter* AddWithContext()
    {
        auto* f = new cInvertFilter(panel->Stack());
        f->makeMeta = [](cFilter* filter) -> cMetaContext* { return new cLogContext(filter); };
        panel->AddFilter(f, -1);
        return f;
    }
};

TEST_F(PreviewModeTest, TheCanvasShowsTheStackWhileThePreviewIsOn)
{
    AddWithContext();
    panel->Preview(true);
    EXPECT_TRUE(panel->Preview());
    EXPECT_EQ(HImage.CurrentShape, &sgMetaPreview);
    EXPECT_EQ(HImage.SetAsideShape, &gPreviewBase);
    EXPECT_EQ(RefreshScreenFonc, &PleaseRefreshPreview);
    EXPECT_STREQ(sgMetaPreview.Name, GetLocalString(25780));
    // Activation drew the preview; the selected filter's context took the canvas.
    ASSERT_FALSE(sgShown.empty());
    EXPECT_EQ(Letters(sgShown.back()), "iiiiiiii/iiiiiiii");
    EXPECT_NE(panel->InstalledMeta(), nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ctx start", "ctx activate"}));
    // A full redraw of the project shows the preview again.
    sgShown.clear();
    mProject->RefreshDisplay();
    EXPECT_EQ(sgShown.size(), 1u);
    // Changes wait for the next tick.
    sgShown.clear();
    panel->RedrawPreview();
    EXPECT_TRUE(sgShown.empty());
    sgMetaPreview.FoncTicks(&sgMetaPreview);
    EXPECT_EQ(sgShown.size(), 1u);
    EXPECT_FALSE(panel->PreviewDirty());

    gCalls.clear();
    panel->Preview(false);
    EXPECT_FALSE(panel->Preview());
    EXPECT_EQ(HImage.CurrentShape, &gPreviewBase);
    EXPECT_EQ(RefreshScreenFonc, nullptr);
    EXPECT_EQ(panel->InstalledMeta(), nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ctx stop", "ctx delete"}));
    EXPECT_TRUE(Untouched(mPage));
}

TEST_F(PreviewModeTest, SwitchedOffTheCanvasGoesBackToTheToolAlsoWithNoShapeModeUnderneath)
{
    // With a shape mode set aside it comes back; with none (the preview switched
    // on before any was made) the tool's free-hand mode is made: never the stack's.
    for (NewFoncDraw* underneath : {&gPreviewBase, static_cast<NewFoncDraw*>(nullptr)}) {
        SCOPED_TRACE(underneath ? "a mode underneath" : "no mode underneath");
        HImage.CurrentShape = underneath;
        HImage.SetAsideShape = nullptr;
        panel->Preview(true);
        EXPECT_TRUE(panel->Preview());
        EXPECT_EQ(HImage.CurrentShape, &sgMetaPreview);
        panel->Preview(false);
        EXPECT_FALSE(panel->Preview());
        EXPECT_NE(HImage.CurrentShape, &sgMetaPreview);
        EXPECT_EQ(HImage.SetAsideShape, nullptr);
        ASSERT_NE(HImage.CurrentShape, nullptr);
        if (underneath)
            EXPECT_EQ(HImage.CurrentShape, underneath);
        else
            EXPECT_NE(HImage.CurrentShape->Event, nullptr); // a mode that takes the pointer
        EXPECT_EQ(RefreshScreenFonc, nullptr);
        // The switch and the canvas agree again when it is switched on once more.
        panel->Preview(true);
        EXPECT_EQ(HImage.CurrentShape, &sgMetaPreview);
        EXPECT_NE(HImage.SetAsideShape, nullptr);
        panel->Preview(false);
        EXPECT_NE(HImage.CurrentShape, &sgMetaPreview);
    }
}

TEST_F(PreviewModeTest, AnotherShapeModeEndsThePreview)
{
    AddWithContext();
    panel->Preview(true);
    gCalls.clear();
    NewFoncDraw other;
    InstallMetaFoncDraw(&other);
    EXPECT_FALSE(panel->Preview());
    EXPECT_EQ(RefreshScreenFonc, nullptr);
    // The context hears the shut-down and stays installed until the next one.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ctx clear", "ctx shutdown"}));
    EXPECT_NE(panel->InstalledMeta(), nullptr);
    InstallMetaFoncDraw(nullptr);
}

TEST_F(PreviewModeTest, SelectingAnotherFilterStopsTheFirstContextBeforeStartingTheNext)
{
    AddWithContext();
    AddWithContext();
    panel->Preview(true);
    gCalls.clear();
    panel->SelectFilter(panel->Line(0));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ctx stop", "ctx delete", "ctx start"}));
}

TEST_F(PreviewModeTest, LentContextsWaitForTheFiltersOwnAndNeverBelongToThePanel)
{
    AddWithContext();
    panel->Preview(true);
    cMetaContext* own = panel->InstalledMeta();
    cLogContext first(nullptr, "first"), second(nullptr, "second");
    gCalls.clear();
    panel->InstallAltMeta(&first);
    EXPECT_EQ(panel->SavedMeta(), own);
    panel->InstallAltMeta(&second); // the first is aborted, the filter's still waits
    EXPECT_EQ(panel->SavedMeta(), own);
    EXPECT_EQ(panel->InstalledMeta(), &second);
    panel->UninstallAltMeta(&first); // not the installed one: nothing
    EXPECT_EQ(panel->InstalledMeta(), &second);
    panel->UninstallAltMeta(&second);
    EXPECT_EQ(panel->InstalledMeta(), own);
    EXPECT_FALSE(panel->AltMetaInstalled());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ctx stop", "first start", "first abort", "second start",
                                                "second stop", "ctx start"}));
    // Installing a context while one is lent gives the lent one back, undeleted.
    panel->InstallAltMeta(&first);
    gCalls.clear();
    panel->InstallMeta(nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first stop", "ctx delete"}));
    EXPECT_EQ(panel->InstalledMeta(), nullptr);
    EXPECT_FALSE(panel->AltMetaInstalled());
}

// A lent context whose stop takes it back again, as the colour picker's does.
class cSelfReturning : public cLogContext {
public:
    cSelfReturning() : cLogContext(nullptr, "lent") {}
    void MetaStop() override
    {
        cLogContext::MetaStop();
        GetCurrentStackGUI()->UninstallAltMeta(this);
    }
};

TEST_F(PreviewModeTest, ALentContextThatTakesItselfBackLeavesTheOwnContextStartedOnce)
{
    AddWithContext();
    panel->Preview(true);
    cSelfReturning lent;
    panel->InstallAltMeta(&lent);
    gCalls.clear();
    panel->UninstallAltMeta(&lent);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"lent stop", "ctx start"}));
    // Turning the preview off gives a lent context back first.
    panel->InstallAltMeta(&lent);
    gCalls.clear();
    panel->Preview(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"lent stop", "ctx start", "ctx stop", "ctx delete"}));
}

cPointDevice PreviewPointer(double x, double y, bool down)
{
    cPointDevice d;
    d.X = d.RawX = x;
    d.Y = d.RawY = y;
    d.Buttons = down ? 1u : 0u;
    return d;
}

TEST_F(PreviewModeTest, TheSplitLineIsDraggedFromOutsideTheImageAndStopsAtItsEdge)
{
    AddWithContext();
    PreviewMode(kPreviewSplitLeft);
    PreviewSplitX(0.5);
    panel->Preview(true);
    gCalls.clear();
    auto move = [&](double x, double y, bool down) {
        cPointDevice d = PreviewPointer(x, y, down);
        sgMetaPreview.Event(&sgMetaPreview, &d);
    };
    // Inside the image the filter's handles keep the canvas, even on the line.
    move(4, 1, false);
    move(4, 1, true);
    move(4, 1, false);
    EXPECT_FALSE(panel->SplitHover());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ctx move", "ctx move", "ctx move"}));
    // Above the image, near the line: hovering, then dragging, keeps the event.
    gCalls.clear();
    move(5, -3, false);
    EXPECT_TRUE(panel->SplitHover());
    move(5, -3, true);
    move(7, -3, true);
    EXPECT_DOUBLE_EQ(PreviewSplitX(), 0.75);
    EXPECT_TRUE(panel->PreviewDirty());
    move(40, -3, true);
    EXPECT_DOUBLE_EQ(PreviewSplitX(), 1.0);
    move(-100, -3, true);
    EXPECT_DOUBLE_EQ(PreviewSplitX(), 0.0);
    move(-100, -3, false);
    EXPECT_TRUE(gCalls.empty());
    // Far from the line the pointer goes to the handles again.
    move(20, -3, false);
    EXPECT_FALSE(panel->SplitHover());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ctx move"}));
}

// The split line shows where there is an effect to compare, and goes with the
// last one.
TEST_F(PreviewModeTest, TheSplitLineGoesWithTheEffects)
{
    AddWithContext();
    PreviewMode(kPreviewSplitLeft);
    PreviewSplitX(0.5);
    panel->Preview(true);
    cRecordingHud hud;
    HImage.ToolCtx.Hud = &hud;
    sgMetaPreview.Context = &HImage.ToolCtx;
    sgMetaPreview.FoncRefreshHud(&sgMetaPreview);
    EXPECT_EQ(hud.lines.size(), 1u);
    hud.Clear();
    panel->DeleteAllFilters();
    if (HImage.CurrentShape == &sgMetaPreview)
        sgMetaPreview.FoncRefreshHud(&sgMetaPreview);
    EXPECT_TRUE(hud.lines.empty());
    EXPECT_TRUE(hud.handles.empty());
    HImage.ToolCtx.Hud = nullptr;
    PreviewMode(kPreviewFull);
}

TEST_F(PreviewModeTest, TheModeComesFromThePanelAndShowsItsName)
{
    OpenHeadlessScreen();
    panel->mWidth = 372;
    panel->mHeight = 400;
    OpenEffectStackPanel(false);
    ASSERT_NE(panel->Requester(), nullptr);
    panel->PreviewMode(int(kPreviewSplitTop));
    EXPECT_EQ(PreviewMode(), kPreviewSplitTop);
    EXPECT_TRUE(panel->PreviewDirty());
    HMenu* button = ChercheBoutonReq(panel->Requester(), cStackGUI::kPreviewMode);
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->label, GetLocalString(25718));
    CloseEffectStackPanel();
    CloseHeadlessScreen();
}

} // namespace
