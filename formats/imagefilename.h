// Extensions of 8-bit file names, edited in the caller's buffer, and the
// warning that follows a failed system call on a file.
#pragma once

#include <cstddef>

#include "formats/filenameremovepath.h"

// 0 when name ends with ext (letters compared without case), -1 otherwise and
// when ext is longer than name. An empty ext matches.
int test_ext(char const* name, char const* ext);

// Cuts the name at a dot among its last four characters (not its first
// character): extensions of up to three letters are removed.
void FileNameRemoveExt(char* name);

// Replaces the extension of the last path component (from its last dot) with
// ext, or appends ext when it has none. size is the buffer's size: a result
// that would not fit leaves name unchanged and answers null; else name.
char* FaitExtension(char* name, std::size_t size, char const* ext);

// name unchanged when it already ends with ext, else FaitExtension; null when
// the result would not fit in size bytes.
char* FileNameAddExt(char* name, std::size_t size, char const* ext);

// Shows the text, a line feed and the system's error text of errno.
void WarnFileErreur(char const* text);
