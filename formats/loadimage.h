// Loading image files into RGBA blocks.
#pragma once

struct RGBABlock;

// Loads an image file, the format chosen from the file's contents, into a new
// block sized from the file (premultiplied pixels); null when no loader reads it.
// Stand-in: for now PNG is the one format read.
RGBABlock* LoadRGBABlock(char const* path);

// Loads an image file (frame: -1 for the file itself) into block, which keeps its
// size: the image is placed at its corner and cut to the block. 1, or 0 when
// the file cannot be read.
int GereLoad2(char const* path, RGBABlock* block, int frame);
