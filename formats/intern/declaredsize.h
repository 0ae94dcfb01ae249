// What a file's bytes can hold. An image file declares its size in a header, and a
// damaged or hostile header can declare far more than the file holds. A declared size
// is trusted only as far as the file's length can carry it at the format's highest
// compression: each reader states that bound as the fewest bytes its data takes for the
// size declared, and asks here before it touches anything of that size. Formats whose
// data has no useful bound (a run that skips to the end, a codec the library drives)
// touch their block only as rows are decoded instead.
#pragma once

#include <cstdint>

// A format's densest packing: at most `units` units of decoded data (pixels, bytes of
// rows, codes) in `bytes` bytes of file.
struct cPacking {
    std::uint64_t units;
    std::uint64_t bytes;
};

namespace nPacking {
// Bytes stored as they are.
inline constexpr cPacking kRaw{1, 1};
// Deflate: a match of 258 bytes in two codes of a bit each.
inline constexpr cPacking kDeflate{1032, 1};
// PackBits (ByteRun1): a byte repeated 128 times in 2 bytes.
inline constexpr cPacking kPackBits{128, 2};
// LZW with codes of up to 12 bits: a code of c bits stands for fewer than 2^c bytes
// (the table holds fewer entries than 2^c), most per bit at 12 bits.
inline constexpr cPacking kLzw12{4096 * 8, 12};
} // namespace nPacking

// a x b, the largest value when it does not fit: the units of a declared size.
std::uint64_t Units(std::uint64_t a, std::uint64_t b);

// The fewest bytes of file in which `count` units can be packed (rounded up; the
// largest value when it does not fit).
std::uint64_t LeastBytes(std::uint64_t count, cPacking packing);

// Whether `available` bytes of file can hold data that needs `least` bytes; when they
// cannot, the warning that the file is too short for the image size it declares.
bool DeclaredSizeHeld(std::uint64_t available, std::uint64_t least);

// That warning alone, for a reader that tests the bound itself.
void WarnSizeNotHeld();
