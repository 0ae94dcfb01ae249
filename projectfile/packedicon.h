// A picture compiled into the program: run-length packed 4-byte pixels stored
// blue, green, red, alpha (premultiplied).
#pragma once

#include <cstddef>

struct RGBABlock;

// A new w x h block of the unpacked picture; null when it cannot be allocated
// or the table holds fewer pixels.
RGBABlock* UnpackIcon(unsigned char const* table, std::size_t size, int w, int h);
