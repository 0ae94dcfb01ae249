// Mirroring a block in place.
#pragma once

struct RGBABlock;

// Left to right.
void HFlipBlockX(RGBABlock* block);
// Top to bottom.
void HFlipBlockY(RGBABlock* block);
