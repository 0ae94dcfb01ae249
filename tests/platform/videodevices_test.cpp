/*
 * Drives video output, frame grabbing, the device list and scanning through their public records
 * and functions, with small fakes in place of hardware. The output tests call the function
 * pointers of a PIDisplay record and then look at the buffer of the cVideoOut behind it, or at
 * what a fake sink counted. The grabber test feeds numbered frames from a fake source to callbacks
 * that run while the test waits, so the shared counters are atomic. The device list and the
 * environment variables belong to the whole process, so the tests that change them put them back
 * before they end. The scanner tests use real SANE backends, chosen by a configuration folder
 * written on the spot.
 */
#include "core/clock.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/fastsavedir.h"
#include "platform/sanescan.h"
#include "platform/videograbber.h"
#include "platform/videoinputs.h"
#include "platform/videoout.h"
#include "raster/pivideo.h"
#include "raster/rgbablock.h"
#include "tests/support/sanetestbackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Counts the frames put and records the size of each opening. The results live outside the sink
// because the device owns it; the pointers must stay valid as long as the device does. The count
// is atomic since frames may also come from the refresh thread.
struct FakeSink : cVideoOutSink {
    std::atomic<int>* puts;
    std::vector<std::pair<int, int>>* opens;
    FakeSink(std::atomic<int>* p, std::vector<std::pair<int, int>>* o) : puts(p), opens(o) {}
    bool Open(int w, int h, double) override
    {
        opens->push_back({w, h});
        return true;
    }
    void Put(Pixel const*) override { ++*puts; }
    void Close() override {}
};

class VideoOutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Mode 0 is tiny so that whole pictures can be checked pixel by pixel.
        std::vector<cVideoOutMode> modes = {{8, 6, 72, 72, 25 << 16, 0, "small"},
                                            {720, 576, 72, 72, 25 << 16, 0, "PAL"},
                                            {640, 480, 72, 72, 60 << 16, 0, "VGA"},
                                            {720, 480, 72, 72, 30 << 16, 0, "NTSC"},
                                            {1024, 768, 72, 72, 60 << 16, 0, "XGA"}};
        mDevice = std::make_unique<cVideoOut>(cWString(L"Out"), modes, std::make_unique<FakeSink>(&mPuts, &mOpens));
        mRecord = mDevice->Record();
        // A fatal failure here keeps the test body from running on a display that did not open.
        ASSERT_EQ(mRecord->OpenDisplay(mRecord, 0, 0), 1);
    }
    // Does no range check: x and y must lie inside the buffer, whose rows are BufferWidth() pixels
    // apart.
    Pixel At(int x, int y) const { return mDevice->Buffer()[y * mDevice->BufferWidth() + x]; }

    // The counters are declared before mDevice, so they are destroyed after it and the sink never
    // writes to a dead object.
    std::atomic<int> mPuts{0};
    std::vector<std::pair<int, int>> mOpens;
    std::unique_ptr<cVideoOut> mDevice;
    PIDisplay* mRecord = nullptr;
};

TEST_F(VideoOutTest, RecordForwardsToTheObject)
{
    EXPECT_EQ(mRecord->version, 300);
    EXPECT_STREQ(mRecord->name, "Out");
    EXPECT_EQ(cVideoOutDeviceBaseClass::Of(mRecord), mDevice.get());
    EXPECT_EQ(mOpens.back(), (std::pair<int, int>{8, 6}));
    EXPECT_EQ(mRecord->GetCurrentVideoMode(mRecord), 0);
}

TEST_F(VideoOutTest, DrawingClipsAndKeepsColumnsEven)
{
    // Fills with 7 first, so that a pixel Clear leaves out does not pass as 0.
    mRecord->RectFill(mRecord, 0, 0, 8, 6, 0, 7);
    mRecord->Clear(mRecord, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(At(x, y), 0u) << x << "," << y; // last row and column included

    // An odd x starts one column earlier and the width grows to even.
    mRecord->WritePixel(mRecord, 3, 1, 0, 9);
    EXPECT_EQ(At(2, 1), 9u);
    EXPECT_EQ(At(3, 1), 9u);
    EXPECT_EQ(At(4, 1), 0u);

    // A negative destination row moves the source down.
    RGBABlock block(4, 20, false);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 4; ++x)
            block.pixels[y * 4 + x] = Pixel(100 + y);
    // Source row y holds 100 + y. Ten rows are cut off at the top, so row 0 shows source row 2 +
    // 10 = 12, value 112, and row 5 shows row 17, value 117.
    mRecord->WritePIBlock(mRecord, reinterpret_cast<PIBlock const*>(&block), 0, 2, 0, -10, 4, 20, 0);
    EXPECT_EQ(At(0, 0), 112u);
    EXPECT_EQ(At(3, 5), 117u);
    // Reads never leave the block, writes never leave the buffer.
    mRecord->WritePIBlock(mRecord, reinterpret_cast<PIBlock const*>(&block), 2, 18, 6, 4, 50, 50, 0);
    // The 50 x 50 request shrinks to 2 x 2: source rows 18 and 19 are the block's last, and
    // columns 6 and 7 the buffer's last.
    EXPECT_EQ(At(6, 4), 118u);
    EXPECT_EQ(At(7, 5), 119u);
}

TEST_F(VideoOutTest, StretchTakesNearestPixelsWithinTheRow)
{
    std::vector<Pixel> frame(4 * 3);
    for (int i = 0; i < 12; ++i)
        frame[std::size_t(i)] = Pixel(i + 1);
    VideoBlock v{};
    v.width = 4;
    v.height = 3;
    v.bytesPerPixel = 4;
    v.rowBytes = 16;
    // The record only points at the pixels, so the vector must outlive its use.
    v.frame = reinterpret_cast<uint8_t*>(frame.data());
    mRecord->Clear(mRecord, 0);
    // Half steps: each source pixel twice; the row ends where the source row ends.
    EXPECT_EQ(mRecord->StretchVideoBlock(mRecord, &v, 0, 0, 0, 0, 8, 6, 0.5, 0.5), 1);
    EXPECT_EQ(At(0, 0), 1u);
    EXPECT_EQ(At(1, 0), 1u);
    EXPECT_EQ(At(7, 0), 4u);
    // Column 7 * 0.5 = 3.5 takes source column 3 and row 5 * 0.5 = 2.5 takes source row 2, which
    // is pixel 2 * 4 + 3 = 11 with value 12.
    EXPECT_EQ(At(7, 5), 12u);
    // Starting past the middle with step 1: only the columns that exist are taken.
    mRecord->Clear(mRecord, 0);
    mRecord->StretchVideoBlock(mRecord, &v, 2.0, 0, 0, 0, 8, 1, 1.0, 1.0);
    EXPECT_EQ(At(0, 0), 3u);
    EXPECT_EQ(At(1, 0), 4u);
    // Source columns 2 and 3 fill two pixels; the third keeps the 0 from Clear because the source
    // row has ended.
    EXPECT_EQ(At(2, 0), 0u);
    // Another pixel format leaves the picture alone but still answers 1.
    v.pixelFormat = 1;
    EXPECT_EQ(mRecord->StretchVideoBlock(mRecord, &v, 0, 0, 0, 0, 8, 6, 1.0, 1.0), 1);
    EXPECT_EQ(At(0, 0), 3u);
}

TEST_F(VideoOutTest, ModesAndTheirAspects)
{
    struct Case {
        int index;
        double aspect;
    } cases[] = {{1, 1.067}, {3, 0.9}, {4, 0.8333333134651184}};
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so 0.8333333134651184, which is
    // 5/6 at float precision, would not match a 5/6 computed in double.
    for (Case const& c : cases) {
        VideoInfo info{};
        ASSERT_TRUE(mRecord->EnumVideoMode(mRecord, c.index, &info));
        EXPECT_DOUBLE_EQ(info.aspect, c.aspect) << c.index;
    }
    VideoInfo info{};
    EXPECT_FALSE(mRecord->EnumVideoMode(mRecord, 5, &info));

    // 720 x 576 on an open device reopens it at that size; a later 640 x 480 keeps the aspect.
    mRecord->SetCurrentVideoMode(mRecord, 1);
    EXPECT_EQ(mOpens.back(), (std::pair<int, int>{720, 576}));
    EXPECT_EQ(mRecord->width, 720);
    // This is 1 / 1.067: the record holds the reciprocal of the aspect that EnumVideoMode reports
    // for the same mode.
    EXPECT_DOUBLE_EQ(mRecord->aspect, 0.9372071227741331);
    mRecord->SetCurrentVideoMode(mRecord, 2);
    EXPECT_EQ(mRecord->height, 480);
    EXPECT_DOUBLE_EQ(mRecord->aspect, 0.9372071227741331);
}

TEST_F(VideoOutTest, PlaybackPushesEveryFrameTheRefreshThreadAtMostOnePer40Ms)
{
    mRecord->OpenOutput(mRecord);
    // Read after OpenOutput, so that a frame pushed by opening would not be counted.
    int const before = mPuts;
    for (int i = 0; i < 5; ++i)
        mRecord->WritePixel(mRecord, 0, 0, 0, Pixel(i));
    // Checked without waiting: while the output is open, a frame has to be pushed before the
    // drawing call returns.
    EXPECT_EQ(mPuts - before, 5);
    mRecord->CloseOutput(mRecord);

    int const start = mPuts;
    for (int i = 0; i < 50; ++i)
        mRecord->WritePixel(mRecord, 0, 0, 0, Pixel(i));
    nOS::SleepSeconds(0.15);
    // The burst of 50 writes collapses into one push, or two if a refresh falls in the middle of
    // it. The wait of 150 ms spans more than three 40 ms periods, so a thread that kept pushing an
    // unchanged picture would exceed the limit.
    EXPECT_GE(mPuts - start, 1);
    EXPECT_LE(mPuts - start, 2);
}

// A source that hands out numbered frames as fast as asked.
struct FakeSource : cFrameSource {
    std::atomic<int>* opens;
    explicit FakeSource(std::atomic<int>* o) : opens(o) {}
    bool Open() override
    {
        ++*opens;
        return true;
    }
    // Writes only the first pixel. The short sleep keeps the grabbing loop from spinning.
    bool Read(Pixel* dst, int, int) override
    {
        nOS::SleepMilliSeconds(2);
        dst[0] = Pixel(++count);
        return true;
    }
    void Close() override {}
    int count = 0;
};

struct Counter {
    std::atomic<int> frames{0};
    // Static so that it fits a plain function pointer; the Counter comes back through the user
    // pointer. Frames of another size or format are not counted, so they show up as a count that
    // does not rise.
    static int CB(VideoBlock* b, void* user)
    {
        if (b->width == 720 && b->height == 576 && b->pixelFormat == 3)
            ++static_cast<Counter*>(user)->frames;
        return 1;
    }
};

// Polls for at most 500 * 2 ms, about a second, and returns either way, so the caller has to check
// the count itself.
void WaitFor(std::atomic<int> const& n, int at_least)
{
    for (int i = 0; i < 500 && n < at_least; ++i)
        nOS::SleepMilliSeconds(2);
}

TEST(VideoGrabber, ClientsShareOneThreadAndHandlesSurviveConfigure)
{
    ResetVideoDevices();
    std::atomic<int> opens{0};
    cVideoGrabber grabber("Camera", std::make_unique<FakeSource>(&opens));
    VideoDevice* d = grabber.Register();
    ASSERT_EQ(EnumVideoDevice(0), d);
    EXPECT_EQ(d->version, 2);
    EXPECT_STREQ(d->EnumInputs(d, 0), "Default");
    EXPECT_EQ(d->EnumInputs(d, 1), nullptr);
    VideoInfo info;
    // Filled with 0xff so that the zeroing done by a refused request can be seen.
    std::memset(&info, 0xff, sizeof info);
    EXPECT_EQ(d->EnumModes(d, 0, 1, &info), 0);
    EXPECT_EQ(info.width, 0); // zeroed
    ASSERT_EQ(d->EnumModes(d, 3, 0, &info), 1);
    EXPECT_EQ(info.width, 720);
    EXPECT_DOUBLE_EQ(info.aspect, 1.067);

    // The callbacks write to these, so both handles must be stopped before the counters go out of
    // scope.
    Counter a, b;
    void* ha = d->Start(d, 0, 0, Counter::CB, &a);
    void* hb = d->Start(d, 0, 0, Counter::CB, &b);
    ASSERT_TRUE(ha && hb);
    // Two clients but one opening. The count is read at once, so the source must have been opened
    // by the time Start returns.
    EXPECT_EQ(opens, 1);
    WaitFor(b.frames, 2);
    d->Stop(d, ha);
    EXPECT_TRUE(grabber.IsRunning());
    d->Stop(d, ha); // unknown now: ignored
    EXPECT_EQ(grabber.ClientCount(), 1);

    d->Configure(d);
    // Taken after Configure, so only frames delivered since then can satisfy the check.
    int const seen = b.frames;
    WaitFor(b.frames, seen + 2);
    EXPECT_GT(b.frames, seen); // the same handle still receives frames
    d->Stop(d, hb);
    // The thread lives as long as there is a client: it ran on after the first Stop and ends with
    // the last.
    EXPECT_FALSE(grabber.IsRunning());
    EXPECT_EQ(grabber.ClientCount(), 0);
    ResetVideoDevices();
}

TEST(VideoInputs, ListAndCurrentDevice)
{
    ResetVideoDevices();
    EXPECT_EQ(GetCurrentVideoDevice(), nullptr);
    EXPECT_STREQ(GetCurrentVideoDeviceName(), GetLocalString(30621));
    // The list hands back these very addresses, so it has to be emptied before the two local
    // devices go away.
    VideoDevice one{}, two{};
    char n1[] = "one", n2[] = "two";
    one.name = n1;
    two.name = n2;
    AddVideoDevice(&one);
    AddVideoDevice(nullptr);
    AddVideoDevice(&two);
    // Index 1 is the second real device: the null added in between takes no place.
    EXPECT_EQ(EnumVideoDevice(1), &two);
    EXPECT_EQ(EnumVideoDevice(2), nullptr);
    EXPECT_EQ(EnumVideoDevice(-1), nullptr);
    SetCurrentVideoDeviceNum(1);
    EXPECT_STREQ(GetCurrentVideoDeviceName(), "two");
    ResetVideoDevices();
}

// sane-backends' test device, switched on by a configuration of our own.
TEST(SaneScan, TestDeviceGivesOnePicture)
{
    KeepSaneTestBackendLoaded();
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("velmora-sane-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The SANE dll backend loads the backends named in dll.conf, here only the test one. The file
    // and the variable must be in place before the search.
    std::ofstream(dir / "dll.conf") << "test\n";
    setenv("SANE_CONFIG_DIR", dir.c_str(), 1);
    std::vector<cScanDevice> devices = SaneDevices();
    std::string name;
    // rfind with position 0 matches only at the start of the name, and the first match is kept.
    for (cScanDevice const& d : devices)
        if (d.name.rfind("test", 0) == 0 && name.empty())
            name = d.name;
    if (name.empty()) {
        // GTEST_SKIP returns from the test, so the cleanup has to come before it.
        unsetenv("SANE_CONFIG_DIR");
        fs::remove_all(dir);
        GTEST_SKIP() << "sane-backends' test device is not installed";
    }
    std::vector<std::pair<int, int>> sizes;
    int const handed = SaneScan(name, [&sizes](RGBABlock const* p, int index) {
        // Pictures are numbered from 0 in the order they arrive, so the index equals the number
        // already stored.
        EXPECT_EQ(index, int(sizes.size()));
        sizes.push_back({p->width, p->height});
        EXPECT_EQ(p->pixels[0] & 0xffu, 0xffu); // opaque
    });
    EXPECT_EQ(handed, 1);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_GT(sizes[0].first, 0);
    EXPECT_GT(sizes[0].second, 0);
    // A device that cannot be opened answers -1, distinct from a count of pictures.
    EXPECT_EQ(SaneScan("no-such-device", [](RGBABlock const*, int) {}), -1);
    unsetenv("SANE_CONFIG_DIR");
    fs::remove_all(dir);
}

// The search keeps the network backends' SNMP state in a private folder of
// the temporary folder, gone when it ends; a folder the user named is theirs.
TEST(SaneScan, TheSearchWritesOnlyInsideTheTemporaryFolder)
{
    namespace fs = std::filesystem;
    fs::path const temp = fs::temp_directory_path() / ("velmora-snmptest-" + std::to_string(getpid()));
    fs::path const conf = temp / "conf";
    fs::create_directories(conf);
    fs::create_directories(temp / "tmp");
    std::ofstream(conf / "dll.conf") << "magicolor\n";
    setenv("SANE_CONFIG_DIR", conf.c_str(), 1);
    unsetenv("SNMP_PERSISTENT_DIR");
    KeepSaneBackendLoaded("magicolor");
    SetFastSaveDir((temp / "tmp").c_str());
    // Non-blocking, so that read fails instead of hanging when the search creates nothing.
    int const watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // The watch must exist before the search: the folder is gone afterwards, and the creation
    // event is the only trace of it.
    ASSERT_GE(inotify_add_watch(watch, (temp / "tmp").c_str(), IN_CREATE), 0);
    SaneDevices();
    // A folder of its own was made, and nothing is left.
    alignas(inotify_event) char events[4096];
    ssize_t const n = read(watch, events, sizeof events);
    ASSERT_GT(n, 0);
    auto const* first = reinterpret_cast<inotify_event const*>(events);
    // The name is present only when len is not 0, so this comes before reading it.
    ASSERT_GT(first->len, 0u);
    EXPECT_EQ(std::string(first->name).rfind("velmora-snmp-", 0), 0u) << first->name;
    EXPECT_TRUE(fs::is_empty(temp / "tmp"));
    // The search leaves the variable unset again, as it was before.
    EXPECT_EQ(std::getenv("SNMP_PERSISTENT_DIR"), nullptr);
    close(watch);

    // The user's own folder is kept as it is named.
    setenv("SNMP_PERSISTENT_DIR", (temp / "mine").c_str(), 1);
    SaneDevices();
    EXPECT_STREQ(std::getenv("SNMP_PERSISTENT_DIR"), (temp / "mine").c_str());
    EXPECT_TRUE(fs::is_empty(temp / "tmp"));
    unsetenv("SNMP_PERSISTENT_DIR");
    unsetenv("SANE_CONFIG_DIR");
    SetFastSaveDir(nullptr);
    fs::remove_all(temp);
}

} // namespace
