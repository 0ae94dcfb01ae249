// A project frame as a layered Photoshop document.
#pragma once

class cMultiProject;

// Writes the project's layers at the frame (bottom first, straight colour over
// each layer's bounding box) and the composite with the project's background;
// 0, or -1 after a warning (the old file is kept).
[[nodiscard]] int SauveProjectPhotoshop(char const* path, cMultiProject* project, int frame);
