// Handing a finished print file to the CUPS client "lp".
//
// The command is started with posix_spawnp and an argument list, never through
// a shell, so the file name and title reach it unchanged.
#pragma once

#include <string>
#include <vector>

// The command print files go to: "lp" unless another was set (a stand-in for
// tests). Null or empty returns to "lp".
void SetPrintCommand(char const* command);
std::string PrintCommand();

// The argument list for a file: the command, "-t" and the job's title, the path.
std::vector<std::string> PrintArguments(std::string const& path, std::string const& title);

enum ePrintSpool {
    kSpoolDone = 0,
    kSpoolNoCommand = 1,  // the command could not be started (not installed)
    kSpoolRefused = 2,    // it ended with a non-zero status (no printer, ...)
    kSpoolTimeOut = 3,    // it did not end in time and was stopped
};

// Runs the command on the file and waits for it (at most timeoutSeconds).
// *exitStatus gets the command's exit status when it ended.
ePrintSpool SpoolPrintFile(std::string const& path, std::string const& title, int* exitStatus,
                           double timeoutSeconds = 60.0);
