// The current configuration's start-up script, "startup.qrv".
#pragma once

#include <string>

// The script line that runs the file at path: the path in double quotes. Empty
// for a path that such a line cannot carry unchanged (one holding a double quote
// or a control character), since the script reader has no escapes.
std::string StartupScriptLine(char const* path);

// Runs the script when the current configuration's folder holds one. Answers the
// script plug-in's result, 0 when nothing ran.
int StartupDosRexx();
