// Playing a frame source in the internal movie player.
//
// Stand-in: until the internal player exists nothing is played; the call
// returns at once and the caller closes the sequence as usual.
#pragma once

struct MovieSequence;

// Plays the sequence (looping when loop is not 0) and returns when playing is over.
inline void PlayMoviePreview(MovieSequence*, int /*loop*/, int)
{
}
