// The built program run on a test's desktop, in a home and configuration tree
// of the test's own, as a person starts it from a menu.
#pragma once

#include "xdesktop.h"

#include <chrono>
#include <string>
#include <sys/types.h>

class cProgram {
public:
    // The exit of a program that has not ended, or that a signal ended.
    static constexpr int kRunning = -1;
    static constexpr int kKilled = -2;

    cProgram(cXDesktop& desktop, std::string const& home, std::string const& configHome);
    ~cProgram();
    cProgram(cProgram const&) = delete;
    cProgram& operator=(cProgram const&) = delete;

    pid_t Pid() const { return mPid; }
    bool Started() const { return mPid > 0; }
    // Its window once one of at least the size is shown (the start panel's
    // window and the main window are two windows), 0 when none came in time.
    XWindow WaitWindow(int minWidth, int minHeight, std::chrono::milliseconds limit);
    // Its exit status once it ended within the time, else kRunning (kKilled
    // when a signal ended it).
    int WaitExit(std::chrono::milliseconds limit);
    // Waits until its main thread (the one that takes the input) has been idle
    // for `quiet`: neither running nor waiting to run for more than a fifth of
    // the time, and never found waiting for a disk. A starved program waits to
    // run, so this tells that it is done with what it was doing rather than
    // only that the screen stays the same. False when it did not become idle
    // within the limit.
    bool WaitIdle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
    // What it wrote to stdout and stderr.
    std::string Log() const;

private:
    cXDesktop& mDesktop;
    std::string mLog;
    pid_t mPid = -1;
    int mStatus = kRunning;
};
