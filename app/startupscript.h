// The current configuration's start-up script, "startup.qrv".
#pragma once

#include <string>

// The script line that runs the file at path: the path in double quotes. Empty
// for a path that such a line cannot carry unchanged (one holding a double quote
// or a control character), since the script reader has no escapes.
std::string StartupScriptLine(char const* path);

// What became of the start-up script.
enum class eStartupScript { kNone, kEnded, kFailed };

// Runs the script when the current configuration's folder holds one.
eStartupScript StartupDosRexx();

// Without the window that was not asked away (no display, one that cannot be
// opened) and without a start-up script nothing can ever give the program
// input: says so on stderr and answers true; the program then ends with
// status 1. False with a window, without one as asked, or with a script.
bool NoWindowAndNoScript();

// Headless no window can take input: once a start-up script has run, the
// program ends (as Quit does) unless a quit is on its way already. Without a
// script it ends so, with status 1, when NoWindowAndNoScript holds. With a
// display nothing changes.
void EndHeadlessAfterStartupScript(eStartupScript outcome);
// The program's exit status: 1 when it ended so after a failed script or for
// want of a window, else 0.
int StartupScriptExitStatus();
