// The vector instructions the row operations use: the best the processor has, chosen
// once at start. Tests set each level in turn; the level never changes a result.
#pragma once

namespace nRowIsa {

enum eLevel { kPlain = 0, kSSE2 = 1, kAVX2 = 2 };

// Whether this processor (and this build) has the level.
bool Available(eLevel level);

// The level in use.
eLevel Level();

// Uses the level from now on; answers false (and changes nothing) when it is not available.
[[nodiscard]] bool SetLevel(eLevel level);

} // namespace nRowIsa
