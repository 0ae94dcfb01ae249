// Opening an address or a file with the user's default application.
//
// Both start "xdg-open" (found on PATH) with the text as its one argument, through
// posix_spawnp and never a shell. They wait at most 1.5 s for it: a launcher
// that ends in that time with a failure found no program for the text.
#pragma once

// Opens a web address. Answers 0 when the launcher was started and did not
// fail, else an error number (EINVAL for a null or empty address or one
// starting with "-"; ENOEXEC when the launcher found no program for it).
int GoWeb(char const* url);

// Opens the file or folder at path; a path that names nothing is ignored
// (answers 0). Else as GoWeb.
int GoDos(char* path);

// The launcher started with one argument: 0, or the error number of the start
// or ENOEXEC for a failed launch. A child still running is reaped in the
// background.
int LaunchDefaultApplication(char const* argument);
