// Kaleidoscope: a wedge of the frame repeated around a centre, every second
// copy mirrored. Two centres (where the pattern stands, where the slice is
// taken) and their angles are dragged on the canvas.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterAngle;
class cParameterBool;
class cParameterBoundedInteger;
class cParameterPoint2;

class cFSFKaleidoscop : public cFilter {
    VELMORA_FILTER_CLASS(cFSFKaleidoscop)
public:
    explicit cFSFKaleidoscop(cStack* stack);
    ~cFSFKaleidoscop() override = default;

    void ResetAllValues() override;
    void ResetParameter(cParameter* parameter) override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    cMetaContext* InstallMeta() override;

    cParameterPoint2* destinationCentre = nullptr; // project pixels
    cParameterPoint2* sourceCentre = nullptr;
    cParameterBoundedInteger* segments = nullptr;  // the turn holds twice as many wedges
    cParameterAngle* slice = nullptr;              // degrees
    cParameterAngle* turn = nullptr;               // degrees
    cParameterBool* tile = nullptr;                // read the frame with wrap-around
};

} // namespace nFilterStack
