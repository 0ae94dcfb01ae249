#include "core/mbstring.h"
#include "core/wstring.h"
#include "platform/fontfallback.h"
#include "platform/interfacefont.h"
#include "platform/textdrawing.h"
#include "platform/textfit.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <locale.h>
#include <vector>

namespace {

constexpr Pixel kWhite = 0xFFFFFFFFu;
constexpr Pixel kInk = nPixel::Make(255, 20, 40, 200);
constexpr Pixel kPaper = nPixel::Make(255, 250, 240, 10);

// The interface font of the localisation table: the bundled DejaVu Sans at 11 points.
class InterfaceText : public ::testing::Test {
protected:
    void SetUp() override { TextDrawingConfig("DejaVu Sans", 11.0); }
};

struct Box {
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
    bool Empty() const { return x1 > x2; }
};

// The rectangle of the pixels that differ from value.
Box Changed(RGBABlock const& block, Pixel value)
{
    Box box;
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x)
            if (block.pixels[y * block.width + x] != value) {
                box.x1 = std::min(box.x1, x);
                box.y1 = std::min(box.y1, y);
                box.x2 = std::max(box.x2, x);
                box.y2 = std::max(box.y2, y);
            }
    return box;
}

int Count(RGBABlock const& block, Pixel value)
{
    int n = 0;
    for (int i = 0; i < block.width * block.height; ++i)
        n += block.pixels[i] == value;
    return n;
}

Pixel Blend(Pixel d, Pixel c, int v)
{
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int db = (d >> shift) & 0xFF, cb = (c >> shift) & 0xFF;
        out |= Pixel((cb + (((db - cb) * v) >> 8)) & 0xFF) << shift;
    }
    return out;
}

} // namespace

TEST_F(InterfaceText, WidthsAreTheRoundedUpAdvancesOfTheBundledFont)
{
    // DejaVu Sans, 2048 units to the em, at 11 pixels: H 1540, e 1260, l 569,
    // o 1253, blank 651, W 2025 units, each rounded up to a whole pixel.
    EXPECT_EQ(StringLength(L"Hello"), 9 + 7 + 4 + 4 + 7);
    EXPECT_EQ(StringLength(cWString(L"Hello Wi")), 31 + 4 + 11 + 4);
    EXPECT_EQ(GetStringWidth(L"Hello", 3), 20);
    EXPECT_EQ(TextLength(cWString(L"Hello"), 2), 16);
    EXPECT_EQ(TextCaretPosition(cWString(L"Hello"), 5), 31);
    // Counts past the end stop at the end of the text.
    EXPECT_EQ(TextLength(cWString(L"Hi"), 40), StringLength(L"Hi"));
    EXPECT_EQ(GetStringWidth(L"Hi", 40), StringLength(L"Hi"));
    for (int n : {0, -1, -100}) {
        EXPECT_EQ(GetStringWidth(L"Hello", n), 0) << n;
        EXPECT_EQ(TextLength(L"Hello", n), 0) << n;
        EXPECT_EQ(TextLength(cWString(L"Hello"), n), 0) << n;
    }
    EXPECT_EQ(StringLength(L""), 0);
    EXPECT_EQ(StringLength(cWString()), 0);
    // Ascent of DejaVu Sans at 10 points (1901 units) rounded up.
    EXPECT_EQ(FontBaseline(), 10);
}

TEST_F(InterfaceText, CharacterRecordsAreMadeOnceAndKeepTheirForm)
{
    int const before = StringLength(L"\u00C6q");
    cCharactersCache* ae = MakeCharacterCache(L'\u00C6');
    ASSERT_NE(ae->image, nullptr);
    EXPECT_EQ(ae->image->height, kGlyphSurfaceHeight);
    EXPECT_EQ(ae->xOffset, -4);
    RGBABlock block(40, 30, true);
    HTextTrans(&block, 0, 0, L"\u00C6q", kInk);
    EXPECT_EQ(MakeCharacterCache(L'\u00C6'), ae);
    EXPECT_EQ(StringLength(L"\u00C6q"), before);

    // The image covers every inked column: nothing is inked at its last column,
    // which stays paper as the margin right of the ink.
    for (wchar_t c : {L'H', L'W', L'm', L'j', L'f', L'@'}) {
        ByteBlock const* image = MakeCharacterCache(c)->image;
        ASSERT_NE(image, nullptr);
        int inked = 0;
        for (int y = 0; y < image->height; ++y) {
            EXPECT_EQ(image->samples[y * image->width + image->width - 1], 255) << char(c);
            for (int x = 0; x < image->width; ++x)
                inked += image->samples[y * image->width + x] < 255;
        }
        EXPECT_GT(inked, 10) << char(c);
    }
    // A blank has no ink and a 5-column image.
    EXPECT_EQ(MakeCharacterCache(L' ')->image->width, 5);
    EXPECT_EQ(MakeCharacterCache(L' ')->advance, 4);
}

TEST_F(InterfaceText, GlyphImagesAreBlendedAtThePenOnTheBaseline)
{
    RGBABlock block(60, 40, true);
    block.Fill(kPaper);
    int const x = 7, y = 20, A = FontBaseline();
    TraceStringTransToBlock(L"Hg", &block, kInk, x, y, 0, 0, 59, 39);

    RGBABlock expected(60, 40, true);
    expected.Fill(kPaper);
    int pen = x;
    for (wchar_t c : {L'H', L'g'}) {
        cCharactersCache const* record = MakeCharacterCache(c);
        ByteBlock const* image = record->image;
        for (int r = 0; r < image->height; ++r)
            for (int col = 0; col < image->width; ++col) {
                int v = image->samples[r * image->width + col];
                Pixel& p = expected.pixels[(y - A + r) * 60 + pen - 4 + col];
                if (v < 240)
                    p = Blend(p, kInk, v);
            }
        pen += record->advance;
    }
    for (int i = 0; i < 60 * 40; ++i)
        ASSERT_EQ(block.pixels[i], expected.pixels[i]) << "pixel " << i % 60 << "," << i / 60;

    // H stands on the baseline, g hangs below it; both stay within the pen's run.
    Box ink = Changed(block, kPaper);
    EXPECT_GE(ink.x1, x);
    EXPECT_LT(ink.x2, x + StringLength(L"Hg"));
    EXPECT_GE(ink.y1, y - A);
    EXPECT_GT(ink.y2, y);
    Box h;
    {
        RGBABlock alone(60, 40, true);
        alone.Fill(kPaper);
        TraceStringTransToBlock(L"H", &alone, kInk, x, y, 0, 0, 59, 39);
        h = Changed(alone, kPaper);
        EXPECT_GT(Count(alone, kInk), 0); // the hinted cross-bar is fully inked
    }
    EXPECT_EQ(h.y2, y - 1);
    EXPECT_EQ(h.y1, y - 8); // cap height 1493 units: 8 pixels
}

TEST_F(InterfaceText, DrawingTwicePullsEdgesTowardTheColour)
{
    RGBABlock once(40, 30, true), twice(40, 30, true);
    once.Fill(kWhite);
    twice.Fill(kWhite);
    HTextTrans(&once, 2, 2, L"Wave", kInk);
    HTextTrans(&twice, 2, 2, L"Wave", kInk);
    HTextTrans(&twice, 2, 2, L"Wave", kInk);
    int pulled = 0;
    for (int i = 0; i < 40 * 30; ++i) {
        Pixel a = once.pixels[i], b = twice.pixels[i];
        if (a == kInk) {
            EXPECT_EQ(b, kInk);
            continue;
        }
        if (a == kWhite)
            continue;
        // Each byte of the edge is at least as near the ink as after one pass.
        for (int shift = 0; shift < 32; shift += 8) {
            int ink = (kInk >> shift) & 0xFF;
            EXPECT_LE(std::abs(int((b >> shift) & 0xFF) - ink), std::abs(int((a >> shift) & 0xFF) - ink));
        }
        pulled += a != b;
    }
    EXPECT_GT(pulled, 0);
}

TEST_F(InterfaceText, NothingIsWrittenOutsideTheClipOrTheBlock)
{
    // The clip rectangle lies partly outside the block and the text starts left of it.
    std::vector<Pixel> store(3 * 40 * 30, kWhite);
    RGBABlock block(40, 30, store.data() + 40 * 30);
    HTextClipTrans(&block, -6, -3, L"Mississippi", kInk, -20, -20, 25, 8);
    for (int i = 0; i < 40 * 30; ++i) {
        EXPECT_EQ(store[i], kWhite);
        EXPECT_EQ(store[2 * 40 * 30 + i], kWhite);
    }
    Box ink = Changed(block, kWhite);
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(ink.x1, 0);
    EXPECT_LE(ink.x2, 25);
    EXPECT_EQ(ink.y1, 0);
    EXPECT_LE(ink.y2, 8);

    // A clip rectangle wholly outside the block draws nothing, opaque or not.
    HTextClip(&block, 0, 0, L"Text", kInk, kPaper, 50, 0, 60, 10);
    HTextClip(&block, 0, 0, L"Text", kInk, kPaper, 5, 4, 4, 10);
    EXPECT_EQ(Changed(block, kWhite).x2, ink.x2);
}

TEST_F(InterfaceText, OpaqueTextFillsItsBoxFirst)
{
    int const A = FontBaseline();
    RGBABlock block(80, 40, true);
    block.Fill(kWhite);
    int const x = 5, y = 10;
    HText(&block, x, y, cWString(L"Hug"), kInk, kPaper);
    int const width = StringLength(L"Hug");
    for (int row = 0; row < 40; ++row)
        for (int col = 0; col < 80; ++col) {
            bool inBox = col >= x && col <= x + width && row >= y + 8 - A && row <= y + 14;
            Pixel p = block.pixels[row * 80 + col];
            if (!inBox)
                ASSERT_EQ(p, kWhite) << col << "," << row;
            else
                ASSERT_NE(p, kWhite) << col << "," << row;
        }
    EXPECT_GT(Count(block, kPaper), 0);
    EXPECT_GT(Count(block, kInk), 0);

    // An empty text still fills a box one column wide.
    RGBABlock empty(20, 30, true);
    empty.Fill(kWhite);
    HText(&empty, 3, 4, cWString(), kInk, kPaper);
    Box box = Changed(empty, kWhite);
    EXPECT_EQ(box.x1, 3);
    EXPECT_EQ(box.x2, 3);
    EXPECT_EQ(box.y1, 4 + 8 - A);
    EXPECT_EQ(box.y2, 4 + 14);
    EXPECT_EQ(Count(empty, kPaper), box.y2 - box.y1 + 1);

    // Transparent empty text draws nothing.
    RGBABlock none(20, 30, true);
    none.Fill(kWhite);
    HTextTrans(&none, 3, 4, L"", kInk);
    EXPECT_TRUE(Changed(none, kWhite).Empty());
}

// A text too wide for its place keeps its longest beginning that fits with
// "...", at least four characters short of the whole; one that fits, or of
// three characters or fewer, stays whole.
TEST_F(InterfaceText, FittedTextEndsInDotsWithinTheWidth)
{
    cWString const name(L"A_rather_long_file_name_été.png");
    int const whole = StringLength(name), dots = StringLength(L"...");
    struct Case {
        wchar_t const* text;
        int width;
        wchar_t const* fitted; // null: checked by its measure
    } const cases[] = {
        {name.Chars(), whole, name.Chars()},
        {name.Chars(), whole + 50, name.Chars()},
        {L"abc", 1, L"abc"},
        {L"abcd", 1, L"..."},
        {name.Chars(), 0, L"..."},
        {name.Chars(), whole - 1, nullptr},
        {name.Chars(), whole / 2, nullptr},
        {name.Chars(), dots + 1, nullptr},
    };
    for (Case const& c : cases) {
        cWString const text(c.text);
        cWString const fitted = FitText(text, c.width);
        SCOPED_TRACE(c.width);
        if (c.fitted) {
            EXPECT_EQ(Compare(fitted, c.fitted), 0) << cMBString(fitted).Chars();
            continue;
        }
        ASSERT_GE(fitted.Length(), 3);
        int const kept = fitted.Length() - 3;
        EXPECT_EQ(Compare(cWString(fitted.Chars() + kept), cWString(L"...")), 0);
        EXPECT_EQ(Compare(cWString(fitted.Chars(), kept), cWString(text.Chars(), kept)), 0);
        EXPECT_LE(kept, text.Length() - 4);
        EXPECT_LE(StringLength(fitted), c.width);
        // The longest such beginning: one more character does not fit.
        if (kept < text.Length() - 4) {
            EXPECT_GT(TextLength(text, kept + 1) + dots, c.width);
        }
    }
}

// A number too wide for its place shows rounded to the most decimals that
// fit, then to the most significant digits that fit, never a number that is
// not 0 as 0; one that fits stays whole, and other text ends in "...".
TEST_F(InterfaceText, AFittedNumberIsRoundedRatherThanEndingInDots)
{
    auto w = [](wchar_t const* t) { return StringLength(cWString(t)); };
    struct Case {
        wchar_t const* text;
        int width;
        wchar_t const* fitted; // null: as FitText
    } const cases[] = {
        {L"100.0", w(L"100.0"), L"100.0"},
        {L"100.0", w(L"100.0") - 1, L"100"},
        {L"-12.3456", w(L"-12.35"), L"-12.35"},
        {L"99.96", w(L"99.9"), L"100"},
        {L"999999999.00", w(L"1e9"), L"1e9"},
        {L"-999999999", w(L"-1e9"), L"-1e9"},
        {L"-999999999", w(L"-1.0e9"), L"-1e9"},
        {L"123456", w(L"1.2e5"), L"1.2e5"},
        {L"0.0004", w(L"0.000"), L"4e-4"},
        {L"1.2.3", w(L"1.2"), nullptr},
        {L"12ab.5", w(L"12ab"), nullptr},
        {L"1:02:03", w(L"1:02"), nullptr},
    };
    for (Case const& c : cases) {
        cWString const fitted = FitNumberText(cWString(c.text), c.width);
        SCOPED_TRACE(cMBString(cWString(c.text)).Chars());
        if (c.fitted)
            EXPECT_EQ(Compare(fitted, c.fitted), 0) << cMBString(fitted).Chars();
        else
            EXPECT_EQ(Compare(fitted, FitText(cWString(c.text), c.width)), 0) << cMBString(fitted).Chars();
        EXPECT_LE(StringLength(fitted), std::max(c.width, StringLength(L"...")));
    }
}

// A character the interface font lacks is drawn from an installed font that
// has it (a Japanese one here), not as the interface font's box; fontconfig is
// asked for the fonts once, however many such characters come.
TEST_F(InterfaceText, ACharacterTheFontLacksComesFromASystemFontThatHasIt)
{
    std::string fonts;
    if (FILE* list = ::popen("fc-list :lang=ja file 2>/dev/null", "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, list))
            fonts += line;
        ::pclose(list);
    }
    if (fonts.empty())
        GTEST_SKIP() << "no Japanese font installed (scripts/deps.sh installs fonts-ipafont-gothic)";
    // Ink: the bytes below the paper's 255.
    auto ink = [](cCharactersCache const* c) {
        int n = 0;
        for (int i = 0; i < c->image->width * c->image->height; ++i)
            n += c->image->samples[i] < 128;
        return n;
    };
    auto same = [](cCharactersCache const* a, cCharactersCache const* b) {
        return a->image->width == b->image->width &&
               std::memcmp(a->image->samples, b->image->samples, std::size_t(a->image->width) * 25) == 0;
    };
    cCharactersCache const* box = MakeCharacterCache(wchar_t(0x10FFFD)); // in no font
    ASSERT_NE(box->image, nullptr);
    for (wchar_t c : {L'\x3042', L'\x65E5', L'\x672C', L'\x8A9E', L'\x30A2', L'\x6F22'}) {
        SCOPED_TRACE(int(c));
        cCharactersCache const* glyph = MakeCharacterCache(c);
        ASSERT_NE(glyph->image, nullptr);
        EXPECT_FALSE(same(glyph, box)) << "drawn as the missing character's box";
        EXPECT_GT(ink(glyph), 10);
        EXPECT_GE(glyph->advance, 8); // a full-width character at 11 points
    }
    EXPECT_EQ(FallbackFontSearches(), 1);
}

TEST(InterfaceTextSetUp, AnUnknownFontIsReportedAndTheBundledOneUsed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TextDrawingConfig("No Such Font", 11.0);
            std::exit(StringLength(L"Hello") == 31 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Cannot locate font : No Such Font");
}

TEST(MultiByteText, NextCharacterStepsOverWholeCharacters)
{
    // The C locale: one byte each, also for the last one.
    EXPECT_EQ(MultiByteNextChar("ab") - "ab", 1);
    char const* last = "z";
    EXPECT_EQ(MultiByteNextChar(last), last + 1);
    char const* empty = "";
    EXPECT_EQ(MultiByteNextChar(empty), empty + 1);
    EXPECT_EQ(MultiByteNextChar("\xC3\xA9x") - "\xC3\xA9x", 1);

    // UTF-8: a character of two, three and four bytes; a broken one steps one byte.
    locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    ASSERT_NE(utf8, locale_t(nullptr));
    locale_t old = ::uselocale(utf8);
    char const* texts[] = {"\xC3\xA9x", "\xE2\x82\xAC", "\xF0\x9F\x98\x80!", "\xC3(", "\xE2\x82"};
    int const steps[] = {2, 3, 4, 1, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(MultiByteNextChar(texts[i]) - texts[i], steps[i]) << i;
    ::uselocale(old);
    ::freelocale(utf8);
}
