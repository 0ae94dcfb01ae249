// Movies read through the movie format registry and the movie library: their
// kind and information.
#pragma once

#include "raster/field.h"

// A name offered to the registered formats: the kind of the first format whose
// information is complete and holds a video track, with that track's size,
// frame count and rate; -1 when none reads it.
int RegistryMovieInfo(char const* path, int* width, int* height, int* count, double* rate);

// The movie library's test: 1009 with the movie's information, or -1.
int OtherMovieInfo(char const* path, int* width, int* height, int* count, nField::eFieldOrder* fieldOrder,
                   double* rate);
