/*
 * Drives the line, rectangle, spline and ellipse traces with a recording tool, and checks the
 * default tool record and the command word parser directly. A trace reaches its tool through the
 * ToolContext, and the resulting dabs and line starts gather in gRecorded, where the expectations
 * read them. That record is shared and adds up over calls, so a test clears it between two traces
 * that both leave entries. The last two tests need no recorder and set up their own tool or
 * buffer.
 */
#include "recordingtool.h"

#include "tools/newtool.h"
#include "tools/trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class Trace : public ::testing::Test {
protected:
    RecordingTool rec;
    ToolContext ctx;
    // The traces find their tool only through the context, so this must be set before the first
    // trace.
    void SetUp() override { ctx.Tool = &rec.tool; }
};

TEST_F(Trace, LineStepsOnePixelAndDabsItsStartOnlyWhenFirst)
{
    cPointDevice a = At(0.2, 0.2), b = At(3.9, 1.1);
    TraceLine16(&ctx, &a, &b, 1);
    ASSERT_EQ(gRecorded.dabs.size(), 4u);
    EXPECT_EQ(gRecorded.dabs[0].first, 1);
    EXPECT_DOUBLE_EQ(gRecorded.dabs[0].x, 0.2);
    // From pixel column 0 to 3 makes three steps, each 3.7 / 3 wide, so the dabs keep the fraction
    // and end exactly on 3.9.
    const double want[] = {0.2 + 3.7 / 3, 0.2 + 3.7 * 2 / 3, 3.9};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gRecorded.dabs[i + 1].first, 0);
        EXPECT_NEAR(gRecorded.dabs[i + 1].x, want[i], 1e-9);
    }

    gRecorded.Clear();
    // A continued line leaves out its start, which the line before has already dabbed; a polyline
    // would otherwise paint each joint twice.
    TraceLine16(&ctx, &a, &b, 0);
    EXPECT_EQ(gRecorded.dabs.size(), 3u);

    // Both ends in one pixel: one dab when first, none otherwise.
    cPointDevice c = At(5.1, 5.1), d = At(5.8, 5.9);
    gRecorded.Clear();
    TraceLine16(&ctx, &c, &d, 1);
    EXPECT_EQ(gRecorded.dabs.size(), 1u);
    gRecorded.Clear();
    TraceLine16(&ctx, &c, &d, 0);
    EXPECT_TRUE(gRecorded.dabs.empty());
}

TEST_F(Trace, RectangleFadesRoundItsOutlineWithoutTouchingTheCallersSamples)
{
    cPointDevice a = At(1, 1), b = At(4, 3);
    RectTool(&ctx, &a, &b, 0);
    ASSERT_EQ(gRecorded.lineStarts.size(), 4u);
    // Each side takes a quarter of the fade whatever its length: the sides here are 3, 2, 3 and 2
    // long.
    const double fades[] = {1.0, 0.75, 0.5, 0.25};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(gRecorded.lineStarts[i].fade, fades[i]) << i;
    EXPECT_EQ(gRecorded.lineStarts[0].first, 1);
    EXPECT_DOUBLE_EQ(gRecorded.dabs.back().fade, 0.0); // back at the first corner
    EXPECT_DOUBLE_EQ(gRecorded.dabs.back().x, 1);
    // The fade has to be put on copies, since the caller may use the same corners again.
    EXPECT_FALSE(a.Channels[cPointDevice::Fade].Present);
    EXPECT_FALSE(b.Channels[cPointDevice::Fade].Present);

    // Equal corners: four lines of length zero, one dab (the first).
    gRecorded.Clear();
    RectTool(&ctx, &a, &a, 0);
    EXPECT_EQ(gRecorded.lineStarts.size(), 4u);
    EXPECT_EQ(gRecorded.dabs.size(), 1u);
}

TEST_F(Trace, SplineOnItsChordIsOneLine)
{
    // The control point is the middle of the chord, so there is no bend to divide.
    cPointDevice a = At(0, 0), c = At(5, 5), b = At(10, 10);
    TraceSpline16(&ctx, &a, &c, &b, 1);
    EXPECT_EQ(gRecorded.lineStarts.size(), 1u);
    cPointDevice bent = At(5, -20);
    gRecorded.Clear();
    TraceSpline16(&ctx, &a, &bent, &b, 1);
    EXPECT_GT(gRecorded.lineStarts.size(), 4u);
    EXPECT_EQ(gRecorded.lineStarts[0].first, 1);
    // Only the first piece may dab its start, or each joint of the curve would be painted twice.
    EXPECT_EQ(gRecorded.lineStarts[1].first, 0);
}

TEST_F(Trace, EllipseClosesWithAFallingFade)
{
    cPointDevice dev;
    TraceEllipse16(&ctx, 10, 10, 0, 0, 0, &dev, 0);
    EXPECT_TRUE(gRecorded.dabs.empty());

    // No clear is needed here, as the ellipse with both radii zero recorded nothing.
    TraceEllipse16(&ctx, 50, 50, 30, 20, 0.5, &dev, 0);
    ASSERT_GT(gRecorded.dabs.size(), 100u);
    EXPECT_EQ(gRecorded.dabs.front().first, 1);
    EXPECT_NEAR(gRecorded.dabs.front().x, gRecorded.dabs.back().x, 1e-9);
    EXPECT_NEAR(gRecorded.dabs.front().y, gRecorded.dabs.back().y, 1e-9);
    for (std::size_t i = 1; i < gRecorded.dabs.size(); ++i)
        EXPECT_LE(gRecorded.dabs[i].fade, gRecorded.dabs[i - 1].fade + 1e-12) << i;
    EXPECT_DOUBLE_EQ(gRecorded.dabs.back().fade, 0.0);

    // rx 1, ry 0: a short horizontal stroke through the centre.
    gRecorded.Clear();
    TraceEllipse16(&ctx, 10.5, 10.5, 1, 0, 0, &dev, 0);
    ASSERT_FALSE(gRecorded.dabs.empty());
    for (auto const& d : gRecorded.dabs)
        EXPECT_DOUBLE_EQ(d.y, 10.5);
}

TEST_F(Trace, PositionsBeyondTheIntegerStepsAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Not only infinities and NaN: -3e9 is finite but lies below the 32-bit minimum of
    // -2147483648.
    for (double bad : {inf, -inf, nan, 1e300, -3e9}) {
        cPointDevice a = At(0, 0), b = At(bad, 1), c = At(3, bad);
        TraceLine16(&ctx, &a, &b, 1);
        TraceSpline16(&ctx, &a, &c, &b, 1);
        // Both ends are good here, so only the control point can cause the refusal.
        TraceSpline16(&ctx, &a, &c, &a, 1);
        cPointDevice dev;
        TraceEllipse16(&ctx, bad, 0, 5, 5, 0, &dev, 0);
        TraceEllipse16(&ctx, 0, 0, bad, 5, 0, &dev, 0);
        EXPECT_TRUE(gRecorded.dabs.empty()) << bad;
        EXPECT_TRUE(gRecorded.lineStarts.empty()) << bad;
    }
}

TEST(ToolRecord, DefaultsAnswerEverySlot)
{
    NewTool a{}, b{};
    FillDefaultTool(&a);
    FillDefaultTool(&b);
    EXPECT_NE(a.Id, b.Id);
    // These slots stay null after the fill, so a caller has to test them before calling.
    EXPECT_EQ(a.LoadParam, nullptr);
    EXPECT_EQ(a.Import, nullptr);
    EXPECT_EQ(a.Export, nullptr);
    EXPECT_EQ(a.ResetParam, nullptr);
    EXPECT_EQ(a.MetaSize, nullptr);
    EXPECT_EQ(a.SaveParam(&a, nullptr, "x"), 1);
    EXPECT_EQ(a.Duplicate(&a), nullptr);
    EXPECT_EQ(a.GetImage(&a), nullptr);
    EXPECT_EQ(a.GetMask(&a), nullptr);
    // Starts with text in it to show that the default answer empties the buffer as well as
    // returning 0.
    char text[8] = "junk";
    EXPECT_EQ(a.InfoSizeText(&a, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    ToolContext ctx;
    ctx.Tool = &a;
    cPointDevice p = At(0, 0), q = At(9, 9);
    a.Line(&ctx, &p, &q, 1);
    a.Rect(&ctx, &p, &q, 0);
    a.Spline(&ctx, &p, &q, &p, 1);
    a.Ellipse(&ctx, 5, 5, 4, 3, 0, &p, 0);
    a.Dry(&ctx, 0); // no dry callback: nothing
    // Dots that paint nothing reach nothing; a tool's own dots may reach anywhere.
    EXPECT_EQ(a.Reach(&ctx, &p, &q), 0.0);
    // Reach follows the Dot in place when it is called; the tool is not filled again after the
    // change.
    a.Dot = [](ToolContext*, cPointDevice*, int) {};
    EXPECT_EQ(a.Reach(&ctx, &p, &q), std::numeric_limits<double>::infinity());
    TraceRun run{&p, &q, 9};
    // First and last are both included, so 0 to 9 is ten dots; the check is that the call returns.
    a.Pass(&ctx, &run, 0, 9, 1);
}

TEST(ToolRecord, ParseToolCMDSplitsWordsAndQuotedPhrasesWithinTheBuffer)
{
    char word[64] = "untouched";
    EXPECT_EQ(ParseToolCMD(nullptr, word, sizeof word), nullptr);
    // Null tells the caller that no text is left, and the word keeps its old content.
    EXPECT_EQ(ParseToolCMD("", word, sizeof word), nullptr);
    EXPECT_STREQ(word, "untouched");

    const char* text = "  \"two words\" 42";
    const char* next = ParseToolCMD(text, word, sizeof word);
    EXPECT_STREQ(word, "two words");
    // Two spaces, two quotes and nine characters make 13, so the position is just past the closing
    // quote.
    EXPECT_EQ(next, text + 13);
    next = ParseToolCMD(next, word, sizeof word);
    EXPECT_STREQ(word, "42");
    EXPECT_EQ(ParseToolCMD(next, word, sizeof word), nullptr);

    next = ParseToolCMD("\"open ended", word, sizeof word);
    EXPECT_STREQ(word, "open ended");
    EXPECT_EQ(*next, 0);

    // Blanks alone give an empty word but not null; the end shows only on the next call.
    next = ParseToolCMD("   ", word, sizeof word);
    EXPECT_STREQ(word, "");
    EXPECT_EQ(*next, 0);

    // A word longer than the buffer is cut, the position still passes it whole.
    char small[4];
    next = ParseToolCMD("abcdefgh next", small, sizeof small);
    // Three characters fit, as the fourth byte holds the terminator.
    EXPECT_STREQ(small, "abc");
    EXPECT_STREQ(next, " next");
}

} // namespace
