// Glow: the image's coverage filled with a colour, blurred, and laid behind
// the image wherever it is more opaque than the image.
#pragma once

#include "core/pixel.h"
#include "filterstack/filterclass.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterBoundedDouble;
class cParameterColorAlpha;

class cFSFGlow : public cFilter {
    VELMORA_FILTER_CLASS(cFSFGlow)
public:
    explicit cFSFGlow(cStack* stack);
    ~cFSFGlow() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    // The coverage of src in the colour (premultiplied, from the alpha only) into dst
    // of the same size; src may be dst.
    static void Silhouette(RGBABlock const* src, RGBABlock* dst, Pixel colour);
    // glow laid behind dst where it is more opaque; both of one size.
    static void LayBehind(RGBABlock const* glow, RGBABlock* dst);

    cParameterBoundedDouble* radiusX = nullptr; // pixels
    cParameterBoundedDouble* radiusY = nullptr; // pixels
    cParameterColorAlpha* colour = nullptr;
};

} // namespace nFilterStack
