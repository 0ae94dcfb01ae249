// Inserting, duplicating and removing frames in all the layers of the current
// project at once; the project's marks move along. PU operations record undo (one
// group each) and redraw; pu_ operations are the bare changes that undo replays,
// over the layers at the listed positions (indexes from the top), which must exist.
#pragma once

#include "core/array.h"

// count empty frames before frame, in the unlocked layers (group "Insert Image").
void PUInsertEmptyFramesProject(int frame, int count);
int pu_InsertEmptyFramesProject(int frame, int count, cArray<int> const& layers);
// count copies of the image at frame after it (group "Duplicate Image").
void PUDuplicateFramesProject(int frame, int count);
int pu_DuplicateFramesProject(int frame, int count, cArray<int> const& layers);
// The undo of the two above: layers after the frame move back, the others lose
// count images at the frame (a layer never becomes empty).
int pu_RemoveFramesProject(int frame, int count, cArray<int> const& layers);
// Removes frames frame .. frame + count - 1 from every unlocked layer: layers
// inside the range are deleted, later ones move earlier (group "Remove Project
// Image"). 0 when refused (the current layer is locked or read-only).
int PURemoveFramesProject(int frame, int count);
