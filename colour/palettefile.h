// Palette text files (".pal"): a "[Palette]" line, then one line a colour,
// "RGB=%.6f %.6f %.6f", each channel over 255, numbers in the C locale.
#pragma once

#include "core/pixel.h"

// Writes count colours beside the file at path and renames it over it. 1 when
// written; 0 with a warning (2363 cannot create, 2365 write error) otherwise,
// the old file then left as it was.
[[nodiscard]] int SavePaletteFile(char const* path, Pixel const* colours, int count);
