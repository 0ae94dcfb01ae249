// Auto paint with the shell: a stroke recorded from pen input queued over the
// canvas with the pen, through the record button of the filter's stroke
// widget, then replayed over the selected frames of an animation layer.
#include "app/maitre.h"
#include "app/prendmessages.h"
#include "display/maxizoom.h"
#include "filterstack/filters/autopaint/autopaint.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/gui/strokegui.h"
#include "filterstack/parameterstroke.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"
#include "platform/headless.h"
#include "platform/pointerstate.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/projectchange.h"
#include "project/projecthooks.h"
#include "raster/rgbablock.h"
#include "requester/aimessage.h"
#include "requester/hmovereq.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace nFilterStack;

namespace nAutoPaintApply {

constexpr int kW = 24, kH = 16, kFrames = 4;
constexpr int kAutoPaintType = 57;

class AutoPaintWithShell : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        mHooks = GetProjectHooks();
        cProjectHooks hooks = mHooks;
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = 0;
            *last = kFrames - 1;
            return 1;
        };
        SetProjectHooks(hooks);
        panel = OpenStackPanelProject(kW, kH, "paint");
        ASSERT_NE(panel, nullptr);
        FlushHeadlessInput();
    }
    void TearDown() override
    {
        FlushHeadlessInput();
        BoutonG = NewBoutonG = changebouton = 0;
        HImage.CurrentTool = nullptr;
        CloseStackPanelProject();
        // The pen's tool type stays the current one else, and the next start opens on it.
        FreeAllToolType();
        SetProjectHooks(mHooks);
        PackTest::TearDown();
    }
    // An animation layer of four white frames from frame 0, current.
    cLayer* Animation()
    {
        cMultiProject* p = cMultiProject::Current();
        cLayer* l = PUNewLayerEx(p, nullptr, 2);
        for (int i = 1; i < kFrames; ++i)
            l->AddImage(l->Stop());
        for (int i = 0; i < kFrames; ++i)
            EXPECT_EQ(l->mAnim->PutImage(White().get(), i - l->Start(), 0), 1);
        p->mCurrentLayer = l;
        EXPECT_TRUE(p->SetCurrentFrame(0));
        EXPECT_EQ(l->Edit(HImage.page, 0), 1);
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);
        return l;
    }
    static Block White() { return SolidBlock(kW, kH, nPixel::Make(255, 255, 255, 255)); }
    std::vector<Pixel> FrameOf(cLayer* layer, int f)
    {
        Block b(AllocBlock(kW, kH));
        EXPECT_EQ(layer->DisplayRead(b.get(), f), 1);
        return std::vector<Pixel>(b->pixels, b->pixels + kW * kH);
    }
    cParameterStrokeDefaultGUI* RecordWidget(cParameter const* p) const
    {
        cArrayPtr<nHierarchicalGUI::cGUILine> const& lines = panel->Line(0)->Children();
        for (int i = 0; i < lines.Count(); ++i)
            if (auto* w = dynamic_cast<cParameterStrokeDefaultGUI*>(lines[i]); w && w->BaseParameter() == p)
                return w;
        return nullptr;
    }
    void PressRecord(cParameterStrokeDefaultGUI* widget)
    {
        AIGadgetMsg m{};
        m.id = widget->RecordId();
        AISendMessage(panel->Line(0)->SubRequester(), kAIMsgGadgetUp, &m);
    }
    // The screen point over a point of the image, from the display's own mapping.
    static void ScreenOf(MultiDisplay* d, double x, double y, int* sx, int* sy)
    {
        double x0, y0, x1, y1, x2, y2;
        MaxiZoom* z = static_cast<MaxiZoom*>(d);
        double const ox = z->req->left + z->areaX + 10.0, oy = z->req->top + z->areaY + 10.0;
        d->mPointerWrap(d, ox, oy, &x0, &y0);
        d->mPointerWrap(d, ox + 100, oy, &x1, &y1);
        d->mPointerWrap(d, ox, oy + 100, &x2, &y2);
        double const a = (x1 - x0) / 100, b = (x2 - x0) / 100, c = (y1 - y0) / 100, e = (y2 - y0) / 100;
        double const det = a * e - b * c;
        *sx = int(std::lround(ox + (e * (x - x0) - b * (y - y0)) / det));
        *sy = int(std::lround(oy + (a * (y - y0) - c * (x - x0)) / det));
    }
    // Passes of the main loop over the queued input: as there, a batch of moves
    // alone is handled too (the pen's path while it is held).
    static void RunQueued()
    {
        for (int i = 0; i < 50 && HeadlessInputPending(); ++i)
            if (PrendMessages(1) != 0)
                MaitreHandleBatch();
    }

    cStackGUI* panel = nullptr;
    cProjectHooks mHooks;
};

TEST_F(AutoPaintWithShell, ARecordedPenStrokeIsPaintedAgainOverTheFrames)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project->mDisplays) {
        ASSERT_TRUE(OpenMultiMaxiZoom());
    }
    MultiDisplay* display = project->mDisplays;
    cLayer* layer = Animation();
    // The pen: the pencil lays its dabs at random.
    OpenToolPenBrush();
    ASSERT_EQ(ToolTypeNumber(HImage.CurrentTool), 2);

    OpenEffectStackPanel(false);
    panel->ManageAddFilter(kAutoPaintType);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    auto* paint = dynamic_cast<cFSFAutoPaint*>(panel->Stack()->Filter(0));
    ASSERT_NE(paint, nullptr);
    cParameterStrokeDefaultGUI* record = RecordWidget(paint->stroke);
    ASSERT_NE(record, nullptr);
    PressRecord(record);
    ASSERT_TRUE(paint->Recording());
    EXPECT_TRUE(paint->stroke->Value());

    // The panel steps aside from the canvas; a pen stroke down the frame.
    HMoveReqEx(panel->Requester(), 760, 300, 1);
    double const points[][2] = {{4.5, 3.5}, {8.0, 6.5}, {12.5, 9.5}, {18.5, 12.5}};
    int sx, sy;
    ScreenOf(display, points[0][0], points[0][1], &sx, &sy);
    nQueued::Press(sx, sy);
    for (auto const& p : points) {
        ScreenOf(display, p[0], p[1], &sx, &sy);
        nQueued::Move(sx, sy);
    }
    nQueued::Release(sx, sy);
    RunQueued();
    std::vector<Pixel> const drawn(HImage.page->pixels, HImage.page->pixels + kW * kH);

    PressRecord(record);
    EXPECT_FALSE(paint->Recording());
    EXPECT_FALSE(paint->stroke->Value());
    KeyList* keys = paint->Keys();
    int const n = kl_getnumkeys(keys, kPathPosition);
    ASSERT_GE(n, 2);
    EXPECT_DOUBLE_EQ(kl_getkeypos(keys, kPathPosition, 0), 0.0);
    EXPECT_DOUBLE_EQ(kl_getkeypos(keys, kPathPosition, n - 1), kFrames - 1.0);
    ASSERT_GE(kl_getnumkeys(keys, kPathPen), 2);

    // The frames go back to white before the stroke is replayed over them.
    for (int i = 0; i < kFrames; ++i)
        ASSERT_EQ(layer->mAnim->PutImage(White().get(), i - layer->Start(), 0), 1);
    ASSERT_EQ(layer->Edit(HImage.page, 0), 1);
    std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);
    std::vector<Pixel> const white(kW * kH, nPixel::Make(255, 255, 255, 255));
    ASSERT_NE(drawn, white) << "the recording painted";

    panel->DoApply();
    std::vector<std::vector<Pixel>> frames;
    for (int f = 0; f < kFrames; ++f)
        frames.push_back(FrameOf(layer, f));
    EXPECT_NE(frames[kFrames - 1], white) << "the pen paints the stroke on the last frame";
    EXPECT_NE(frames[0], frames[kFrames - 1]) << "the stroke grows over the frames";
    // The last frame is the stroke as the user drew it, once: the same pixels painted,
    // the edges a little apart (the replay follows a spline through the recorded points
    // where the pen drew straight pieces between them).
    int paintedByUser = 0, paintedByReplay = 0, worst = 0;
    for (int i = 0; i < kW * kH; ++i) {
        paintedByUser += drawn[std::size_t(i)] != white[0];
        paintedByReplay += frames[kFrames - 1][std::size_t(i)] != white[0];
        for (int c = 0; c < 4; ++c) {
            int const a = int((drawn[std::size_t(i)] >> (8 * c)) & 0xff);
            int const b = int((frames[kFrames - 1][std::size_t(i)] >> (8 * c)) & 0xff);
            worst = std::max(worst, std::abs(a - b));
        }
    }
    EXPECT_LT(paintedByUser, kW * kH * 3 / 4) << "the stroke leaves much of the frame white";
    EXPECT_NEAR(paintedByReplay, paintedByUser, 4);
    EXPECT_LE(worst, 48);
    // Replayed again on fresh frames, each frame is painted alike.
    for (int i = 0; i < kFrames; ++i)
        ASSERT_EQ(layer->mAnim->PutImage(White().get(), i - layer->Start(), 0), 1);
    ASSERT_EQ(layer->Edit(HImage.page, 0), 1);
    std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);
    EXPECT_TRUE(cMultiProject::Current()->SetCurrentFrame(0));
    panel->DoApply();
    for (int f = 0; f < kFrames; ++f)
        EXPECT_EQ(FrameOf(layer, f), frames[std::size_t(f)]) << f;
    // The last frame is the stroke drawn once: one render of a fresh frame at its time.
    Block once = White();
    cRenderContext last(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, kFrames - 1, kFrames - 1, 1.0, false);
    paint->Render(once.get(), last);
    EXPECT_EQ(std::vector<Pixel>(once->pixels, once->pixels + kW * kH), frames[kFrames - 1]);
    // The user's page holds its own frame, not the replay's scratch work.
    EXPECT_EQ(std::vector<Pixel>(HImage.page->pixels, HImage.page->pixels + kW * kH), FrameOf(layer, 0));
}

} // namespace nAutoPaintApply
