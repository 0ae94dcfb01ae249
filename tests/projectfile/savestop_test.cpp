// Saves under the break of saves (a pending quit): every writer on every road
// stops and says what was kept, and the long passes of the 8-bit writers stop
// soon.
#include "saveroads.h"

#include "tests/support/savebreakpoll.h"

#include "core/savebreak.h"
#include "formats/savesettings.h"
#include "projectfile/saverqt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace nSaveRoads;

namespace {

class SaveStop : public SaveRoads {};

} // namespace

// The break of saves (a pending quit) stops every writer on every road, the
// project save too: the save fails, says once that it stopped and whether the
// file that was there is kept, and the folder holds what it held.
TEST_F(SaveStop, EveryWriterStopsOnTheBreakOfSavesAndSaysWhatWasKept)
{
    std::string const folder = mFolder / "saves";
    for (cRoad const& road : Roads()) {
        for (bool there : {true, false}) {
            std::string const where = road.what + (there ? ", over a file" : ", a new file");
            std::filesystem::create_directories(folder);
            std::string const path = folder + "/" + road.name;
            if (there)
                mFolder.WriteFile("saves/" + road.name, "the file that was there");
            std::string const before = Listing(folder);
            bool saved;
            std::vector<std::string> said;
            {
                cScopedSaveBreak quit(1);
                saved = road.save(path);
                said = quit.Warnings();
            }
            EXPECT_FALSE(saved) << where;
            EXPECT_EQ(Listing(folder), before) << where;
            EXPECT_EQ(said, std::vector<std::string>{SaveStoppedText(eSaveBreak::kQuit, there)}) << where;
            std::filesystem::remove_all(folder);
        }
    }
}

// The 8-bit saves of a large page (a palette made of the image, then a dither)
// stop soon after the break is raised: the passes over the pixels poll it, and
// the save says that it stopped. Soon is against the whole save of the page,
// timed here, so that the machine's speed does not matter.
TEST_F(SaveStop, EightBitSavesOfALargePageStopSoonOnTheBreak)
{
    struct cMode {
        int mode;
        int* palette;
        int* dither;
    } const modes[] = {
        {1003, &GifPalMode, &GifDitherMode},
        {9, &PCXPalMode, &PCXDitherMode},
        {11, &PNGPalMode, &PNGDitherMode},
        {1002, &FliPalMode, &FliDitherMode},
    };
    // Noise, so that every pixel is a colour of its own to map.
    Block const page = NoiseBlock(800, 800, 5);
    auto timed = [&page](std::string const& path, long breakFrom, std::vector<std::string>* said) {
        cScopedSaveBreak quit(breakFrom);
        auto const start = std::chrono::steady_clock::now();
        int const result = GereSaveBlock(path.c_str(), page.get());
        double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        *said = quit.Warnings();
        return std::make_pair(result, seconds);
    };
    for (cMode const& m : modes) {
        int const palette = *m.palette, dither = *m.dither;
        *m.palette = 3;
        *m.dither = 1;
        SetFileMode(m.mode);
        std::vector<std::string> said;
        auto const whole = timed(mFolder / "whole", 0, &said);
        EXPECT_EQ(whole.first, 0) << m.mode;
        std::filesystem::remove_all(mFolder.Path());
        std::filesystem::create_directories(mFolder.Path());
        // Raised at the third poll: a writer may poll twice before it maps (a
        // movie writes its header and begins a frame); the third comes within
        // the mapping.
        auto const stopped = timed(mFolder / "big", 3, &said);
        *m.palette = palette;
        *m.dither = dither;
        EXPECT_EQ(stopped.first, -1) << m.mode;
        EXPECT_LT(stopped.second, whole.second / 4) << m.mode << ": " << stopped.second << " s of " << whole.second;
        EXPECT_EQ(said, std::vector<std::string>{SaveStoppedText(eSaveBreak::kQuit, false)}) << m.mode;
        EXPECT_TRUE(std::filesystem::is_empty(mFolder.Path())) << m.mode;
    }
}

namespace {

// Frames of stripes, read as the program's own frames are: a read that a
// pending quit cuts short fails.
int ReadStripes(MovieSequence* s, int n, RGBABlock* block)
{
    if (n < 0 || n >= s->mFrameCount || LoadBreakPending())
        return 0;
    for (int i = 0; i < block->width * block->height; ++i)
        block->pixels[i] = nPixel::Make(255, std::uint8_t(40 * n + i), std::uint8_t(i * 3), std::uint8_t(200 - n));
    return 1;
}

} // namespace

// A movie of several frames stopped by the break at any of its polls, in the
// frames' reading as in the writer: either it was written whole before the
// break came, saying nothing, or it stops and says so once, keeping what was
// there.
TEST_F(SaveStop, AMovieStoppedAtAnyPollSaysSoOnce)
{
    std::vector<std::pair<int, char const*>> movies{{1001, "take.dip"}, {1002, "take.flc"}, {1003, "take.gif"}};
    if (cSaverQT::Available())
        movies.push_back({1009, "take.mov"});
    for (auto const& movie : movies) {
        int const mode = movie.first;
        char const* const name = movie.second;
        for (int frames : {1, 5}) {
            for (bool there : {true, false}) {
                MovieSequence seq;
                seq.mWidth = 12;
                seq.mHeight = 8;
                seq.mFrameCount = frames;
                seq.mFrameRate = 25;
                seq.mRead = [](MovieSequence* s, int n, RGBABlock* b) { return cFrameRead::Of(ReadStripes(s, n, b) != 0); };
                auto save = [&] {
                    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(mode));
                    saver->FileName(W(mFolder / name));
                    return saver->Open() && saver->Save(&seq) && saver->Close();
                };
                long polls;
                {
                    cScopedSaveBreak counting(0);
                    ASSERT_TRUE(save()) << mode;
                    polls = counting.Polls();
                }
                for (long from = 1; from <= polls + 1; ++from) {
                    std::string const where = std::to_string(mode) + ", " + std::to_string(frames) +
                                              " frames, break at poll " + std::to_string(from) +
                                              (there ? ", over a file" : ", a new file");
                    std::filesystem::remove(mFolder / name);
                    if (there)
                        mFolder.WriteFile(name, "the movie that was there");
                    bool saved;
                    std::vector<std::string> said;
                    {
                        cScopedSaveBreak quit(from);
                        saved = save();
                        said = quit.Warnings();
                    }
                    if (saved) {
                        EXPECT_TRUE(said.empty()) << where << ": " << said.front();
                        EXPECT_NE(mFolder.ReadFile(name), "the movie that was there") << where;
                        continue;
                    }
                    EXPECT_EQ(said, std::vector<std::string>{SaveStoppedText(eSaveBreak::kQuit, there)}) << where;
                    if (there)
                        EXPECT_EQ(mFolder.ReadFile(name), "the movie that was there") << where;
                    else
                        EXPECT_FALSE(std::filesystem::exists(mFolder / name)) << where;
                }
            }
        }
    }
}
