// The coverage curve of the log mask blend: entry i (0 ... 255) is the fraction, 0 to 1, of
// the headroom 65535 - d added to a stroke-mask sample d for a dab coverage of high byte i.
// The brush tool that stamps in that mode fills all 256 entries before it stamps.
#pragma once

inline double gBlendLogLut[256] = {};
