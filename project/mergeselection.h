// An image cut out by the selection mask.
#pragma once

struct ByteBlock;
struct RGBABlock;

// Multiplies every channel of the image (premultiplied, so its alpha and colour)
// by the mask of the same size; a null mask or one of another size changes nothing.
void MergeBlockWithSelection(RGBABlock* image, ByteBlock const* mask);
// Only the alpha of each pixel times the mask sample (rounded); the colour bytes
// are left. Nothing for a null mask or one of another size.
void MergeBlockWithSelectionForFileSave(RGBABlock* image, ByteBlock const* mask);
