// Opening a file as a project: project files become projects; still images,
// numbered sequences and movies become one-layer projects over a source clip of
// the file.
#pragma once

class cMultiProject;

// The new project (not made current), or null. A damaged project file gives
// the project as far as it could be read, after a warning.
[[nodiscard]] cMultiProject* LoadProjectEx(char const* path);
// LoadProjectEx, then the project is made current with its display, the layer
// panel fitted to it and the path put in the recent-files history; 1 when loaded.
[[nodiscard]] int LoadProject(char const* path);
// A one-layer project over a source clip of every frame of a file that is no
// project file; null when the file cannot be described.
[[nodiscard]] cMultiProject* GoLoadLayer(char const* path);
