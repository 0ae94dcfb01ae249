// IFF pictures of FORM type "RGB8": 24-bit colour in run-length records.
#pragma once

#include "core/loadrefusal.h"

struct RGBABlock;

// Fills the overlap of file and block with opaque pixels; why not (a file of no
// pixels or whose records end early among them).
cLoadRefusal LiRGB8(char const* path, RGBABlock* image);
