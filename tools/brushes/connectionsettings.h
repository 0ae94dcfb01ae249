// The pen connection settings: speed scale and curve, direction and
// orientation offsets and fade length, read by the pointer dispatch.
//
// Stand-in: until the settings panel exists they keep their defaults.
#pragma once

#include <array>

// Speed scale (0 is read as 10).
inline int Speed = 60;
// The speed curve: 256 output levels for speeds 0 to 1.
inline std::array<unsigned char, 256> SpeedTable = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    return t;
}();
// Direction and orientation offsets, degrees.
inline int C_Dir = 0;
inline int C_Orien = 45;
// Fade length, pixels.
inline double C_Fade = 500;
