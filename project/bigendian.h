// 32-bit and 16-bit big-endian numbers of the project file.
#pragma once

#include <cstdint>

inline void PutBE32(unsigned char* p, std::int32_t v)
{
    // The unsigned copy keeps the bit pattern of a negative number: -2 is stored as FF FF FF FE.
    const std::uint32_t u = std::uint32_t(v);
    p[0] = (unsigned char)(u >> 24);
    p[1] = (unsigned char)(u >> 16);
    p[2] = (unsigned char)(u >> 8);
    p[3] = (unsigned char)u;
}

inline std::int32_t GetBE32(unsigned char const* p)
{
    // Each byte is widened before its shift; 0x80 or more shifted by 24 as an int would run into
    // the sign bit.
    return std::int32_t((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
                        std::uint32_t(p[3]));
}

inline void PutBE16(unsigned char* p, std::int16_t v)
{
    const std::uint16_t u = std::uint16_t(v);
    p[0] = (unsigned char)(u >> 8);
    p[1] = (unsigned char)u;
}

inline std::int16_t GetBE16(unsigned char const* p)
{
    return std::int16_t((std::uint16_t(p[0]) << 8) | std::uint16_t(p[1]));
}
