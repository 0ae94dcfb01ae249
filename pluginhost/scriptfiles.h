// Files named by scripts: finding them, and the page saves of the script
// commands in the current file mode.
#pragma once

#include <string>

// The path of a file a script loads (LocateFile's search, the working folder first).
std::string ScriptLocateFile(char const* name);
// The path of a file a script writes: relative names from the working folder.
std::string ScriptPath(char const* name);

struct RGBABlock;

// Saves an image, or the page image, to path (ScriptPath) in the current file
// mode: 0 or an error code (an empty path is -1: scripts name their files).
int ScriptSaveBlock(char const* path, RGBABlock* image);
int ScriptSavePage(char const* path);
