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
// Frame numbers lie within -kFrameNumber ... kFrameNumber (as many frames as an
// export makes), so that a project's length and sums over its frames stay well within int.
constexpr int kFrameNumber = 1 << 20;

// The filters a stack holds: one made by hand holds a few dozen; each filter in
// the panel costs a line of widgets (some 330 KB), and the panel takes 500 of them
// in about a second.
constexpr int kStackFilters = 500;

// The colour cases a palette holds: the picker shows them sixteen a row, and
// the palette files it reads give at most this many.
constexpr int kPaletteColours = 1024;

// The points of each of a gradient's two lists: a ramp drawn by hand holds a few
// dozen, one made from a palette at most 256, and a stack of filters that each
// hold this many still reads back in about a second.
constexpr int kGradientPoints = 65536;

} // namespace nLimits
