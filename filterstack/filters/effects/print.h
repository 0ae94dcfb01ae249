// Print: the image as a printed halftone. A clustered-dot screen grown from a
// seed is laid over the image; every pixel becomes one of four coverages
// (none, 150, 210, 255) by its quantised value against the screen's threshold.
// Black and white screens the luminance on the screened alpha, colour each
// channel on an opaque pixel, alpha only the alpha.
#pragma once

#include "core/pixel.h"
#include "filterstack/filterclass.h"

#include <cstdint>

namespace nFilterStack {

class cParameterBoundedInteger;
template <class T>
class cParameterEnum;

class cFSFPrint : public cFilter {
    VELMORA_FILTER_CLASS(cFSFPrint)
public:
    enum eMode : std::int32_t { kBlackAndWhite = 0, kColour = 1, kAlpha = 2 };

    explicit cFSFPrint(cStack* stack);
    ~cFSFPrint() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;

    // Prints the rectangle (x0, y0, w, h) of the block in place with dot size
    // size (0 and 1 both give a 2 × 2 cell); any mode but colour and alpha prints
    // black and white.
    static void FaitPrint(RGBABlock* block, int x0, int y0, int w, int h, int size, int mode);
    // One band of rows of the three modes: its first pixel, the block's row
    // stride, the two halves of the screen (c rows of 2c thresholds each), width,
    // rows, which half (true: a), cell size c.
    static void FaitPrintLigneBW(Pixel* band, int stride, int const* a, int const* b, int w, int rows, bool useA,
                                 int c);
    static void FaitPrintLigne(Pixel* band, int stride, int const* a, int const* b, int w, int rows, bool useA,
                               int c);
    static void FaitPrintLigneAlpha(Pixel* band, int stride, int const* a, int const* b, int w, int rows, bool useA,
                                    int c);

    cParameterEnum<eMode>* mode = nullptr;
    cParameterBoundedInteger* size = nullptr; // 0 .. 40, 0 copies
};

} // namespace nFilterStack
