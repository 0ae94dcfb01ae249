// Elliptical erosion: every pixel's alpha becomes the smallest alpha under a
// structuring element centred on it (positions outside the image ignored),
// its colour bytes scaled with it so that its straight colour stays.
#pragma once

#include "core/parallelprocess.h"
#include "core/pixel.h"

#include <atomic>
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

    // The bytes of the tables the block budget refused (the rows of their
    // threads not written), 0 when all was eroded.
    std::uint64_t Refused() const { return mRefused.load(); }

    // The ellipse inscribed in a W × H mask, tested at pixel centres: all four
    // bytes 255 inside (the rim included), 0 outside.
    static void FillMask(RGBABlock* mask);
    // The smallest source alpha under the mask's non-zero pixels with its
    // centre pixel on (x, y); 255 when nothing lies under it.
    unsigned FindMaskMin(int x, int y) const;
    // p with its alpha lowered to least when least is below it, the colour
    // bytes scaled by least / alpha (truncated) so that the straight colour
    // stays; least 0 clears the pixel.
    static Pixel Eroded(Pixel p, unsigned least);

private:
    // The mask as row spans centred on the pixel (index: mask row); false
    // when a row is not one run symmetric about the centre column.
    bool Spans(std::vector<int>& halfWidths) const;
    void Erode(int y, std::uint8_t const* minima);

    RGBABlock* mDst;
    RGBABlock const* mSrc;
    RGBABlock* mMask;
    std::atomic<std::uint64_t> mRefused{0};
};

// (c·m + 0.5)·fl(1/a), c·m + 0.5 exact in floats, lies within 2^-15 of
// (c·m + 0.5)/a, which is at least 0.5/a > 2^-10 from a whole number: its
// truncation is c·m / a. With m = a it is c, so kept pixels stay as they are;
// a row's loop has no branch and vectorises.
inline Pixel cRenderMorphoFastErode::Eroded(Pixel p, unsigned least)
{
    unsigned const a = nPixel::Alpha(p);
    unsigned const m = least < a ? least : a;
    float const inverse = 1.0f / float(int(a | unsigned(a == 0)));
    float const fm = float(int(m));
    auto scaled = [&](int shift) {
        float const c = float(int((p >> shift) & 0xFFu));
        return unsigned(int((c * fm + 0.5f) * inverse)) << shift;
    };
    Pixel const eroded = (m << nPixel::kAlphaShift) | scaled(nPixel::kRedShift) | scaled(nPixel::kGreenShift) |
                         scaled(nPixel::kBlueShift);
    // A transparent pixel under a higher least alpha keeps its colour bytes.
    return a == 0 && least != 0 ? p : eroded;
}
