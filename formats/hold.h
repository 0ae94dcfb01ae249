// The hold file: a copy of the page kept in the temporary folder for this run
// (a new file of mode 0600, its name kept, removed at exit).
#pragma once

#include "core/loadrefusal.h"

struct RGBABlock;

// Writes the image to the hold file: 0, or -1 after a warning.
[[nodiscard]] int HoldBlock(RGBABlock const* image);
// Whether a hold was written in this run.
bool HoldWritten();
// Reads the hold file into the block (the overlap of both); why not, saying
// nothing (nothing held: a missing file).
cLoadRefusal FetchBlock(RGBABlock* block);
// The hold file's path, "" before the first hold.
char const* HoldPath();
// Deletes the hold file, when one was written, and forgets it.
void RemoveHold();
