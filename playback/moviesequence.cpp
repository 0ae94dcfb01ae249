#include "playback/moviesequence.h"

MovieSequence* OpenMovieFileSequence(char const*)
{
    return nullptr;
}
