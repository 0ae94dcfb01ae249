// FLI and FLC animations (8-bit frames over a palette): reading by frame index.
// Frames decode one after the other onto one index buffer; reading an earlier
// frame replays the movie from its start. Every chunk is checked against the
// chunk around it and the file, and every write against the frame.
#pragma once

#include "core/pixel.h"
#include "raster/field.h"

#include <cstddef>
#include <cstdint>

struct RGBABlock;

// True when the file is an FLI (0xAF11) or FLC (0xAF12) movie of depth 8 or 0;
// the outputs given get its size, frame count, no field order and its rate
// (FLI 70 / speed, FLC 1000 / speed; 70 and 20 for speed 0).
bool FliIsMovieSequence(char const* path, int* width, int* height, int* count, nField::eFieldOrder* order,
                        double* rate);
// The reader, or null when the file cannot be opened, is no FLI or FLC, or has
// no pixels.
void* FliOpenMovie(char const* path);
// Frame index (from 0) over the overlap of the movie and the block, opaque; true
// when decoded.
bool FliMovieGetFrame(void* reader, int index, RGBABlock* out);
// Accepts null; true.
bool FliCloseMovie(void* reader);
// The 256 entries of the first palette of the file (unset entries black, all
// opaque): 256, or 0 when the file holds no palette.
[[nodiscard]] int LoadPaletteFLI(char const* path, Pixel* palette);

// Sub-chunk decoders over a frame of width x height index bytes (exposed for
// tests and benchmarks). Each reads only data[0 .. size) and writes only the frame.
namespace nFli {

// Palette packets (types 4 and 11: sixBit expands 6-bit components).
void Palette(std::uint8_t const* data, std::size_t size, std::uint8_t* rgb, bool sixBit);
// Word delta (type 7), byte delta (type 12), byte run (type 15), raw (type 16).
void WordDelta(std::uint8_t const* data, std::size_t size, std::uint8_t* frame, int width, int height);
void ByteDelta(std::uint8_t const* data, std::size_t size, std::uint8_t* frame, int width, int height);
void ByteRun(std::uint8_t const* data, std::size_t size, std::uint8_t* frame, int width, int height);
void Raw(std::uint8_t const* data, std::size_t size, std::uint8_t* frame, int width, int height);
// Index rows to opaque pixels through the palette, over the processors.
void ToPixels(std::uint8_t const* frame, int frameWidth, std::uint8_t const* rgb, RGBABlock* out, int width,
              int height);

} // namespace nFli

// Writing FLC movies (8-bit frames, each coded against the one before; a ring
// frame back to the first is added at close). The file is written beside the
// one it replaces and takes its place only at a good close. Palette, dither and
// colour count come from the FLI settings.
//
// The writer, or null when the first image is empty, wider or higher than
// 65535, the rate is negative or not a number, or the file cannot be made.
// The movie has the first image's size; the delay 1000 / rate ms (1 for a rate
// of 0).
void* FliCreateMovie(char const* path, RGBABlock const* first, double rate);
// Adds the image's colours as entry index of count for a palette common to the
// movie; false when index is not below count or memory runs out.
bool FliMovieCreateGlobalPalette(void* movie, RGBABlock const* image, int index, int count);
// False when the frame cannot be mapped, coded or written, or the movie already
// holds 65535 frames.
bool FliMoviePutFrame(void* movie, RGBABlock const* image);
// Adds the ring frame, completes the header and puts the file in place; frees
// the writer. False (the old file kept) when no frame was written or a write
// failed; true for null.
bool FliCloseWriteMovie(void* movie);
// Frees the writer and removes what it wrote: the old file stays.
void FliAbandonWriteMovie(void* movie);

// Codes one frame (index images of width x height) into out, which holds at
// least FliFrameBound(width, height) bytes: type 15 is a full frame (byte runs,
// whole palette), type 7 a word delta against previous with the palette's
// changes (even widths), type 12 a byte delta (the movie writer's choice for odd
// widths, whose last column word deltas place only by an opcode that not every
// reader places right). The frame's size.
int fli_comp_frame(int width, int height, unsigned char* out, unsigned char const* previous,
                   unsigned char const* previousPalette, unsigned char const* current,
                   unsigned char const* currentPalette, int type);
std::size_t FliFrameBound(int width, int height);
