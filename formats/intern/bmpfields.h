// The pixels of a BMP file of bit fields (compression 3): 16, 24 or 32 bits a
// pixel, each of red, green, blue and alpha the bits of its mask, of any width
// and place, widened or narrowed to 8 bits. A file whose alpha mask is not 0
// stores straight colour with that alpha; without one every pixel is opaque.
#pragma once

#include "core/pixel.h"

#include <cstdint>
#include <vector>

class cBmpFields {
public:
    // Masks red, green, blue, alpha of pixels of bits (16, 24 or 32); bits of a
    // mask past the pixel's are dropped. False for masks no file can hold
    // (overlapping, or no colour at all).
    [[nodiscard]] bool Set(std::uint32_t const masks[4], int bits);

    // count pixels of the file's bytes at src into out, premultiplied; from the
    // right, so that out may be the very row src starts (bytes read before any
    // is written).
    void Convert(std::uint8_t const* src, Pixel* out, int count) const;

private:
    struct cChannel {
        std::uint32_t mask = 0;
        int shift = 0; // to the mask's lowest bit, then past bits beyond 16
        int drop = 0;
        std::vector<std::uint8_t> to8; // the channel's values to 8 bits
        unsigned Of(std::uint32_t v) const { return mask ? to8[((v & mask) >> shift) >> drop] : 0u; }
    };
    cChannel mChannels[4];
    int mBytes = 4;
    bool mAlpha = false;
};
