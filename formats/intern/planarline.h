// Spreading one plane of bits over a row of 32-bit words.
#pragma once

#include <cstdint>

// For the first count / 8 bytes of source, bit 7 first, ORs mask into the next
// word of pixels when the bit is set; words of clear bits are left as they are.
void ConvertPlanarLine(unsigned char const* source, std::uint32_t* pixels, int count, std::uint32_t mask);
