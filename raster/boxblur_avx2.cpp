// The box blur's bands built for AVX2.
#include "raster/boxbands.h"

bool RunBoxJobAVX2(cBoxJob const& job)
{
    return RunBoxJob(job);
}
