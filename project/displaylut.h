// The display lookup table of a project: what the canvas shows of each colour.
#pragma once

#include "core/pixel.h"

// Stand-in: until the display colour settings exist, the table passes every colour unchanged.
class cDisplayLut {
public:
    // A table from the current display colour settings.
    cDisplayLut() = default;
};

void DeleteDisplayLut(cDisplayLut* lut);

// The current project's table; null while no project is open.
cDisplayLut* CurrentDisplayLut();
// Passes the w x h pixels from first (rows stride pixels apart) through the table.
void ApplyDisplayLut(cDisplayLut* lut, Pixel* first, int w, int h, int stride);
