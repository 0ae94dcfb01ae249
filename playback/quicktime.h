// Movies read and written through the platform's movie library: what the
// program calls "QuickTime" movies, on FFmpeg. Handles are untyped; a reading
// handle lives from QTOpenMovie to QTCloseMovie, a writing one from
// QTCreateMovie through its frames and sound to QTCloseMovie.
#pragma once

#include "formats/alphamode.h"
#include "raster/field.h"

struct RGBABlock;

// The movie services; started on first use.
bool QTAvailable();
void QTExit();

// 1 when the file is a movie with pictures, with its size, frame count, field
// order (0), rate and pixel aspect (1.0); each output may be null. *rate passes
// in the rate assumed for a movie of one long picture (30 without it).
int QTIsMovieSequence(char const* name, int* width, int* height, int* count, nField::eFieldOrder* fieldOrder,
                      double* rate, double* aspect);

// A movie for reading; rate is the one assumed for a movie of one long picture.
void* QTOpenMovie(char const* name, double rate);
// Frame n into the block, at most the movie's size, converted from the file's
// alpha layout by mode (NoAlpha when the movie has none). 1, or 0 when the
// frame cannot be read.
int QTMovieGetFrame(void* movie, int frame, RGBABlock* block, eAlphaMode mode);
// The movie's size, frame count and rate as opened.
void QTMovieInfo(void* movie, int* width, int* height, int* count, double* rate);

// A new movie of the first image's size at a rate (> 0), with a sound track of
// channels, sampleRate and bits when channels is not 0. Asks for compression
// settings when none were chosen yet; null when cancelled or when the file
// cannot be made. Aspect and field order are not used.
void* QTCreateMovie(char const* name, RGBABlock const* first, double rate, double aspect, int fieldOrder,
                    int channels, int sampleRate, int bits);
// One frame, in the current alpha save mode: 1, or 0 when it cannot be written.
int QTMoviePutFrame(void* movie, RGBABlock const* block);
// Interleaved sound samples: 1, or 0 without a sound track or on failure.
int QTMoviePutAudio(void* movie, unsigned char* samples, int byteCount);
// Closes a reading or writing handle. A written movie is put in place only
// when it is complete: 1; 0 when it failed (nothing is left of it).
int QTCloseMovie(void* movie);
// Closes a handle; a movie being written is removed unfinished (the old file stays).
void QTAbandonMovie(void* movie);

// The compression settings requester: 1 when the user chose settings (kept for
// every later movie of the process), 0 when cancelled.
int QTConfigureMovie(RGBABlock const* image, double rate);

// The length of frame n (counted from 0) of a movie written at a rate, in units
// of the movie's time scale (600, or 2997 at 29.97 frames a second), so that
// the lengths add up to the exact time.
int QTSampleDuration(double rate, long long n);
int QTTimeScale(double rate);
