// Every writer of the program's saver list, on every road that reaches it (the
// image saved in the current mode, the export of an image, the save of a
// sequence) and the project save, given a name it cannot save to: it fails,
// says so once, naming the file and why, and leaves the name and its folder as
// they were.
#include "saveroads.h"

#include "../core/filelimit.h"
#include "tests/support/nofilerights.h"
#include "tests/support/savebreakpoll.h"
#include "tests/support/specialfiles.h"

#include "core/localstring.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace nSaveRoads;

namespace {

// What keeps a save from its name.
enum class eObstacle { kFolder, kFifo, kReadOnlyFile, kFolderNotWritable, kFullDisk };

struct cObstacle {
    eObstacle kind;
    char const* what;
    int reason; // the text that says why
};

cObstacle const kObstacles[] = {
    {eObstacle::kFolder, "a folder at the name", 70661},
    {eObstacle::kFifo, "a FIFO at the name", 70662},
    {eObstacle::kReadOnlyFile, "a file that may not be written", 70666},
    {eObstacle::kFolderNotWritable, "a folder that may not be written", 70667},
    {eObstacle::kFullDisk, "no room for the file", 0},
};

class SaveFailure : public SaveRoads {};

} // namespace

TEST_F(SaveFailure, EveryWriterSaysOnceWhichFileAndWhyAndKeepsWhatWasThere)
{
    std::string const folder = mFolder / "saves";
    std::vector<cRoad> const roads = Roads();
    // Every saver of the list, a road each, and the project.
    ASSERT_EQ(roads.size(), std::size_t(3 * FileSaverList().Count() + 1));
    for (cObstacle const& obstacle : kObstacles) {
        for (cRoad const& road : roads) {
            std::string const where = road.what + ", " + obstacle.what;
            // A save that waits on the FIFO ends the test instead of hanging it.
            nSpecialFiles::cWatchdog watchdog(where.c_str());
            std::filesystem::create_directories(folder);
            std::string const path = folder + "/" + road.name;
            switch (obstacle.kind) {
            case eObstacle::kFolder: ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); break;
            case eObstacle::kFifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
            case eObstacle::kReadOnlyFile:
                mFolder.WriteFile("saves/" + road.name, "the file that was there");
                ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
                break;
            case eObstacle::kFolderNotWritable: ASSERT_EQ(::chmod(folder.c_str(), 0555), 0); break;
            case eObstacle::kFullDisk: mFolder.WriteFile("saves/" + road.name, "the file that was there"); break;
            }
            std::string const before = Listing(folder);
            mWarnings.clear();
            bool saved;
            {
                cNoFileRights bound;
                ASSERT_TRUE(bound.Bound()) << where;
                // Room for a few bytes only: a write fails as on a full disk.
                std::unique_ptr<FileSizeLimit> limit(obstacle.kind == eObstacle::kFullDisk ? new FileSizeLimit(8)
                                                                                           : nullptr);
                saved = road.save(path);
            }
            EXPECT_FALSE(saved) << where;
            ::chmod(folder.c_str(), 0755);
            EXPECT_EQ(Listing(folder), before) << where;
            if (obstacle.kind == eObstacle::kReadOnlyFile || obstacle.kind == eObstacle::kFullDisk) {
                EXPECT_EQ(mFolder.ReadFile("saves/" + road.name), "the file that was there") << where;
            }
            EXPECT_EQ(mWarnings.size(), 1u) << where << "\n" << ::testing::PrintToString(mWarnings);
            std::string const said = mWarnings.empty() ? "" : mWarnings[0];
            EXPECT_NE(said.find(path), std::string::npos) << where << ": " << said;
            std::string const why = obstacle.reason ? GetLocalString(obstacle.reason) : std::strerror(EFBIG);
            EXPECT_NE(said.find(why), std::string::npos) << where << ": " << said;
            std::filesystem::remove_all(folder);
        }
    }
}

// A save that fails on its file says so even when a quit comes while it ends:
// whether it stopped on the break is the save's to say, not a poll's.
TEST_F(SaveFailure, AFailureIsSaidWhenAQuitFollowsIt)
{
    for (cRoad const& road : Roads()) {
        std::string const path = mFolder / road.name;
        // The polls of a save that fails for want of room.
        long polls;
        {
            cScopedSaveBreak counting(0);
            FileSizeLimit limit(8);
            ASSERT_FALSE(road.save(path)) << road.what;
            polls = counting.Polls();
        }
        // The same save, a quit pending from the poll after them.
        cScopedSaveBreak quit(polls + 1);
        {
            FileSizeLimit limit(8);
            EXPECT_FALSE(road.save(path)) << road.what;
        }
        EXPECT_EQ(quit.Warnings().size(), 1u) << road.what << "\n" << ::testing::PrintToString(quit.Warnings());
        EXPECT_NE(quit.Warnings().empty() ? std::string::npos : quit.Warnings()[0].find(std::strerror(EFBIG)),
                  std::string::npos)
            << road.what;
        EXPECT_FALSE(std::filesystem::exists(path)) << road.what;
    }
}

// A page too large for one write of the writers' queues fails part way, when
// the disk is full and when the break comes between its writes: every writer
// says it once, the failure with the file and why, the stop as a stop.
TEST_F(SaveFailure, AWriteThatFailsPartWayIsSaidOnce)
{
    ASSERT_NE(MultiProject_NewEx(400, 300, "large", 25.0, 1.0, 0, 0), nullptr);
    Block const noise = NoiseBlock(400, 300, 11);
    std::copy_n(noise->pixels, 400 * 300, HImage.page->pixels);
    for (cRoad const& road : Roads()) {
        // The roads of the page and the project (the sequences are of a small frame).
        if (road.what.size() > 9 && road.what.compare(road.what.size() - 9, 9, " sequence") == 0)
            continue;
        std::string const path = mFolder / road.name;
        long polls;
        {
            cScopedSaveBreak counting(0);
            ASSERT_TRUE(road.save(path)) << road.what;
            polls = counting.Polls();
        }
        std::filesystem::remove(path);
        {
            cScopedSaveBreak none(0);
            FileSizeLimit limit(4096);
            EXPECT_FALSE(road.save(path)) << road.what;
            EXPECT_EQ(none.Warnings().size(), 1u) << road.what << "\n" << ::testing::PrintToString(none.Warnings());
            std::string const said = none.Warnings().empty() ? "" : none.Warnings()[0];
            EXPECT_NE(said.find(path), std::string::npos) << road.what << ": " << said;
            EXPECT_NE(said.find(std::strerror(EFBIG)), std::string::npos) << road.what << ": " << said;
        }
        for (long from : {polls / 2, polls - 1}) {
            if (from < 2)
                continue;
            cScopedSaveBreak quit(from);
            EXPECT_FALSE(road.save(path)) << road.what << ", break at poll " << from << " of " << polls;
            EXPECT_EQ(quit.Warnings(), std::vector<std::string>{SaveStoppedText(eSaveBreak::kQuit, false)})
                << road.what << ", break at poll " << from << " of " << polls;
        }
        EXPECT_FALSE(std::filesystem::exists(path)) << road.what;
    }
}
