// Half tone: the frame turned into a screen of cells, turned by an angle, whose
// spots show the image's tone in one of five colour modes with one of eight
// spot shapes, shaken by a random jitter and mixed back with the image.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/filters/stylize/halftoneengine.h"

namespace nFilterStack {

class cParameterAngle;
class cParameterBoundedDouble;
template <class T>
class cParameterEnum;

class cFSFHalfTone : public cFilter {
    VELMORA_FILTER_CLASS(cFSFHalfTone)
public:
    explicit cFSFHalfTone(cStack* stack);
    ~cFSFHalfTone() override = default;

    bool IsInPlace() const override { return true; }
    void ResetAllValues() override;
    void Render(RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    cParameterBoundedDouble* cellsAcross = nullptr;
    cParameterBoundedDouble* cellsDown = nullptr;
    cParameterAngle* angle = nullptr;
    cParameterBoundedDouble* jitterAcross = nullptr;
    cParameterBoundedDouble* jitterDown = nullptr;
    cParameterEnum<cRenderHalfTone::eType>* type = nullptr;
    cParameterBoundedDouble* mix = nullptr;
    cParameterEnum<cRenderHalfTone::eMode>* mode = nullptr;
};

} // namespace nFilterStack
