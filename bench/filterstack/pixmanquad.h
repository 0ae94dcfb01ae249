// What the warp benchmarks share with their pixman references: a random
// premultiplied image, and the pixman transform that lays a w x h image onto
// a quadrilateral.
#pragma once

#include "core/point2d.h"
#include "raster/rgbablock.h"

#include <pixman.h>

#include <random>

namespace nPixmanQuad {

// Premultiplied pixels, one in three opaque.
inline void FillRandom(RGBABlock* block, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int i = 0; i < block->width * block->height; ++i) {
        unsigned const a = rng() % 3 == 0 ? 255 : rng() % 256;
        block->pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
}

// The projective map of the image rectangle onto the quadrilateral q (corners
// in the image's order), inverted: pixman maps destination pixels to source pixels.
inline pixman_transform_t QuadTransform(cPoint2D const* q, int w, int h)
{
    double const x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y, x2 = q[2].x, y2 = q[2].y, x3 = q[3].x,
                 y3 = q[3].y;
    double const dx1 = x1 - x2, dx2 = x3 - x2, dx3 = x0 - x1 + x2 - x3;
    double const dy1 = y1 - y2, dy2 = y3 - y2, dy3 = y0 - y1 + y2 - y3;
    double const den = dx1 * dy2 - dx2 * dy1;
    double const g = (dx3 * dy2 - dx2 * dy3) / den, hh = (dx1 * dy3 - dx3 * dy1) / den;
    pixman_f_transform_t square = {{{x1 - x0 + g * x1, x3 - x0 + hh * x3, x0},
                                    {y1 - y0 + g * y1, y3 - y0 + hh * y3, y0},
                                    {g, hh, 1}}};
    pixman_f_transform_t scale;
    pixman_f_transform_init_scale(&scale, 1.0 / w, 1.0 / h);
    pixman_f_transform_t forward, inverse;
    pixman_f_transform_multiply(&forward, &square, &scale);
    pixman_f_transform_invert(&inverse, &forward);
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &inverse);
    return t;
}

} // namespace nPixmanQuad
