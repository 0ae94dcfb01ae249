// The files opened at start-up.
#pragma once

#include "core/wstring.h"

// The start files: paths separated by blanks, each optionally in double quotes
// (from the command line and files dropped on the program).
extern cWString sgImageStart;
// The image loaded into the spare page after start-up ([Main] "Spare").
extern cWString sgImageStartSwap;
// While set, [Main] "Project" replaces the start files; start-up clears it
// before the preferences are read.
extern unsigned char sgUsePutImageStart;
