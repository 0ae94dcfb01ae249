/*
 * Checks how a video gadget fits, shows and releases a camera picture without needing a real
 * device. The fit arithmetic is tested alone; the panel tests then add a gadget fed by Camera, a
 * fake whose function pointers count starts and stops. Starting hands the fake a callback, Deliver
 * pushes a frame through it, and Ticks draws the pending frame into the panel's image. The fixture
 * installs the toolkit hook before a gadget is added, and both panel tests remove the gadget while
 * its camera still exists.
 */
#include "requester/videobutton.h"

#include "core/functor.h"
#include "raster/pivideo.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/toolkithooks.h"
#include "tests/requester/reqfixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(VideoButtonFit, PictureKeepsItsAspectInsideTheGadget)
{
    // The aspect a scales the height: with 0.5, 166 * 576 * 0.5 / 720 = 66.4 is cut to 66, and y =
    // 1 + (166 - 66) / 2 = 51.
    struct Case {
        int gw, gh;
        double w, h, a;
        int x, y, pw, ph;
    } cases[] = {
        // 720 x 576 square pixels in a 167 x 167 gadget (inner 166 x 166 from 1, 1).
        {166, 166, 720, 576, 1.0, 1, 18, 166, 132},
        // A tall picture is fitted to the height and centred across.
        {166, 166, 100, 200, 1.0, 43, 1, 82, 165}, // sizes truncated
        // Wide pixels make the picture wider.
        {166, 166, 720, 576, 0.5, 1, 51, 166, 66},
    };
    for (Case const& c : cases) {
        int x = 0, y = 0, pw = 0, ph = 0;
        ASSERT_TRUE(VideoButtonFit(1, 1, c.gw, c.gh, c.w, c.h, c.a, &x, &y, &pw, &ph));
        EXPECT_EQ((std::vector<int>{x, y, pw, ph}), (std::vector<int>{c.x, c.y, c.pw, c.ph})) << c.w << "x" << c.h;
    }
    int x, y, pw, ph;
    // A zero gadget width, picture height or aspect leaves nothing to fit, so the call must return
    // false; the outputs are not read.
    EXPECT_FALSE(VideoButtonFit(1, 1, 0, 166, 720, 576, 1.0, &x, &y, &pw, &ph));
    EXPECT_FALSE(VideoButtonFit(1, 1, 166, 166, 720, 0, 1.0, &x, &y, &pw, &ph));
    EXPECT_FALSE(VideoButtonFit(1, 1, 166, 166, 720, 576, 0.0, &x, &y, &pw, &ph));
}

struct Camera {
    VideoDevice record{};
    VideoCallback callback = nullptr;
    void* user = nullptr;
    int starts = 0, stops = 0;
    bool knowsMode = true;
    std::vector<Pixel> frame = std::vector<Pixel>(720 * 576, 0x336699ffu);

    Camera()
    {
        // The lambdas capture nothing, so they can be plain function pointers and find their
        // Camera through owner. A copied Camera would still point at the first one.
        record.owner = reinterpret_cast<intptr_t>(this);
        record.EnumModes = [](VideoDevice* d, int, int, VideoInfo* info) {
            *info = VideoInfo{};
            info->width = 720;
            info->height = 576;
            info->bytesPerPixel = 4;
            info->aspect = 1.0;
            return reinterpret_cast<Camera*>(d->owner)->knowsMode ? 1 : 0;
        };
        record.Start = [](VideoDevice* d, int, int, VideoCallback cb, void* user) -> void* {
            auto* self = reinterpret_cast<Camera*>(d->owner);
            ++self->starts;
            self->callback = cb;
            self->user = user;
            return self;
        };
        record.Stop = [](VideoDevice* d, void*) {
            auto* self = reinterpret_cast<Camera*>(d->owner);
            ++self->stops;
            // Clearing the callback makes a later Deliver do nothing, and lets a test see that the
            // device was stopped.
            self->callback = nullptr;
        };
    }
    void Deliver()
    {
        VideoBlock b{};
        b.width = 720;
        b.height = 576;
        b.bytesPerPixel = 4;
        b.rowBytes = 720 * 4;
        b.frame = reinterpret_cast<uint8_t*>(frame.data());
        if (callback)
            callback(&b, user);
    }
};

class VideoButtonTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        cToolkitHooks hooks;
        hooks.initVideoButton = InitVideoButton;
        SetToolkitHooks(hooks);
    }
    void TearDown() override
    {
        // Default hooks go back in so that later tests do not inherit this one.
        SetToolkitHooks(cToolkitHooks());
        ReqTest::TearDown();
    }
};

TEST_F(VideoButtonTest, ShowsOneFramePerTickAndStopsTheDeviceWhenRemoved)
{
    HReq* req = AIOpenReq(200, 200, 50, 50, 0, "Video", LogMsg);
    ASSERT_NE(req, nullptr);
    Camera camera;
    ASSERT_EQ(AIAddVideoButton(req, 130, 9, 9, 167, 167, "", &camera.record, 0, 0), 1);
    HMenu* gadget = ChercheBoutonReq(req, 130);
    ASSERT_NE(gadget, nullptr);
    auto* button = static_cast<cVideoButton*>(gadget->freeData);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(camera.starts, 1);
    EXPECT_EQ(button->Width(), 166);
    EXPECT_EQ(button->Height(), 132);
    int gx = 0, gy = 0;
    AIGetButtonPos(req, 130, &gx, &gy, nullptr, nullptr, 1);
    // One pixel of border, then (166 - 132) / 2 = 17 to centre the picture.
    EXPECT_EQ(button->Y(), gy + 1 + 17);

    camera.Deliver();
    // Changing the source between deliveries shows which frame is drawn: the old colour must
    // survive, so neither the second frame nor a late read of this buffer may reach the screen.
    camera.frame[0] = 0;
    camera.Deliver(); // dropped: one is pending
    button->Ticks();
    Pixel const shown = req->image->pixels[button->Y() * req->image->width + button->X()];
    EXPECT_EQ(shown, 0x336699ffu);

    AIRemoveButton(req, 130);
    EXPECT_EQ(camera.stops, 1);
    EXPECT_EQ(camera.callback, nullptr);
    AICloseReq(req);
}

TEST_F(VideoButtonTest, UnknownModeLeavesTheGadgetEmpty)
{
    HReq* req = AIOpenReq(200, 200, 50, 50, 0, "Video", LogMsg);
    Camera camera;
    camera.knowsMode = false;
    AIAddVideoButton(req, 130, 9, 9, 167, 167, "", &camera.record, 0, 0);
    auto* button = static_cast<cVideoButton*>(ChercheBoutonReq(req, 130)->freeData);
    EXPECT_FALSE(button->Started());
    AIRemoveButton(req, 130);
    // Both counts only grow, so a zero sum means that neither happened, even on removal.
    EXPECT_EQ(camera.starts + camera.stops, 0);
    AICloseReq(req);
}

} // namespace
