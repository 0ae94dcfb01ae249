// Finding and mounting plug-in bundles, and calling them by name.
#include "hostfixture.h"

#include "pluginhost/filtertable.h"
#include "pluginhost/plugins.h"

#include "core/openregular.h"
#include "tests/support/specialfiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using Mounting = HostTest;

TEST_F(Mounting, StartUpMountsTheFolderThenTheScriptPlugIn)
{
    AddBundle("A");
    AddBundle("quorvel");
    std::ofstream(Plugins() + "/notes.txt") << "not a bundle";
    testing::internal::CaptureStdout();
    EXPECT_EQ(InitFilters(), 1);
    std::string const out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(progress, (std::vector<std::string>{"Plugins 00%: A.bundle", "Plugins 66%: quorvel.bundle"}));
    EXPECT_EQ(out, ""); // nothing on standard output

    PIFilterInfo* a = PIFindPlugIn("A");
    PIFilterInfo* q = PIFindPlugIn("quorvel");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(std::string(a->path), Plugins() + "/A.bundle");
    EXPECT_EQ(PIFindPlugIn((Plugins() + "/a.BUNDLE").c_str()), a);
    EXPECT_STREQ(q->filter.name, "Devevir");
    EXPECT_EQ(q->filter.hostVersion, 8);
    EXPECT_EQ(q->filter.hostRevision, 0);
    // The script plug-in may be mounted already by an earlier test of the
    // process, under that test's host; A is this test's own.
    EXPECT_STREQ(a->filter.hostName, "Velmora Test 1");
    EXPECT_EQ(q->filter.channels[0], 1);
    EXPECT_EQ(q->filter.channels[3], 0);
    EXPECT_EQ(q->filter.dispatcher, &VLPICallBack);
    EXPECT_NE(q->filter.argument, nullptr);

    // Mounted once: later mounts by any of its names return at once.
    std::size_t const count = MountedPlugIns().size();
    warnings.clear();
    EXPECT_EQ(MountDLL("quorvel"), 1);
    EXPECT_EQ(MountDLL((Plugins() + "/A.bundle").c_str()), 1);
    EXPECT_EQ(MountedPlugIns().size(), count);
    EXPECT_TRUE(warnings.empty());

    // The script plug-in keeps out of the list; A shows under its name.
    std::vector<cWString> const names = PluginsList();
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](cWString const& n) { return n == cWString(L"Devevir"); }));
    EXPECT_NE(std::find(names.begin(), names.end(), cWString((Plugins() + "/A.bundle").c_str(), cWString::eUTF8)),
              names.end());
    EXPECT_EQ(PluginsFilename(L"devevir").LastComponent(), cWString(L"quorvel.bundle"));
    EXPECT_EQ(PluginsFilename(L"nosuch").Count(), 0);
}

TEST_F(Mounting, RefusedAndIncompleteBundlesLeaveNoRecord)
{
    AddBundle("refuse");
    AddBundle("noclose");
    std::size_t const count = MountedPlugIns().size();
    EXPECT_EQ(MountDLL("refuse.bundle"), 0);
    EXPECT_EQ(MountDLL("refuse.bundle"), 0); // tried again
    EXPECT_EQ(warnings, (std::vector<std::string>{"open refused", "open refused"}));
    EXPECT_EQ(MountDLL("noclose.bundle"), 0);
    EXPECT_EQ(MountDLL("nothing.bundle"), 0);
    EXPECT_EQ(MountDLL("../../etc/passwd"), 0);
    EXPECT_EQ(MountedPlugIns().size(), count);
    EXPECT_EQ(RunDLL("refuse.bundle", 0, 0, 10, 10, nullptr), 0);
    EXPECT_EQ(InfoDLL("refuse.bundle"), 0);
}

TEST_F(Mounting, LongNamesAreCutToTheirField)
{
    AddBundle("D");
    std::string const longPath = Plugins() + "/" + std::string(200, 'x') + "/../D.bundle";
    ASSERT_EQ(MountDLL(longPath.c_str()), 1);
    PIFilterInfo* d = PIFindPlugIn("D");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::strlen(d->filter.name), 127u);
    EXPECT_EQ(std::string(d->filter.name), longPath.substr(0, 127));
    EXPECT_EQ(std::string(d->path), longPath);
    EXPECT_EQ(d->filter.version, 0); // the field after the name is untouched
}

TEST_F(Mounting, WorkRectangles)
{
    AddBundle("B");
    ASSERT_EQ(MountDLL("B.bundle"), 1);
    PIFilterInfo* b = PIFindPlugIn("B");
    warnings.clear();
    // Corners in any order are clipped to the page during the call; with a
    // line the rectangle of before comes back.
    EXPECT_EQ(RunDLL("B", 50, 60, -10, 5, const_cast<char*>("x")), 7);
    EXPECT_EQ(warnings.back(), "params [x] 0 5 50 60");
    EXPECT_EQ(b->filter.x0, 0);
    EXPECT_EQ(b->filter.x1, 99);
    // Without a line the new rectangle stays.
    EXPECT_EQ(RunDLL("B", 10, 20, 30, 40, nullptr), 7);
    EXPECT_EQ(b->filter.x0, 10);
    EXPECT_EQ(b->filter.y1, 40);
    // Wholly outside the page: no call.
    std::size_t const seen = warnings.size();
    EXPECT_EQ(RunDLL("B", 100, 0, 120, 10, nullptr), 0);
    EXPECT_EQ(RunDLL("B", -20, -20, -1, 50, nullptr), 0);
    EXPECT_EQ(warnings.size(), seen);
    // A rectangle outside the page is put right before the next call.
    b->filter.x0 = 120;
    b->filter.y0 = -3;
    b->filter.x1 = 10;
    b->filter.y1 = 40;
    FillCurrentPIInfo(b);
    EXPECT_EQ(b->filter.x0, 10);
    EXPECT_EQ(b->filter.y0, 0);
    EXPECT_EQ(b->filter.x1, 99);
    EXPECT_EQ(b->filter.y1, 40);
    EXPECT_EQ(b->filter.width, 100);
    EXPECT_EQ(b->filter.screenWidth, 1280);
    EXPECT_EQ(b->filter.one, 1);
    EXPECT_EQ(b->filter.image, reinterpret_cast<PIBlock*>(mPage.get()));
    EXPECT_STREQ(b->filter.resourceDir, mFolder.Path().c_str());
    ResetPlugInWorkArea();
    EXPECT_EQ(b->filter.x0, 0);
    EXPECT_EQ(b->filter.y1, 99);
    EXPECT_EQ(GoDLLAlias("B", const_cast<char*>("y")), 7);
    EXPECT_EQ(warnings.back(), "params [y] 0 0 99 99");
}

TEST_F(Mounting, ShutDownClosesEveryPlugInAndMountsNoMore)
{
    AddBundle("B");
    ASSERT_EQ(MountDLL("B.bundle"), 1);
    EXPECT_EXIT(
        {
            warnings.clear();
            FreeAllPlugIn();
            bool const closed = std::count(warnings.begin(), warnings.end(), "close") > 0;
            bool const none = MountedPlugIns().empty() && MountDLL("B.bundle") == 0;
            std::exit(closed && none ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

namespace nCodeSwap {

std::string gCode, gOther;
int gOpens = 0;

// Once the code file has been opened and checked, what stands at gOther takes
// its place.
void AfterTheCheck(char const* path)
{
    if (gCode == path && ++gOpens == 1)
        std::rename(gOther.c_str(), gCode.c_str());
}

int OpenDescriptors()
{
    int n = 0;
    for ([[maybe_unused]] auto const& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

} // namespace nCodeSwap

// A plug-in's code file is opened by name once, checked (a regular file), and
// the loader is given that descriptor: a name that comes to stand for another
// code file or a FIFO right after the check loads what was checked.
TEST_F(Mounting, TheCodeLoadedIsTheFileCheckedWhateverTheNameBecomes)
{
    AddBundle("noclose");
    for (char const* bundle : {"C", "D"}) {
        AddBundle(bundle);
        nCodeSwap::gCode = Plugins() + "/" + bundle + ".bundle/" + bundle + ".so";
        // A plug-in without PI_Close, which PIInit refuses; or a FIFO.
        nCodeSwap::gOther = Plugins() + "/other";
        if (std::string(bundle) == "C")
            std::filesystem::copy_file(Plugins() + "/noclose.bundle/noclose.so", nCodeSwap::gOther);
        else
            ASSERT_EQ(::mkfifo(nCodeSwap::gOther.c_str(), 0644), 0);
        nCodeSwap::gOpens = 0;
        PIFilterInfo* info = nullptr;
        {
            nSpecialFiles::cFifoRelease release(nCodeSwap::gCode);
            nSpecialFiles::cWatchdog watchdog(bundle);
            SetOpenedRegularFileHook(nCodeSwap::AfterTheCheck);
            info = PIInit((std::string(bundle) + ".bundle").c_str());
            SetOpenedRegularFileHook(nullptr);
        }
        EXPECT_EQ(nCodeSwap::gOpens, 1) << bundle;
        ASSERT_NE(info, nullptr) << bundle << ": not the code checked";
        EXPECT_NE(info->close, nullptr);
        std::free(info);
    }
}

// Code files are told apart by file, whatever descriptor numbers the loader saw:
// two plug-ins load as two, the same one again as the one already loaded, with
// no descriptor more.
TEST_F(Mounting, EachCodeFileLoadsOnceAndApart)
{
    AddBundle("A");
    AddBundle("B");
    void* a = LoadLibrary("A.bundle");
    void* b = LoadLibrary("B.bundle");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    int const open = nCodeSwap::OpenDescriptors();
    EXPECT_EQ(LoadLibrary("A.bundle"), a);
    EXPECT_EQ(LoadLibrary("B.bundle"), b);
    EXPECT_EQ(nCodeSwap::OpenDescriptors(), open);
    // What is not a regular file is no code.
    std::filesystem::create_directories(Plugins() + "/E.bundle");
    ASSERT_EQ(::mkfifo((Plugins() + "/E.bundle/E.so").c_str(), 0644), 0);
    nSpecialFiles::cFifoRelease release(Plugins() + "/E.bundle/E.so");
    EXPECT_EQ(LoadLibrary("E.bundle"), nullptr);
    EXPECT_FALSE(release.Released()) << "waited on the FIFO";
}

TEST(FilterTable, EmptyTable)
{
    EXPECT_EQ(GetNumFilter(), 0);
    EXPECT_TRUE(GetFilterName(0).IsEmpty());
    EXPECT_TRUE(GetFilterName(-1).IsEmpty());
    ActivePluginsNum(0);
    EXPECT_EQ(FindPlugIn("anything"), nullptr);
    FreeFilters();
    EXPECT_EQ(GetNumFilter(), 0);
}
