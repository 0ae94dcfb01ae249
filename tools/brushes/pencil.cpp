/*
 * Makes the pencil as an airbrush with the constants and opacity table given here.
 */
#include "tools/brushes/pencil.h"

#include "tools/brushes/airbrush.h"

#include <algorithm>
#include <cmath>

const AirbrushKind kPencilKind = {23361, "vl_pencil", 30.0, 50, 100, 10, false, 40, false, true, true, false,
                                  PencilTable};

NewTool* GetPencilbrush16Tool()
{
    return MakeAirbrushOfKind(kPencilKind);
}

void PencilTable(unsigned char* table, int opacity)
{
    const double o = opacity * 0.01;
    // Opacity 50 turns entry 255 into 127; a negative opacity gives 0.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(std::clamp(std::trunc(i * o), 0.0, 255.0));
}
