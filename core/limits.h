// Every bound the program applies to what a file, a setting, a template, a stack
// or a script can ask, named once with the reason for its value. Code and
// messages take their numbers from here.
#pragma once

namespace nLimits {

// Bytes of the strip or tile buffers a TIFF image is decoded through at once: a file
// of larger chunks decodes on fewer processors (one at the least).
constexpr unsigned long long kTiffChunkBuffers = 64ull << 20;

// Frame numbers lie within -kFrameNumber ... kFrameNumber (as many frames as an
// export makes), so that a project's length and sums over its frames stay well within int.
constexpr int kFrameNumber = 1 << 20;

} // namespace nLimits
