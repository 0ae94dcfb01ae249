// A project converted to other settings as a new project.
#pragma once

#include "raster/field.h"

class cMultiProject;

// A new listed project (not current) holding frames first to last of the source at
// a new page size, field order, frame rate and stored pixel ratio; null on failure
// (a frame rate outside nFrameRate's range among them)
// (nothing is left behind). stretchToRate maps frame numbers by the ratio of the
// rates, timeInterpolation blends the in-between frames, correctAspect keeps the
// picture's proportions, rotation turns it (degrees), stretchImage scales the
// picture to the page instead of keeping its pixel size.
cMultiProject* ConvertProject(cMultiProject* source, int width, int height, nField::eFieldOrder fieldOrder,
                              double frameRate, bool stretchToRate, bool timeInterpolation, double pixelRatio,
                              bool correctAspect, int rotation, bool stretchImage, int first, int last);
// The same over every frame of the source's layers.
cMultiProject* ConvertProject(cMultiProject* source, int width, int height, nField::eFieldOrder fieldOrder,
                              double frameRate, bool stretchToRate, bool timeInterpolation, double pixelRatio,
                              bool correctAspect, int rotation, bool stretchImage);
// A copy of a project as a new listed project (not current); null on failure.
cMultiProject* ConvertProject(cMultiProject* source);
