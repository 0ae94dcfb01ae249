#include "layerpanel/lpclick.h"
#include "layerpanel/lpleftcolumn.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lppanel.h"
#include "layerpanel/lppreview.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/paneldata.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "platform/fastsavedir.h"
#include "platform/pointerstate.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/ailockreq.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"
#include "tests/support/cpuclock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The layer panel open headless on a project of three layers.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        delete HImage.page;
        HImage.page = nullptr;
        mProject = MultiProject_NewEx(32, 24, "panel", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        ASSERT_EQ(LPAllocPanelData(mProject), 1);
        nLayerPanel::State() = nLayerPanel::cState();
        PUNewLayerEx(mProject, nullptr, 1);
        PUNewLayerEx(mProject, nullptr, 1);
        LPOpenLayerPanel();
        mReq = nLayerPanel::State().req;
        ASSERT_NE(mReq, nullptr);
    }
    void TearDown() override
    {
        LPCloseLayerPanel();
        ASelectNew(0);
        nLayerPanel::State() = nLayerPanel::cState();
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
    }
    // Clicks at (dx, dy) of a gadget and runs the panel on it.
    void ClickAt(int id, int dx, int dy, int button = 1)
    {
        int x, y;
        nQueued::At(mReq, id, dx, dy, &x, &y);
        nQueued::Click(x, y, button);
        AILockReq(mReq);
    }
    std::vector<cLayer*> Layers()
    {
        std::vector<cLayer*> layers;
        for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            layers.push_back(l);
        return layers;
    }

    cMultiProject* mProject = nullptr;
    HReq* mReq = nullptr;
};

TEST_F(PanelTest, OpensWithItsGadgetsAndCloses)
{
    for (int id : {28, 29, 30, 31, 34, 40, 73, 151, 180, 181, 190})
        EXPECT_NE(ChercheBoutonReq(mReq, id), nullptr) << id;
    EXPECT_EQ(LPPanelData(mProject)->fitted, 1);
    EXPECT_TRUE(LPCloseLayerPanel());
    EXPECT_EQ(nLayerPanel::State().req, nullptr);
    EXPECT_FALSE(LPCloseLayerPanel());
    LPOpenLayerPanel();
    mReq = nLayerPanel::State().req;
    EXPECT_NE(mReq, nullptr);
}

TEST_F(PanelTest, HidingOneLayerOfAMixedSelectionGivesAllTheOpposite)
{
    std::vector<cLayer*> const layers = Layers();
    ASSERT_EQ(layers.size(), 3u);
    LPInitSelection(nLayerPanel::kSelLayers);
    for (cLayer* l : layers)
        l->mSelected = 1;
    layers[0]->mFlags |= 1;  // hidden
    layers[1]->mFlags &= ~1; // shown
    layers[2]->mFlags |= 1;
    LPPanelData(mProject)->rowScroll = 0;
    int const top = LayerLineTop(layers[1]);
    ClickAt(29, 10, top + 10); // the visibility button of the shown layer
    for (cLayer* l : layers)
        EXPECT_EQ(l->mFlags & 1, 1);
    // Alone, a layer toggles.
    ASelectNew(0);
    ClickAt(29, 10, top + 10);
    EXPECT_EQ(layers[1]->mFlags & 1, 0);
    EXPECT_EQ(layers[0]->mFlags & 1, 1);
}

TEST_F(PanelTest, HitTestsFollowTheRows)
{
    std::vector<cLayer*> const layers = Layers();
    int r = -1, h = -1;
    EXPECT_EQ(FindClickLayer(5, &r, &h), layers[0]);
    EXPECT_EQ(r, 5);
    layers[0]->mCollapsed = 1;
    EXPECT_EQ(FindClickLayer(25, &r, &h), layers[1]);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(FindClickLayer(-1, &r, &h), nullptr);
    EXPECT_EQ(FindClickLayer(100000, &r, &h), nullptr);
}

// A redraw of the rows draws those in sight: its time grows with the layers
// once, not with the layers times the rows.
TEST_F(PanelTest, RedrawingTheRowsCostsEachLayerOnce)
{
    auto seconds = [this](int layers) {
        while (mProject->mLayerCount < layers)
            PUNewNamedLayer(mProject, nullptr, 1, "row");
        return LeastCpuSeconds([this] { TraceLayers(mReq, 3); });
    };
    double const once = seconds(4000);
    double const fourTimes = seconds(16000);
    // Linear: about 4; a row that finds its top from the first layer, 16.
    EXPECT_LT(fourTimes, 8 * once) << once << " s, then " << fourTimes << " s";
}

TEST_F(PanelTest, MarksToggleInOrder)
{
    LPToggleMark(10);
    LPToggleMark(3);
    LPToggleMark(7);
    ASSERT_EQ(mProject->mMarks.Count(), 3);
    EXPECT_EQ(mProject->mMarks[0], 3);
    EXPECT_EQ(mProject->mMarks[1], 7);
    EXPECT_EQ(mProject->mMarks[2], 10);
    LPToggleMark(7);
    ASSERT_EQ(mProject->mMarks.Count(), 2);
    EXPECT_EQ(mProject->mMarks[1], 10);
}

// The panel's display record: the project's refreshes redraw the current
// layer's icon; a field change does not; closing the panel takes the record
// away without closing the project, even one without a window.
// What is drawn on the current image reaches its thumbnail in the time line
// once the buttons are up, not at each refresh while they are held.
TEST_F(PanelTest, TimeLineThumbnailFollowsTheDrawingOnceTheStrokeIsOver)
{
    SetFastSaveDir(nullptr);
    SetCacheMemSize(std::int64_t(1) << 26);
    ASSERT_EQ(InitCaches(), 1);
    cLayer* layer = mProject->FirstLayer();
    ASSERT_NE(layer, nullptr);
    mProject->mCurrentLayer = layer;
    PULayerMakeAnim(layer); // an animation layer's bar shows its images
    layer->mThumbnail = 1;
    LPPanelData(mProject)->rowScroll = 0;
    auto paint = [&](Pixel colour) {
        RGBABlock* b = AllocBlock(layer->mWidth, layer->mHeight);
        b->Fill(colour);
        layer->Compress(b, mProject->CurrentFrame(), nullptr);
        rgbablock_free(b);
    };
    int const top = LayerLineTop(layer), height = LayerLineHeight(layer);
    auto row = [&] {
        RGBABlock const* lines = AIGetButtonImage(mReq, 30, 0);
        std::vector<Pixel> pixels;
        for (int y = top; lines && y < top + height && y < lines->height; ++y)
            pixels.insert(pixels.end(), lines->pixels + y * lines->width, lines->pixels + (y + 1) * lines->width);
        return pixels;
    };
    paint(nPixel::Make(255, 255, 0, 0));
    LPRedrawLayerChanged(true);
    std::vector<Pixel> const red = row();
    ASSERT_FALSE(red.empty());

    paint(nPixel::Make(255, 0, 0, 255));
    BoutonG = 1; // a stroke under way
    MultiProject_RefreshSet(LPPreviewDisplay(), 0, 0, 4, 4);
    MultiProject_RefreshChange();
    PannelCB();
    EXPECT_EQ(row(), red);
    BoutonG = 0;
    PannelCB();
    EXPECT_NE(row(), red);
    EXPECT_EQ(nLayerPanel::State().needRedrawStrip, 0);
    paint(0);
}

TEST_F(PanelTest, PreviewRecordRedrawsTheCurrentIcon)
{
    SetFastSaveDir(nullptr);
    SetCacheMemSize(std::int64_t(1) << 26);
    ASSERT_EQ(InitCaches(), 1);
    MultiDisplay* d = LPPreviewDisplay();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(mProject->mDisplays, d);
    EXPECT_STREQ(d->mName, "Layer Preview");
    EXPECT_EQ(d->mFlags, 0x8003Fu);

    cLayer* layer = mProject->FirstLayer(); // a row in view
    ASSERT_NE(layer, nullptr);
    mProject->mCurrentLayer = layer;
    auto paint = [&](Pixel colour) {
        RGBABlock* b = AllocBlock(layer->mWidth, layer->mHeight);
        b->Fill(colour);
        layer->Compress(b, mProject->CurrentFrame(), nullptr);
        rgbablock_free(b);
    };
    LPPanelData(mProject)->rowScroll = 0;
    int const y = LayerLineTop(layer) + 42;
    auto iconCentre = [&] {
        RGBABlock const* column = AIGetButtonImage(mReq, 29, 0);
        return column && y < column->height ? column->pixels[y * column->width + 66] : 0u;
    };
    Pixel const red = nPixel::Make(255, 255, 0, 0), blue = nPixel::Make(255, 0, 0, 255);
    paint(red);
    MultiProject_RefreshSet(d, 0, 0, 4, 4);
    MultiProject_RefreshChange();
    EXPECT_EQ(iconCentre(), red);

    paint(blue);
    MultiProject_MultiDisplayCMD(mProject, 0x80000, nullptr);
    EXPECT_EQ(iconCentre(), red);
    MultiProject_MultiDisplayCMD(mProject, 0x10, nullptr);
    EXPECT_EQ(iconCentre(), blue);

    paint(0);
    EXPECT_TRUE(LPCloseLayerPanel());
    EXPECT_EQ(LPPreviewDisplay(), nullptr);
    EXPECT_EQ(cMultiProject::Current(), mProject);
    for (MultiDisplay* m = mProject->mDisplays; m; m = m->mNext)
        EXPECT_FALSE(m->mName && std::strcmp(m->mName, "Layer Preview") == 0);
}

// Drawing every row grows with the rows: four times the layers take about four
// times as long (each row's place summed from the first row, they took sixteen).
TEST_F(PanelTest, EveryRowIsDrawnInWorkThatGrowsWithTheRows)
{
    double seconds[2] = {};
    int const counts[2] = {4000, 16000};
    for (int k = 0; k < 2; ++k) {
        while (mProject->mLayerCount < counts[k])
            PUNewNamedLayer(mProject, nullptr, 1, "row");
        auto const start = cCpuClock::now();
        TraceLayers(mReq, 3);
        seconds[k] = CpuSecondsSince(start);
    }
    EXPECT_LT(seconds[1], 8 * seconds[0] + 0.01) << seconds[0] << " s, then " << seconds[1] << " s";
}

} // namespace
