/*
 * Runs zenity as a child process and turns its exit status and output into a result code and a
 * path. RunSystemFileDialog first checks that a chooser can run, then spawns it with a pipe on its
 * standard output, reads to the end, reaps the child and hands both results to
 * SystemFileDialogAnswer, which only interprets them. The caller is blocked until the dialog
 * closes.
 */
#include "platform/systemfiledialog.h"

#include "platform/headless.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// A variable that is set but empty counts as no display.
bool DisplayPresent()
{
    char const* x = std::getenv("DISPLAY");
    char const* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Whether an executable of that name lies on PATH.
bool OnPath(char const* program)
{
    char const* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string const list = path;
    std::string::size_type start = 0;
    // The test is <= so that an empty entry after a trailing colon is still seen: for "/bin:" the
    // second round starts at 5, the size of the list, and tries the working folder.
    while (start <= list.size()) {
        std::string::size_type end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        // An empty entry is the working folder.
        std::string const file = (end > start ? list.substr(start, end - start) : std::string(1, '.')) + "/" + program;
        struct stat st;
        if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

int RunSystemFileDialog(bool save, std::string const& title, std::string const& name, std::string* path)
{
    if (PlatformHeadless() || !DisplayPresent() || !OnPath("zenity"))
        return -1;
    std::vector<std::string> args = {"zenity", "--file-selection", "--title=" + title};
    if (save) {
        args.push_back("--save");
        args.push_back("--confirm-overwrite");
        if (!name.empty())
            args.push_back("--filename=" + name);
    }
    // argv points into the strings of args, so args must not change or go away before the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Both ends close themselves on exec; the child keeps only the duplicate made on descriptor 1,
    // which does not inherit that flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    pid_t pid = 0;
    int const spawned = posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // The parent's own write end has to be closed by now, or the read loop would never meet the
    // end of the file.
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return -1;
    }
    std::string out;
    char buffer[4096];
    for (;;) {
        ssize_t const n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, std::size_t(n));
            // Output beyond 1 MiB is dropped, but reading goes on so that the child cannot block
            // on a full pipe.
            if (out.size() > (1u << 20))
                out.resize(1u << 20);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code and counts as a failure.
    if (!WIFEXITED(status))
        return -1;
    return SystemFileDialogAnswer(WEXITSTATUS(status), std::move(out), path);
}

int SystemFileDialogAnswer(int exitCode, std::string out, std::string* path)
{
    // *path is written only when the answer is 1.
    if (exitCode == 1)
        return 0;
    if (exitCode != 0)
        return -1;
    // The line end is not part of the path: "/tmp/a.png\n" gives "/tmp/a.png".
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    // One path: the first line of the answer.
    std::string::size_type const line = out.find('\n');
    if (line != std::string::npos)
        out.resize(line);
    // Success without a path is treated like a cancel.
    if (out.empty())
        return 0;
    *path = out;
    return 1;
}
