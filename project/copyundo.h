// The page image copied into the undo image.
#pragma once

struct RGBABlock;

// Copies every pixel of src into dst, which has the same size (a smaller common
// part is copied when the sizes differ).
void CopyUndo(RGBABlock const* src, RGBABlock* dst);
