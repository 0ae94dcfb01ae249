#include "platform/eventloop.h"
#include "platform/headless.h"
#include "platform/intuimessage.h"
#include "platform/keymap.h"
#include "platform/launch.h"
#include "platform/services.h"

#include "../core/tempfolder.h"
#include "tests/support/threadwaits.h"
#include "tests/support/windowevents.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

// (The upper bounds only tell an end from none, with room for a loaded machine.)
TEST(Services, DelayIsTwentyMillisecondsATick)
{
    // No ticks: no wait at all (a wait would count once a call).
    int const self = nThreadWaits::ThisThread();
    long const waits = nThreadWaits::Waits(self);
    for (int i = 0; i < 20; ++i) {
        VLDelay(0);
        VLDelay(-3);
    }
    EXPECT_LT(nThreadWaits::Waits(self) - waits, 10);
    auto t1 = std::chrono::steady_clock::now();
    VLDelay(5);
    auto t2 = std::chrono::steady_clock::now();
    double slept = std::chrono::duration<double>(t2 - t1).count();
    EXPECT_GE(slept, 0.1);
    EXPECT_LT(slept, 5.0);
}

TEST(Services, ClockAdvancesInSeconds)
{
    double a = fCurrentTime();
    VLDelay(1);
    double b = fCurrentTime();
    EXPECT_GE(b - a, 0.019);
    EXPECT_LT(b - a, 5.0);
}

TEST(Services, VersionFromKernelRelease)
{
    struct Case {
        char const* release;
        int version;
    } const cases[] = {
        {"8.9.1", 409}, {"9.2.0", 502}, {"6.1.0-18-amd64", 201}, {"10.8.0", 0},
        {"8", 0},       {"8.x", 0},     {"", 0},                {nullptr, 0},
    };
    for (Case const& c : cases)
        EXPECT_EQ(VersionFromRelease(c.release), c.version) << (c.release ? c.release : "null");
}

TEST(Services, PhysicalMemoryIsTheFullSize)
{
    // MemTotal is the same figure the page count comes from; a 32-bit result would
    // be cut on any machine with more than 2 GiB.
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kib = 0;
    while (meminfo >> key && key != "MemTotal:")
        meminfo.ignore(1 << 20, '\n');
    meminfo >> kib;
    ASSERT_GT(kib, 0);
    EXPECT_EQ(GetPhysicalMemSize(), kib * 1024);
    EXPECT_EQ(GetPhysicalMemSize(), GetPhysicalMemSize());
}

TEST(Services, CopyLongAlignedUnalignedAndEmpty)
{
    alignas(4) unsigned char src[64];
    alignas(4) unsigned char dst[64];
    for (int i = 0; i < 64; ++i)
        src[i] = static_cast<unsigned char>(i + 1);

    std::memset(dst, 0xee, sizeof dst);
    CopyLong(src, dst, 0);
    CopyLong(src, dst, -1);
    for (unsigned char c : dst)
        ASSERT_EQ(c, 0xee);

    CopyLong(src, dst, 5);
    EXPECT_EQ(std::memcmp(dst, src, 20), 0);
    EXPECT_EQ(dst[20], 0xee);

    std::memset(dst, 0xee, sizeof dst);
    CopyLong(src + 1, dst + 3, 4);
    EXPECT_EQ(std::memcmp(dst + 3, src + 1, 16), 0);
    EXPECT_EQ(dst[2], 0xee);
    EXPECT_EQ(dst[19], 0xee);
}

TEST(Services, StopKeyIsReportedOnce)
{
    VLNeedStop();
    EXPECT_FALSE(VLNeedStop());
    VLRaiseStop();
    EXPECT_TRUE(VLNeedStop());
    EXPECT_FALSE(VLNeedStop());
}

TEST(Services, PendingStopKeysAreSeen)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(PlatformInit());
    // Events other tests left (a sound device's, the clipboard's) make no message and
    // would end the reading of the queue before the keys.
    FlushWindowSystemEvents();
    FlushIntuiMessages();
    VLNeedStop();

    HeadlessKey(kVK_ANSI_A, true, 0, "a");
    EXPECT_FALSE(VLNeedStop()) << "an ordinary key is no stop request";
    HeadlessKey(kVK_ANSI_Period, true, kQualCommand, nullptr);
    EXPECT_TRUE(VLNeedStop()) << "command-period";
    FlushIntuiMessages();
    while (IntuiMessage* m = GetMsg(1))
        ReplyMsg(m);
    EXPECT_FALSE(VLNeedStop()) << "taken from the queue, no longer pending";

    HeadlessKey(kVK_Escape, true, 0, nullptr);
    EXPECT_TRUE(VLNeedStop());
    EXPECT_TRUE(VLNeedStop()) << "still pending until the queue is read";
    PlatformShutdown();
}

TEST(Services, FixedAnswers)
{
    EXPECT_EQ(VLDoubleClickTime(), 0.5);
    char path[4096] = "unchanged";
    EXPECT_FALSE(VLGetPath("Choose", path));
    EXPECT_STREQ(path, "unchanged");
}

// A stand-in launcher on PATH that records its arguments, one a line.
class Launcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        mLog = mFolder / "args.log";
        std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + mLog + ".tmp'\n"
                             "/bin/mv '" + mLog + ".tmp' '" + mLog + "'\n";
        mFolder.WriteFile("xdg-open", script);
        ::chmod((mFolder / "xdg-open").c_str(), 0755);
    }

    // The arguments the launcher got, or "(none)" when it did not run within 5 s.
    std::string WaitForLog()
    {
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(mLog);
            if (in)
                return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(none)";
    }

    TempFolder mFolder;
    std::string mLog;
};

TEST_F(Launcher, AddressIsOneArgumentNeverAShellLine)
{
    ScopedEnv path("PATH", mFolder.Path().c_str());
    char const* url = "https://example.invalid/a b;touch $HOME/x`id`";
    EXPECT_EQ(GoWeb(url), 0);
    EXPECT_EQ(WaitForLog(), std::string(url) + "\n");
}

TEST_F(Launcher, FileIsOpenedOnlyWhenItExists)
{
    ScopedEnv path("PATH", mFolder.Path().c_str());
    std::string missing = mFolder / "missing.png";
    // A launcher that was started has ended when GoDos returns: it waits for
    // one that ends at once.
    EXPECT_EQ(GoDos(missing.data()), 0);
    EXPECT_FALSE(std::ifstream(mLog).good());
    std::string present = mFolder / "it's here; $(x).png";
    mFolder.WriteFile("it's here; $(x).png", "x");
    EXPECT_EQ(GoDos(present.data()), 0);
    EXPECT_EQ(WaitForLog(), present + "\n");
}

TEST_F(Launcher, RefusedAddressesAndMissingLauncher)
{
    EXPECT_EQ(GoWeb(nullptr), EINVAL);
    EXPECT_EQ(GoWeb(""), EINVAL);
    EXPECT_EQ(GoWeb("--help"), EINVAL);
    TempFolder empty;
    {
        ScopedEnv path("PATH", empty.Path().c_str());
        EXPECT_NE(GoWeb("https://example.invalid/"), 0);
    }
    // A launcher that finds no browser ends at once with a failure.
    empty.WriteFile("xdg-open", "#!/bin/sh\nexit 3\n");
    ::chmod((empty / "xdg-open").c_str(), 0755);
    ScopedEnv path("PATH", empty.Path().c_str());
    EXPECT_EQ(GoWeb("https://example.invalid/"), ENOEXEC);
    std::string const here = empty / "xdg-open";
    EXPECT_EQ(GoDos(std::string(here).data()), ENOEXEC);
}

} // namespace
