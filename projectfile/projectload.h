// Loading a file as a new current project.
#pragma once

// Loads a project file, or footage through the import panel, and makes it the
// current project; 1 when loaded.
// Stand-in: project files and the import panel are not built yet: nothing is loaded and 0 is
// returned.
int Project_Load(char const* path);
