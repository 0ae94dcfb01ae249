// Little- and big-endian numbers in byte arrays, the one set for image files,
// movies and project files. The readers answer unsigned values; a field that
// holds a signed number is converted by its reader (std::int32_t, std::int16_t).
#pragma once

#include <cstdint>

inline unsigned GetLE16(std::uint8_t const* p)
{
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}
inline std::uint32_t GetLE32(std::uint8_t const* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
inline unsigned GetBE16(std::uint8_t const* p)
{
    return (unsigned(p[0]) << 8) | unsigned(p[1]);
}
inline std::uint32_t GetBE32(std::uint8_t const* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}
inline void PutLE16(std::uint8_t* p, unsigned v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
inline void PutLE32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
inline void PutBE16(std::uint8_t* p, unsigned v)
{
    p[0] = std::uint8_t(v >> 8);
    p[1] = std::uint8_t(v);
}
inline void PutBE32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (24 - 8 * i));
}
