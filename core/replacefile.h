// Writing a whole file so that a failure never loses the file that was there.
#pragma once

#include <string>

enum class eReplaceFile {
    kDone = 0,
    kCannotCreate, // no new file could be made beside the target
    kCannotWrite,  // a write, the close or the rename failed; the new file is removed
};

// Writes text to a new file beside target (same folder), flushes it, then renames
// it over target. A symbolic link is followed, so the file it names is replaced.
// The new file takes the access bits of the old one, or those a new file gets.
// On failure target is left as it was, and *err (when given) holds the system's
// error (errno) of the failure.
eReplaceFile ReplaceFileText(char const* target, std::string const& text, int* err = nullptr);

// Whether path names a regular file that holds exactly text.
bool FileHoldsText(char const* path, std::string const& text);
