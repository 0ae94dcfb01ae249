// Every bound the program applies to what a file, a setting, a template, a stack
// or a script can ask, named once with the reason for its value. Code and
// messages take their numbers from here. Header-only: the script plug-in, which
// links nothing of the program, reads its bounds here too.
#pragma once

#include <cstddef>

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

// Scripts (the interpreter plug-in).

// The runs nested in one another: a run a script's host command starts holds its
// own frames and the host's between the two.
constexpr int kScriptNestedRuns = 16;
// The call levels of every script running on a thread, a run counting as
// kScriptRunLevels. Measured on the main thread: a call level takes 1.1 KiB of
// stack in the optimised build (and under the address sanitizer with its stacks
// for locals), 2.9 KiB under the sanitizer without them; a run with the host's
// frames between it and the run around it 19 KiB and 23 KiB, less than its
// levels. The bound so takes at most 2.2 MiB and 5.7 MiB of the main thread's
// 8 MiB, leaving kScriptStackReserve and the program's own frames.
constexpr int kScriptCallLevels = 2000;
constexpr int kScriptRunLevels = 20;
// The least stack left below a call for the host and the message of a failure: a
// thread of a smaller stack stops its scripts there.
constexpr long kScriptStackReserve = 1l << 20;
// The bytes the interpreter holds for every script running at once (lines and
// expressions read, variables, array elements, call frames, values computed).
// Ordinary code reads into 25 to 90 bytes per byte (a file of empty lines into
// 192), so a hand-written script of a few hundred kilobytes holds some 30 MiB at
// the most, and many texts of the longest length fit beside it.
constexpr std::size_t kScriptHeldBytes = std::size_t(256) << 20;
// The longest text a script value holds: paths, command lines and the host's
// replies (at most 64 KiB) are far shorter; a script may still build a text of
// several megabytes.
constexpr std::size_t kScriptTextLength = std::size_t(16) << 20;
// The bytes of script read for every script running at once, includes and the
// scripts a host command runs inside another counted together: a script read
// takes up to about 200 bytes of memory per byte (a file of empty lines), and
// hand-written scripts are a few hundred kilobytes at the most.
constexpr long long kScriptBytes = 4ll << 20;

} // namespace nLimits
