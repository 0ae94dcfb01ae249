/*
 * Draws the time side of the layer panel into button images and reads single pixels back. The
 * fixture sets up a project at 25 frames per second, a request with three image buttons, and the
 * shared panel state. With ratio 1 a frame is 40 pixels wide, and the scroll of -100 puts frame f
 * at x = 100 + 40 * f, which the sampled positions rely on; the sound test sets the scroll to 0
 * instead. The ruler step functions are checked without the fixture.
 */
#include "keyframes/keyframehooks.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lptimelines.h"
#include "layerpanel/paneldata.h"
#include "platform/soundsequence.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// What the panel draws in black shows as black.
constexpr Pixel kOpaqueBlack = nPixel::Make(255, 0, 0, 0);

TEST(RulerSteps, LabelAndTickSteps)
{
    // p is the width of a frame in pixels. At ratio 0.001 it is 0.04, so labels 5000 and 2000
    // frames apart lie 200 and 80 pixels apart, and ticks every 100 frames lie 4 pixels apart.
    struct Case {
        double ratio;
        int labelTC, labelFrames, tick;
    } const cases[] = {{1.0, 5, 2, 1}, {0.001, 5000, 2000, 100}, {0.5, 5, 5, 1}, {0.0001, 50000, 20000, 1000}};
    for (Case const& c : cases) {
        double const p = 40 * c.ratio;
        EXPECT_EQ(LPLabelStep(p, true), c.labelTC) << c.ratio;
        EXPECT_EQ(LPLabelStep(p, false), c.labelFrames) << c.ratio;
        EXPECT_EQ(LPTickStep(p), c.tick) << c.ratio;
    }
    // Zero still gives a step of 1, 3 goes up to 5, and a huge value gives the largest int.
    EXPECT_EQ(LPRulerStep(0), 1);
    EXPECT_EQ(LPRulerStep(3), 5);
    EXPECT_EQ(LPRulerStep(60000000), 2147483647);
}

// A headless panel with the drawing gadgets of the time side.
class TimeLineTest : public ::testing::Test {
protected:
    static constexpr int kW = 600;
    void SetUp() override
    {
        OpenHeadlessScreen();
        delete HImage.page;
        HImage.page = nullptr;
        mProject = MultiProject_NewEx(32, 24, "lines", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        ASSERT_EQ(LPAllocPanelData(mProject), 1);
        mReq = AIOpenReq(kW + 10, 300, 10, 10, 0, "Layers", nullptr);
        ASSERT_NE(mReq, nullptr);
        Image(nLayerPanel::kTimeBar, 20);
        Image(nLayerPanel::kTimeLines, 200);
        Image(nLayerPanel::kSoundLine, 30);
        nLayerPanel::State() = nLayerPanel::cState();
        nLayerPanel::State().reqId = mReq->id;
        nLayerPanel::State().req = mReq;
        LayerPanelData* d = LPPanelData(mProject);
        d->ratio = 1.0;
        d->axisScroll = -100; // frame 0 at x 100
    }
    void TearDown() override
    {
        // The state goes first, so it no longer points at mReq while the screen closes.
        nLayerPanel::State() = nLayerPanel::cState();
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
    }
    // Stacks the buttons downwards through mY. Each gets its own image, so At takes positions
    // within that image and not within the request.
    void Image(int id, int h)
    {
        AIAddFlatButton(mReq, id, 0, mY, kW, h, "");
        AIChangeButtonImage(mReq, id, AllocBlock(kW, h), 0);
        mY += h;
    }
    RGBABlock* Block(int id) { return AIGetButtonImage(mReq, id, 0); }
    Pixel At(int id, int x, int y)
    {
        RGBABlock* b = Block(id);
        return b->pixels[y * b->width + x];
    }

    cMultiProject* mProject = nullptr;
    HReq* mReq = nullptr;
    int mY = 0;
};

TEST_F(TimeLineTest, EndHandlesOnlyOnUnlockedLayers)
{
    cLayer* layer = mProject->mCurrentLayer;
    ASSERT_TRUE(layer->SetRange(0, 3)); // x 100 .. 260
    // Frame 3 is included, so the bar ends at 100 + 4 * 40 = 260. The samples at 265 and 95 lie
    // just outside the bar, where the handles sit.
    int const h = TraceLayerTimeLine(mReq, layer);
    ASSERT_EQ(h, 66);
    EXPECT_EQ(At(nLayerPanel::kTimeLines, 265, 20), 0xffffffffu); // white inside the end handle
    EXPECT_EQ(At(nLayerPanel::kTimeLines, 95, 20), 0xffffffffu);
    layer->mFlags |= 0x10;
    TraceLayerTimeLine(mReq, layer);
    EXPECT_NE(At(nLayerPanel::kTimeLines, 265, 20), 0xffffffffu);
    EXPECT_NE(At(nLayerPanel::kTimeLines, 95, 20), 0xffffffffu);
}

TEST_F(TimeLineTest, TimeBarShowsMarksAndCurrentFrame)
{
    EXPECT_TRUE(mProject->SetCurrentFrame(2)); // x 180 .. 220
    mProject->mMarks.Append(5);  // x 300 .. 340
    TraceTimeButton(mReq);
    EXPECT_EQ(At(nLayerPanel::kTimeBar, 180, 5), nPixel::Make(255, 255, 0, 0));
    EXPECT_EQ(At(nLayerPanel::kTimeBar, 200, 5), 0xffffffffu);
    EXPECT_EQ(At(nLayerPanel::kTimeBar, 320, 19), nPixel::Make(255, 255, 64, 64));
    EXPECT_EQ(At(nLayerPanel::kTimeBar, 360, 19) == nPixel::Make(255, 255, 64, 64), false);
    // The ticks under the labels are opaque black, every frame at this ratio.
    EXPECT_EQ(At(nLayerPanel::kTimeBar, 300, 19), kOpaqueBlack);
    // 300 and 340 are the two edges of the marked frame 5, so the ticks must stay visible beside
    // the mark.
    EXPECT_EQ(At(nLayerPanel::kTimeBar, 340, 19), kOpaqueBlack);
}

TEST_F(TimeLineTest, SoundLineFollowsTheTrack)
{
    auto* sound = new cAISoundSequence("/nowhere/voice.wav");
    sound->duration = 10.0;
    // The sound and the preview are handed to the project; the test frees neither.
    mProject->mSound = sound;
    ByteBlock* preview = AllocByteBlock(1000, 1);
    ASSERT_NE(preview, nullptr);
    std::memset(preview->samples, 255, 1000); // loud everywhere
    mProject->mSoundPreview = preview;
    LPPanelData(mProject)->axisScroll = 0;     // x / 40 / 25 seconds
    // 30 * 127 >> 8 is 14, the middle row. The sampled x 300 is 7.5 frames, or 0.3 seconds, into
    // the view.
    int const centre = (30 * 127) >> 8;

    mProject->mSoundStart = 0.0;
    TraceSoundLine(mReq);
    // Row 1 lies near the top, so it is black here because the wave is loud, not because of the
    // centre line.
    EXPECT_EQ(At(nLayerPanel::kSoundLine, 300, 1), kOpaqueBlack);

    // Starting at 2 seconds: the view (0 .. 0.6 s) shows only the centre line.
    mProject->mSoundStart = 2.0;
    TraceSoundLine(mReq);
    EXPECT_EQ(At(nLayerPanel::kSoundLine, 300, centre), kOpaqueBlack);
    EXPECT_EQ(At(nLayerPanel::kSoundLine, 300, 1), 0u);

    // A track without length draws nothing (and divides by nothing).
    sound->duration = 0.0;
    mProject->mSoundStart = 0.0;
    TraceSoundLine(mReq);
    EXPECT_EQ(At(nLayerPanel::kSoundLine, 300, centre), 0u);
}

} // namespace
