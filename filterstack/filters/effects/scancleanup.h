// ScanCleanup: the image turned into black ink whose opacity follows a tone
// curve of each pixel's lightness, scaled by the pixel's own alpha.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterProfile;

class cFSFScanCleanup : public cFilter {
    VELMORA_FILTER_CLASS(cFSFScanCleanup)
public:
    explicit cFSFScanCleanup(cStack* stack);
    ~cFSFScanCleanup() override = default;

    // The curve (0, 0), (0.25, 0), (0.75, 1), (1, 1).
    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* image, cRenderContext const& context) override;

    // The ink opacity (0 .. 255) of every lightness, from the curve's table of
    // 256 entries (entry i for input 1 − i/256); entries the curve does not
    // reach take the nearest entry it does.
    static void InkTable(cProfile const& curve, unsigned char (&ink)[256]);

    cParameterProfile* curve = nullptr;
};

} // namespace nFilterStack
