// Opening an address or a file with the user's default application.
//
// Both start "xdg-open" (found on PATH) with the text as its one argument, through
// posix_spawnp and never a shell, and do not wait for it to finish.
#pragma once

// Opens a web address. Answers 0 when the launcher was started, else an error
// number (EINVAL for a null or empty address or one starting with "-").
int GoWeb(char const* url);

// Opens the file or folder at path; a path that names nothing is ignored.
// Answers 0.
int GoDos(char* path);

// The launcher started with one argument: 0, or the error number of the start.
// The child is reaped in the background.
int LaunchDefaultApplication(char const* argument);
