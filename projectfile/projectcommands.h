// Opening and saving project files as the user asks.
#pragma once

// Asks for a file and loads it as a project.
void GereLoadProject();
// Saves the current project under its own file name (asking when it has none).
void GereSaveCurrentProject();
// Asks for a name and saves the current project.
void GereSaveProject();
