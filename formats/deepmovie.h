// DEEP movies: a DEEP file of one size holding key frames (NBDK, DBOD) and delta
// frames (DBAN) coded against the frame before; a new key frame follows each
// 4 MiB written.
#pragma once

#include "core/loadrefusal.h"

#include "raster/field.h"

struct RGBABlock;
struct deepMovie;

// Writing. The movie is written beside the file it replaces and takes its place
// when closed. bitsPerPixel 24 writes red, green, blue only; the last two
// arguments are not used. Null after a warning.
void* DeepCreateMovieEx(char const* path, RGBABlock const* first, double framesPerSecond, int bitsPerPixel, double,
                        int);
void* DeepCreateMovie(char const* path, RGBABlock const* first, double framesPerSecond);
// Appends a frame of the movie's size; bytesPerSecond above 0 asks for lossy
// 24-bit deltas of about that rate. 1 for a key frame, the body's size for a
// delta frame, 0 on failure.
[[nodiscard]] int DeepMoviePutFrameEx(void* movie, RGBABlock const* frame, int bytesPerSecond);
[[nodiscard]] int DeepMoviePutFrame(void* movie, RGBABlock const* frame);
// Fixes the counts and sizes and puts the file in place; 1, or 0 for a null
// handle or when the file could not be finished (the old file is kept).
[[nodiscard]] int DeepCloseWriteMovie(void* movie);
// Frees the writer and removes what it wrote: the old file stays.
void DeepAbandonWriteMovie(void* movie);

// Reading.
bool DeepIsMovieSequence(char const* path, int* width, int* height, int* frameCount,
                         nField::eFieldOrder* fieldOrder, double* rate, double* aspect);
// The reader of the movie; null with the refusal in *refusal.
deepMovie* DeepOpenMovie(char const* path, cLoadRefusal* refusal);
// Frame n (from 0): out filled, or the movie's own frame when out has its size
// and the file its layout (valid until the next call); null on failure (a
// damaged body among them), with the refusal in *refusal.
RGBABlock* FastDeepMovieGetFrame(deepMovie* movie, int n, RGBABlock* out, cLoadRefusal* refusal);
// Frame n into out; why not.
cLoadRefusal DeepReadFrame(void* movie, int n, RGBABlock* out);
int DeepCloseMovie(void* movie);
// The movie's size, frame count and rate (0 when it gives none).
void DeepMovieInfo(deepMovie const* movie, int* width, int* height, int* frameCount);
