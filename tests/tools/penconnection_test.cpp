/*
 * Checks how a signed connection code ties a brush setting to a channel of the pen. The size of
 * the code picks the channel and a minus sign inverts it. The same codes are read as values from a
 * pointer sample, turned into names and back, and shown and changed through a popup menu. Codes
 * without a channel must stay harmless in each of these: value 1, name "0", no channel ticked.
 */
#include "shippedtexts.h"

#include "raster/pointdevice.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "tools/penconnection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

class PenConnection : public ::testing::Test {
protected:
    ShippedTexts texts;

    // The text is copied into a string before the local buffer goes away.
    static std::string Name(int code)
    {
        char b[kTConnectionNameSize];
        return GetTConnectionName(code, b, int(sizeof b));
    }
};

TEST_F(PenConnection, ReadsChannelsInvertedOrWhole)
{
    cPointDevice d;
    // The first member marks the channel as present, the second is its value. Channels not set
    // here count as missing.
    d.Channels[cPointDevice::Pressure] = {1, 0.25};
    d.Channels[cPointDevice::Tilt] = {1, 0.6};
    d.Channels[cPointDevice::Fade] = {1, 0.1};
    struct Case {
        int code;
        double want;
    } const cases[] = {
        {10, 0.25}, {-10, 0.75}, {11, 0.6}, {-11, 0.4}, {7, 0.1},
        {12, 1.0},  {-12, 1.0}, // tilt direction missing: never weakens
        {0, 1.0},   {9, 1.0},   {3, 1.0}, {99, 1.0}, {16, 1.0}, {-18, 1.0},
    };
    for (auto c : cases)
        EXPECT_DOUBLE_EQ(GetTConnectionValue(&d, c.code), c.want) << c.code;

    // Random has no inverted form; 1000 steps from 0 to 1.
    for (int code : {8, -8})
        for (int i = 0; i < 200; ++i) {
            const double v = GetTConnectionValue(&d, code);
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
            // Values are k / 999 with k from 0 to 999, so v * 999 must be whole; a value of 0.5
            // would give 499.5 and fail.
            EXPECT_DOUBLE_EQ(v * 999, std::round(v * 999));
        }
}

TEST_F(PenConnection, NamesRoundTrip)
{
    EXPECT_EQ(Name(10), "PRESSURE");
    EXPECT_EQ(Name(-10), "-PRESSURE");
    // The sign is lost in the name of random, which is why code -8 comes back as 8 and is kept out
    // of the round trip loop.
    EXPECT_EQ(Name(-8), "RANDOM");
    for (int code : {0, 9, 3, 99, 16, -16})
        EXPECT_EQ(Name(code), "0") << code;
    for (int code : {4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 17}) {
        EXPECT_EQ(MakeTConnection(Name(code).c_str()), code);
        EXPECT_EQ(MakeTConnection(Name(-code).c_str()), -code);
    }
    EXPECT_EQ(MakeTConnection(Name(-8).c_str()), 8);
    EXPECT_EQ(MakeTConnection("-random"), 8);

    struct Case {
        char const* text;
        int want;
    } const parse[] = {
        {" -PRESSURE", -10}, {"\t pressure", 10}, {"-pReSsUrE", -10}, {"PRESSURE ", 0}, {"PRESS", 0},
        {"0", 0},            {"-0", 0},           {"", 0},            {"-", 0},         {"tiltdirection", 12},
    };
    for (auto c : parse)
        EXPECT_EQ(MakeTConnection(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(MakeTConnection(nullptr), 0);

    // The name is cut to the buffer it is given.
    char small[5];
    std::memset(small, 'x', sizeof small);
    // The buffer is said to hold 4, one less than it does: three characters and the terminator
    // fit, and the fifth byte must keep its 'x'.
    GetTConnectionName(-10, small, 4);
    EXPECT_STREQ(small, "-PR");
    EXPECT_EQ(small[4], 'x');
}

TEST_F(PenConnection, PopupMarksAndChoices)
{
    struct Case {
        int code;
        int initial;      // line under the pointer
        int checkedId;    // 0 none
        bool inverted;
    } const cases[] = {
        {0, 0, kTConnectNone, false},     {10, 10, kTConnectPressure, false}, {-11, 11, kTConnectTilt, true},
        {9, 17, -1, false},               {14, 17, -1, false},                {16, 16, kTConnectSettings, false},
        {-8, 8, kTConnectRandom, true},
    };
    for (auto c : cases) {
        PopTool pop;
        EXPECT_EQ(BuildTConnectionPopup(&pop, c.code), c.initial) << c.code;
        Pop const* lines = pop.GetList();
        ASSERT_EQ(pop.Count(), 17);
        int checked = 0;
        for (int i = 0; i < pop.Count(); ++i) {
            if (!(lines[i].flags & kPopChecked))
                continue;
            // The invert line carries a tick of its own beside the channel's, so it is left out of
            // the count.
            if (lines[i].id == kTConnectInvert) {
                EXPECT_TRUE(c.inverted);
            } else {
                EXPECT_EQ(lines[i].id, c.checkedId);
                ++checked;
            }
        }
        EXPECT_EQ(checked, c.checkedId >= 0 ? 1 : 0) << c.code;
        EXPECT_EQ(lines[2].id, kTConnectInvert);
        EXPECT_NE(lines[16].action, nullptr);
    }

    struct Choice {
        int code, chosen, want;
    } const choices[] = {
        {-10, kTConnectTilt, -11}, {-10, kTConnectNone, 0},       {10, kTConnectInvert, -10}, {0, kTConnectInvert, 0},
        {8, kTConnectInvert, -8},  {-10, -1, -10},                {-10, kTConnectSettings, -10},
        {7, kTConnectWheel, 13},
    };
    for (auto c : choices)
        EXPECT_EQ(TConnectionAfterChoice(c.code, c.chosen), c.want) << c.code << " " << c.chosen;
}

} // namespace
