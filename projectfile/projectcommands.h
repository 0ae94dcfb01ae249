// Opening and saving project files as the user asks.
//
// Stand-in: until project files can be written and browsed nothing is opened or saved.
#pragma once

// Asks for a project file and loads it.
inline void GereLoadProject() {}
// Saves the current project under its own name (asking when it has none).
inline void GereSaveCurrentProject() {}
// Asks for a name and saves the current project.
inline void GereSaveProject() {}
