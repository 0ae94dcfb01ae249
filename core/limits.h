// Every bound the program applies to what a file, a setting, a template, a stack
// or a script can ask, named once with the reason for its value. Code and
// messages take their numbers from here. Header-only: the script plug-in, which
// links nothing of the program, reads its bounds here too.
#pragma once

#include <cstddef>
#include <cstdint>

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

// Settings, tables and the system's files.

// The longest line of a settings file: a key and a value hold at most
// cStrRep::kMaxLength characters each, written in at most 8 bytes (the escape
// of a file name's byte, core/configtext.h); anything longer is a damaged file.
constexpr std::size_t kSettingsLineBytes = 16 * 65536;
// The longest text of a text table (.loc) kept: the program's longest is some
// hundred bytes; the rest of a longer definition is read and dropped.
constexpr std::size_t kTextTableText = 65535;
// A control group's file is one line: a longer one is no memory limit.
constexpr std::size_t kContainerFileBytes = 4096;
// The levels walked from a control group up to its hierarchy's root: real
// hierarchies are a few levels deep.
constexpr int kContainerLevels = 64;

// Pictures and memory.

// The largest side of a page or a picture, in pixels: row offsets and the sums
// over a row stay within int.
constexpr int kPageSide = 32767;
// The blocks held for long (the open projects, the image cache, the displays'
// reduced pictures) take together at most the memory limit divided by this:
// one half; the other is for the program itself and the blocks of loads,
// saves, filters and commands, which come and go.
constexpr int kHeldMemoryParts = 2;
// The memory the image cache keeps whatever the pages take, so that it still
// holds some frames beside pages that take the whole share.
constexpr std::uint64_t kCacheFloorBytes = std::uint64_t(16) << 20;
// The largest work block kept between loads (a 8192 x 8192 page): a larger one
// is made again for each load, not held.
constexpr unsigned long long kKeptLoadBlockBytes = 256ull << 20;
// A TIFF strip or tile larger than this (512 MiB) is taken for damage: each is
// decoded whole into a buffer of its size.
constexpr long long kTiffChunkBytes = 1ll << 29;
// The pictures of a movie larger than this are not decoded, nor asked of the
// decoder: a frame of the most pixels takes 256 MiB.
constexpr int kMovieSide = 16384;
constexpr long long kMoviePixels = 64ll * 1024 * 1024;
// The nesting of a movie file's atoms walked: real files nest a handful deep.
constexpr int kMovieAtomDepth = 16;
// The largest side an export of footage makes (its frames lie within
// kFrameNumber).
constexpr int kExportSide = 1 << 16;
// The bytes a display's composite fetches for one piece at once: a piece that
// needs more is laid step after step, so that a thread's buffer stays bounded.
constexpr std::size_t kCompositeRoomBytes = std::size_t(8) << 20;

// Projects, sequences and undo.

// A frame rate, frames a second: from a frame every hundred seconds to
// high-speed footage. Work that a rate multiplies stays bounded by it: a
// particle re-simulation's pre-roll (at most 100 s) takes at most 200,000 steps.
constexpr double kFrameRateLeast = 0.01;
constexpr double kFrameRateMost = 1000.0;
// The layers a project file may declare: beyond this its count is damage.
constexpr int kProjectLayers = 1000000;
// The project templates a template menu lists, in name order: each is read for
// the name the menu shows, and a folder holds a handful.
constexpr int kMenuTemplates = 1000;
// A still layer that a project file asks to make an animation gets one image a
// frame of its range: a longer range is refused.
constexpr int kConvertedRange = 100000;
// The images one load of a sequence makes, whatever the counts and rates asked.
constexpr int kSequenceImages = 1 << 18;
// The frames a clip of a project file may present: beyond this a record is damaged.
constexpr long long kClipFrames = 1ll << 22;
// The undo budget, in MB: a signed 32-bit byte count.
constexpr long long kUndoMegabytes = 2047;

// Stacks, gradients and keys.

// The gradients a gradient list holds: a list made by hand holds a few dozen.
constexpr int kGradients = 4096;
// The nested levels of an expression (parentheses, unary operators, right
// operands, branches) and its instructions: one typed by hand is a line.
constexpr int kExpressionDepth = 256;
constexpr int kExpressionInstructions = 999;
// Keys may lie far apart: past this many whole frames a scan for the nearest
// frame takes every step-th frame, so that it always ends quickly.
constexpr double kKeyScanFrames = 100000.0;
// What one particle engine may hold and do, whatever its parameters ask: a
// system that asks for more gets the most these allow (the filter warns once).
// They decide the simulation itself, the same whichever way a time is reached
// (played, jumped to, exported): a long re-simulation is bounded by the user's
// break, which the engine polls at every step, never by thinning it. The
// parameters' defaults (50 particles a second living 2 seconds) fit well inside.
// Live particles of all the engine's emitters together: births beyond are
// refused. Each is stepped and drawn at every frame; a step costs a few
// nanoseconds a particle, and a particle about 200 bytes.
constexpr std::size_t kParticlesLive = 100000;
// Births of one emitter in one step: a birth costs about as much as 64 particle
// steps, so that a step of ten emitters at their most stays within a few
// hundredths of a second.
constexpr std::size_t kParticleBirths = 10000;
// Births of one particle type in one step, whatever a rate's variation asks.
constexpr double kParticleTypeBirths = 1000000.0;
// Sub-steps a particle walks inside an obstacle in one collision.
constexpr double kCollisionSubSteps = 4194304.0;
// Halvings of a stroke's span after which it is drawn whatever its shape
// (damaged keys).
constexpr int kAutopaintHalvings = 30;
// Samples on each side of a careful radial arc and chords of a fast one,
// whatever the image: longer arcs are sampled more sparsely.
constexpr double kRadialBlurSamples = 8192;
constexpr double kRadialBlurChords = 4096;
// The softness of a bevel's disc blur, in pixels, and the rows of its disc
// however squeezed its aspect: a pixel costs the disc's rows.
constexpr float kBevelSoftness = 1e4f;
constexpr int kBevelBlurRows = 2 * int(kBevelSoftness) + 1;
// A bevel's distance map larger than this is not kept for the next render.
constexpr std::size_t kBevelMapBytes = std::size_t(64) << 20;
// The segments of a kaleidoscope: settings of more copy the source.
constexpr int kKaleidoscopeSegments = 1 << 16;
// The weights of a convolution matrix typed in its panel lie within ±this:
// what the panel's narrow fields show whole.
constexpr int kKernelWeight = 999;
// The streaks of a lens flare, whatever its count asks: each is drawn over the
// flare, and their lengths are one array.
constexpr int kFlareStreaks = 1000;
// The segments an angle range's arc and a manipulation box's edge are drawn
// with on the display, however large.
constexpr int kAngleRangeSegments = 1024;
constexpr int kBoxSegments = 4096;
// The path menu of a stack lists the points of at most kPathMenuFilters
// filters, kPathMenuPoints each, and kPathMenuPaths paths: a menu stays short.
constexpr int kPathMenuFilters = 100;
constexpr int kPathMenuPoints = 1000;
constexpr int kPathMenuPaths = 100000;
// The paths and parameters the keyframes' path menu lists.
constexpr int kKeyPathMenuPaths = 1000;
constexpr int kKeyPathMenuParams = 99;
// The candidates a pixel tracker's search window holds each way: a larger
// window finds nothing more.
constexpr int kTrackSearch = 4096;

// Tools and brushes.

// The tools a bin holds: loading stops there as well as at the first missing
// section.
constexpr int kBinTools = 100000;
// The points of an opacity curve read from a file, whatever count it claims.
constexpr int kOpacityPoints = 100000;
// The polynomial mode evaluates curves of at most this many points; longer ones
// are joined by straight segments.
constexpr int kPolynomialPoints = 1000;
// The entries of an opacity mapping table.
constexpr double kOpacityTableEntries = 1 << 20;
// The width and height of a custom brush's edit state.
constexpr int kBrushSide = 65536;
// A dab larger than this, a side or its samples in all, is refused like a
// failed allocation.
constexpr double kDabSide = 65535;
constexpr double kDabSamples = double(1 << 26);
// The largest radius a pen outline is built with.
constexpr double kPenRadius = 4096.0;
// The characters of the text tool's text (and its 0 byte after them).
constexpr int kTextChars = 2047;
// The largest block a text makes, a side and in pixels.
constexpr double kTextBlockSide = 32768.0;
constexpr double kTextBlockPixels = 64.0 * 1024.0 * 1024.0;
// Halvings of a curve's piece whatever its flatness (at most 65536 segments a
// curve): deeper than any curve whose control lies within about 2e9 pixels of
// its chord needs, so that only absurd or non-finite points reach it.
constexpr int kCurveHalvings = 16;
// Halvings of a traced spline: one flatter than half a pixel is reached long
// before.
constexpr int kTraceHalvings = 40;
// Pieces of a traced ellipse: one per pixel of its larger radius up to this
// radius; beyond, 64 times the root of the radius, each chord then within
// 1/800 pixel of the curve as at this radius, so that the largest traceable
// ellipse (radius 2^24) has 262,144 pieces rather than 16.7 million.
constexpr double kEllipseFineRadius = 4096.0;
// Halvings of a plug-in's freehand stroke.
constexpr int kStrokeHalvings = 12;

// The interface.

// The largest content width or height of a panel.
constexpr int kPanelSide = 32767;
// The panels looked at for a placement or noted as opened: the program opens a
// few dozen at most; past this many (a script opening panel after panel) the
// rest are not looked at, so that a placement stays a bounded search.
constexpr int kPanelsLookedAt = 64;
// How many steps a window cascades past another's corner at most.
constexpr int kCascadeSteps = 64;
// The characters of a key's list of actions: a list this long takes no more.
constexpr int kKeyActionsChars = 4000;
// The tablet events kept for their time stamps, however fast they come: the
// oldest go first.
constexpr std::size_t kTabletStamps = 1024;

// Script commands.

// The items of a script's list request: the list panel shows a few dozen.
constexpr int kRequestItems = 2047;
// The characters a text request holds, from a script or a custom panel.
constexpr int kTextRequestChars = 4000;
// The bytes taken of each argument of a string command (a settings section,
// key or value).
constexpr std::size_t kStringArgumentBytes = 1024;
// A script's header lines are looked for among its first lines only, each cut
// to a length.
constexpr int kScriptHeaderLines = 20;
constexpr std::size_t kScriptHeaderLineBytes = 1022;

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
