// The built program started where it can open no window (no display set, or
// one that cannot be opened) without being asked to run off-screen: with no
// start-up script nothing could ever give it input, so it says why on stderr
// and ends at once with status 1, whatever the command line names. A start-up
// script still runs there as a headless batch.
#include "tests/app/headlessrun.h"
#include "tests/core/tempfolder.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using nHeadlessRun::Count;
using nHeadlessRun::kProgram;
using nHeadlessRun::Read;

// An X display name that no server answers on this machine.
std::string UnusedDisplay()
{
    for (int n = 917; n < 1017; ++n) {
        std::string const number = std::to_string(n);
        if (::access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) != 0 && ::access(("/tmp/.X" + number + "-lock").c_str(), F_OK) != 0)
            return ":" + number;
    }
    return ":917";
}

struct Ended {
    int status = -1; // -1 when it did not end by itself in time
    double seconds = -1;
    std::string err;
};

// Runs the program on the home with the display (none when empty) and the
// arguments, in the home as working folder; killed when still running after
// the limit.
Ended RunWithout(TempFolder const& home, std::string const& display, std::vector<std::string> const& arguments,
               std::chrono::seconds limit)
{
    std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
    for (std::string const& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::string const errPath = home / "stderr.txt";
    auto const start = std::chrono::steady_clock::now();
    pid_t const pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("WAYLAND_DISPLAY");
        if (display.empty())
            ::unsetenv("DISPLAY");
        else
            ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        if (::chdir(home.Path().c_str()) != 0 || !nHeadlessRun::ErrorsInto(errPath))
            ::_exit(126);
        ::execv(kProgram.c_str(), argv.data());
        ::_exit(127);
    }
    Ended r;
    r.status = nHeadlessRun::WaitExit(pid, limit * kSanitizerSlowdown);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.err = Read(errPath);
    return r;
}

TEST(NoWindow, WithoutAScriptItSaysWhyAndEndsAtOnce)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    std::string const unused = UnusedDisplay();
    struct Case {
        char const* what;
        std::string display;
        std::vector<std::string> arguments;
        std::string reason;
    };
    std::vector<Case> const cases = {
        {"no display, --help", "", {"--help"}, "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)"},
        {"no display, nothing named", "", {}, "no display is set"},
        {"no display, a folder", "", {"folder"}, "no display is set"},
        {"an unopenable display, --version", unused, {"--version"}, "the display \"" + unused + "\" cannot be opened"},
        {"an unopenable display, a missing file", unused, {"missing.png"}, "the display \"" + unused + "\" cannot be opened"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder home;
        std::filesystem::create_directory(home / "folder");
        Ended const r = RunWithout(home, c.display, c.arguments, 10s);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(Count(r.err, "No window can be opened: " + c.reason), 1u) << r.err;
        // It names where the script that would run it goes, and loads nothing.
        EXPECT_EQ(Count(r.err, home / "velmora/default/startup.qrv"), 1u) << r.err;
        EXPECT_EQ(Count(r.err, "not a regular file"), 0u) << r.err;
        EXPECT_EQ(Count(r.err, "does not exist"), 0u) << r.err;
        EXPECT_EQ(Count(r.err, "Sanitizer"), 0u) << r.err;
        EXPECT_LT(r.seconds, 5.0 * kSanitizerSlowdown);
    }
}

TEST(NoWindow, AStartupScriptStillRunsAsABatch)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    std::string const unused = UnusedDisplay();
    for (std::string const& display : {std::string(), unused}) {
        SCOPED_TRACE(display.empty() ? "no display" : display);
        TempFolder home;
        nHeadlessRun::Configuration(home, "print 'batch ran'\n");
        Ended const r = RunWithout(home, display, {}, 30s);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Count(r.err, "batch ran"), 1u) << r.err;
        EXPECT_EQ(Count(r.err, "No window can be opened:"), 0u) << r.err;
    }
}

} // namespace
