// Pixel blocks their caller is about to write whole.
#pragma once

struct RGBABlock;

// The owned pixels of the block made present at once (nOS::PrefaultMemory); nothing
// for null or for a block over another's buffer.
void PrefaultBlock(RGBABlock* block);
