// What a file holds, before it is loaded.
#pragma once

struct RGBABlock;

// The kind of the file and its size in pixels; -1 when it cannot be read.
// Until the readers tell kinds apart, every file that can be opened is of
// kind 0 and its size, unknown, is 0 x 0.
int GetSize(char const* path, int* width, int* height);
// Loads an image file (frame: -1 for the file itself) into block, which keeps its
// size: the image is placed at its corner and cut to the block. 1, or 0 when
// the file cannot be read (for now PNG is the one format read).
int GereLoad2(char const* path, RGBABlock* block, int frame);
