// Opening and saving project files as the user asks, with the shared file
// browser. Project names keep ".vlm", ".plx" or ".qen"; any other name is
// given ".vlm".
#pragma once

#include <string>

// Asks for a file and opens it (Project_Load); its result, -1 when cancelled.
int GereLoadProject();
// Saves the current project at once when its name is a project file that
// exists; otherwise as GereSaveProject. 1 saved, 0 not.
int GereSaveCurrentProject();
// Asks for a name (preset to the project's own) and saves the current project
// under it. A name of another open project warns and asks again; an existing
// file goes through the replace question. 1 saved, 0 not saved or cancelled.
int GereSaveProject();

// The name with a project extension: kept when it ends with ".plx", ".vlm" or
// ".qen" (any case); otherwise the last component's extension replaced by
// ".vlm", or ".vlm" appended. An empty name stays empty.
std::string ProjectFileName(std::string const& name);
