// ToonShading: a one-colour shade over the covered part of the image, strong
// where the shape's edge lies far away in a direction and fading toward it.
// On the canvas a fan edits the direction, the walk length (size) and the
// cone of directions (spread) around a movable centre.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cFilterStackMetaAngleSize;
class cParameterAngle;
class cParameterBool;
class cParameterBoundedDouble;
class cParameterBoundedInteger;
class cParameterColor;
class cParameterPoint2;
class cParameterProfile;

class cFSFToonShading : public cFilter {
    VELMORA_FILTER_CLASS(cFSFToonShading)
public:
    explicit cFSFToonShading(cStack* stack);
    ~cFSFToonShading() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    cMetaContext* InstallMeta() override;

    cParameterColor* colour = nullptr;
    cParameterBoundedDouble* amount = nullptr; // percent
    cParameterProfile* profile = nullptr;
    cParameterBoundedDouble* size = nullptr; // pixels
    cParameterAngle* angle = nullptr;
    cParameterBoundedDouble* spread = nullptr; // degrees
    cParameterBoundedInteger* samples = nullptr;
    cParameterBool* borderIsEdge = nullptr;
    cParameterBool* shadeOnly = nullptr;
    cParameterPoint2* centre = nullptr; // anchors the canvas handles only
    // The fan of the last canvas context; owned by that context.
    cFilterStackMetaAngleSize* fan = nullptr;
};

} // namespace nFilterStack
