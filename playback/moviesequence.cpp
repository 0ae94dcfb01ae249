#include "playback/moviesequence.h"

#include "project/moviesequence.h"

// Stand-in: no movie reader exists yet, so no file opens.
MovieSequence* OpenMovieFileSequence(char const*)
{
    return nullptr;
}
