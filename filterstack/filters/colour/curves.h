// Curves: four user curves on red, green, blue and alpha, or on hue,
// saturation, lightness and alpha, sampled into tables at every render and
// applied to straight colours.
#pragma once

#include "filterstack/filterclass.h"

class cProfile;

namespace nFilterStack {

class cParameterGroup;
class cParameterGroupEnum;
class cParameterProfile;

class cFSFCurves : public cFilter {
    VELMORA_FILTER_CLASS(cFSFCurves)
public:
    enum eMode { eRGBA = 0, eHSL = 1 };

    explicit cFSFCurves(cStack* stack);
    ~cFSFCurves() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;

    void DoRGBALUT(RGBABlock* block);
    void DoHSLOLUT(RGBABlock* block);

    // A curve sampled for an 8-bit input: byte table t[v] from the curve at the
    // entry 255 - v of its 257-entry sampling.
    static void ByteTable(cProfile const& curve, int* table);

    cParameterGroupEnum* mode = nullptr;
    cParameterGroup* rgbaGroup = nullptr;
    cParameterProfile* rgba[4] = {}; // red, green, blue, alpha
    cParameterGroup* hslGroup = nullptr;
    cParameterProfile* hsl[4] = {}; // hue, saturation, lightness, alpha
};

} // namespace nFilterStack
