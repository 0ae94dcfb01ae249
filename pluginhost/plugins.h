// Mounting plug-in bundles and calling them by name.
//
// A bundle is a folder "name.bundle" of the plug-ins folder holding "name.so";
// only the last component of a name counts when a bundle is looked for, so
// code loads from the plug-ins folder only. Bundles stay loaded for the life
// of the program. Interface thread only.
#pragma once

#include "core/filesystempath.h"
#include "core/wstring.h"
#include "pluginhost/workarea.h"

#include <vector>

struct PIFilterInfo;

// Start-up: every ".bundle" of the plug-ins folder in name order, then the
// script plug-in "quorvel"; 1.
int InitFilters();
// 1 when the plug-in is mounted (now or before), 0 when it cannot be.
int MountDLL(char const* name);
// A new record for the bundle of that name, its required entry points found;
// null when it cannot be loaded (or during shut-down).
PIFilterInfo* PIInit(char const* name);
// The loaded code of the bundle named by the last component of name; null
// when there is none.
[[nodiscard]] void* LoadLibrary(char const* name);
int FreeLibrary(void* bundle);
// Refreshes the words of the record that change between calls.
void FillCurrentPIInfo(PIFilterInfo* info);
// The mounted record of that name, path or bundle name; null when none.
PIFilterInfo* PIFindPlugIn(char const* name);
// Runs the plug-in's PI_Parameters with the line over the work rectangle of
// the two corners (clipped to the page); its result, 0 when it cannot run.
// With a line the old work rectangle comes back afterwards.
int RunDLL(char const* name, int x0, int y0, int x1, int y1, char* line);
// The same over the whole page.
int GoDLLAlias(char const* name, char* line);
int Call_PIParameters(PIFilterInfo* info, char* line);
// Shows the plug-in's about box; 0 when it cannot be mounted.
int InfoDLL(char const* name);
// Shut-down: closes and frees every plug-in; none is mounted afterwards.
void FreeAllPlugIn();
// Names of the mounted plug-ins that show in lists, in mount order.
std::vector<cWString> PluginsList();
// The mount path of the plug-in of that name (case ignored); empty when none.
cFileSystemPath PluginsFilename(cWString const& name);
// The mounted plug-ins, in mount order.
std::vector<PIFilterInfo*> const& MountedPlugIns();
