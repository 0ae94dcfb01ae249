// Exports stopped by the user with the shell's hooks: the gauge's Stop button or
// Escape during a movie keeps the file that was there (or leaves none), leaves
// no temporary file and says so once, as a frame that cannot be read keeps it;
// numbered stills stopped part way keep the files written so far and say how
// many.
#include "core/cpuinfo.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "platform/stopflags.h"
#include "playback/moviecompression.h"
#include "project/moviesequence.h"
#include "projectfile/filesaver.h"
#include "projectfile/saverlist.h"
#include "projectfile/saverqt.h"
#include "raster/rgbablock.h"
#include "requester/workgauge.h"
#include "tests/core/tempfolder.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"
#include "tests/support/heard.h"
#include "tests/tools/shippedtexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// How the user stops the gauge.
enum class eStopper { kEscape, kStopButton, kDuringAFrame };

// A sequence of coloured frames; the user stops the gauge while read number
// stopAt (from 0) is made, -1 never; read number failAt fails.
struct cStoppedFrames {
    MovieSequence seq;
    int reads = 0;
    int stopAt = -1;
    int failAt = -1;
    eStopper stopper = eStopper::kEscape;

    explicit cStoppedFrames(int count, int side = 16)
    {
        seq.mWidth = side;
        seq.mHeight = side;
        seq.mFrameCount = count;
        seq.mFrameRate = 25;
        seq.mUser = this;
        seq.mRead = [](MovieSequence* s, int n, RGBABlock* block) {
            auto* self = static_cast<cStoppedFrames*>(s->mUser);
            if (self->reads == self->failAt)
                return cFrameRead::Failed();
            if (self->reads++ == self->stopAt)
                self->Stop();
            for (int i = 0; i < block->width * block->height; ++i)
                block->pixels[i] = nPixel::Make(255, 40 * n, 255 - 30 * n, (i * 7) & 0xff);
            return cFrameRead::Read();
        };
    }
    void Stop() const
    {
        switch (stopper) {
        case eStopper::kEscape:
            nQueued::Key(0x35, L'\x1b');
            break;
        case eStopper::kStopButton: {
            ASSERT_NE(TmpReq, nullptr);
            HMenu const& button = TmpReq->sysMenus[1];
            nQueued::Click(TmpReq->left + (button.left + button.right) / 2,
                           TmpReq->top + (button.top + button.bottom) / 2);
            break;
        }
        case eStopper::kDuringAFrame:
            // What the gauge's poll does when Stop is pressed while a frame's
            // work runs on the processors.
            stop = 1;
            break;
        }
    }
};

class ExportStop : public ::testing::Test {
protected:
    cHeard mHeard;

    void SetUp() override
    {
        OpenHeadlessScreen();
    }
    void TearDown() override
    {
        FlushHeadlessInput();
        stop = 0;
        nOS::nCPUInfo::SetFakeProcessorCount(0);
        CloseHeadlessScreen();
    }
    // The names in the folder that a save left beside its file.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> left;
        for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path()))
            if (entry.path().filename().string().find("velmora-save") != std::string::npos)
                left.push_back(entry.path().filename().string());
        return left;
    }
    // Writes the sequence with a new saver of the mode under the name.
    static bool SaveWith(int mode, std::string const& name, MovieSequence* seq)
    {
        std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(mode));
        saver->FileName(cWString(name.c_str(), cWString::eUTF8));
        bool const saved = saver->Open() && saver->Save(seq);
        return saver->Close() && saved;
    }

    ShippedTexts mTexts;
    TempFolder mFolder;
};

} // namespace

struct cMovieSaver {
    int mode;
    char const* extension;
};

// The movie savers: DEEP, FLI, GIF, and the movie library's when there is one.
std::vector<cMovieSaver> MovieSavers()
{
    cMovieCompression animation;
    animation.codec = eMovieCodec::kAnimation;
    SetMovieCompression(animation);
    std::vector<cMovieSaver> savers{{1001, ".dip"}, {1002, ".flc"}, {1003, ".gif"}};
    if (cSaverQT::Available())
        savers.push_back({1009, ".mov"});
    return savers;
}

TEST_F(ExportStop, AMovieStoppedPartWayKeepsTheFileThatWasThereAndSaysSoOnce)
{
    for (cMovieSaver const& s : MovieSavers()) {
        // A run without a stop counts the reads, so that the late stop comes
        // while the frames are written, the early one before most are read.
        cStoppedFrames whole(6);
        mHeard.Said().clear();
        ASSERT_TRUE(SaveWith(s.mode, mFolder / "whole", &whole.seq)) << s.mode;
        ASSERT_TRUE(mHeard.Said().empty()) << s.mode << ": " << mHeard.Said().front();
        for (int stopAt : {2, whole.reads - 2})
            for (eStopper stopper : {eStopper::kEscape, eStopper::kStopButton, eStopper::kDuringAFrame})
                for (bool hadFile : {true, false}) {
                    std::string const trace = std::to_string(s.mode) + " at read " + std::to_string(stopAt) +
                                              " by " + std::to_string(int(stopper)) + (hadFile ? ", had" : ", none");
                    std::string const file = std::string("take") + s.extension;
                    std::filesystem::remove(mFolder / file);
                    if (hadFile)
                        mFolder.WriteFile(file, "the movie that was there");
                    mHeard.Said().clear();
                    cStoppedFrames frames(6);
                    frames.stopAt = stopAt;
                    frames.stopper = stopper;
                    EXPECT_FALSE(SaveWith(s.mode, mFolder / "take", &frames.seq)) << trace;
                    EXPECT_LE(frames.reads, whole.reads) << trace;
                    if (hadFile) {
                        EXPECT_TRUE(mFolder.ReadFile(file) == "the movie that was there") << trace << ": replaced";
                    } else {
                        EXPECT_FALSE(std::filesystem::exists(mFolder / file)) << trace;
                    }
                    EXPECT_TRUE(Leftovers().empty()) << trace << ": " << Leftovers().front();
                    std::string const said = hadFile ? "Saving stopped. The file was not written; "
                                                       "the file that was there is kept."
                                                     : "Saving stopped. Nothing was written.";
                    EXPECT_EQ(mHeard.Said(), std::vector<std::string>{said}) << trace;
                    EXPECT_EQ(stop, 0) << trace;
                    FlushHeadlessInput();
                }
    }
}

TEST_F(ExportStop, NumberedStillsStoppedPartWayKeepTheFilesWrittenAndSayHowMany)
{
    struct Case {
        eStopper stopper;
        bool nextThere;    // a file of the next number was there before
        int written;       // files written of 6
        char const* said;
    } const cases[] = {
        // Stopped between two files: the one under way is finished.
        {eStopper::kEscape, false, 3, "Saving stopped. 3 of 6 files were written."},
        {eStopper::kStopButton, true, 3, "Saving stopped. 3 of 6 files were written."},
        // Stopped inside a file: that one is not written.
        {eStopper::kDuringAFrame, true, 2,
         "Saving stopped. 2 of 6 files were written; the next was not, and the file that was there is kept."},
        {eStopper::kDuringAFrame, false, 2, "Saving stopped. 2 of 6 files were written; the next was not."},
    };
    for (Case const& c : cases) {
        std::string const trace = std::to_string(int(c.stopper)) + (c.nextThere ? ", next there" : "");
        for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path()))
            std::filesystem::remove(entry.path());
        if (c.nextThere)
            mFolder.WriteFile("shot0003.png", "the picture that was there");
        mHeard.Said().clear();
        cStoppedFrames frames(6);
        frames.stopAt = 2;
        frames.stopper = c.stopper;
        EXPECT_FALSE(SaveWith(11, mFolder / "shot0001", &frames.seq)) << trace;
        for (int i = 1; i <= 6; ++i) {
            std::string const name = "shot000" + std::to_string(i) + ".png";
            bool const written = i <= c.written;
            bool const kept = c.nextThere && i == 3 && !written;
            EXPECT_EQ(std::filesystem::exists(mFolder / name), written || kept) << trace << " " << name;
            if (written) {
                EXPECT_EQ(mFolder.ReadFile(name).compare(1, 3, "PNG"), 0) << trace << " " << name;
            }
            if (kept) {
                EXPECT_TRUE(mFolder.ReadFile(name) == "the picture that was there") << trace << ": replaced";
            }
        }
        EXPECT_TRUE(Leftovers().empty()) << trace << ": " << Leftovers().front();
        EXPECT_EQ(mHeard.Said(), std::vector<std::string>{c.said}) << trace;
        EXPECT_EQ(stop, 0) << trace;
        FlushHeadlessInput();
    }
}

// The same over the processors, the frames read and written ahead of the one put
// in place when Escape comes (queued before: the gauge reads it at its first
// look): the files kept are the first ones, each whole, nothing else is left,
// and the one message says how many were written.
TEST_F(ExportStop, NumberedStillsStoppedOverTheProcessorsKeepTheFirstFilesAndSayHowMany)
{
    nOS::nCPUInfo::SetFakeProcessorCount(4);
    mHeard.Said().clear();
    cStoppedFrames frames(6, 96);
    nQueued::Key(0x35, L'\x1b');
    EXPECT_FALSE(SaveWith(11, mFolder / "shot0001", &frames.seq));
    int written = 0;
    while (written < 6 && std::filesystem::exists(mFolder / ("shot000" + std::to_string(written + 1) + ".png")))
        ++written;
    for (int i = 1; i <= written; ++i)
        EXPECT_EQ(mFolder.ReadFile("shot000" + std::to_string(i) + ".png").compare(1, 3, "PNG"), 0) << i;
    EXPECT_LT(written, 6);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder.Path()), {}), written);
    ASSERT_EQ(mHeard.Said().size(), 1u);
    EXPECT_EQ(mHeard.Said().front(), "Saving stopped. " + std::to_string(written) + " of 6 files were written.");
    EXPECT_EQ(stop, 0);
}

// A frame that cannot be read ends a movie as a stop does: the file that was
// there stays (the savers say nothing of their own).
TEST_F(ExportStop, AMovieWhoseFrameCannotBeReadKeepsTheFileThatWasThere)
{
    for (cMovieSaver const& s : MovieSavers()) {
        cStoppedFrames whole(6);
        ASSERT_TRUE(SaveWith(s.mode, mFolder / "whole", &whole.seq)) << s.mode;
        std::string const file = std::string("take") + s.extension;
        mFolder.WriteFile(file, "the movie that was there");
        mHeard.Said().clear();
        cStoppedFrames frames(6);
        frames.failAt = whole.reads - 2;
        EXPECT_FALSE(SaveWith(s.mode, mFolder / "take", &frames.seq)) << s.mode;
        EXPECT_TRUE(mFolder.ReadFile(file) == "the movie that was there") << s.mode << ": replaced";
        EXPECT_TRUE(Leftovers().empty()) << s.mode << ": " << Leftovers().front();
        EXPECT_TRUE(mHeard.Said().empty()) << s.mode << ": " << mHeard.Said().front();
    }
}
