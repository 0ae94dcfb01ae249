// The thumbnail that the program's IFF files carry in an "XS24" chunk.
#pragma once

struct RGBABlock;

// A new opaque block holding the thumbnail of a FORM DEEP, VLMP, ILBM or PBM
// file (looked for before the body); null when there is none.
RGBABlock* GetXS24(char const* path);

class cSafeSave;

// Writes the "XS24" chunk of the image (a 128-pixel thumbnail laid over the
// display background, red, green, blue) at the file's position; false with
// warning 1000 when memory is short (nothing written) or when a write failed.
bool SaveXLChunk(cSafeSave& out, RGBABlock const* image);
