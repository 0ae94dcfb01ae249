// The current project's name and the main window's title.
#pragma once

#include <string>

class cMultiProject;

// The largest title given to the main window, in bytes with the terminating 0.
constexpr int kWindowTitleSize = 4096;

// Copies the name (null counts as empty) into the current project, cut to the
// name field (4095 bytes) at a character boundary, tells its displays (command
// 0x10) and sets the main window's title to "<program> <text 9> <text 2> -
// <name>" ("<program> <text 9> <text 2>" for an empty name), cut the same way.
void SetProjectName(char const* name);
// Copies the current project's name into dst (which holds the name field's
// 4096 bytes); empty without a project. Returns dst.
char* GetProjectName(char* dst);
// The project's name as the program shows it: its file name without the
// folder ("" for an untitled project or none).
char const* ProjectShownName(cMultiProject const* project);
// The folder of the project's file, without the last "/" ("/" for a file at
// the root); "" for an untitled project, one whose name is no absolute path
// of a file, or none.
std::string ProjectFolder(cMultiProject const* project);
// The length of the longest start of text, at most max bytes, that does not
// end inside a UTF-8 sequence.
int CutAtCharacter(char const* text, int max);
