// The page image copied into the undo image.
#pragma once

struct RGBABlock;

// Copies every pixel of src into dst when both exist and have the same width
// and height; otherwise nothing.
void CopyUndo(RGBABlock const* src, RGBABlock* dst);
