// The frame loop of the sequence saves: frames read and written over the
// processors write what one processor writes, for every saver of the list in
// every mode it offers; reads and writes happen at once on threads of their
// own, the movies' too; the frames under way fit the memory budget; a stop
// leaves the frames taken, in order, and nothing else.
#include "tests/project/packfixture.h"
#include "tests/support/heard.h"
#include "tests/support/savebreakpoll.h"
#include "tests/projectfile/writerhooks.h"
#include "tests/tools/shippedtexts.h"

#include "core/cpuinfo.h"
#include "core/mbstring.h"
#include "core/savebreak.h"
#include "formats/formatshooks.h"
#include "formats/pngfile.h"
#include "playback/moviesequence.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "projectfile/filesaver.h"
#include "projectfile/framerun.h"
#include "projectfile/saverlist.h"
#include "projectfile/saverqt.h"
#include "projectfile/saverunstop.h"
#include "projectfile/sequenceload.h"
#include "raster/blockbudget.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "requester/aigauge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

cWString Utf8(std::string const& s)
{
    return cWString(s.c_str(), cWString::eUTF8);
}

// Frame n of a test sequence: bands of colours that move with n, half of them
// half transparent.
void Paint(RGBABlock* block, int n)
{
    for (int y = 0; y < block->height; ++y)
        for (int x = 0; x < block->width; ++x) {
            unsigned const band = unsigned((x + 3 * n) / 5 + y / 7) % 6;
            unsigned const a = band % 2 ? 255 : 128;
            block->pixels[y * block->width + x] =
                nPixel::Make(a, (40 * band + 17 * unsigned(n)) * a / 255 % (a + 1), (90 + 20 * band) * a / 255 % (a + 1),
                             (200 - 30 * band) * a / 255 % (a + 1));
        }
}

// A sequence of the test's own, read forward or at once; a read may wait for
// the read of another frame to begin (which a serial loop never does).
struct Frames : MovieSequence {
    Frames(int width, int height, int count, bool atOnce)
    {
        mWidth = width;
        mHeight = height;
        mFrameCount = count;
        mFrameRate = 24;
        mPixelAspect = 1;
        mReadsAtOnce = atOnce;
        mUser = this;
        mRead = [](MovieSequence* s, int n, RGBABlock* b) {
            auto* self = static_cast<Frames*>(s->mUser);
            self->Began(n);
            if ((self->mPollsBreak && LoadBreakPending()) || n < 0 || n >= s->mFrameCount)
                return cFrameRead::Failed();
            Paint(b, n);
            return cFrameRead::Read();
        };
    }
    void Began(int n)
    {
        std::unique_lock<std::mutex> lock(mLock);
        mBegun.insert(n);
        if (n > 0)
            mReaders.insert(std::this_thread::get_id());
        mChange.notify_all();
        // Frame 0 waits until frame 1's read has begun, on a thread of the run: a
        // movie reads its first frame on the caller's thread first, for its header.
        if (n == 0 && mWaitForSecond && std::this_thread::get_id() != mCaller)
            mWaitedInVain = !mChange.wait_for(lock, 20s, [&] { return mBegun.count(1) > 0; });
    }
    std::mutex mLock;
    std::condition_variable mChange;
    std::set<int> mBegun;
    // The threads that read frames after the first.
    std::set<std::thread::id> mReaders;
    std::thread::id const mCaller = std::this_thread::get_id();
    // Whether a read stops on the load break, as the program's own do.
    bool mPollsBreak = false;
    bool mWaitForSecond = false;
    bool mWaitedInVain = false;
};

class FrameRun : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        cProjectHooks hooks;
        hooks.openMovieSource = OpenMovieSource;
        SetProjectHooks(hooks);
        InstallWriterHooks();
    }
    void TearDown() override
    {
        nOS::nCPUInfo::SetFakeProcessorCount(0);
        SetOutsideMemoryLimit(0);
        SetFormatsHooks(cFormatsHooks());
        SetProjectHooks(cProjectHooks());
        PackTest::TearDown();
    }

    // Every file of a folder with its bytes; the date a TIFF carries of its making
    // ("2024:05:01 12:00:00"), which two saves a second apart write differently,
    // blanked.
    std::map<std::string, std::string> Files(std::string const& folder)
    {
        std::map<std::string, std::string> files;
        if (std::filesystem::exists(folder))
            for (auto const& entry : std::filesystem::directory_iterator(folder)) {
                std::string bytes = mFolder.ReadFile(std::filesystem::relative(entry.path(), mFolder.Path()).string());
                static std::regex const date("[0-9]{4}:[0-9]{2}:[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}");
                if (entry.path().extension() == ".tif")
                    bytes = std::regex_replace(bytes, date, "YYYY:MM:DD hh:mm:ss");
                files[entry.path().filename().string()] = bytes;
            }
        return files;
    }

    // The sequence saved by a new saver of the list's entry under folder/take_0001.
    bool SaveInto(cSaverInfo const& info, MovieSequence* seq, std::string const& folder)
    {
        std::filesystem::create_directories(folder);
        std::unique_ptr<cFileFormatSaver> saver(info.NewSaver());
        saver->FileName(Utf8(folder + "/take_0001"));
        return saver->Open() && saver->Save(seq) && saver->Close();
    }

    ShippedTexts mTexts;
};

// A project whose one layer shows a numbered PNG sequence of known colours.
class FootageProject {
public:
    FootageProject(TempFolder& folder, int width, int height, int count)
    {
        std::filesystem::create_directories(folder / "footage");
        for (int n = 1; n <= count; ++n) {
            RGBABlock image(width, height, true);
            Paint(&image, n);
            std::string const name = folder / ("footage/shot" + std::to_string(1000 + n) + ".png");
            EXPECT_EQ(SavePNG32(name.c_str(), &image), 1);
        }
        mProject = new cMultiProject(width, height, "footage", 24, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        mLayer = RexxLoadSequence((folder / "footage/shot1001.png").c_str(), nField::eFieldOrder(0), 0, 0, 0, 0, 0, 0);
    }
    ~FootageProject()
    {
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
    }
    bool Loaded() const { return mLayer != 0; }
    cMultiProject* mProject = nullptr;
    int mLayer = 0;
};

struct SequenceCloser {
    void operator()(MovieSequence* s) const
    {
        if (s && s->mClose)
            s->mClose(s);
    }
};
using Sequence = std::unique_ptr<MovieSequence, SequenceCloser>;

} // namespace

// Every saver of the list, in every mode it offers, given the program's own
// frames (a project's composite, read at once) and frames that read forward:
// the files written over four processors are those one processor writes, byte
// for byte.
TEST_F(FrameRun, FourProcessorsWriteWhatOneWrites)
{
    FootageProject footage(mFolder, 67, 61, 3);
    ASSERT_TRUE(footage.Loaded());
    Sequence project(MovieProject(footage.mProject, 1, 0));
    ASSERT_TRUE(project && project->mReadsAtOnce);
    cSaverInfoList const& list = FileSaverList();
    int compared = 0;
    for (int i = 0; i < list.Count(); ++i) {
        cSaverInfo const& info = *list[i];
        std::unique_ptr<cFileFormatSaver> probe(info.NewSaver());
        cSaverMode& mode = probe->Mode();
        cSaverMode const kept = mode;
        for (int m : {cSaverMode::Indexed, cSaverMode::RGB, cSaverMode::RGBA, cSaverMode::AlphaChannel, cSaverMode::Grey}) {
            if (!(mode.ModesAvailable() & m))
                continue;
            mode.Mode(cSaverMode::eSaverMode(m));
            // The palettes of numbered files are made on the caller's thread by
            // one loop, whatever the saver and the frames: one saver and one
            // source tell (the PNG saver's, a palette for the sequence).
            bool const still = info.ID() < 1000;
            if (m == cSaverMode::Indexed && still && info.ID() != 11)
                continue;
            if (m == cSaverMode::Indexed && still)
                mode.ModePalette(cSaverMode::SequencePalette);
            for (bool ownFrames : {true, false}) {
                if (!ownFrames && m == cSaverMode::Indexed && still)
                    continue;
                Frames forward(64, 65, 3, false);
                MovieSequence* seq = ownFrames ? project.get() : &forward;
                std::string const where = std::string(info.MBName()) + " mode " + std::to_string(m) +
                                          (ownFrames ? ", a project" : ", frames read forward");
                std::map<std::string, std::string> written[2];

                for (int const processors : {4, 1}) {
                    nOS::nCPUInfo::SetFakeProcessorCount(processors);
                    std::string const folder = mFolder / ("p" + std::to_string(processors));
                    EXPECT_TRUE(SaveInto(info, seq, folder)) << where << ", " << processors;
                    written[processors == 1] = Files(folder);
                    std::filesystem::remove_all(folder);
                }
                nOS::nCPUInfo::SetFakeProcessorCount(0);
                EXPECT_FALSE(written[1].empty()) << where;
                EXPECT_TRUE(written[0] == written[1]) << where;
                ++compared;

            }
        }
        mode = kept;
    }
    EXPECT_GE(compared, list.Count());
}

// Frames that read at once are read on several threads at once, whether the
// saver writes numbered files there too or a movie takes them in order; the
// frames of numbered files are written on threads other than the caller's.
TEST_F(FrameRun, FramesAreReadAndWrittenOnSeveralThreadsAtOnce)
{
    nOS::nCPUInfo::SetFakeProcessorCount(4);
    std::vector<int> modes{11, 3, 1003};
    if (cSaverQT::Available())
        modes.push_back(1009);
    for (int const mode : modes) {
        Frames frames(64, 64, 6, true);
        frames.mWaitForSecond = true;
        // The safe save's polls of the break say on which threads the files are
        // written (in RGB nothing else polls it).
        static std::mutex lock;
        static std::set<std::thread::id> writers;
        writers.clear();
        cSaveBreakHooks hooks;
        hooks.pending = [] {
            std::lock_guard<std::mutex> guard(lock);
            writers.insert(std::this_thread::get_id());
            return false;
        };
        cSaveBreakHooks const found = SaveBreakHooks();
        SetSaveBreakHooks(hooks);
        std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(mode));
        cSaverMode const kept = saver->Mode();
        saver->Mode().Mode(saver->Mode().ModesAvailable() & cSaverMode::RGB ? cSaverMode::RGB : kept.Mode());
        saver->FileName(Utf8(mFolder / ("at_once_" + std::to_string(mode) + "_0001")));
        EXPECT_TRUE(saver->Open() && saver->Save(&frames) && saver->Close()) << mode;
        bool const atOnce = saver->FramesAtOnce();
        saver->Mode() = kept;
        SetSaveBreakHooks(found);
        EXPECT_FALSE(frames.mWaitedInVain) << mode << ": frame 0 was read alone";
        EXPECT_EQ(frames.mBegun.size(), 6u) << mode;
        EXPECT_EQ(frames.mReaders.count(std::this_thread::get_id()), 0u) << mode;
        EXPECT_EQ(atOnce, mode == 11 || mode == 3) << mode;
        if (atOnce) {
            writers.erase(std::this_thread::get_id());
            EXPECT_GE(writers.size(), 2u) << mode;
        }
    }
}

// The frames under way are as many as the memory budget holds with what their
// writers take beside them: one when it holds no more (then all is done on the
// caller's thread, as by one processor), never more than the processors and
// one, and the run writes every frame whatever the number.
TEST_F(FrameRun, FramesUnderWayFitTheMemoryBudget)
{
    nOS::nCPUInfo::SetFakeProcessorCount(6);
    int const width = 200, height = 100, scratch = 2;
    std::uint64_t const block = BlockBytes(width, height);
    std::uint64_t const used = BudgetUsedBytes();
    for (std::uint64_t const blocks : {4, 5, 6, 8, 9, 11, 14, 20, 60}) {
        SetOutsideMemoryLimit(used + blocks * block);
        Frames frames(width, height, 12, true);
        cSaveRunStop report(12);
        cAIGauge gauge(Utf8("frames"), false);
        cFrameRun run(&frames, 0, 12, report, gauge, [](int, RGBABlock*) { return true; }, scratch);
        int const window = run.Window();
        // Each frame under way: its block and its writer's; then the caller's writer.
        auto fits = [&](int k) { return std::uint64_t(k) * (1 + scratch) + 2 <= blocks; };
        EXPECT_GE(window, 1) << blocks;
        EXPECT_TRUE(window == 1 || fits(window)) << blocks << " blocks: " << window;
        EXPECT_TRUE(window == 7 || !fits(window + 1)) << blocks << " blocks: " << window;
        for (int i = 0; i < 12; ++i) {
            ASSERT_NE(run.Take(i, i), nullptr) << blocks << ", frame " << i;
            run.Release(i);
        }
    }
    SetOutsideMemoryLimit(0);

    // Room for one frame and its writer only: the frames are read and written here.
    SetOutsideMemoryLimit(BudgetUsedBytes() + 6 * block);
    Frames frames(width, height, 5, true);
    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(11));
    std::filesystem::create_directories(mFolder / "tight");
    saver->FileName(Utf8(mFolder / "tight/take_0001"));
    EXPECT_TRUE(saver->Open() && saver->Save(&frames) && saver->Close());
    SetOutsideMemoryLimit(0);
    EXPECT_EQ(frames.mReaders, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(Files(mFolder / "tight").size(), 5u);
}

// A quit raised at any poll of a numbered run over the processors leaves the
// frames taken before it, in order under their names, and nothing else; the
// run says once how many were written.
TEST_F(FrameRun, AQuitLeavesTheFramesTakenInOrder)
{
    nOS::nCPUInfo::SetFakeProcessorCount(4);
    int const count = 8;
    long polls = 0;
    {
        cScopedSaveBreak counting(0);
        Frames frames(64, 64, count, true);
        frames.mPollsBreak = true;
        std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(11));
        saver->FileName(Utf8(mFolder / "count/take_0001"));
        std::filesystem::create_directories(mFolder / "count");
        ASSERT_TRUE(saver->Open() && saver->Save(&frames) && saver->Close());
        polls = counting.Polls();
    }
    ASSERT_GT(polls, 2);
    for (long from = 1; from <= polls; from += std::max(1L, polls / 12)) {
        std::string const folder = mFolder / "stopped";
        std::filesystem::create_directories(folder);
        bool saved;
        std::vector<std::string> said;
        {
            cScopedSaveBreak quit(from);
            Frames frames(64, 64, count, true);
            frames.mPollsBreak = true;
            std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(11));
            saver->FileName(Utf8(folder + "/take_0001"));
            saved = saver->Open() && saver->Save(&frames) && saver->Close();
            said = quit.Warnings();
        }
        std::map<std::string, std::string> const files = Files(folder);
        // The names written are the first ones, each a whole picture.
        int n = 0;
        for (auto const& file : files) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "take_%04d.png", n + 1);
            EXPECT_EQ(file.first, expected) << "break at poll " << from;
            RGBABlock back(64, 64, true);
            EXPECT_EQ(ReadPng((folder + "/" + file.first).c_str(), &back, Guess), cLoadRefusal())
                << file.first << ", break at poll " << from;
            ++n;
        }
        if (saved) {
            EXPECT_EQ(n, count) << "break at poll " << from;
        } else {
            EXPECT_LT(n, count) << "break at poll " << from;
            EXPECT_EQ(said.size(), 1u) << "break at poll " << from;
        }
        std::filesystem::remove_all(folder);
    }
}
