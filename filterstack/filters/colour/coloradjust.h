// Colour adjust: brightness, contrast and gamma through one tone table on red,
// green and blue, a saturation table in an integer hue-saturation-lightness
// model, and a rotation of the hue, on straight colours.
#pragma once

#include "core/pixel.h"
#include "filterstack/filterclass.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterAngle;
class cParameterBoundedDouble;

class cFSFColorAdjust : public cFilter {
    VELMORA_FILTER_CLASS(cFSFColorAdjust)
public:
    explicit cFSFColorAdjust(cStack* stack);
    ~cFSFColorAdjust() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;
    // The same from a source of dst's size, in one pass where the processor allows.
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;

    // The tables of a render, from the parameters' values.
    static void BuildToneTable(double brightness, double contrast, double gamma, unsigned char* table);
    static void BuildSaturationTable(double saturation, unsigned char* table);
    // What the saturation table adds to every entry (before its limits).
    static int SaturationAddend(double saturation);
    // Straight pixels, one run: the tone table on red, green and blue; the
    // saturation remap; the hue turned by a fraction of a turn (0: left out).
    static void DoRGBLUT(Pixel* pixels, int n, unsigned char const* table);
    static void DoSaturationLUT(Pixel* pixels, int n, unsigned char const* table);
    static void DoHueRotation(Pixel* pixels, int n, float degrees);
    // The saturation remap with the table of the addend, then the hue
    // rotation: the same bytes as the two steps above, several pixels a step.
    static void DoSaturationAndHue(Pixel* pixels, int n, int addend, float degrees);
    // Single precision; false for a grey colour (hue and saturation 0).
    static bool RGB_to_HSL(float r, float g, float b, float* h, float* s, float* l);

    cParameterBoundedDouble* brightness = nullptr;
    cParameterBoundedDouble* contrast = nullptr;
    cParameterBoundedDouble* saturation = nullptr;
    cParameterBoundedDouble* gamma = nullptr;
    cParameterAngle* hue = nullptr;
};

} // namespace nFilterStack
