// Files named by scripts: finding them, and the page saves of the script
// commands in the current file mode.
#pragma once

#include <string>

// The path of a file named by a script: backslashes become slashes; the name
// itself when it exists, else the first of the resource folder and its "data"
// folder that holds it, else the name itself.
std::string ScriptLocateFile(char const* name);

struct RGBABlock;

// Saves an image, or the page image, to path in the current file mode: 0 or an
// error code.
int ScriptSaveBlock(char const* path, RGBABlock const* image);
int ScriptSavePage(char const* path);
