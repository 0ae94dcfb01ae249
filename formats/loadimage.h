// Loading image files into RGBA blocks.
#pragma once

struct RGBABlock;

// Loads an image file, the format chosen from the file's contents, into a new
// block sized from the file (premultiplied pixels); null when no loader reads it.
// For now PNG is the one format read.
RGBABlock* LoadRGBABlock(char const* path);
