// The display of a Photoshop document of many one-pixel layers, made by the
// program run headless: a quit while its layers are laid is answered before half
// the time of laying them has passed, and the script stops there.
#include "tests/app/headlessrun.h"
#include "tests/support/psdlayers.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sched.h>
#include <string>

namespace {

using namespace nHeadlessRun;
using tClock = std::chrono::steady_clock;

// The calling thread, and so the program it starts, held to two of its processors:
// the laying takes long beside the program's end, as on a small machine.
class cTwoProcessors {
public:
    cTwoProcessors()
    {
        mHeld = ::sched_getaffinity(0, sizeof mSaved, &mSaved) == 0;
        if (!mHeld)
            return;
        cpu_set_t two;
        CPU_ZERO(&two);
        for (int cpu = 0, n = 0; cpu < CPU_SETSIZE && n < 2; ++cpu)
            if (CPU_ISSET(cpu, &mSaved)) {
                CPU_SET(cpu, &two);
                ++n;
            }
        mHeld = ::sched_setaffinity(0, sizeof two, &two) == 0;
    }
    ~cTwoProcessors()
    {
        if (mHeld)
            ::sched_setaffinity(0, sizeof mSaved, &mSaved);
    }
    cTwoProcessors(cTwoProcessors const&) = delete;
    cTwoProcessors& operator=(cTwoProcessors const&) = delete;

private:
    cpu_set_t mSaved;
    bool mHeld = false;
};

double Since(tClock::time_point t)
{
    return std::chrono::duration<double>(tClock::now() - t).count();
}

} // namespace

TEST(CompositeQuit, AQuitWhileManyLayersAreLaidIsAnsweredAtOnce)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    TempFolder home;
    // Under the sanitizer a quarter of the layers: their laying still takes seconds.
    constexpr int kLayers = kSanitizerSlowdown > 1 ? 8192 : 32767;
    home.WriteFile("layers.psd", nPsdLayers::OnePixelLayers(2000, 2000, kLayers));
    // Each vl_layerdisplay lays the display of every layer again. The marks are
    // sums, so that no line of the script that a break shows reads as one.
    Configuration(home, "vl_loadproject '" + (home / "layers.psd") + "'\n"
                        "vl_layercurrentid\n"
                        "id = result\n"
                        "print 'mark' 5+5\n"
                        "vl_layerdisplay id\n"
                        "print 'mark' 10+10\n"
                        "vl_layerdisplay id\n"
                        "print 'mark' 15+15\n"
                        "vl_quit\n");
    // The first display timed, SIGTERM a quarter of that into the second.
    tClock::time_point first, second;
    double laying = -1;
    auto ready = [&](std::string const& err) {
        if (first == tClock::time_point() && err.find("mark 10") != std::string::npos)
            first = tClock::now();
        if (laying < 0 && first != tClock::time_point() && err.find("mark 20") != std::string::npos) {
            second = tClock::now();
            laying = std::chrono::duration<double>(second - first).count();
        }
        return laying >= 0 && Since(second) >= laying / 4;
    };
    Finished f;
    {
        cTwoProcessors two;
        f = RunHeadlessUntil(home, ready, SIGTERM, 240);
    }
    ASSERT_GT(laying, 0.0) << f.err;
    EXPECT_EQ(f.status, 0) << f.err;
    ASSERT_GE(f.afterSignal, 0.0) << f.err;
    EXPECT_LT(f.afterSignal, laying / 2) << laying << " s to lay the display once\n" << f.err;
    EXPECT_EQ(f.err.find("mark 30"), std::string::npos) << f.err;
}
