// Every bound the program applies to what a file, a setting, a template, a stack
// or a script can ask, named once with the reason for its value. Code and
// messages take their numbers from here.
#pragma once

namespace nLimits {

// Bytes of the strip or tile buffers a TIFF image is decoded through at once: a file
// of larger chunks decodes on fewer processors (one at the least).
constexpr unsigned long long kTiffChunkBuffers = 64ull << 20;

// A settings file (configuration, preset, bin, list, panel ...) is held whole in
// memory, at about six times its size in entries and indexes. Those the program
// writes stay far below: a configuration with every panel's keys is some 50 KB,
// and one with a hundred palettes of 256 colours, a hundred paths and as many
// custom panels under 2 MiB. At 16 MiB one costs about 100 MB and a second's
// reading; past it a file is no settings file of the program's and is refused.
inline constexpr long long kSettingsFileBytes = 16ll << 20;

} // namespace nLimits
