/*
 * Checks text and image transfer through the clipboard and the pasteboard behind it.
 * BlockToClipboard puts an image down as PNG data, GetClipboardSize measures it and
 * ClipboardToBlock copies it into a block. Some tests fill the pasteboard by hand to control the
 * order and content of its flavours. TMPDIR points to the fixture's own folder, so files that
 * image decoding leaves behind can be counted. The clipboard outlives a single test, so SetUp
 * starts with an empty text.
 */
#include "core/pixel.h"
#include "core/wstring.h"
#include "formats/alphamode.h"
#include "formats/pngfile.h"
#include "platform/clipboard.h"
#include "platform/pasteboard.h"
#include "raster/rgbablock.h"
#include "tests/core/tempfolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    // SDL reads these variables when it starts video and audio, so they are set before the first
    // test.
    static void SetUpTestSuite()
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void SetUp() override { SetClipboardText(cWString()); }

    // The PNG bytes of a block.
    std::vector<std::uint8_t> Png(RGBABlock const& block)
    {
        std::string path = mFolder / "made.png";
        EXPECT_EQ(SavePNG32(path.c_str(), &block), 1);
        std::string bytes = mFolder.ReadFile("made.png");
        std::filesystem::remove(path);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    // Files the clipboard left in the temporary folder.
    int LeftOver()
    {
        int n = 0;
        // Searching back from position 0 can match only at the start, so rfind works as a prefix
        // test.
        for (auto const& e : std::filesystem::directory_iterator(mFolder.Path()))
            n += e.path().filename().string().rfind("velmora-clipboard", 0) == 0;
        return n;
    }

    // mFolder must be declared before mTmp, which takes its path when it is built and is destroyed
    // first.
    TempFolder mFolder;
    ScopedEnv mTmp{"TMPDIR", mFolder.Path().c_str()};
};

TEST_F(ClipboardTest, TextKeepsEveryCodePoint)
{
    wchar_t const* const texts[] = {
        L"plain text",
        L"caf\u00e9 \u20ac \U0001F600 \U0001D11E end",
        L"two\nlines",
        L"",
    };
    for (wchar_t const* text : texts) {
        SetClipboardText(cWString(text));
        cWString back = GetClipboardText();
        EXPECT_EQ(std::wstring(back.Chars(), std::size_t(back.Length())), std::wstring(text));
    }
    // The system sees UTF-8, four bytes for a character above U+FFFF.
    SetClipboardText(cWString(L"\U0001F600!"));
    char* system = SDL_GetClipboardText();
    ASSERT_NE(system, nullptr);
    EXPECT_STREQ(system, "\xF0\x9F\x98\x80!");
    SDL_free(system);
}

TEST_F(ClipboardTest, ImagesCrossAsPngAndFillTheTopLeftOfTheTarget)
{
    RGBABlock image(3, 2, true);
    for (int i = 0; i < 6; ++i)
        image.pixels[i] = nPixel::Make(255, 40 * i, 255 - 40 * i, 7 * i);
    image.pixels[4] = 0;
    // The block holds premultiplied colour: 64 at alpha 128 is about 128 as straight colour, and
    // must come back as exactly 64.
    image.pixels[5] = nPixel::Make(128, 64, 32, 0); // half-transparent: straight colour in the PNG
    BlockToClipboard(&image);
    ASSERT_EQ(ClipboardPasteboard().ItemCount(), 1);
    EXPECT_EQ((*ClipboardPasteboard().Flavours(1))[0].type, "public.png");
    EXPECT_EQ(GetClipboardText().Length(), 0);

    // The start values differ from the expected results, so a size left unwritten shows.
    int w = -1, h = -1;
    EXPECT_EQ(GetClipboardSize(&w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);

    Pixel const mark = nPixel::Make(255, 1, 2, 3);
    RGBABlock large(5, 4, true);
    large.Fill(mark);
    // The pasteboard's PNG reads back as it was written, whatever the load mode says.
    eAlphaMode const mode = SetAlphaLoadMode(PreMultiply);
    ClipboardToBlock(&large);
    SetAlphaLoadMode(mode);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(large.pixels[y * 5 + x], x < 3 && y < 2 ? image.pixels[y * 3 + x] : mark) << x << "," << y;
    // A target smaller than the image takes just the part that fits.
    RGBABlock small(2, 1, true);
    ClipboardToBlock(&small);
    EXPECT_EQ(small.pixels[0], image.pixels[0]);
    EXPECT_EQ(small.pixels[1], image.pixels[1]);
    EXPECT_EQ(LeftOver(), 0);

    // Text replaces the image.
    SetClipboardText(cWString(L"words"));
    // Without an image the answer is -1 with both sizes set to 0, and ClipboardToBlock leaves the
    // target as it was.
    EXPECT_EQ(GetClipboardSize(&w, &h), -1);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    large.Fill(mark);
    ClipboardToBlock(&large);
    EXPECT_EQ(large.pixels[0], mark);
}

TEST_F(ClipboardTest, TheFirstFlavourThatDecodesWins)
{
    RGBABlock a(2, 2, true), b(4, 1, true);
    a.Fill(nPixel::Make(255, 200, 0, 0));
    b.Fill(nPixel::Make(255, 0, 0, 200));
    cPasteboard& board = ClipboardPasteboard();

    // The item lists a generic image before a PNG: its own order counts, not
    // the order of the types tried.
    ASSERT_TRUE(board.PutFlavour(1, "public.utf16-plain-text", {'h', 0, 'i', 0}));
    ASSERT_TRUE(board.PutFlavour(1, "public.image", Png(b)));
    ASSERT_TRUE(board.PutFlavour(1, "public.png", Png(a)));
    int w = 0, h = 0;
    EXPECT_EQ(GetClipboardSize(&w, &h), 0);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 1);
    RGBABlock dst(4, 4, true);
    ClipboardToBlock(&dst);
    // b is 4 wide and 1 high, so pixel 3 is filled and pixel 4, the start of the second row, stays
    // empty. The 2 x 2 image a would give the opposite.
    EXPECT_EQ(dst.pixels[3], b.pixels[0]);
    EXPECT_EQ(dst.pixels[4], 0u);

    // Data that no loader reads is passed over, also across items.
    board.Clear();
    ASSERT_TRUE(board.PutFlavour(1, "public.tiff", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}));
    ASSERT_TRUE(board.PutFlavour(2, "public.png", Png(a)));
    EXPECT_EQ(GetClipboardSize(&w, &h), 0);
    EXPECT_EQ(w, 2);
    dst.Clear();
    ClipboardToBlock(&dst);
    EXPECT_EQ(dst.pixels[0], a.pixels[0]);
    EXPECT_EQ(dst.pixels[2], 0u);
    EXPECT_EQ(LeftOver(), 0);

    // Only whole numbers of items.
    EXPECT_FALSE(board.PutFlavour(4, "public.png", {}));
    EXPECT_EQ(board.Flavours(3), nullptr);
}

TEST_F(ClipboardTest, DecodingThroughATemporaryFileLeavesNothing)
{
    std::uint8_t const junk[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(MacOSX_CFDataToRGBABlock(junk, sizeof junk, "png"), nullptr);
    EXPECT_EQ(MacOSX_CFDataToRGBABlock(junk, sizeof junk, "../x"), nullptr);
    RGBABlock a(1, 1, true);
    a.Fill(nPixel::Make(255, 9, 8, 7));
    std::vector<std::uint8_t> png = Png(a);
    // These bytes are a real PNG under the ending xxx, so the content decides and not the ending.
    RGBABlock* got = MacOSX_CFDataToRGBABlock(png.data(), png.size(), "xxx");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->pixels[0], a.pixels[0]);
    // The caller owns the decoded block.
    rgbablock_free(got);
    EXPECT_EQ(LeftOver(), 0);
}

} // namespace
