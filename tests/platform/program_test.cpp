// The built program, started headless as a person's session would be, ends
// cleanly when asked to quit.
#include "../core/tempfolder.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Whether the process runs the program and has its own handler for the signal yet.
bool Catches(pid_t pid, std::string const& program, int signal)
{
    char exe[4096];
    ssize_t n = ::readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), exe, sizeof exe - 1);
    if (n <= 0)
        return false;
    exe[n] = 0;
    char* real = ::realpath(program.c_str(), nullptr);
    bool same = real && program.size() && std::string(exe) == real;
    std::free(real);
    if (!same)
        return false;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signal - 1)) & 1;
        }
    }
    return false;
}

// Waits up to the time for the child's end; its wait status, or -1.
int WaitFor(pid_t pid, std::chrono::milliseconds limit)
{
    auto const end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

class ProgramTest : public ::testing::TestWithParam<int> {};

TEST_P(ProgramTest, QuitSignalEndsTheProgramNormally)
{
    TempFolder config;
    std::string const program = VELMORA_BUILD_DIR "/bin/velmora";
    ASSERT_EQ(::access(program.c_str(), X_OK), 0) << program;

    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    auto const start = std::chrono::steady_clock::now();
    while (!Catches(pid, program, GetParam()) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10) * kSanitizerSlowdown)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Give it the time to open its screen and reach its main loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(::kill(pid, GetParam()), 0);
    auto const limit = std::chrono::seconds(5) * kSanitizerSlowdown;
    int status = WaitFor(pid, limit);
    if (status == -1) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the program did not end within " << limit.count() << " s";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // It shut down normally: the preferences were saved.
    std::ifstream prefs(config / "velmora/default/config.ini");
    EXPECT_TRUE(prefs.good());
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramTest, ::testing::Values(SIGTERM, SIGINT));

} // namespace
