// A project converted to other settings as a new project.
//
// Until project conversion exists every conversion fails.
#pragma once

class cMultiProject;

// A new listed project (not current) of the source at a new size, field order,
// frame rate and pixel ratio; null on failure.
inline cMultiProject* ConvertProject(cMultiProject* source, int width, int height, int fieldOrder, double frameRate,
                                     bool, bool, double pixelRatio, bool, int, bool)
{
    (void)source, (void)width, (void)height, (void)fieldOrder, (void)frameRate, (void)pixelRatio;
    return nullptr;
}
