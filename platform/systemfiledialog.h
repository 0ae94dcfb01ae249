// The desktop's file chooser (zenity), started without a shell.
#pragma once

#include <string>

// Asks for a file to open (save false: an existing file) or to save (save
// true: a folder and a name, the dialog asking before replacing a file),
// proposing name when saving. -1 when no desktop chooser can run (no display,
// or zenity not installed or failing to start), 0 when the user cancelled,
// 1 with the chosen path in *path.
int RunSystemFileDialog(bool save, std::string const& title, std::string const& name, std::string* path);

// What the chooser's answer means: its exit status (1 cancelled, another than 0 a
// failure) and what it wrote, of which the first line is the path. The result as
// RunSystemFileDialog's.
int SystemFileDialogAnswer(int exitCode, std::string out, std::string* path);
