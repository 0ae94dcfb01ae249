/*
 * Drives the display device code, the external display's mode, project video and movie recording
 * through fake devices instead of hardware. The fakes' callbacks write one line per call into a
 * shared log, and the device tests compare that log with the calls they expect. A typical test
 * makes a fake, installs its record, enables it by name, turns output on, clears the log and only
 * then makes the call it is about. The fixture supplies a current project of 64 x 48 and puts the
 * global display state back afterwards, so a test does not inherit modes or devices from the one
 * before.
 */
#include "project/displaydevices.h"

#include "core/filesystempath.h"
#include "core/wstring.h"
#include "formats/deepmovie.h"
#include "platform/ospixelblock.h"
#include "platform/videoinputs.h"
#include "project/externaldisplay.h"
#include "project/himage.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "project/videoselect.h"
#include "raster/pivideo.h"
#include "raster/rgbablock.h"

#include "fakecamera.h"
#include "packfixture.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Global because the callbacks are lambdas without captures: they can reach no fake but through
// the record they are handed, so the devices share this log and d->name tells their lines apart.
std::vector<std::string> gLog;

// A display device that writes down every call.
struct FakeDisplay {
    // Value-initialised, so a callback the constructor does not set stays null; StretchVideoBlock
    // is one unless stretch is passed.
    PIDisplay record{};
    std::string tag;
    std::vector<std::string> cmds;

    FakeDisplay(char const* name, int w, int h, bool stretch = false)
    {
        // The record keeps this pointer and not a copy, so the text must outlive the device. The
        // tests pass string literals.
        record.name = const_cast<char*>(name);
        record.width = record.openWidth = w;
        record.height = record.openHeight = h;
        record.aspect = 1.0;
        tag = name;
        // These w and h are the callback's own and hide the constructor's: the log shows the size
        // the caller asked to open, not the size the fake was made with.
        record.OpenDisplay = [](PIDisplay* d, int w, int h) {
            gLog.push_back(std::string(d->name) + " open " + std::to_string(w) + "x" + std::to_string(h));
            return 1;
        };
        record.CloseDisplay = [](PIDisplay* d) {
            gLog.push_back(std::string(d->name) + " close");
            return 1;
        };
        record.Clear = [](PIDisplay* d, unsigned long) {
            gLog.push_back(std::string(d->name) + " clear");
            return 1;
        };
        // The line gives the source corner, the destination corner, then the size: " 4,8 2x1" at
        // its end is a block two wide and one high put at column 4, row 8.
        record.WritePIBlock = [](PIDisplay* d, PIBlock const*, int sx, int sy, int dx, int dy, int w, int h,
                                 unsigned long) {
            gLog.push_back(std::string(d->name) + " write " + std::to_string(sx) + "," + std::to_string(sy) + " " +
                           std::to_string(dx) + "," + std::to_string(dy) + " " + std::to_string(w) + "x" +
                           std::to_string(h));
            return 1;
        };
        // The command text goes into the log unchanged, trailing blank included, so expected lines
        // must carry that blank too.
        record.Cmd = [](PIDisplay* d, char const* c, char*) {
            gLog.push_back(std::string(d->name) + " cmd " + c);
            return 0;
        };
        if (stretch)
            record.StretchVideoBlock = [](PIDisplay* d, VideoBlock const* b, double sx, double sy, int dx, int dy,
                                          int w, int h, double zx, double zy) {
                char text[160];
                std::snprintf(text, sizeof text, "%s stretch %dx%d %.2f,%.2f %d,%d %dx%d %.3f %.3f", d->name,
                              int(b->width), int(b->height), sx, sy, dx, dy, w, h, zx, zy);
                gLog.push_back(text);
                return 1;
            };
    }
};

// Compares whole lines and ignores their position, for calls whose order among the others does not
// matter to the test.
bool Logged(std::string const& line)
{
    for (std::string const& s : gLog)
        if (s == line)
            return true;
    return false;
}

class DisplayDevicesTest : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        mProject = new cMultiProject(64, 48, "devices", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        gLog.clear();
    }
    // The devices are closed while the fakes still exist, since closing calls into their records.
    // The display list is emptied before the project is deleted, so its destructor meets no
    // display. Enable and key modes return to 0 and 1, the state from which the tests start.
    void TearDown() override
    {
        DevDisplaySetEnableAndKeyMode(0, 1);
        DevDisplayFitMode(0);
        CloseAllDisplayDevices();
        mProject->mDisplays = nullptr;
        delete mProject;
        PackTest::TearDown();
    }
    // Devices outlive the registry's use of them: freed after TearDown.
    template <class... A>
    FakeDisplay& Make(A... args)
    {
        // Held by pointer so that a fake keeps its address when the vector grows; both the
        // returned reference and the installed &record depend on that.
        mDevices.push_back(std::make_unique<FakeDisplay>(args...));
        return *mDevices.back();
    }
    cMultiProject* mProject = nullptr;
    std::vector<std::unique_ptr<FakeDisplay>> mDevices;
};

TEST_F(DisplayDevicesTest, RegistryFindsTheFirstOfANameAndLocksIt)
{
    // The first two names differ only in case, so a lookup that ignores case matches both and has
    // to settle for the one installed first.
    FakeDisplay &a = Make("Monitor", 64, 48), &b = Make("MONITOR", 64, 48), &nameless = Make("", 1, 1);
    nameless.record.name = nullptr;
    EXPECT_EQ(InstallDisplayDevice(nullptr), 0);
    EXPECT_EQ(InstallDisplayDevice(&nameless.record), 0);
    EXPECT_EQ(DisplayDeviceCount(), 0);
    ASSERT_EQ(InstallDisplayDevice(&a.record), 1);
    ASSERT_EQ(InstallDisplayDevice(&b.record), 1);
    // With two devices installed the valid indexes are 0 and 1; -1 and 2 are the nearest ones
    // outside.
    EXPECT_EQ(EnumDisplayDevice(-1, 0), nullptr);
    EXPECT_EQ(EnumDisplayDevice(2, 0), nullptr);
    EXPECT_EQ(GetDisplayDevice("monitor"), &a.record);

    EnableDisplayDevice("monitor", true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Monitor open 64x48"}));
    EXPECT_EQ(GetDisplayDeviceEnable("MONITOR"), 1); // the first one
    EnableDisplayDevice("", true);                   // every entry: the second opens
    EXPECT_TRUE(Logged("MONITOR open 64x48"));

    // Locking closes an enabled device; a second lock is refused; unlocking reopens.
    gLog.clear();
    EXPECT_EQ(LockDisplayDevice("Monitor", 0), &a.record);
    EXPECT_EQ(LockDisplayDevice("Monitor", 0), nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Monitor close"}));
    EnableDisplayDevice("Monitor", false); // only recorded while locked
    EnableDisplayDevice("Monitor", true);
    EXPECT_EQ(gLog.size(), 1u);
    // The last request made during the lock was to enable, so unlocking opens the device and adds
    // the log's second line.
    UnlockDisplayDevice(&a.record);
    EXPECT_EQ(gLog.back(), "Monitor open 64x48");
}

TEST_F(DisplayDevicesTest, ModeCommandsFollowEnableAndKeying)
{
    FakeDisplay& a = Make("Out", 64, 48);
    InstallDisplayDevice(&a.record);
    EnableDisplayDevice("Out", true);
    // Drops the line logged by opening, so that front() below is the first thing DevDisplayEnable
    // sends.
    gLog.clear();
    DevDisplayEnable(1);
    ASSERT_FALSE(gLog.empty());
    EXPECT_EQ(gLog.front(), "Out cmd Enable KeyOn 0 0 0 ");
    EXPECT_TRUE(Logged("Out clear"));
    gLog.clear();
    DevDisplayEnable(1); // no change
    EXPECT_TRUE(gLog.empty());

    DevDisplayPauseKey();
    EXPECT_EQ(gLog.front(), "Out cmd Enable KeyOff ");
    // Pausing switches the key off on the device but leaves the stored key mode at 1.
    EXPECT_EQ(DevDisplayKeyModeValue(), 1);
    DevDisplayKeyMode(0);
    gLog.clear();
    DevDisplayPauseKey(); // key mode 0: nothing
    EXPECT_TRUE(gLog.empty());
}

TEST_F(DisplayDevicesTest, OneToOneRefreshKeepsColumnsEvenAndCentres)
{
    FakeDisplay& small = Make("Small", 32, 24);
    InstallDisplayDevice(&small.record);
    EnableDisplayDevice("Small", true);
    DevDisplayEnable(1);
    // Page 64 x 48 on a 32 x 24 device: page (0, 0) lands at (-16, -12).
    for (int flags : {0, int(kDevDisplayShown)}) {
        gLog.clear();
        DevDisplay_RefreshPixel(21, 20, flags);
        ASSERT_EQ(gLog.size(), 1u) << flags;
        // The offset is half the difference in size: (32 - 64) / 2 = -16 and (24 - 48) / 2 = -12.
        // Page pixel (21, 20) therefore lands at (5, 8). Column 5 is odd, so the write starts at 4
        // and is two wide, which still covers 5. Both flag values must give this same destination.
        EXPECT_NE(gLog[0].find(" 4,8 2x1"), std::string::npos) << gLog[0];
    }
    gLog.clear();
    // Page rows 0 to 3 land at -12 to -9. Nothing is left after clipping, and no empty write may
    // be sent.
    DevDisplay_RefreshArea(0, 0, 8, 4, 0); // wholly above the device
    DevDisplay_RefreshArea(-10, 0, 5, 5, 0); // left of the page
    EXPECT_TRUE(gLog.empty());
}

TEST_F(DisplayDevicesTest, FitScaleSkipsUnusableSizes)
{
    double zx = 0, zy = 0;
    // With both aspects 1 the scales are plain ratios: 720 / 360 = 2 and 576 / 288 = 2. The
    // refused cases below each set one width or aspect to 0; a height of 0 is left to the device
    // "Broken".
    ASSERT_TRUE(DevDisplay_FitScale(720, 576, 1.0, 360, 288, 1.0, &zx, &zy));
    EXPECT_DOUBLE_EQ(zx, 2.0);
    EXPECT_DOUBLE_EQ(zy, 2.0);
    // A field-mode block of 288 lines counts as 576: the same scale.
    for (auto bad : {std::vector<double>{720, 576, 1, 0, 288, 1}, {720, 576, 1, 360, 288, 0},
                     {720, 576, 0, 360, 288, 1}, {0, 576, 1, 360, 288, 1}})
        EXPECT_FALSE(DevDisplay_FitScale(bad[0], bad[1], bad[2], bad[3], bad[4], bad[5], &zx, &zy));

    // A device of zero height is skipped by the fitted refresh and by playback.
    FakeDisplay &broken = Make("Broken", 32, 0, true), &fine = Make("Fine", 32, 24, true);
    // Installed ahead of the usable device, so passing over it must not end the refresh before
    // "Fine" is reached.
    InstallDisplayDevice(&broken.record);
    InstallDisplayDevice(&fine.record);
    EnableDisplayDevice("", true);
    DevDisplayEnable(1);
    DevDisplayFitMode(1);
    gLog.clear();
    DevDisplay_RefreshArea(0, 0, 64, 48, 0);
    DevDisplay_RefreshArea(0, 0, 64, 48, kDevDisplayShown);
    // rfind from position 0 can match only at the start of the line, which makes this a test for a
    // prefix.
    for (std::string const& s : gLog)
        EXPECT_EQ(s.rfind("Broken stretch", 0), std::string::npos) << s;
    EXPECT_GE(gLog.size(), 2u);
}

TEST_F(DisplayDevicesTest, ShownFitRequestsStayInsideTheTemporaryBlock)
{
    // A device smaller than the page: zy above 1, the case that asked for rows
    // past the temporary block.
    static int sRowsAsked, sMaxRows, sRowsPast;
    // The hook below captures nothing, so its counters are static. They are set here because a
    // static's initialiser would run only once, even if the test is repeated in one process.
    sRowsAsked = sMaxRows = sRowsPast = 0;
    cProjectHooks hooks = GetProjectHooks();
    cProjectHooks saved = hooks;
    // Stands in for the source of the shown picture and only measures the requests. sRowsAsked
    // counts calls, not rows. A request for y 40 and h 8 ends at 48, the page's height, and is
    // fine; h 9 would count as past the end.
    hooks.hGetDisplayData = [](int, int y, Pixel*, int, int h, int) {
        ++sRowsAsked;
        sMaxRows = std::max(sMaxRows, h);
        if (y + h > 48)
            ++sRowsPast;
    };
    SetProjectHooks(hooks);
    FakeDisplay& d = Make("Tiny", 20, 10, true);
    InstallDisplayDevice(&d.record);
    EnableDisplayDevice("Tiny", true);
    DevDisplayEnable(1);
    DevDisplayFitMode(1);
    DevDisplay_RefreshArea(0, 0, 64, 48, kDevDisplayShown);
    // The hooks are global, so they are restored before the checks.
    SetProjectHooks(saved);
    // Without this the two limits below would also hold if the hook had never been called.
    EXPECT_GT(sRowsAsked, 0);
    EXPECT_LE(sMaxRows, 48);
    EXPECT_EQ(sRowsPast, 0);
}

TEST_F(DisplayDevicesTest, PlaybackWithoutEnabledDevicesReportsNoTime)
{
    FakeDisplay& d = Make("Out", 64, 48);
    InstallDisplayDevice(&d.record);
    // Output as a whole is on, but the device was only installed and not enabled by name, so
    // playback has nowhere to go.
    DevDisplayEnable(1);
    std::vector<Pixel> pixels(16 * 8);
    VideoBlock b{};
    b.width = 16;
    b.height = 8;
    b.rowBytes = 64;
    b.frame = reinterpret_cast<uint8_t*>(pixels.data());
    b.aspect = 1.0;
    EXPECT_EQ(DevDisplay_BltVideoBlock(&b), 0.0);
    EXPECT_EQ(DevDisplay_InitOutput(), 0);
}

TEST_F(DisplayDevicesTest, ExternalDisplayModeIsKeptInThePreferences)
{
    // Without preference hooks every value reads as its default: "full".
    EXPECT_EQ(GetDisplayRefreshMode(), 1);
    ASSERT_EQ(CreateDisplayRefresh(), 1);
    MultiDisplay* d = DisplayRefreshDisplay();
    ASSERT_NE(d, nullptr);
    // 34 is 32 + 2. Mode 0 adds the lowest bit, giving 35, and mode 1 takes it away again, both on
    // the display that already exists.
    EXPECT_EQ(d->mFlags, 34u);
    ChangeDisplayRefreshMode(0);
    EXPECT_EQ(d->mFlags, 35u);
    ChangeDisplayRefreshMode(1);
    EXPECT_EQ(d->mFlags, 34u);
    // Shut down with its project: the pointer is cleared with the record.
    MultiProject_RemoveDisplay(d, 2);
    EXPECT_EQ(DisplayRefreshDisplay(), nullptr);
    ChangeDisplayRefreshMode(0); // no display: only the preference
}

int gVideoCommands = 0;

TEST_F(DisplayDevicesTest, ProjectVideoIsCountedAndHandsOverOneFrameAtATime)
{
    ResetVideoDevices();
    FakeCamera camera;
    AddVideoDevice(&camera.record);
    MultiDisplay shown;
    shown.mProject = mProject;
    shown.mFlags = 0x400000;
    // Counts only command 0x400000 with data attached, so other commands sent to this display do
    // not disturb the count.
    shown.mCommand = [](MultiDisplay*, void* data, int command) {
        if (command == 0x400000 && data)
            ++gVideoCommands;
    };
    MultiProject_AddDisplay(&shown);
    gVideoCommands = 0;

    EXPECT_EQ(mProject->StartVideo(), 1);
    EXPECT_EQ(mProject->StartVideo(), 1);
    // Starts are counted: two starts and one stop leave one user, so the camera keeps running and
    // was started only once.
    mProject->StopVideo();
    EXPECT_TRUE(mProject->VideoIsRunning());
    EXPECT_EQ(camera.starts, 1);

    // While a frame is pending the next ones are dropped; a lone second field too.
    camera.Deliver(2);
    EXPECT_FALSE(mProject->mVideoPending);
    camera.Deliver();
    // Changes the camera's picture before the second delivery. The block must still hold
    // 0x11223344 afterwards, which shows that the first frame was kept and the later one dropped.
    camera.frame[0] = 0x55u;
    camera.Deliver();
    mProject->VideoMsgCB();
    EXPECT_EQ(gVideoCommands, 1);
    auto* block = static_cast<cMacOSXPixelBlock*>(mProject->mVideoBlock);
    EXPECT_EQ(block->Block()->pixels[0], 0x11223344u);
    // The pending frame was handed over by the previous call, so this one finds nothing and sends
    // no command.
    mProject->VideoMsgCB();
    EXPECT_EQ(gVideoCommands, 1);

    // Two pauses, one unpause: still stopped; the second restarts without a new registration.
    mProject->PauseVideo();
    mProject->PauseVideo();
    mProject->UnpauseVideo();
    // The first stop of the camera: the earlier StopVideo only lowered the count of starts.
    EXPECT_EQ(camera.stops, 1);
    EXPECT_EQ(camera.callback, nullptr);
    mProject->UnpauseVideo();
    EXPECT_EQ(camera.starts, 2);
    // A count of -1 would let the next pause reach only 0.
    mProject->UnpauseVideo(); // not below 0
    EXPECT_EQ(mProject->mVideoPause, 0);

    // Matches the second StartVideo, so the camera now stops for good and the project gives up its
    // video block.
    mProject->StopVideo();
    EXPECT_FALSE(mProject->VideoIsRunning());
    EXPECT_EQ(camera.stops, 2);
    EXPECT_EQ(mProject->mVideoBlock, nullptr);
    // The display and the camera are locals of this test, so both are unregistered before they go
    // out of scope.
    MultiProject_RemoveDisplay(&shown, 2);
    ResetVideoDevices();
}

TEST_F(DisplayDevicesTest, RecordingThatCannotBeCreatedLeavesNoMovie)
{
    cFileSystemPath path(cWString(L"/nonexistent-folder/movie.deep"), nullptr);
    EXPECT_FALSE(mProject->StartRecording(path, 1));
    EXPECT_FALSE(mProject->IsRecording());
    mProject->ImageChanged(); // nothing to write to
}

TEST_F(DisplayDevicesTest, RecordingWritesOneFrameAChangeThenTakesTheTargetName)
{
    TempFolder folder;
    std::string const target = folder.Path() + "/movie.deep";
    cFileSystemPath path(cWString(target.c_str(), cWString::eUTF8), nullptr);
    ASSERT_TRUE(mProject->StartRecording(path, 1));
    EXPECT_TRUE(mProject->IsRecording());
    for (int i = 0; i < 3; ++i)
        mProject->ImageChanged();
    // The movie is looked for under its target name only after this. Three changes must give
    // exactly three frames, so neither starting nor stopping may add one.
    mProject->StopRecording();
    EXPECT_FALSE(mProject->IsRecording());
    int w = 0, h = 0, frames = 0;
    ASSERT_TRUE(DeepIsMovieSequence(target.c_str(), &w, &h, &frames, nullptr, nullptr, nullptr));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_EQ(frames, 3);
    // Nothing is left beside the movie.
    int files = 0;
    for ([[maybe_unused]] auto const& e : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    // A working file left behind would make this 2.
    EXPECT_EQ(files, 1);
}

int gMessages[2];

TEST_F(DisplayDevicesTest, ChangingTheVideoDeviceTellsRequestersOnlyOnChange)
{
    cProjectHooks hooks = GetProjectHooks();
    cProjectHooks saved = hooks;
    gMessages[0] = gMessages[1] = 0;
    // Slot 0 counts messages with device 65535, slot 1 those with another value. Choosing device 0
    // while it is current must send neither; changing to -1 must send one of each.
    hooks.aiVideoChange = [](int device, int, int) { ++gMessages[device == 65535 ? 0 : 1]; };
    SetProjectHooks(hooks);
    SetCurrentVideoDevice(0, 0, 0);
    EXPECT_EQ(gMessages[0] + gMessages[1], 0);
    EXPECT_EQ(SetCurrentVideoDevice(-1, 0, 0), -1);
    EXPECT_EQ(gMessages[0], 1);
    EXPECT_EQ(gMessages[1], 1);
    // Puts device 0 back for later tests while the counting hook is still in place, so the
    // messages of this change end there.
    SetCurrentVideoDevice(0, 0, 0);
    SetProjectHooks(saved);
}

} // namespace
