#include "platform/launch.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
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
    LaunchDefaultApplication(target.c_str());
    return 0;
}
