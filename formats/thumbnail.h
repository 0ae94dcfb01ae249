// The thumbnail that the program's IFF files carry in an "XS24" chunk.
#pragma once

struct RGBABlock;

// A new opaque block holding the preview of a DEEP, VLMP, ILBM or PBM file,
// from the chunks before the body (at most 10): an "XS24", or the "TINY" of a
// depth-8 picture in its "CMAP" colours (which wins); null when there is none or
// the file is damaged. Reads chunk headers and the preview only.
RGBABlock* GetXS24(char const* path);

class cSafeSave;

// Writes the "XS24" chunk of the image (a 128-pixel thumbnail laid over the
// display background, red, green, blue) at the file's position; false with
// warning 1000 when memory is short (nothing written) or when a write failed.
[[nodiscard]] bool SaveXLChunk(cSafeSave& out, RGBABlock const* image);
