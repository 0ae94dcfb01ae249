// Pixel work of the special brush: the dab-weighted average colour under a
// dab, one colour laid through a dab (smear, impress), and the colour block
// laid down through a dab and picked up again (shift, mixer). Everything is
// clipped to the page; nothing outside it changes.
#pragma once

#include "blend/rounding.h"
#include "core/pixel.h"
#include "raster/field.h"

struct MaskBlock;
struct RGBABlock;
struct ToolContext;

// The colour the smear kernel lays; written by the brush before each dab,
// on the interface thread only.
extern Pixel SMCouleur;

// d moved toward c by the weight a (0 .. 255), rounded.
constexpr unsigned SpecialBlendByte(int d, int c, int a)
{
    return Toward(d, c, a);
}

// t * s / 255 rounded, for two bytes.
constexpr unsigned SpecialProduct(unsigned t, unsigned s)
{
    return div255(t * s);
}

// The field of the page a context paints: 0 whole frames, 1 odd rows, 2 even rows.
nField::eFieldPosition SpecialField(const ToolContext* ctx);

// The average colour of image under the w x h rectangle at (x, y), each pixel
// weighted by the dab value over it (dab read from its corner, shifted by the
// clipping). In field 1 only odd image rows count, in field 2 only even ones.
// Transparent black when nothing is covered.
Pixel FoundColorUnderMask(const MaskBlock* dab, const RGBABlock* image, int x, int y, int w, int h,
                          nField::eFieldPosition field);

// Lays SMCouleur through the dab (read from (mx, my)) onto the context's page
// at (x, y): coverage byte t (through lut when given), weight (power * t) >> 8
// with power 0 .. 256, scaled by the stencil byte when the stencil is on.
void Blend16Smear(const MaskBlock* dab, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* lut, int power);

// The size shared by the dab and the block: the smaller of each.
struct SpecialSpan {
    int w, h;
};
SpecialSpan SpecialCommonSize(const MaskBlock* dab, const RGBABlock* block);

// Lays the middle of the block through the dab at (x, y) onto the page with
// strength power (0 .. 256); transparent block pixels are never laid.
// Returns the size of the rectangle at (x, y) the dab stands for.
SpecialSpan SpecialDeposit(const MaskBlock* dab, const RGBABlock* block, int x, int y, ToolContext* ctx, int power);

// Refills the block from the page around the dab at (x, y) (the dab in the
// middle of the block), read in the context's field; parts off the page are
// transparent.
void SpecialPickUp(RGBABlock* block, int x, int y, SpecialSpan span, ToolContext* ctx);
