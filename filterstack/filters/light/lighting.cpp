#include "filterstack/filters/light/lighting.h"

#include "core/profile.h"
#include "raster/unmultiply.h"

#include <cmath>

namespace nFilterStack {

namespace {

inline float Channel(float v)
{
    if (!(v > 0.0f))
        return 0.0f;
    return v > 255.0f ? 255.0f : v;
}

inline unsigned Premultiplied(float v, int alpha)
{
    return nUnmultiply::PremultiplyByte(static_cast<unsigned>(Channel(v)), static_cast<unsigned>(alpha));
}

} // namespace

cLighting::cLighting(int identifier, eType kind, float intensity, Pixel c)
    : id(identifier), type(kind), factor(static_cast<float>(intensity / 25500.0)), colour(c)
{
}

cLighting::cLighting(int identifier, eType kind, cProfile const& falloff, cPoint3D const& at, cPoint3D const& aim,
                     float halfAngle, float intensity, Pixel c)
    : id(identifier), type(kind), position(at), target(aim), colour(c)
{
    PrepareSpot(falloff, halfAngle, intensity);
    cPoint3D const d(target.x - position.x, target.y - position.y, 0.0 - position.z);
    double const length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length != 0.0)
        axis = cPoint3D(d.x / length, d.y / length, d.z / length);
}

cLighting::cLighting(int identifier, eType kind, cProfile const& falloff, cPoint3D const& at, float halfAngle,
                     float intensity, Pixel c)
    : id(identifier), type(kind), position(at), colour(c)
{
    PrepareSpot(falloff, halfAngle, intensity);
    double const dz = 0.0 - position.z;
    axis = cPoint3D(0.0, 0.0, dz / std::fabs(dz));
}

void cLighting::PrepareSpot(cProfile const& falloff, float halfAngle, float intensity)
{
    unsigned short values[kTableSize] = {};
    falloff.BuildLUT(values, 1024.0);
    for (int i = 0; i < kTableSize; ++i)
        table[i] = static_cast<float>(values[i] / 65535.0);
    factor = static_cast<float>(intensity / 25500.0);
    double const radians = halfAngle / 180.0 * 3.1415927410125732;
    cosHalfAngle = static_cast<float>(std::cos(radians));
    inverseHalfAngle = static_cast<float>(1.0 / radians);
}

void cFloatPixel::DoAmbient(Pixel base, Pixel texture, Pixel colour, float k)
{
    r = static_cast<float>(nPixel::Red(base)) +
        static_cast<float>(nPixel::Red(texture) * nPixel::Red(colour)) * k;
    g = static_cast<float>(nPixel::Green(base)) +
        static_cast<float>(nPixel::Green(texture) * nPixel::Green(colour)) * k;
    b = static_cast<float>(nPixel::Blue(base)) +
        static_cast<float>(nPixel::Blue(texture) * nPixel::Blue(colour)) * k;
}

void cFloatPixel::DoSpot(Pixel base, Pixel texture, Pixel colour, float k, float ratio, float const* table)
{
    DoAmbient(base, texture, colour, k * table[FalloffIndex(ratio)]);
}

Pixel cFloatPixel::ConvertToPixel(int alpha) const
{
    return nPixel::Make(static_cast<unsigned>(alpha), Premultiplied(r, alpha), Premultiplied(g, alpha),
                        Premultiplied(b, alpha));
}

} // namespace nFilterStack
