// PNG files of RGBA blocks.
#pragma once

struct RGBABlock;

// Writes the block as a 32-bit PNG with alpha (colours taken out of their
// premultiplied form). Non-zero on success; a failed write leaves no file.
int SavePNG32(char const* path, RGBABlock const* block);
