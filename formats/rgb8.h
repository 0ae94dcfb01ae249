// IFF pictures of FORM type "RGB8": 24-bit colour in run-length records.
#pragma once

struct RGBABlock;

// Fills the overlap of file and block with opaque pixels; 0 on success, -1
// on failure (a file of no pixels or whose records end early among them).
int LiRGB8(char const* path, RGBABlock* image);
