// Elliptical erosion: every pixel's alpha becomes the smallest alpha under a
// structuring element centred on it (positions outside the image ignored),
// its colour bytes scaled with it so that its straight colour stays.
#pragma once

#include "core/parallelprocess.h"

#include <cstdint>
#include <vector>

struct RGBABlock;

class cRenderMorphoFastErode : public nOS::cParallelProcess {
public:
    // Fills the mask first when fill is set, then erodes the whole source
    // into the destination (same size; nothing otherwise).
    cRenderMorphoFastErode(RGBABlock* dst, RGBABlock const* src, RGBABlock* mask, bool fill);

    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

    // The ellipse inscribed in a W × H mask, tested at pixel centres: all four
    // bytes 255 inside (the rim included), 0 outside.
    static void FillMask(RGBABlock* mask);
    // The smallest source alpha under the mask's non-zero pixels with its
    // centre pixel on (x, y); 255 when nothing lies under it.
    unsigned FindMaskMin(int x, int y) const;

private:
    // The mask as row spans centred on the pixel (index: mask row); false
    // when a row is not one run symmetric about the centre column.
    bool Spans(std::vector<int>& halfWidths) const;
    void Erode(int y, std::uint8_t const* minima);

    RGBABlock* mDst;
    RGBABlock const* mSrc;
    RGBABlock* mMask;
};
