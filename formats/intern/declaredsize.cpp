/*
 * Computes size bounds that saturate at the largest 64-bit value instead of wrapping, so an absurd
 * declared size can't turn into a small one.
 */
#include "formats/intern/declaredsize.h"

#include <limits>

std::uint64_t Units(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::uint64_t>::max() : product;
}

std::uint64_t LeastBytes(std::uint64_t count, cPacking packing)
{
    if (count == 0)
        return 0;
    if (packing.units == 0)
        return std::numeric_limits<std::uint64_t>::max();
    // 128 bits hold the product and the rounding term without overflow. 300 units at kPackBits
    // give (600 + 127) / 128 = 5 bytes.
    unsigned __int128 const bytes =
        (static_cast<unsigned __int128>(count) * packing.bytes + packing.units - 1) / packing.units;
    return bytes > std::numeric_limits<std::uint64_t>::max() ? std::numeric_limits<std::uint64_t>::max()
                                                              : std::uint64_t(bytes);
}

bool DeclaredSizeHeld(std::uint64_t available, std::uint64_t least)
{
    return least <= available;
}
