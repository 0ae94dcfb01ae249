// The compression settings of written movies: chosen once through the
// compression requester and kept for the rest of the process.
#pragma once

#include "platform/moviewriter.h"

struct RGBABlock;

struct cMovieCompression {
    eMovieCodec codec = eMovieCodec::kAnimation;
    int quality = 50;      // percent, for the lossy codecs
    int keyInterval = 10;  // frames between key frames
};

// The settings in use, and whether the user chose them.
cMovieCompression& MovieCompression();
bool MovieCompressionChosen();
void SetMovieCompression(cMovieCompression const& settings);

// The requester: edits the settings shown over the test image; true when the
// user accepted them.
bool MovieCompressionRequester(cMovieCompression& settings, RGBABlock const* image);
