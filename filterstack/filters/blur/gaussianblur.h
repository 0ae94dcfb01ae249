// Gaussian blur: the separable Gaussian with its own horizontal and vertical
// radii (the vertical one in square pixels: divided by the pixel aspect) and a
// choice of what the blur reads beyond the edges; field by field in interlaced
// projects.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/parameterenum.h"
#include "raster/gaussblur.h"

namespace nFilterStack {

class cParameterBoundedDouble;

class cFSFGaussianBlur : public cFilter {
    VELMORA_FILTER_CLASS(cFSFGaussianBlur)
public:
    explicit cFSFGaussianBlur(cStack* stack);
    ~cFSFGaussianBlur() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    cParameterBoundedDouble* horizontal = nullptr; // 0 .. 200 pixels
    cParameterBoundedDouble* vertical = nullptr;   // 0 .. 200 square pixels
    cParameterEnum<cFastGauss2::eBorderMode>* border = nullptr;
};

} // namespace nFilterStack

// The script's Gaussian blur of the page image in place, the edge pixel repeated.
void FaitQuorvelGBlur(double x, double y);
