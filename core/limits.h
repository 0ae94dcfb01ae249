// Every bound the program applies to what a file, a setting, a template, a stack
// or a script can ask, named once with the reason for its value. Code and
// messages take their numbers from here.
#pragma once

namespace nLimits {

// Bytes of the strip or tile buffers a TIFF image is decoded through at once: a file
// of larger chunks decodes on fewer processors (one at the least).
constexpr unsigned long long kTiffChunkBuffers = 64ull << 20;

// A settings file (configuration, preset, stack, bin, list, panel ...) is held
// whole in memory. What the program writes stays far below 16 MiB: a
// configuration with every panel's keys is some 50 KB, one with a hundred
// palettes of 256 colours, paths and custom panels under 2 MiB, a stack whose
// effects keep time profiles of hundreds of thousands of points some MiB. A
// file at the bound costs at most about 400 MB and 4 s to read (1.6 million of
// the shortest entries; long ones half that); past it a file is refused.
inline constexpr long long kSettingsFileBytes = 16ll << 20;

} // namespace nLimits
