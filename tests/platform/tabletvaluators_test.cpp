#include "headlessfixture.h"

#include "platform/tabletvaluators.h"
#include "platform/xitablet.h"

#include <SDL2/SDL.h>
#include <cmath>
#include <numbers>

namespace {

// A pen as the X drivers describe one: axes 0 and 1 are the position.
TabletValuators Pen(std::uint16_t id, bool eraser)
{
    TabletValuators pen;
    pen.deviceID = id;
    pen.eraser = eraser;
    pen.SetAxis("Abs X", 0, 0, 30000);
    pen.SetAxis("Abs Pressure", 2, 0, 2047);
    pen.SetAxis("Abs Tilt X", 3, -64, 63);
    pen.SetAxis("Abs Tilt Y", 4, -64, 63);
    pen.SetAxis("Abs Wheel", 5, 0, 1023);
    pen.SetAxis("Abs Rotary Z", 6, 0, 360);
    return pen;
}

double Channel(IntuiMessage const* m, int channel)
{
    EXPECT_EQ(m->Device.Channels[channel].Present, 1) << channel;
    return m->Device.Channels[channel].Value;
}

} // namespace

TEST(TabletValuators, AxesFoundByTheirLabels)
{
    TabletValuators const pen = Pen(12, false);
    EXPECT_TRUE(pen.IsPen());
    EXPECT_EQ(pen.pressure.index, 2);
    EXPECT_EQ(pen.tiltY.index, 4);
    EXPECT_EQ(pen.rotation.index, 6);
    EXPECT_EQ(TabletAxisOfLabel("Abs X"), kTabletAxisNone);
    EXPECT_EQ(TabletAxisOfLabel(nullptr), kTabletAxisNone);

    // A mouse has no pressure; an axis without a range is not used.
    TabletValuators mouse;
    mouse.SetAxis("Rel X", 0, -1, -1);
    mouse.SetAxis("Abs Pressure", 2, 0, 0);
    EXPECT_FALSE(mouse.IsPen());
    EXPECT_EQ(TabletProximityOf(mouse).capabilityMask, kTabletCapDeviceID);

    TabletProximityRec const tip = TabletProximityOf(pen);
    EXPECT_EQ(tip.deviceID, 12);
    EXPECT_EQ(tip.pointerID, 0);
    EXPECT_EQ(tip.capabilityMask, kTabletCapDeviceID | kTabletCapPressure | kTabletCapTiltX | kTabletCapTiltY |
                                      kTabletCapTangential | kTabletCapRotation);
    TabletProximityRec const eraser = TabletProximityOf(Pen(13, true));
    EXPECT_EQ(eraser.pointerID, 1);
    EXPECT_EQ(eraser.pointerType, 3);
}

TEST(TabletValuators, ValuesBecomeTheChannelsOfTheMessage)
{
    TabletValuators const pen = Pen(12, false);
    struct Case {
        double pressure, tiltX, tiltY, wheel, rotation;
        double pressureChannel, tilt, direction, wheelChannel, turns;
        int messagePressure;
    } const cases[] = {
        // Upright, no pressure, wheel at its low end.
        {0, 0, 0, 0, 0, 0.0, 1.0, 0.75, 1.0, 0.0, 0},
        // Full pressure, leaning fully right, wheel at its high end, a quarter turn.
        {2047, 63, 0, 1023, 90, 65535 / 65536.0, 0.0, 0.25, 0.0, 90 / (2 * std::numbers::pi), 254},
        // Half pressure, leaning half way down; a whole turn is no turn.
        {1023.5, 0, 31.5, 0, 360, 0.5, 0.5, 1.0, 1.0, 0.0, 127},
        // Values beyond the ranges are held at their ends: fully left.
        {5000, -500, 0, -7, 0, 65535 / 65536.0, 0.0, 0.75, 1.0, 0.0, 254},
    };
    for (Case const& c : cases) {
        double const values[7] = {100, 200, c.pressure, c.tiltX, c.tiltY, c.wheel, c.rotation};
        TabletProximity(TabletProximityOf(pen));
        IntuiMessage m{};
        EXPECT_FALSE(TabletApplyPoint(&m, TabletPointOf(pen, values, 7)));
        EXPECT_EQ(m.Device.Device, 12);
        EXPECT_NEAR(Channel(&m, cPointDevice::Pressure), c.pressureChannel, 1e-4) << c.pressure;
        EXPECT_EQ(m.Pressure, c.messagePressure) << c.pressure;
        EXPECT_EQ(m.Size, c.messagePressure);
        EXPECT_NEAR(Channel(&m, cPointDevice::Tilt), c.tilt, 1e-3) << c.tiltX << "," << c.tiltY;
        if (c.tilt < 1.0) {
            EXPECT_NEAR(Channel(&m, cPointDevice::TiltDirection), c.direction, 1e-3) << c.tiltX << "," << c.tiltY;
        }
        EXPECT_NEAR(Channel(&m, cPointDevice::Wheel), c.wheelChannel, 1e-4) << c.wheel;
        EXPECT_NEAR(Channel(&m, cPointDevice::Rotation), c.turns, 1e-3) << c.rotation;
    }
    TabletReset();
}

TEST(TabletValuators, MissingOrBadValuesReadAsRest)
{
    TabletValuators const pen = Pen(12, true);
    double const nan = std::nan("");
    double const values[7] = {0, 0, nan, nan, 10, 0, 0};
    // Too few values for the tilt and wheel axes, then a value that is no number.
    for (int count : {0, 3, 7}) {
        TabletPointRec const p = TabletPointOf(pen, count ? values : nullptr, count);
        EXPECT_EQ(p.deviceID, 12);
        EXPECT_EQ(p.pressure, 0);
        EXPECT_EQ(p.tiltX, 0);
        EXPECT_EQ(p.tangentialPressure, 0);
    }
    // The eraser end answers with primary buttons and an inverted identity.
    TabletProximity(TabletProximityOf(pen));
    IntuiMessage m{};
    EXPECT_TRUE(TabletApplyPoint(&m, TabletPointOf(pen, values, 7)));
    EXPECT_EQ(m.Device.Device, ~12);
    TabletReset();
}

using XiTabletTest = HeadlessTest;

TEST_F(XiTabletTest, WithoutX11ThePointerIsAMouse)
{
    EXPECT_FALSE(XiTabletAttach(nullptr));
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
    if (window) {
        EXPECT_FALSE(XiTabletAttach(window));
        SDL_DestroyWindow(window);
    }
    HeadlessMouseButton(5, 6, 1, true);
    std::vector<IntuiMessage*> messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->Code, kLeftPressed);
    EXPECT_EQ(messages[0]->Pressure, 255);
    EXPECT_EQ(messages[0]->Device.Channels[cPointDevice::Pressure].Present, 0);
    Free(messages);
    XiTabletDetach();
}

// With an X display (none in the automatic runs), the pens are followed and
// the pointer still reports as before: an X server without a tablet gives
// mouse samples.
TEST(XiTabletX11, PointerEventsStillComeThroughTheFilter)
{
    if (!std::getenv("DISPLAY") || std::getenv("SDL_VIDEODRIVER"))
        GTEST_SKIP() << "no X display";
    ASSERT_TRUE(PlatformInit());
    if (PlatformHeadless())
        GTEST_SKIP() << "the window system runs without a display";
    HScreen* screen = HOpenScreen(nullptr);
    ASSERT_NE(screen, nullptr);
    SDL_Window* window = MacOSXGetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(XiTabletAttach(window));
    SDL_RaiseWindow(window);
    IntuiMessage* moved = nullptr;
    for (int i = 0; i < 200 && !moved; ++i) {
        SDL_WarpMouseInWindow(window, 10 + i % 7, 20);
        PumpOneEvent(10);
        while (IntuiMessage* m = GetMsg(1)) {
            if (m->Class == kMsgPointerMoved && !moved)
                moved = m;
            else
                ReplyMsg(m);
        }
    }
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Pressure, 255);
    EXPECT_EQ(moved->Device.Channels[cPointDevice::Pressure].Present, 0);
    ReplyMsg(moved);
    HCloseScreen(screen);
    PlatformShutdown();
}
