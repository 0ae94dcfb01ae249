// Footage through the shell's format hooks: single-frame movies read as stills,
// numbered single-frame movies as sequences, FLC palettes.
#include "app/formatshooks.h"
#include "formats/loadimage.h"
#include "playback/moviesequence.h"
#include "project/moviesequence.h"
#include "raster/rgbablock.h"

#include "tests/core/tempfolder.h"
#include "tests/playback/flcbuilder.h"

#include <gtest/gtest.h>

namespace {

// A one-frame 2 x 2 FLC of one colour.
std::string OneFrame(std::uint8_t red)
{
    using namespace nFlcBuilder;
    // The pixel data is four bytes of index 1, so each of the 2 x 2 pixels shows palette entry 1,
    // the {red, 0, 0} given here; entry 0 is black.
    return Header(0xAF12, 1, 2, 2, 8, 40)
           + Frame({Sub(4, PaletteData({{0, {{0, 0, 0}, {red, 0, 0}}}})), Sub(16, std::string(4, '\1'))});
}

} // namespace

TEST(Footage, SingleFrameMoviesReadAsStillsAndSequences)
{
    InstallFormatsHooks();
    TempFolder folder;
    folder.WriteFile("one.flc", OneFrame(50));
    folder.WriteFile("a0001.flc", OneFrame(60));
    folder.WriteFile("a0002.flc", OneFrame(70));
    RGBABlock block(2, 2, true);

    // The name carries no number, so the movie opens alone: one frame, of the still kind checked
    // below.
    MovieSequence* one = OpenMovieFileSequence((folder / "one.flc").c_str());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->mKind, 1002);
    EXPECT_EQ(one->mFrameCount, 1);
    ASSERT_NE(ReadFrameOf(one, 0, &block).read, 0);
    EXPECT_EQ(block.pixels[3], nPixel::Make(255, 50, 0, 0));
    one->mClose(one);

    // Opening a0001.flc also takes in a0002.flc, hence two frames. Frame 1 must come back with red
    // 70, the second file's colour, which shows that the read moved on to that file.
    MovieSequence* numbered = OpenMovieFileSequence((folder / "a0001.flc").c_str());
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->mFrameCount, 2);
    ASSERT_NE(ReadFrameOf(numbered, 1, &block).read, 0);
    EXPECT_EQ(block.pixels[0], nPixel::Make(255, 70, 0, 0));
    numbered->mClose(numbered);

    // One pixel for each palette entry: 256 come back although the file sets only two.
    RGBABlock palette(256, 1, true);
    ASSERT_EQ(LoadPalette16((folder / "one.flc").c_str(), &palette), 256);
    EXPECT_EQ(palette.pixels[1], nPixel::Make(255, 50, 0, 0));
}
