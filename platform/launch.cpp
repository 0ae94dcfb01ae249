#include "platform/launch.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

extern char** environ;

int LaunchDefaultApplication(char const* argument)
{
    char program[] = "xdg-open";
    std::string arg(argument);
    char* argv[] = {program, arg.data(), nullptr};
    pid_t child = 0;
    int status = posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
    if (status != 0)
        return status;
    // The launcher ends at once when it finds no program for the text; one
    // that is still running after a moment has started one (or runs it).
    auto const limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (;;) {
        int exit = 0;
        pid_t const done = waitpid(child, &exit, WNOHANG);
        if (done == child)
            return WIFEXITED(exit) && WEXITSTATUS(exit) == 0 ? 0 : ENOEXEC;
        if (done < 0 && errno != EINTR)
            return 0;
        if (std::chrono::steady_clock::now() >= limit)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::thread([child] {
        int ignored = 0;
        while (waitpid(child, &ignored, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}

int GoWeb(char const* url)
{
    if (!url || !url[0] || url[0] == '-')
        return EINVAL;
    return LaunchDefaultApplication(url);
}

int GoDos(char* path)
{
    struct stat info;
    if (!path || !path[0] || stat(path, &info) != 0)
        return 0;
    // A relative name starting with "-" would read as an option.
    std::string target = path[0] == '-' ? std::string("./") + path : std::string(path);
    return LaunchDefaultApplication(target.c_str());
}
