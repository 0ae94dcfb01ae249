// The toon shading engine: for every covered pixel, the distance along a
// straight walk (or the average over walks in a cone) to the shape's edge,
// the first pixel of alpha 10 or less; a profile turns its nearness into a
// strength, and the shade colour is mixed over the pixel keeping its
// coverage (or given alone, following the coverage).
#pragma once

#include "core/pixel.h"
#include "raster/field.h"

class cProfile;
struct RGBABlock;

// One pass: src and dst of the same size; angle and spread in radians; amount
// a factor (1 = 100 %); samples walks per pixel when spread is above 0. Only
// the rows of the field position are written; size 0 copies src whole.
void RenderToonShading(RGBABlock const* src, RGBABlock* dst, double aspect, double angle, Pixel colour, double size,
                       cProfile const& profile, double amount, double spread, double samples, bool borderIsEdge,
                       bool shadeOnly, nField::eFieldPosition field);
