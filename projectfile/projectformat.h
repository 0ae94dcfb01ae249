// Chunk identifiers and fixed sizes of the project file.
#pragma once

// Frame numbers a project file may give lie within those a project holds
// (FramesWithinLimit): a file that goes past is damaged.
#include "project/framelimit.h"

#include <cstdint>

namespace nProjectFile {

constexpr std::uint32_t Id(char const (&s)[5])
{
    return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
           (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

constexpr int kHeaderSize = 104;     // LRHD
constexpr int kSoundSize = 2088;     // AUDF, LRBG
constexpr int kSoundPathAt = 40;
constexpr int kSoundPathSize = 2048;
constexpr int kThumbnailSide = 128;  // XS24
constexpr int kIconSide = 64;        // the project switch's thumbnail

// LRHD offsets.
enum : int {
    kHdVersion = 0,
    kHdStart = 4,
    kHdStop = 8,
    kHdCount = 12,
    kHdDensity = 16,
    kHdAux1 = 24,
    kHdFlags = 28,
    kHdAux2 = 40,
    kHdAfter = 44,
    kHdExpanded = 46,
    kHdFraction = 48,
    kHdBefore = 52,
    kHdThumbnail = 54,
    kHdColourTag = 56,
};

} // namespace nProjectFile
