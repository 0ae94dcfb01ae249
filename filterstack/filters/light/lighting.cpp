/*
 * Turns a light's settings into the numbers the row kernel reads, and holds the one-pixel
 * arithmetic whose bytes that kernel has to reproduce. Both spot constructors go through
 * PrepareSpot, which fills the falloff table and the half-angle values and then has PrepareBounds
 * search for cosine thresholds. With those thresholds a row can find a falloff index without an
 * arc cosine, while ConeIndex remains the rule they are derived from. cFloatPixel adds light in
 * unclamped floats; clamping waits until ConvertToPixel.
 */
#include "filterstack/filters/light/lighting.h"

#include "core/profile.h"
#include "raster/unmultiply.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace nFilterStack {

namespace {

inline float Channel(float v)
{
    // The negated test also catches a value that is not a number, which would otherwise reach the
    // integer cast in Premultiplied.
    if (!(v > 0.0f))
        return 0.0f;
    return v > 255.0f ? 255.0f : v;
}

inline unsigned Premultiplied(float v, int alpha)
{
    return nUnmultiply::PremultiplyByte(static_cast<unsigned>(Channel(v)), static_cast<unsigned>(alpha));
}

} // namespace

// Dividing percent by 25500 (100 × 255) brings a product of two bytes back to 0..255: at 100
// percent, 255 × 255 × 100 / 25500 is 255.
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
    // A light placed exactly on its target has no direction; the axis then keeps its default
    // instead of a quotient by zero.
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
    // Has to come last: the search calls ConeIndex, which reads inverseHalfAngle.
    PrepareBounds();
}

int cLighting::ConeIndex(float cosine) const
{
    return FalloffIndex(std::acos(cosine) * inverseHalfAngle);
}

namespace {

// Floats in their order as integers, and back (for -1 .. 1).
std::int32_t Ordered(float v)
{
    // Floats hold sign and magnitude, so the bit patterns of negative ones run backwards; the
    // subtraction turns them round. 1.0f becomes 1065353216 and -1.0f becomes -1065353216, and
    // neighbouring floats become neighbouring integers, which lets the search halve over them.
    std::int32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits < 0 ? std::int32_t(0x80000000u - std::uint32_t(bits)) : bits;
}

float FromOrdered(std::int32_t i)
{
    std::int32_t const bits = i < 0 ? std::int32_t(0x80000000u - std::uint32_t(i)) : i;
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

void cLighting::PrepareBounds()
{
    // The index never rises with the cosine over -1 .. 1 (the arc cosine, a
    // product with a positive number and truncation keep the order), so the
    // least cosine of index k or less is found by halving, from a bracket
    // grown out of the cosine of its angle.
    bounded = false;
    // A half-angle of 0 has an infinite inverse and stops here; bounded stays false, and Strengths
    // then calls ConeIndex pixel by pixel.
    if (!(inverseHalfAngle > 0.0f) || !std::isfinite(inverseHalfAngle))
        return;
    bounds[0] = std::numeric_limits<float>::infinity();
    bounds[kTableSize] = -std::numeric_limits<float>::infinity();
    std::int32_t const lowest = Ordered(-1.0f), highest = Ordered(1.0f);
    for (int k = 0; k + 1 < kTableSize; ++k) {
        auto within = [&](std::int64_t i) { return ConeIndex(FromOrdered(static_cast<std::int32_t>(i))) <= k; };
        // The angle at which the index passes k: for a half-angle of 7.5 degrees and k = 511 it is
        // 512/1024 of that, 3.75 degrees.
        double const angle = (k + 1) / (1024.0 * static_cast<double>(inverseHalfAngle));
        float const guess = angle >= 3.141592653589793 ? -1.0f : static_cast<float>(std::cos(angle));
        std::int64_t const at = std::clamp(Ordered(guess), lowest, highest);
        // lo fails (or is below -1), hi holds: the answer is in (lo, hi].
        std::int64_t lo, hi;
        if (within(at)) {
            hi = at;
            std::int64_t step = 1;
            for (lo = at - step; lo >= lowest && within(lo); lo = hi - step) {
                hi = lo;
                step *= 2;
            }
            // The value lowest - 1 is not tested but counts as failing, so that -1 itself can be
            // the answer.
            lo = std::max<std::int64_t>(lo, lowest - 1);
        } else {
            lo = at;
            std::int64_t step = 1;
            for (hi = at + step; hi < highest && !within(hi); hi = lo + step) {
                lo = hi;
                step *= 2;
            }
            // The top needs no test: the arc cosine of 1 is 0, whose index 0 is within every k.
            hi = std::min<std::int64_t>(hi, highest);
        }
        while (hi - lo > 1) {
            std::int64_t const mid = lo + (hi - lo) / 2;
            (within(mid) ? hi : lo) = mid;
        }
        bounds[k + 1] = FromOrdered(static_cast<std::int32_t>(hi));
    }
    bounded = true;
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
