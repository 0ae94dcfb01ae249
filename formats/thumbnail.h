// The thumbnail that the program's IFF files carry in an "XS24" chunk.
#pragma once

struct RGBABlock;

// A new opaque block holding the thumbnail of a FORM DEEP, VLMP, ILBM or PBM
// file (looked for before the body); null when there is none.
RGBABlock* GetXS24(char const* path);
