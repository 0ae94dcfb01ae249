// The program at rest and playing under a real X server, measured from outside
// as the system counts it: at rest it sleeps until something comes; playing a
// 640 x 480 project of three layers at 24 frames a second leaves most of the
// processor free.
#include "../support/proctask.h"
#include "../support/sanitizerslowdown.h"
#include "desktopfixture.h"
#include "displaycontrols.h"
#include "program.h"
#include "xdesktop.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using tClock = std::chrono::steady_clock;

// The project: three animation layers of 24 frames at 24 frames a second,
// something drawn on each frame of the top one.
constexpr char const* kScript = "vl_projectnew 'play' 640 480\n"
                                "vl_framerate 24\n"
                                "vl_layeranim\n"
                                "for i = 1 to 23\n"
                                "vl_layerinsertimage 1\n"
                                "end\n"
                                "for l = 1 to 2\n"
                                "vl_layercreate 'L' l\n"
                                "vl_layeranim\n"
                                "for i = 1 to 23\n"
                                "vl_layerinsertimage 1\n"
                                "end\n"
                                "end\n"
                                "for f = 0 to 23\n"
                                "vl_layerimage f\n"
                                "x = 100 + f * 10\n"
                                "vl_circle x 200 40 1\n"
                                "end\n"
                                "vl_layerimage 0\n";

std::string Task(pid_t pid, char const* file)
{
    return nProcTask::TaskFile(pid, std::to_string(pid), file);
}

// The times the main thread went to sleep or was put off; -1 when unknown.
long long Switches(pid_t pid)
{
    return nProcTask::Switches(pid, std::to_string(pid));
}

using nProcTask::CpuSeconds;

// The shares of a core the main thread and the whole process used over a while.
struct cShares {
    double main = -1, process = -1;
};
cShares Measure(pid_t pid, std::chrono::milliseconds span)
{
    std::string const process = "/proc/" + std::to_string(pid) + "/stat";
    double const main0 = CpuSeconds(Task(pid, "stat")), process0 = CpuSeconds(process);
    tClock::time_point const t0 = tClock::now();
    std::this_thread::sleep_for(span);
    double const main1 = CpuSeconds(Task(pid, "stat")), process1 = CpuSeconds(process);
    double const wall = std::chrono::duration<double>(tClock::now() - t0).count();
    return cShares{(main1 - main0) / wall, (process1 - process0) / wall};
}

class DesktopIdle : public cDesktopFixture {};

TEST_F(DesktopIdle, AtRestTheProgramSleepsAndPlayingLeavesMostOfTheProcessorFree)
{
    std::filesystem::create_directories(mConfig + "/velmora/default");
    std::ofstream(mConfig + "/velmora/default/startup.qrv") << kScript;
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    pid_t const pid = mProgram->Pid();
    cControls const controls = FindControls(Grab(mContent));
    ASSERT_TRUE(controls.found) << "no display window";

    // At rest, the pointer where nothing answers it: nothing is due.
    Rest();
    ASSERT_TRUE(mProgram->WaitIdle(1s, 60s)) << "the program stays busy";
    long long const before = Switches(pid);
    tClock::time_point const t0 = tClock::now();
    std::this_thread::sleep_for(3s);
    double const wakeups = double(Switches(pid) - before) / std::chrono::duration<double>(tClock::now() - t0).count();
    ASSERT_GE(before, 0);
    RecordProperty("mainWakeupsPerSecondAtRest", std::to_string(wakeups));
    EXPECT_LT(wakeups, 10.0) << "the main thread wakes " << wakeups << " times a second at rest";

    // Play (it loops): the frame bar's cursor moves.
    int x = 0, y = 0;
    PlayButton(controls, &x, &y);
    mDesktop->Click(x, y);
    cRect const bar{controls.bar.x, controls.bar.y, controls.bar.w, 16};
    cShot first = Grab(bar);
    ASSERT_TRUE(WaitUntil([&] { return !Grab(bar).Same(first); }, 10s)) << "Play at " << x << ", " << y << " plays nothing";
    std::this_thread::sleep_for(500ms);
    cShares const playing = Measure(pid, 3s);
    first = Grab(bar);
    EXPECT_TRUE(WaitUntil([&] { return !Grab(bar).Same(first); }, 5s)) << "playback stopped";
    RecordProperty("mainShareWhilePlaying", std::to_string(playing.main));
    RecordProperty("processShareWhilePlaying", std::to_string(playing.process));
#ifndef VELMORA_TEST_SANITIZED
    // The main thread shows a frame when it is due and sleeps in between; the
    // process's share holds the composite of the frames and the window
    // system's drawing (under Xvfb on the processor). The sanitizer build's
    // program spends several times as much on each frame it draws and scales
    // (its main thread alone about a third of a core): there only the
    // playback tests bound the player's sleeping, in the player's own process.
    EXPECT_LT(playing.main, 0.3) << "the main thread uses " << playing.main << " of a core while playing";
    EXPECT_LT(playing.process, 1.0) << "the program uses " << playing.process << " of a core while playing";
#endif

    mDesktop->Key(XK_Escape);
    ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
}

} // namespace
