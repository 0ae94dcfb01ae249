#include "raster/rgbablock.h"
#include "requester/toolkithooks.h"
#include "tools/custombrush/timecodetext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The mode hook reads this at each call, so a test can switch modes without installing the hooks
// again.
int gMode = 0;

// The layer panel's side, as the shell installs it: its mode and a time code
// the tests can recognise.
class TimeCodeTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cToolkitHooks hooks;
        hooks.timeCodeMode = [] { return gMode; };
        hooks.makeTimeCode = [](int frame, double rate) {
            return cWString(("tc" + std::to_string(frame) + "@" + std::to_string(static_cast<int>(rate))).c_str(),
                            cWString::eDefault);
        };
        hooks.parseTimeCode = [](cWString const& text, double rate) { return text.Length() * 1000 + int(rate); };
        SetToolkitHooks(hooks);
    }
    void TearDown() override
    {
        // Both the mode and the hooks outlive a test, so they are reset here to keep later tests
        // independent.
        gMode = 0;
        SetToolkitHooks(cToolkitHooks{});
    }
};

} // namespace

TEST_F(TimeCodeTextTest, PrintAndParseFollowTheModeAndTheBufferSize)
{
    char text[32];
    std::memset(text, '#', sizeof text);
    PrintTime(text, sizeof text, 25.0, -5);
    EXPECT_STREQ(text, "-5");
    // The last argument overrides the mode: true gives a time code in mode 0, false a plain number
    // in mode 1. Left out, the mode decides.
    PrintTime(text, sizeof text, 25.0, 1500, true);
    EXPECT_STREQ(text, "tc1500@25");
    gMode = 1;
    PrintTime(text, sizeof text, 30.0, 7);
    EXPECT_STREQ(text, "tc7@30");
    PrintTime(text, sizeof text, 30.0, 7, false);
    EXPECT_STREQ(text, "7");
    // Cut to the size given, nothing written past it.
    std::memset(text, '#', sizeof text);
    // A size of 5 leaves room for four digits and the terminating zero, so text[5] must keep its
    // '#'.
    PrintTime(text, 5, 30.0, 123456, false);
    EXPECT_STREQ(text, "1234");
    EXPECT_EQ(text[5], '#');

    // The hook answers with length * 1000 + rate: 3 * 1000 + 24 = 3024.
    EXPECT_EQ(ParseTime(cWString(L"abc"), 24.0), 3024);
    gMode = 0;
    // In mode 0 leading blanks are skipped and reading stops at the first non-digit; text without
    // a number gives 0.
    EXPECT_EQ(ParseTime(cWString(L" 12abc"), 24.0), 12);
    EXPECT_EQ(ParseTime(cWString(L"abc"), 24.0), 0);
}

TEST(TimeCodeBlock, WidthsAndPlacesFollowTheGlyphTable)
{
    struct Glyph {
        int start, width;
    };
    // The widths are 6 plus 16 for each digit and 6 for each colon or point, so "1.5" is 6 + 32 +
    // 6 = 44. The minus adds no width and has no glyph. After a colon two columns stay blank, but
    // the digit after a point follows directly.
    struct Case {
        char const* text;
        int width;
        std::vector<Glyph> glyphs;
    } const cases[] = {
        {"", 6, {}},
        {"-5", 22, {{4, 16}}},
        {"125", 54, {{4, 16}, {20, 16}, {36, 16}}},
        {"01:02:03:04",
         152,
         {{4, 16}, {20, 16}, {36, 4}, {42, 16}, {58, 16}, {74, 4}, {80, 16}, {96, 16}, {112, 4}, {118, 16}, {134, 16}}},
        {"1.5", 44, {{4, 16}, {20, 4}, {24, 16}}},
    };
    Pixel const black = nPixel::Make(255, 0, 0, 0);
    for (Case const& c : cases) {
        RGBABlock* b = TBBlock(c.text);
        ASSERT_NE(b, nullptr) << c.text;
        EXPECT_EQ(b->width, c.width) << c.text;
        ASSERT_EQ(b->height, 28);
        std::vector<int> lit(b->width, 0);
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < b->width; ++x) {
                Pixel const p = b->pixels[y * b->width + x];
                ASSERT_EQ(nPixel::Alpha(p), 255u);
                ASSERT_EQ(nPixel::Red(p), nPixel::Blue(p));
                if (y < 2 || y > 25)
                    ASSERT_EQ(p, black) << c.text << " " << x << "," << y;
                else if (p != black)
                    lit[x] = 1;
            }
        // Every glyph lights some of its own columns; no column outside a glyph is lit.
        std::vector<int> owned(b->width, 0);
        for (Glyph const& g : c.glyphs) {
            int any = 0;
            for (int x = g.start; x < g.start + g.width; ++x) {
                any |= lit[x];
                owned[x] = 1;
            }
            EXPECT_TRUE(any) << c.text << " at " << g.start;
        }
        for (int x = 0; x < b->width; ++x)
            if (!owned[x]) {
                EXPECT_FALSE(lit[x]) << c.text << " column " << x;
            }
        // The block belongs to the caller, so each case frees its own.
        rgbablock_free(b);
    }
}
