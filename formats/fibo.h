// Fibonacci-delta bodies of DEEP stills (compression 5): every channel of a row
// is a stream of 4-bit indexes into sixteen deltas (a VLDC chunk), an index of
// delta 0 being followed by a repeat count.
#pragma once

#include "core/loadrefusal.h"

#include <cstddef>
#include <cstdint>

#include "core/pixel.h"

class cFileReader;
struct RGBABlock;
struct dloc;
struct vldc;

// Writes the image as a compression-5 DEEP file; 0, or -1 after a warning (the
// file that was there is kept).
[[nodiscard]] int SauveFibo(char const* path, RGBABlock const* image);
// Decodes a body of bodySize bytes at the reader's position (bits 24 or 32);
// premultipliedAlpha is the offset of a premultiplied alpha, -1 when the alpha
// is straight. Why not.
cLoadRefusal LiDeltaBod(cFileReader& file, std::uint32_t bodySize, RGBABlock* image, dloc const& location,
                        vldc const& table, int premultipliedAlpha, int bitsPerPixel);
// One row of four (red, green, blue, alpha) or three channels from source (end
// bounds it; codes past it leave the rest of the row as it was); the bytes used.
std::size_t DepackLigneFibo(std::uint8_t const* source, std::uint8_t const* end, Pixel* row, int width,
                            std::int16_t const* table);
std::size_t DepackLigneFibo24(std::uint8_t const* source, std::uint8_t const* end, Pixel* row, int width,
                              std::int16_t const* table);
