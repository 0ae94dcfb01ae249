// The fade engine: scales every byte of the premultiplied pixels of one field
// (or the whole frame) by one factor, towards transparent black.
#pragma once

#include "raster/field.h"

struct RGBABlock;

class cRenderFade {
public:
    // The whole work: amount 0 changes nothing, 1 (and above 1 - 1/256) clears
    // the rows of the field.
    cRenderFade(RGBABlock* block, double amount, nField::eFieldPosition position);
    virtual ~cRenderFade() = default;

    // The 16-bit factor of an amount: trunc((1 - amount) * 256), limited to 0 .. 256.
    static unsigned short Factor(double amount);
};
