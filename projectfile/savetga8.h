// The 8-bit TGA writer of the savers: a palette and its index image.
#pragma once

class cPalette;

// Writes the palette's size, its 256 entries and its index rows; 1 on success,
// 0 on failure (after the writer's warning).
[[nodiscard]] int SaveTGA8(char const* path, cPalette const* palette, int compress);
