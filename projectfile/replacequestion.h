// The question asked before a save replaces an existing file; the shell
// installs it as the program's zorro (core/warn.h).
#pragma once

// 0 to go on and write, 1 to keep the file. Nothing is asked when the question
// is switched off, when the desktop's save dialog already asked, or when no
// file has the name; a file that cannot be written is kept after a warning.
int ReplaceFileQuestion(char const* name, bool questionOff);
