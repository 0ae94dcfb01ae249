/*
 * Starts the print command on a file and polls until it ends or its time is up, then turns the
 * outcome into an ePrintSpool value. The command name is shared state behind a mutex and is handed
 * out as a copy.
 */
#include "platform/printspool.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <mutex>

extern char** environ;

namespace {

std::mutex gCommandMutex;
std::string gCommand = "lp";

} // namespace

void SetPrintCommand(char const* command)
{
    std::lock_guard<std::mutex> lock(gCommandMutex);
    gCommand = command && *command ? command : "lp";
}

std::string PrintCommand()
{
    std::lock_guard<std::mutex> lock(gCommandMutex);
    return gCommand;
}

std::vector<std::string> PrintArguments(std::string const& path, std::string const& title)
{
    return {PrintCommand(), "-t", title, path};
}

ePrintSpool SpoolPrintFile(std::string const& path, std::string const& title, int* exitStatus, double timeoutSeconds)
{
    // Stays -1 unless the command exits by itself.
    if (exitStatus)
        *exitStatus = -1;
    std::vector<std::string> args = PrintArguments(path, title);
    // These pointers lead into the strings of args, which must stay alive and unchanged until the
    // spawn; the list ends with a null.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return kSpoolNoCommand;

    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    for (;;) {
        // Does not block, so the deadline is checked about every 10 ms.
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            return kSpoolRefused;
        if (std::chrono::steady_clock::now() >= until) {
            kill(child, SIGTERM);
            // Waits for the stopped child too, so that no zombie is left.
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return kSpoolTimeOut;
        }
        struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    if (WIFEXITED(status)) {
        if (exitStatus)
            *exitStatus = WEXITSTATUS(status);
        // posix_spawnp reports a missing program by the child's exit status 127.
        if (WEXITSTATUS(status) == 127)
            return kSpoolNoCommand;
        return WEXITSTATUS(status) == 0 ? kSpoolDone : kSpoolRefused;
    }
    // Ended by a signal, so there is no exit status.
    return kSpoolRefused;
}
