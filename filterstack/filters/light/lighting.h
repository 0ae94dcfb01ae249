// One prepared light of the lighting engine: an ambient light reaching every
// pixel alike, or a spot at a height above the image throwing a cone of light
// straight down or at a target point. Everything that does not depend on the
// pixel (falloff table, unit axis, cosine and inverse of the half-angle) is
// computed here, once per light.
#pragma once

#include "core/pixel.h"
#include "core/point3d.h"

#include <array>

class cProfile;

namespace nFilterStack {

class cLighting {
public:
    enum eType : int { eSpotTarget = 0, eSpotDown = 1, eAmbient = 2 };
    static constexpr int kTableSize = 1025;

    // An empty light that lights nothing.
    cLighting() = default;
    // Ambient: intensity in percent.
    cLighting(int id, eType type, float intensity, Pixel colour);
    // Spot aimed at target (its z plays no part); half-angle in degrees.
    cLighting(int id, eType type, cProfile const& falloff, cPoint3D const& position, cPoint3D const& target,
              float halfAngle, float intensity, Pixel colour);
    // Spot pointing straight down.
    cLighting(int id, eType type, cProfile const& falloff, cPoint3D const& position, float halfAngle,
              float intensity, Pixel colour);

    int id = 0;
    eType type = eSpotTarget;
    // Falloff across the cone: entry i at the fraction i/1024 of the half-angle from the axis.
    std::array<float, kTableSize> table{};
    cPoint3D position;
    cPoint3D target;
    cPoint3D axis;
    float inverseHalfAngle = 0.0f;
    float cosHalfAngle = 0.0f;
    float factor = 0.0f; // intensity / 25500
    Pixel colour = 0;
    // The falloff index of a cone cosine found without an arc cosine (the
    // index falls as the cosine rises): entry k + 1 is the least cosine of
    // index k or less (k < 1024), entry 0 lies above every cosine and entry
    // 1025 below; bounded is false when they could not be found.
    std::array<float, kTableSize + 1> bounds{};
    bool bounded = false;

    // The plain rule: the table entry of the arc cosine's fraction of the half-angle.
    int ConeIndex(float cosine) const;

private:
    void PrepareSpot(cProfile const& falloff, float halfAngle, float intensity);
    void PrepareBounds();
};

// The sum of the lights on one pixel, per colour channel on the scale 0..255.
struct cFloatPixel {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    // base + (texture × colour) × factor, each channel replaced.
    void DoAmbient(Pixel base, Pixel texture, Pixel colour, float factor);
    // As DoAmbient with factor × the table's entry for 1024 × ratio: an index
    // beyond 1024 reads 1024, one that is not a number (or negative) entry 0.
    void DoSpot(Pixel base, Pixel texture, Pixel colour, float factor, float ratio, float const* table);
    // The channels clamped to 0..255, premultiplied by alpha.
    Pixel ConvertToPixel(int alpha) const;
};

// The table entry of a falloff ratio (0 on the axis, 1 at the rim).
inline int FalloffIndex(float ratio)
{
    float const at = 1024.0f * ratio;
    if (!(at > 0.0f))
        return 0; // also not a number
    if (at >= 1024.0f)
        return 1024;
    return static_cast<int>(at);
}

} // namespace nFilterStack
