// A layered Photoshop document read into the layers of a project.
#pragma once

// With newProject, a new current project of the document's size (30 frames a
// second, square pixels, a white checkerboard) whose first layer takes the
// bottom layer, made current only once the document was read whole (a failure
// leaves the current project as it was); otherwise new layers of the current
// project (the layers read before a failure stay). Each layer keeps its name,
// opacity and visibility. A document without layers gives its merged image to
// the current layer. 0, or -1 after the reader's warning.
[[nodiscard]] int LoadPhotoshopProject(char const* path, int newProject);
