#include "raster/pointdevice.h"

#include <gtest/gtest.h>

namespace {

cPointDevice Sample(double x, double y)
{
    cPointDevice p;
    p.X = p.RawX = x;
    p.Y = p.RawY = y;
    return p;
}

void Set(cPointDevice& p, int channel, double v)
{
    p.Channels[channel].Present = 1;
    p.Channels[channel].Value = v;
}

} // namespace

TEST(PointDevice, NewSampleIsAllZero)
{
    cPointDevice p;
    EXPECT_EQ(p.Buttons, 0u);
    EXPECT_EQ(p.X, 0.0);
    EXPECT_EQ(p.RawY, 0.0);
    for (const cPointDeviceChannel& c : p.Channels) {
        EXPECT_EQ(c.Present, 0);
        EXPECT_EQ(c.Value, 0.0);
    }
}

TEST(PointDevice, MixPositionsAndChannels)
{
    cPointDevice a = Sample(0, 10), b = Sample(4, 30);
    a.Buttons = 1;
    b.Buttons = 2;
    Set(a, cPointDevice::Pressure, 0.2);
    Set(b, cPointDevice::Pressure, 0.6);
    Set(a, cPointDevice::Tilt, 0.7);  // only in a
    Set(b, cPointDevice::Wheel, 0.3); // only in b

    cPointDevice out;
    MixPointDevice(&a, &b, &out, 0.25);
    EXPECT_EQ(out.Buttons, 1u) << "everything but positions and channels comes from a";
    EXPECT_DOUBLE_EQ(out.X, 1.0);
    EXPECT_DOUBLE_EQ(out.Y, 15.0);
    EXPECT_DOUBLE_EQ(out.RawX, 1.0);
    EXPECT_DOUBLE_EQ(out.RawY, 15.0);
    EXPECT_DOUBLE_EQ(out.Channels[cPointDevice::Pressure].Value, 0.3);
    EXPECT_NE(out.Channels[cPointDevice::Tilt].Present, 0);
    EXPECT_DOUBLE_EQ(out.Channels[cPointDevice::Tilt].Value, 0.7);
    EXPECT_NE(out.Channels[cPointDevice::Wheel].Present, 0);
    EXPECT_DOUBLE_EQ(out.Channels[cPointDevice::Wheel].Value, 0.3);
    EXPECT_EQ(out.Channels[cPointDevice::Speed].Present, 0);
}

TEST(PointDevice, AnglesTakeTheShorterArc)
{
    struct Case {
        double a, b, t, expected;
    } cases[] = {
        {0.95, 0.05, 0.25, 0.975},
        {0.95, 0.05, 0.75, 0.025},
        {0.05, 0.95, 0.25, 0.025},
        {0.9, 0.1, 0.5, 0.0},
        {0.2, 0.6, 0.5, 0.4}, // within half a turn: plain mix
    };
    for (int channel : {cPointDevice::TiltDirection, cPointDevice::Rotation, cPointDevice::Direction}) {
        for (const Case& c : cases) {
            cPointDevice a, b, out;
            Set(a, channel, c.a);
            Set(b, channel, c.b);
            MixPointDevice(&a, &b, &out, c.t);
            EXPECT_NEAR(out.Channels[channel].Value, c.expected, 1e-12) << channel << ": " << c.a << " " << c.b;
            EXPECT_EQ(a.Channels[channel].Value, c.a) << "inputs are left as they were";
            EXPECT_EQ(b.Channels[channel].Value, c.b);
        }
    }
    // A linear channel mixes straight across.
    cPointDevice a, b, out;
    Set(a, cPointDevice::Orientation, 0.95);
    Set(b, cPointDevice::Orientation, 0.05);
    MixPointDevice(&a, &b, &out, 0.25);
    EXPECT_NEAR(out.Channels[cPointDevice::Orientation].Value, 0.725, 1e-12);
}

TEST(PointDevice, ClearingTheFlagsKeepsPositionsButtonsAndValues)
{
    cPointDevice d;
    d.Buttons = 3;
    d.X = 4.5;
    d.RawY = 7.25;
    for (int c = 0; c < cPointDevice::ChannelCount; ++c)
        Set(d, c, 0.01 * (c + 1));
    ClearPointDeviceFlags(&d);
    EXPECT_EQ(d.Buttons, 3u);
    EXPECT_EQ(d.X, 4.5);
    EXPECT_EQ(d.RawY, 7.25);
    for (int c = 0; c < cPointDevice::ChannelCount; ++c) {
        EXPECT_EQ(d.Channels[c].Present, 0) << c;
        EXPECT_EQ(d.Channels[c].Value, 0.01 * (c + 1)) << c;
    }
}
