// The files opened at start-up.
#pragma once

#include "core/wstring.h"

#include <string>
#include <vector>

// The start files: paths separated by blanks, each optionally in double quotes
// (from the command line and files dropped on the program).
extern cWString sgImageStart;
// The image loaded into the spare page after start-up ([Main] "Spare").
extern cWString sgImageStartSwap;
// While set, [Main] "Project" replaces the start files; start-up clears it
// before the preferences are read.
extern unsigned char sgUsePutImageStart;

// The names of a start list (8-bit text): a name is either the text after a
// double quote up to the next one (or the end) or a run of characters up to the
// next white space; white space around names is skipped. Names are never cut.
std::vector<std::string> SplitStartFiles(char const* list);
// Appends a path (UTF-8) to sgImageStart in double quotes. False, with nothing
// added, for an empty path or one holding a double quote, which the list
// cannot carry.
bool AddStartFile(char const* path);
