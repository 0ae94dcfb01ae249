// Running scripts through the script plug-in "quorvel".
#pragma once

#include "core/wstring.h"

#include <cstddef>

// line: a script path (in double quotes when it holds blanks), then the
// script's arguments. Runs it over the whole page and gives the interface back
// afterwards (display, user and pointer locks released). Answers the plug-in's
// result, 0 when it cannot be mounted.
int RunQuorvel(char* line);
// Runs a script file (a target whose name holds ".qrv", case ignored) with the
// arguments; any other target is opened with its default application.
void ExecQuorvelScript(char const* target, char const* arguments);
// The script folder.
cWString GetQuorvelPath();
// The display name of a script path: the file name without ".qrv" and what
// follows it; empty for a path ending with a separator. Writes at most size
// bytes (terminator included) into out and answers out.
char* RemoveQuorvelPath(char* out, std::size_t size, char const* path);
