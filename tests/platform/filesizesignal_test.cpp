#include "platform/filesizesignal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child: limits files to 16 bytes and writes 64; exits 0 when the write
// failed with EFBIG, 1 when it did something else. A child killed by the
// signal never exits.
int WritePastLimitInChild(bool ignore)
{
    // In the temporary folder of the run (TMPDIR).
    std::string nameText = (std::filesystem::temp_directory_path() / "velmora-fsize-XXXXXX").string();
    char* name = nameText.data();
    int const fd = ::mkstemp(name);
    if (fd < 0)
        return -1;
    ::unlink(name);
    pid_t const pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        if (ignore)
            IgnoreFileSizeSignal();
        struct rlimit limit = {16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        char bytes[64] = {};
        ssize_t const wrote = ::write(fd, bytes, sizeof bytes);
        // A short write of the 16 allowed bytes comes first; the next meets the limit.
        ssize_t const more = wrote == 16 ? ::write(fd, bytes, sizeof bytes) : wrote;
        ::_exit(more == -1 && errno == EFBIG ? 0 : 1);
    }
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(FileSizeSignal, AWritePastTheLimitFailsInsteadOfEndingTheProgram)
{
    EXPECT_EQ(WritePastLimitInChild(false), 128 + SIGXFSZ);
    EXPECT_EQ(WritePastLimitInChild(true), 0);
}
