// Opening a file as a frame source (project/moviesequence.h).
#pragma once

struct MovieSequence;

// Opens a file as a frame source under the current alpha load mode; null when it cannot.
MovieSequence* OpenMovieFileSequence(char const* path);
