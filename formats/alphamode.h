// How files store transparency, and the process-wide mode used when images are loaded.
#pragma once

#include <cstdint>

enum eAlphaMode : std::int32_t {
    Guess = 0,
    PreMultiply = 1,
    NoPreMultiply = 2,
    NoAlpha = 3,
    AlphaOnly = 4,
    BinaryAlpha = 5,
};

// Sets the load mode; answers the previous one.
eAlphaMode SetAlphaLoadMode(eAlphaMode mode);
eAlphaMode GetAlphaLoadMode();
