/*
 * ORs mask into pixels, so one call per plane builds up a row's values; count 16 reads two source
 * bytes.
 */
#include "formats/intern/planarline.h"

void ConvertPlanarLine(unsigned char const* source, std::uint32_t* pixels, int count, std::uint32_t mask)
{
    int const bytes = count / 8;
    for (int i = 0; i < bytes; ++i) {
        unsigned const b = source[i];
        std::uint32_t* out = pixels + 8 * i;
        for (int bit = 0; bit < 8; ++bit)
            if (b & (0x80u >> bit))
                out[bit] |= mask;
    }
}
