// Mosaic: the image as a grid of flat cells, or of cells shrunk and enlarged
// again when smooth.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBool;
class cParameterBoundedDouble;

class cFSFMosaic : public cFilter {
    VELMORA_FILTER_CLASS(cFSFMosaic)
public:
    explicit cFSFMosaic(cStack* stack);
    ~cFSFMosaic() override = default;

    bool IsInPlace() const override { return false; }
    void ResetAllValues() override;
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;

    cParameterBool* smooth = nullptr;
    cParameterBoundedDouble* cellWidth = nullptr;
    cParameterBoundedDouble* cellHeight = nullptr;

private:
    // The cells of from into to at the current values (to may be from's own
    // copy when smooth).
    void Cells(RGBABlock const* from, RGBABlock* to) const;
};

} // namespace nFilterStack
