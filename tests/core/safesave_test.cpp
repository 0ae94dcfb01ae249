// Saves beside the file: the temporary file is the program's own by its name, and
// what a killed save left is removed by the next save into the same folder.
#include "core/deferredsaves.h"
#include "core/safesave.h"

#include "tempfolder.h"
#include "tests/support/nofilerights.h"
#include "tests/support/savebreakpoll.h"
#include "tests/support/specialfiles.h"
#include "scopedtable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::set<std::string> Names(std::string const& folder)
{
    std::set<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(SafeSave, TemporaryFilesAreNamedAfterTheirTarget)
{
    TempFolder folder;
    cSafeSave save;
    ASSERT_TRUE(save.Create((folder / "shot.vlm").c_str()));
    std::set<std::string> const during = Names(folder.Path());
    ASSERT_EQ(during.size(), 1u);
    std::string const temp = *during.begin();
    EXPECT_EQ(temp.rfind("shot.vlm.velmora-save-", 0), 0u) << temp;
    EXPECT_EQ(temp.size(), std::string("shot.vlm.velmora-save-").size() + 6);
    ASSERT_TRUE(save.Write("new", 3));
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"shot.vlm"});
    EXPECT_EQ(folder.ReadFile("shot.vlm"), "new");
}

TEST(SafeSave, LeftoversOfKilledSavesGoAtTheNextSaveIntoTheirFolder)
{
    TempFolder folder;
    // What killed saves left, of this file and of others: no save holds them.
    folder.WriteFile("shot.vlm.velmora-save-a1B2c3", "half a project");
    folder.WriteFile("shot.vlm.velmora-save-Zz9Yy8", "another half");
    folder.WriteFile("other.png.velmora-save-a1B2c3", "half a picture");
    // Names that only look alike, and what is no regular file.
    folder.WriteFile("shot.vlm.velmora-save-toolong", "not ours");
    folder.WriteFile("shot.vlm.velmora-save-a_b-c!", "not ours either");
    folder.WriteFile(".velmora-save-q1w2e3", "no name before the mark");
    std::filesystem::create_symlink(folder / "other.png.velmora-save-a1B2c3", folder / "shot.vlm.velmora-save-link00");
    std::filesystem::create_directory(folder / "dir.vlm.velmora-save-D1r2c3");
    ASSERT_EQ(::mkfifo((folder / "pipe.vlm.velmora-save-F1f0f0").c_str(), 0644), 0);
    // Saves in progress, of the same file and of another, keep their files.
    cSafeSave running;
    ASSERT_TRUE(running.Create((folder / "shot.vlm").c_str()));
    cSafeSave elsewhere;
    ASSERT_TRUE(elsewhere.Create((folder / "third.vlm").c_str()));
    std::set<std::string> before = Names(folder.Path());

    cSafeSave save;
    ASSERT_TRUE(save.Create((folder / "new.vlm").c_str()));
    ASSERT_TRUE(save.Write("new", 3));
    ASSERT_TRUE(save.Commit());
    std::set<std::string> const after = Names(folder.Path());
    for (char const* left : {"shot.vlm.velmora-save-a1B2c3", "shot.vlm.velmora-save-Zz9Yy8", "other.png.velmora-save-a1B2c3"})
        before.erase(left);
    before.insert("new.vlm");
    EXPECT_EQ(after, before);
    // The running saves' files are still there, and they can finish.
    ASSERT_TRUE(running.Write("last", 4));
    ASSERT_TRUE(running.Commit());
    EXPECT_EQ(folder.ReadFile("shot.vlm"), "last");
    ASSERT_TRUE(elsewhere.Write("third", 5));
    ASSERT_TRUE(elsewhere.Commit());
    EXPECT_EQ(folder.ReadFile("third.vlm"), "third");
}

// A save replaces only a regular file or a missing name: a folder, FIFO, device
// or socket (named directly or through a symbolic link) is refused and left as
// it was, nothing is left beside it, and the refusal comes before any byte is
// written. A target that stops being a file while the save writes is refused
// at the rename.
class SafeSaveTarget : public testing::TestWithParam<nSpecialFiles::eKind> {};

TEST_P(SafeSaveTarget, OnlyAFileOrAMissingNameIsReplaced)
{
    using namespace nSpecialFiles;
    eKind const kind = GetParam();
    TempFolder folder;
    std::string const target = folder / "target";
    int socketFd = -1;
    if (!Make(kind, target, &socketFd))
        GTEST_SKIP() << "cannot make a " << Name(kind) << " here";
    std::filesystem::create_symlink(target, folder / "link");
    int const type = TypeBits(target);
    for (std::string const& name : {target, folder / "link"}) {
        cFifoRelease release(target);
        cSafeSave save;
        errno = 0;
        EXPECT_FALSE(save.Create(name.c_str())) << Name(kind) << " " << name;
        EXPECT_EQ(errno, kind == eKind::kFolder ? EISDIR : EPERM) << Name(kind);
        EXPECT_FALSE(save.Commit());
        EXPECT_EQ(TypeBits(target), type) << Name(kind);
        EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"link", "target"})) << Name(kind);
    }
    if (socketFd >= 0)
        ::close(socketFd);

    // Made a file again, then this kind again while the save writes.
    std::filesystem::remove_all(target);
    folder.WriteFile("target", "old");
    cSafeSave save;
    ASSERT_TRUE(save.Create(target.c_str()));
    ASSERT_TRUE(save.Write("new", 3));
    std::filesystem::remove(target);
    ASSERT_TRUE(Make(kind, target, &socketFd));
    {
        cFifoRelease release(target);
        EXPECT_FALSE(save.Commit()) << Name(kind);
    }
    EXPECT_EQ(TypeBits(target), type) << Name(kind);
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"link", "target"})) << Name(kind);
    if (socketFd >= 0)
        ::close(socketFd);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SafeSaveTarget,
                         testing::Values(nSpecialFiles::eKind::kFolder, nSpecialFiles::eKind::kFifo,
                                         nSpecialFiles::eKind::kDevice, nSpecialFiles::eKind::kSocket),
                         [](testing::TestParamInfo<nSpecialFiles::eKind> const& info) {
                             return std::string(info.param == nSpecialFiles::eKind::kFolder ? "Folder"
                                                : info.param == nSpecialFiles::eKind::kFifo ? "Fifo"
                                                : info.param == nSpecialFiles::eKind::kDevice ? "Device"
                                                                                               : "Socket");
                         });

TEST(SafeSave, OnlySavesMadeToStopStopOnTheUserBreak)
{
    TempFolder folder;
    folder.WriteFile("kept.png", "old");
    cScopedSaveBreak raised(1);
    // The program's own files (configuration, keys) are written whole under a quit.
    {
        cSafeSave save;
        ASSERT_TRUE(save.Create((folder / "config.ini").c_str()));
        ASSERT_TRUE(save.Write("new", 3));
        EXPECT_TRUE(save.Continue());
        EXPECT_TRUE(save.Commit());
        EXPECT_FALSE(save.Stopped());
    }
    EXPECT_EQ(folder.ReadFile("config.ini"), "new");
    EXPECT_TRUE(raised.Warnings().empty());
    // An image stops at its first write, fails as a write does, and says so once.
    {
        cSafeSave save(16, cSafeSave::kStopsOnBreak);
        ASSERT_TRUE(save.Create((folder / "kept.png").c_str()));
        errno = 0;
        EXPECT_FALSE(save.Write("new", 3));
        EXPECT_EQ(errno, ECANCELED);
        EXPECT_TRUE(save.Stopped());
        EXPECT_FALSE(save.Continue());
        EXPECT_FALSE(save.Byte('x') && save.Flush());
        EXPECT_FALSE(save.Commit());
        save.Abandon();
    }
    EXPECT_EQ(raised.Warnings().size(), 1u);
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"config.ini", "kept.png"}));
    EXPECT_EQ(folder.ReadFile("kept.png"), "old");
}

// The user's stop (a work gauge's) ends only the saves begun under a gauge, on
// the thread that shows it: a recording begun before goes on.
TEST(SafeSave, TheUserStopEndsOnlySavesBegunUnderItsScope)
{
    TempFolder folder;
    folder.WriteFile("old.png", "old");
    ScopedTable texts("$70650 \"stopped, kept\"\n$70651 \"stopped, none\"\n");
    cScopedSaveBreak quitNever(0);
    static std::atomic<bool> userStop{false};
    userStop = false;
    cSaveBreakHooks hooks;
    hooks.userStop = [] { return userStop.load(); };
    SetSaveBreakHooks(hooks);

    cSafeSave recording(16, cSafeSave::kStopsOnBreak);
    ASSERT_TRUE(recording.Create((folder / "take.dip").c_str()));
    userStop = true;
    {
        cUserStopScope gauge;
        EXPECT_TRUE(recording.Write("frames", 6) && recording.Flush());
        // A worker of the gauge's thread is inside no scope.
        eSaveBreak worker = eSaveBreak::kUser;
        std::thread([&worker] { worker = SaveBreakNow(true); }).join();
        EXPECT_EQ(worker, eSaveBreak::kNone);
    }
    EXPECT_TRUE(recording.Commit());
    EXPECT_EQ(folder.ReadFile("take.dip"), "frames");

    for (char const* name : {"old.png", "new.png"}) {
        cUserStopScope gauge;
        cSafeSave save(16, cSafeSave::kStopsOnBreak);
        ASSERT_TRUE(save.Create((folder / name).c_str()));
        EXPECT_FALSE(save.Write("new", 3)) << name;
        EXPECT_TRUE(save.Stopped()) << name;
        save.Abandon();
    }
    EXPECT_EQ(quitNever.Warnings(), (std::vector<std::string>{"stopped, kept", "stopped, none"}));

    // A run that gathers the stops hears them instead of the user.
    {
        cUserStopScope gauge;
        cSaveStopGather run;
        cSafeSave save(16, cSafeSave::kStopsOnBreak);
        ASSERT_TRUE(save.Create((folder / "old.png").c_str()));
        EXPECT_FALSE(save.Continue());
        save.Abandon();
        EXPECT_EQ(run.Why(), eSaveBreak::kUser);
        EXPECT_TRUE(run.HadFile());
    }
    EXPECT_EQ(quitNever.Warnings().size(), 2u);
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"old.png", "take.dip"}));
    EXPECT_EQ(folder.ReadFile("old.png"), "old");
}

TEST(SafeSave, AStoppedSaveTellsWhetherAFileWasThere)
{
    TempFolder folder;
    folder.WriteFile("old.png", "old");
    ScopedTable texts("$3336 \"kept\"\n$70600 \"not written\"\n");
    std::vector<std::string> said;
    for (char const* name : {"old.png", "new.png"}) {
        cScopedSaveBreak raised(1);
        cSafeSave save(65536, cSafeSave::kStopsOnBreak);
        ASSERT_TRUE(save.Create((folder / name).c_str()));
        EXPECT_FALSE(save.Continue());
        save.Abandon();
        ASSERT_EQ(raised.Warnings().size(), 1u);
        said.push_back(raised.Warnings()[0]);
    }
    EXPECT_EQ(said, (std::vector<std::string>{"kept", "not written"}));
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"old.png"});
}

// A file this process may not write is not replaced, as writing it would fail:
// the save is refused before anything is written (EACCES), the file kept and its
// folder as it was. Every save takes this road: the program's own files too.
// Through a symbolic link the file it names counts; a file that may be written,
// a missing name and a link to nothing are saved as before.
TEST(SafeSave, AFileThatMayNotBeWrittenIsNotReplaced)
{
    TempFolder folder;
    folder.WriteFile("locked.png", "old");
    ASSERT_EQ(::chmod((folder / "locked.png").c_str(), 0444), 0);
    std::filesystem::create_symlink(folder / "locked.png", folder / "link.png");
    std::filesystem::create_symlink(folder / "nothing.png", folder / "dangling.png");
    folder.WriteFile("open.png", "old");
    cNoFileRights bound;
    ASSERT_TRUE(bound.Bound());
    for (char const* name : {"locked.png", "link.png"}) {
        for (auto onBreak : {cSafeSave::kRunsToTheEnd, cSafeSave::kStopsOnBreak}) {
            cSafeSave save(16, onBreak);
            errno = 0;
            EXPECT_FALSE(save.Create((folder / name).c_str())) << name;
            EXPECT_EQ(errno, EACCES) << name;
            EXPECT_FALSE(save.Commit()) << name;
        }
    }
    EXPECT_EQ(folder.ReadFile("locked.png"), "old");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"dangling.png", "link.png", "locked.png", "open.png"}));
    for (char const* name : {"open.png", "new.png", "dangling.png"}) {
        cSafeSave save;
        ASSERT_TRUE(save.Create((folder / name).c_str())) << name;
        ASSERT_TRUE(save.Write("new", 3)) << name;
        EXPECT_TRUE(save.Commit()) << name;
        EXPECT_EQ(folder.ReadFile(name), "new") << name;
    }
}

// A save made under a deferral is written whole but renamed only when put in
// place, from whichever thread: meanwhile the file that was there stays, the new
// one is kept from other saves' cleaners by its lock, and one never put in place
// is removed with its holder. A stop relayed from another thread stops it.
TEST(SafeSave, DeferredSavesArePutInPlaceInOrderOrRemoved)
{
    TempFolder folder;
    folder.WriteFile("f1.png", "old one");
    cDeferredSaves first, second;
    auto save = [&folder](cDeferredSaves& into, char const* name, char const* text) {
        cDeferSaves defer(into);
        cSafeSave s(16, cSafeSave::kStopsOnBreak);
        return s.Create((folder / name).c_str()) && s.Write(text, std::strlen(text)) && s.Commit();
    };
    bool written = false;
    std::thread([&] { written = save(first, "f1.png", "new one") && save(second, "f2.png", "two"); }).join();
    ASSERT_TRUE(written);
    EXPECT_EQ(folder.ReadFile("f1.png"), "old one");
    EXPECT_EQ(Names(folder.Path()).size(), 3u);
    // Another save into the folder removes what killed saves left, not these.
    {
        cSafeSave other;
        ASSERT_TRUE(other.Create((folder / "f9.png").c_str()));
        other.Abandon();
    }
    EXPECT_EQ(Names(folder.Path()).size(), 3u);
    // A save that is no image save is put in place at once.
    {
        cDeferSaves defer(second);
        cSafeSave plain;
        ASSERT_TRUE(plain.Create((folder / "notes.txt").c_str()) && plain.Write("n", 1) && plain.Commit());
    }
    EXPECT_EQ(folder.ReadFile("notes.txt"), "n");
    std::vector<std::string> folders;
    EXPECT_TRUE(first.Put(&folders));
    EXPECT_EQ(folders, std::vector<std::string>{folder.Path()});
    EXPECT_EQ(folder.ReadFile("f1.png"), "new one");
    EXPECT_TRUE(first.Empty());
    second.Drop();
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"f1.png", "notes.txt"}));

    // The user's stop of another thread's work, relayed, stops a save begun under the relay.
    std::atomic<bool> stopped{false};
    cDeferredSaves third;
    bool stoppedHere = false;
    std::thread([&] {
        cUserStopRelay relay(stopped);
        cDeferSaves defer(third);
        cSaveStopGather gather;
        cSafeSave s(16, cSafeSave::kStopsOnBreak);
        bool const made = s.Create((folder / "f3.png").c_str());
        stopped = true;
        stoppedHere = made && !s.Write("three", 5) && s.Stopped();
        s.Abandon();
        stoppedHere = stoppedHere && gather.Why() == eSaveBreak::kUser && !gather.HadFile();
    }).join();
    EXPECT_TRUE(stoppedHere);
    EXPECT_TRUE(third.Empty());
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"f1.png", "notes.txt"}));
}

// A file put in place over a target that became a folder meanwhile fails as a
// save does, telling the user once; the rest are removed.
TEST(SafeSave, ADeferredSaveWhoseTargetChangedIsNotPutInPlace)
{
    TempFolder folder;
    cScopedSaveBreak quitNever(0);
    cDeferredSaves later;
    {
        cDeferSaves defer(later);
        for (char const* name : {"a.png", "b.png"}) {
            cSafeSave s(16, cSafeSave::kStopsOnBreak);
            ASSERT_TRUE(s.Create((folder / name).c_str()) && s.Write("x", 1) && s.Commit());
        }
    }
    std::filesystem::create_directory(folder / "a.png");
    EXPECT_FALSE(later.Put());
    EXPECT_EQ(quitNever.Warnings().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a.png"));
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"a.png"});
}
