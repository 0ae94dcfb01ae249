// Bevel: the shapes of the frame (found from its alpha) given a lit, raised
// rim, inside, outside or both, with a highlight and a shadow colour.
#pragma once

#include "filterstack/filterclass.h"

#include <cstdint>

namespace nFilterStack {

class cParameterAngle;
class cParameterBoundedDouble;
class cParameterBoundedInteger;
class cParameterColor;
template <class T>
class cParameterEnum;

class cFSFBevel : public cFilter {
    VELMORA_FILTER_CLASS(cFSFBevel)
public:
    enum eMode : std::int32_t { eInner = 0, eOuter = 1, eBoth = 2 };

    explicit cFSFBevel(cStack* stack);
    ~cFSFBevel() override = default;

    bool IsInPlace() const override { return false; }
    void ResetAllValues() override;
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;

    cParameterEnum<eMode>* mode = nullptr;
    cParameterBoundedDouble* width = nullptr;
    cParameterBoundedInteger* softness = nullptr;
    cParameterAngle* azimuth = nullptr;
    cParameterAngle* elevation = nullptr;
    cParameterBoundedDouble* rounding = nullptr;
    cParameterBoundedDouble* highlightIntensity = nullptr;
    cParameterColor* highlight = nullptr;
    cParameterBoundedDouble* shadowIntensity = nullptr;
    cParameterColor* shadow = nullptr;

private:
    // One engine at the current values, dst rendered from src: 0, or the bytes
    // of a map the block budget refused.
    std::uint64_t Bevel(RGBABlock const* src, RGBABlock* dst, double aspect) const;
};

} // namespace nFilterStack
