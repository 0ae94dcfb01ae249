// The look shared by glow and streak elements: one colour or a gradient, and
// a falloff curve, turned into the tables a drawing reads.
#pragma once

#include "colour/gradient/gradient.h"
#include "core/pixel.h"

#include <memory>

class cProfile;

namespace nFilterStack {

class cFlareLook {
public:
    // One colour (premultiplied).
    cFlareLook(Pixel colour, cProfile const& falloff);
    // A gradient across the element.
    cFlareLook(cGradient const& gradient, cProfile const& falloff);
    ~cFlareLook();

    // The tables of one drawing, tinted.
    struct cTables {
        unsigned short lut[257]; // falloff: entry 255 - 255·v at normalised distance v
        Pixel colours[256];      // gradient: entry i at position i/255 (mode 1)
        Pixel colour;            // the element colour (mode 0)
    };
    void Build(Pixel tint, cTables& tables) const;
    bool Gradient() const { return mMode == 1; }

private:
    int mMode;
    Pixel mColour;
    cGradient mGradient;
    std::unique_ptr<cProfile> mFalloff;
};

// The falloff entry of a normalised distance 0 .. 1.
inline int FalloffEntry(double v)
{
    return static_cast<int>(255.0 - 255.0 * v);
}

// A falloff entry as a fraction of the whole.
inline double FalloffUnit(unsigned short entry)
{
    return entry / 65535.0;
}

// Light strength from a falloff fraction and a brightness: 256 is full.
inline int UnitStrength(double unit, double brightness)
{
    double const k = unit * (256.0 * brightness);
    return k >= 1e9 ? 1000000000 : k <= -1e9 ? -1000000000 : static_cast<int>(k);
}

// Light strength from a falloff entry and a brightness: 256 is full.
inline int Strength(unsigned short entry, double brightness)
{
    return UnitStrength(FalloffUnit(entry), brightness);
}

} // namespace nFilterStack
