// Named presets that plug-ins publish of themselves (code 948): a name and a
// parameter line that runs the plug-in over the whole page. Kept in memory
// from registration until the plug-ins are freed.
#pragma once

#include "core/filesystempath.h"
#include "core/wstring.h"

#include <cstdint>
#include <vector>

struct PIFilter;

// Block 0 the alias name, 1 the parameter line (both 8-bit text): the alias is
// named "<plug-in>/<alias>" (one slash). 0 when either is null, else 1.
intptr_t GereCB_CreateAlias(PIFilter* filter, intptr_t* block);
// The same index of each describes one alias, in registration order.
std::vector<cFileSystemPath> PluginsAliasFiles();
std::vector<cWString> PluginsAliasNames();
std::vector<cWString> PluginsAliasCmds();
void FreeFilterAliases();
