// Loading a file as a new current project.
#pragma once

// Loads a project file, or footage, and makes it the current project; 1 when loaded.
int Project_Load(char const* path);
