/*
 * Checks the conversion between frame counts and time code text in both directions. The tables fix
 * chosen values, the round trip ties MakeTimeCode and ParseTimeCode together, and the last two
 * tests feed bad rates, long fields and extreme frames. At 29.97 the texts follow drop-frame
 * counting, which skips labels but no frames.
 */
#include "layerpanel/timecode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// MakeTimeCode appends to the text already there, so the buffer must start as an empty string.
std::string Code(int frame, double rate)
{
    char text[kTimeCodeSize] = "";
    MakeTimeCode(text, sizeof text, frame, rate);
    return text;
}

TEST(TimeCode, FramesToText)
{
    // The day wraps: 2160000 is 24 * 3600 * 25 and shows as zero, and -1 is the last frame of the
    // day. At 29.97 a minute skips labels 00 and 01 unless it is a tenth one, so 1800 shows as
    // 00:01:00:02 and ten minutes hold 18000 - 9 * 2 = 17982 frames.
    struct Case {
        int frame;
        double rate;
        char const* text;
    } const cases[] = {
        {0, 25.0, "00:00:00:00"},      {90000, 25.0, "01:00:00:00"},  {2160000, 25.0, "00:00:00:00"},
        {-1, 25.0, "23:59:59:24"},     {1799, 29.97, "00:00:59:29"},  {1800, 29.97, "00:01:00:02"},
        {17982, 29.97, "00:10:00:00"}, {-1, 29.97, "23:59:59:29"},    {1800, 30.0, "00:01:00:00"},
        {37, 24.0, "00:00:01:13"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Code(c.frame, c.rate), c.text) << c.frame << " at " << c.rate;
}

TEST(TimeCode, TextToFrames)
{
    // Fields fill from the right, so 1:00 is one second. Seconds stop at 59: 61 gives 59 * 25 =
    // 1475. Hour 21 counts as three hours before zero, -3 * 90000 = -270000. A fifth field is
    // ignored.
    struct Case {
        char const* text;
        double rate;
        int frame;
    } const cases[] = {
        {"00:01:00:02", 29.97, 1800}, {"00:10:00:00", 29.97, 17982}, {"01:00:00:00", 29.97, 107892},
        {"1:00", 25.0, 25},           {"90", 25.0, 90},              {"00:00:61:00", 25.0, 1475},
        {"21:00:00:00", 25.0, -270000}, {"-00:00:01:00", 25.0, -25}, {"00:01:00:00", 30.0, 1800},
        {"01.02.03.04", 25.0, 93079}, {"01;02;03;04", 25.0, 93079},  {"  x", 25.0, 0},
        {"", 25.0, 0},                {"1:2:3:4:5", 25.0, 93079},
    };
    for (Case const& c : cases)
        EXPECT_EQ(ParseTimeCode(c.text, c.rate), c.frame) << c.text << " at " << c.rate;
}

TEST(TimeCode, RoundTripsAtCommonRates)
{
    for (double rate : {24.0, 25.0, 29.97, 30.0, 50.0})
        for (int frame : {0, 1, 29, 1799, 1800, 17981, 17982, 107891, 200000})
            EXPECT_EQ(ParseTimeCode(Code(frame, rate).c_str(), rate), frame) << frame << " at " << rate;
}

// Rates from damaged files give plain numbers, never a division by zero.
TEST(TimeCode, BadRatesGivePlainNumbers)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    for (double rate : {0.0, -25.0, nan, inf}) {
        EXPECT_EQ(Code(1234, rate), "1234");
        EXPECT_EQ(Code(-5, rate), "-5");
        EXPECT_EQ(ParseTimeCode("01:00", rate), 1);
        EXPECT_EQ(ParseTimeCode("-77", rate), -77);
    }
}

// Long fields and extreme values stay in bounds: the text fits, results clamp.
TEST(TimeCode, ExtremesStayInBounds)
{
    for (double rate : {1e-300, 1e-9, 25.0, 29.97, 1e9, 1e300})
        for (int frame : {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::max()}) {
            std::string const text = Code(frame, rate);
            EXPECT_LE(text.size(), 47u) << frame << " at " << rate;
            EXPECT_FALSE(text.empty());
        }
    std::string const huge(400, '9');
    EXPECT_EQ(ParseTimeCode(huge.c_str(), 25.0), std::numeric_limits<int>::max());
    EXPECT_EQ(ParseTimeCode(("-" + huge).c_str(), 25.0), std::numeric_limits<int>::min());
    EXPECT_EQ(ParseTimeCode(("00:00:00:" + huge).c_str(), 29.97), std::numeric_limits<int>::max());
    EXPECT_EQ(ParseTimeCode((huge + ":00:00:00").c_str(), 29.97), std::numeric_limits<int>::max());

    // The sized form appends and cuts to the room given.
    char small[6] = "ab";
    // The size counts the whole buffer: ab, three more characters and the terminator fill the 6
    // bytes.
    MakeTimeCode(small, sizeof small, 0, 25.0);
    EXPECT_STREQ(small, "ab00:");
}

} // namespace
