// Movies read through the movie format registry and the movie library: their
// kind and information.
//
// Stand-in: until the registry and the movie library read movies, no file is
// such a movie: both answer -1 and fill nothing.
#pragma once

#include "raster/field.h"

// A name ending in .avi or .mov offered to the registered formats: the format's
// kind with the first video track's size, frame count and rate; -1 when none reads it.
inline int RegistryMovieInfo(char const*, int*, int*, int*, double*)
{
    return -1;
}

// The movie library's test: 1009 with the movie's information, or -1.
inline int OtherMovieInfo(char const*, int*, int*, int*, nField::eFieldOrder*, double*)
{
    return -1;
}
