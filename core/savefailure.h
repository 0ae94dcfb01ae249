// What a save that fails tells the user: one message that names the file and
// says why it was not saved.
#pragma once

#include <string>

// "The file <path> cannot be saved." and, on the next line, the reason of err:
// what stands at the name when it is no regular file, that the file or its
// folder may not be written, that the disk is full, or the system's text.
[[nodiscard]] std::string SaveFailedText(char const* path, int err);

// Says it (HWarn).
void WarnSaveFailed(char const* path, int err);
