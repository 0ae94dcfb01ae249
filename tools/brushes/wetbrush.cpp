/*
 * Describes the wet brush to the shared airbrush code, which builds the tool from these constants.
 */
#include "tools/brushes/wetbrush.h"

#include "tools/brushes/airbrush.h"

#include <algorithm>
#include <cmath>

const AirbrushKind kWetbrushKind = {23355, "vl_wetbrush", 10.0, 100, 50, 0, true, 40, false, false, false, true,
                                    WetbrushTable};

NewTool* GetWetbrush16Tool()
{
    return MakeAirbrushOfKind(kWetbrushKind);
}

void WetbrushTable(unsigned char* table, int opacity)
{
    const double o = opacity * 0.01;
    const double f = o * 20 / 17;
    for (int i = 0; i < 256; ++i) {
        // At opacity 100 entry 169 gives 198, entry 170 the peak of 200 and entry 255 only 115.
        const double v = i < 170 ? i * f : (370 - i) * o;
        table[i] = static_cast<unsigned char>(std::clamp(std::trunc(v), 0.0, 255.0));
    }
}
