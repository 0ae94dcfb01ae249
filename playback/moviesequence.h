// Opening a file as a frame source (project/moviesequence.h).
#pragma once

#include "raster/field.h"

struct MovieSequence;

// Opens a file as a frame source under the current alpha load mode; null when it cannot.
MovieSequence* OpenMovieFileSequence(char const* path);
// The movie kind of a file (1001 DEEP, 1003 GIF) with its size, frame count,
// field order, rate and pixel aspect; -1 when it is no movie.
int IsMovieSequenceEx(char const* path, int* width, int* height, int* frameCount, nField::eFieldOrder* fieldOrder,
                      double* rate, double* aspect);
// The movie kind of a name's extension: 1002 FLI/FLC, 1001 DIP/DEEP, 1003 GIF,
// 1009 QuickTime and other movies; -1 otherwise.
int TestMovieExtension(char const* path);
