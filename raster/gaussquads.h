// The 8-bit Gaussian blur's form for processors with byte dot products (on 512-bit
// vectors, or on 256-bit ones): samples held as quads of four bytes, so that one
// instruction takes four taps.
// Internal to raster/.
//
// A line of samples c (each `stride` elements of one byte apart) is held as 32-bit
// quads Q[e] = (c[e], c[e + s], c[e + 2s], c[e + 3s]), byte 0 first, each byte
// biased to c - 128 so that it reads as a signed byte. The whole symmetric kernel of
// taps -R .. R runs as quads of four weights (unsigned bytes): quad m reads
// Q[e + (4m - R) s]. The centre weight 256 does not fit a byte: it is held as 255 and
// the centre sample added once more. The biases sum to 128 times the kernel's sum,
// which the sums start from, so they come out as the plain integer convolution.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nGaussQuads {

// The forms of the functions below: on 512-bit vectors (AVX-512 VNNI and VBMI) or on
// 256-bit ones (AVX-VNNI, nGaussQuads256). The form changes no result; RowQuads' order
// is the form's own, for the same form's ConvolveRows.
enum eForm { kNone = 0, k256 = 1, k512 = 2 };
// Whether the processor runs the form.
bool Runs(eForm form);
// The best form the processor runs and the blur is to use: k512 not while the 512-bit
// forms are turned off (nWideVectors); kNone while this form is turned off (SetUsed) or
// where the processor has none.
eForm Form();
// Whether the blur is to use a form: Form() is not kNone.
bool Available();
// Turns the blur's use of this form off and on again (on by default), so that tests
// reach the other forms on processors that have this one.
void SetUsed(bool used);
// The fewest taps the column pass takes this form for: with fewer, holding four rows
// as quads costs more than the pair form's two. Tests set 1 to reach it for every kernel.
constexpr int kColumnTaps = 6;
int ColumnTaps();
void SetColumnTaps(int taps);

// Quads of the kernel of `taps` taps (R = taps - 1).
int QuadCount(int taps);
// The weights of taps -R .. R four at a time, zero past tap R, the centre as 255.
void PackQuads(const unsigned short* weights, int taps, std::uint32_t* quads);

// Q[e] for e in [0, count), count a multiple of 16, from bytes c[e + 4t] (t = 0 .. 3)
// of `line`: the quads of a line of pixels. Reads count + 48 bytes.
void LineQuads(eForm form, std::uint32_t* q, const std::uint8_t* line, int count);

// The quads of rows a .. d (in that order) for count elements, count a multiple of
// 64, in the order the form's column convolution writes back: for k512, within each
// 64 elements, the four 16-lane vectors hold elements 16L + 4v .. 16L + 4v + 3 of lane
// group L.
void RowQuads(eForm form, std::uint32_t* q, const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
              const std::uint8_t* d, int count);

// out[e] = trunc(float(acc) * inv) for e in [0, count), acc the sum of the kernel of
// `taps` taps around element e, read from quads starting at first = Q + e - R stride.
// ConvolveLine reads quads made by LineQuads (up to count rounded up to 64). Only count
// bytes are written.
void ConvolveLine(eForm form, std::uint8_t* out, const std::uint32_t* first, int count, std::ptrdiff_t stride,
                  const std::uint32_t* quads, int taps, std::int64_t sum, float inv);
// The same for `rows` lines of quads made by RowQuads (read up to count rounded up to
// 64), line y from first + y stride into out + y outStride.
void ConvolveRows(eForm form, std::uint8_t* out, std::ptrdiff_t outStride, const std::uint32_t* first, int count,
                  int rows, std::ptrdiff_t stride, const std::uint32_t* quads, int taps, std::int64_t sum, float inv);

} // namespace nGaussQuads
