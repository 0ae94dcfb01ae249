// Writing DEEP movies: created at a path from a first block, one frame appended
// at a time, then closed.
//
// Stand-in: until the DEEP movie writer exists no movie can be created: the
// creation answers null, so a recording warns that the file cannot be made.
#pragma once

struct RGBABlock;

inline void* DeepCreateMovieEx(char const*, RGBABlock const*, double, int, double, int)
{
    return nullptr;
}
inline int DeepMoviePutFrame(void*, RGBABlock const*)
{
    return 0;
}
inline void DeepCloseWriteMovie(void*) {}
