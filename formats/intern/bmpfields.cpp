/*
 * Turns pixels packed by bit masks into premultiplied 8-bit pixels. Set must succeed first: it
 * checks the masks and builds one lookup table per channel, which Convert then reads for each
 * pixel.
 */
#include "formats/intern/bmpfields.h"

#include "formats/alphamode.h"

#include <bit>

bool cBmpFields::Set(std::uint32_t const masks[4], int bits)
{
    if (bits != 16 && bits != 24 && bits != 32)
        return false;
    mBytes = bits / 8;
    // 32 bits are a case of their own because shifting a 32-bit value by 32 is undefined.
    std::uint32_t const within = bits == 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << bits) - 1;
    std::uint32_t seen = 0;
    for (int c = 0; c < 4; ++c) {
        std::uint32_t const mask = masks[c] & within;
        if (mask & seen)
            return false;
        seen |= mask;
        cChannel& ch = mChannels[c];
        ch.mask = mask;
        if (!mask)
            continue;
        ch.shift = std::countr_zero(mask);
        int const width = 32 - std::countl_zero(mask) - ch.shift;
        // Keeps a table to 65536 entries at most: a 20-bit mask loses its 4 lowest bits.
        ch.drop = width > 16 ? width - 16 : 0;
        std::uint32_t const top = (mask >> ch.shift) >> ch.drop;
        ch.to8.resize(std::size_t(top) + 1);
        // Scales with rounding to nearest: for mask 0x7C00, shift is 10 and top 31, so 16 becomes
        // (4080 + 15) / 31 = 132, and 31 becomes 255.
        for (std::uint32_t v = 0; v <= top; ++v)
            ch.to8[v] = std::uint8_t((std::uint64_t(v) * 255 + top / 2) / top);
    }
    mAlpha = mChannels[3].mask != 0;
    return (mChannels[0].mask | mChannels[1].mask | mChannels[2].mask) != 0;
}

void cBmpFields::Convert(std::uint8_t const* src, Pixel* out, int count) const
{
    for (int x = count - 1; x >= 0; --x) {
        std::uint8_t const* p = src + std::size_t(x) * std::size_t(mBytes);
        std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
        if (mBytes > 2)
            v |= std::uint32_t(p[2]) << 16;
        if (mBytes > 3)
            v |= std::uint32_t(p[3]) << 24;
        unsigned const a = mAlpha ? mChannels[3].Of(v) : 255u;
        out[x] = nPixel::Make(a, mChannels[0].Of(v), mChannels[1].Of(v), mChannels[2].Of(v));
    }
    // Runs in place over the finished row; opaque pixels need no premultiplying.
    if (mAlpha)
        AlphaChannelModeFromFile(out, out, count, NoPreMultiply);
}
