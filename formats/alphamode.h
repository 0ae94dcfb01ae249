// How files store transparency: the process-wide load and save modes and the
// row converters between file pixels and the program's premultiplied pixels.
// File pixels keep the byte order of Pixel (alpha, red, green, blue).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/pixel.h"

enum eAlphaMode : std::int32_t {
    Guess = 0,
    PreMultiply = 1,
    NoPreMultiply = 2,
    NoAlpha = 3,
    AlphaOnly = 4,
    BinaryAlpha = 5,
};

// Set a mode; answer the previous one. The save mode starts as NoPreMultiply,
// the load mode as Guess.
eAlphaMode SetAlphaLoadMode(eAlphaMode mode);
eAlphaMode GetAlphaLoadMode();
eAlphaMode SetAlphaSaveMode(eAlphaMode mode);
eAlphaMode GetAlphaSaveMode();

// While one lives on a thread, GetAlphaLoadMode answers its mode there (a frame
// source's own, for the reads of its frames), whatever the process-wide mode is;
// other threads, reading at the same time, keep theirs.
class cAlphaLoadScope {
public:
    explicit cAlphaLoadScope(eAlphaMode mode);
    ~cAlphaLoadScope();
    cAlphaLoadScope(cAlphaLoadScope const&) = delete;
    cAlphaLoadScope& operator=(cAlphaLoadScope const&) = delete;

private:
    std::int32_t mOuter;
};

// The mode a file's pixels are read by. stated: how the file says it stores its
// alpha (PreMultiply or NoPreMultiply; Guess when it says nothing), taken before
// what the load mode supposes of files; usual: how files of its kind store alpha
// when they say nothing, taken where the load mode only guesses. The load mode's
// other readings (no alpha, alpha alone) still apply.
eAlphaMode FileAlphaMode(eAlphaMode load, eAlphaMode stated, eAlphaMode usual = Guess);

// Internal pixels to file pixels, and back; src may equal dst.
void AlphaChannelModeToFile(Pixel const* src, Pixel* dst, int count, eAlphaMode mode);
void AlphaChannelModeFromFile(Pixel const* src, Pixel* dst, int count, eAlphaMode mode);

// The same over rows of width pixels, strides counted in pixels, spread over
// the processors when the picture is large.
void AlphaRowsToFile(Pixel const* src, std::ptrdiff_t srcStride, Pixel* dst, std::ptrdiff_t dstStride, int width,
                     int height, eAlphaMode mode);
void AlphaRowsFromFile(Pixel const* src, std::ptrdiff_t srcStride, Pixel* dst, std::ptrdiff_t dstStride, int width,
                       int height, eAlphaMode mode);

// Both modes in section "IO" ("AlphaSaveMode", then "AlphaLoadMode").
void LoadAlphaModePrefs();
void SaveAlphaModePrefs();
