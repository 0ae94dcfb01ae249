// A project converted to other settings as a new project.
//
// Until project conversion exists every conversion fails.
#pragma once

#include "raster/field.h"

class cMultiProject;

// A new listed project (not current) of the source at a new size, field order,
// frame rate and pixel ratio; null on failure.
inline cMultiProject* ConvertProject(cMultiProject* source, int width, int height, int fieldOrder, double frameRate,
                                     bool, bool, double pixelRatio, bool, int, bool)
{
    (void)source, (void)width, (void)height, (void)fieldOrder, (void)frameRate, (void)pixelRatio;
    return nullptr;
}
// A copy of a project as a new listed project (not current); null on failure.
inline cMultiProject* ConvertProject(cMultiProject* source)
{
    (void)source;
    return nullptr;
}
// A new listed project (not current) holding frames first to last of the source
// converted to the given size, field order, frame rate and pixel ratio; null on
// failure.
inline cMultiProject* ConvertProject(cMultiProject* source, int width, int height, nField::eFieldOrder fieldOrder,
                                     double frameRate, bool, bool, double pixelRatio, bool, int, bool, int first,
                                     int last)
{
    (void)source, (void)width, (void)height, (void)fieldOrder, (void)frameRate, (void)pixelRatio, (void)first,
        (void)last;
    return nullptr;
}
