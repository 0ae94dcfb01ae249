// Background generator: a two-colour gradient (top to bottom or left to
// right) or a four-corner one, laid onto the frame with a blending mode.
#pragma once

#include "blend/blendingmodes.h"
#include "filterstack/filterclass.h"
#include "raster/field.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterColorAlpha;
class cParameterGroup;
class cParameterGroupEnum;
template <class T>
class cParameterEnum;

class cFSFBackgroundGenerator : public cFilter {
    VELMORA_FILTER_CLASS(cFSFBackgroundGenerator)
public:
    enum eGradient : int { kVertical = 0, kHorizontal = 1, kFourCorners = 2 };

    explicit cFSFBackgroundGenerator(cStack* stack);
    ~cFSFBackgroundGenerator() override = default;

    // The colours back to their defaults; the choice and the mode stay.
    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    // The gradient of the current choice into the rows of the field.
    void RenderBackground(RGBABlock* block, nField::eFieldPosition field) const;

    cParameterGroupEnum* gradient = nullptr;
    cParameterGroup* vertical = nullptr;
    cParameterGroup* horizontal = nullptr;
    cParameterGroup* corners = nullptr;
    cParameterColorAlpha* top = nullptr;
    cParameterColorAlpha* bottom = nullptr;
    cParameterColorAlpha* left = nullptr;
    cParameterColorAlpha* right = nullptr;
    cParameterColorAlpha* topLeft = nullptr;
    cParameterColorAlpha* topRight = nullptr;
    cParameterColorAlpha* bottomRight = nullptr;
    cParameterColorAlpha* bottomLeft = nullptr;
    cParameterEnum<eBlendingModesRGBA>* blending = nullptr;
};

} // namespace nFilterStack
