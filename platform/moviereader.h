// Reading movies through FFmpeg: what the file holds, and the picture shown at
// a time, decoded from the key frame before it (following pictures are decoded
// on without seeking).
#pragma once

#include "core/loadrefusal.h"
#include "platform/mediaopen.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One track of a movie, in the file's order.
struct cMovieTrack {
    bool video = false;      // else sound
    double duration = 0.0;   // seconds
    // Video.
    int width = 0, height = 0;
    long long frames = 0;    // pictures the file holds, at most its headers' count
    double rate = 0.0;       // frames / duration
    bool alpha = false;      // samples carry an alpha channel
    // Sound.
    int channels = 0, sampleRate = 0, bits = 0;
};

class cMovieReader {
public:
    // The movie of a local file; null when FFmpeg cannot open it (why, in
    // failure, where one is given), or when it is a single picture and
    // moviesOnly is set.
    static std::unique_ptr<cMovieReader> Open(char const* path, bool moviesOnly = false,
                                              cMediaFailure* failure = nullptr);
    // Why a file that a movie demuxer takes is no movie the program reads: its
    // pictures larger than the program decodes (Open leaves such a video track
    // out), or a movie of its kind that cannot be read, and why. None for a
    // file no movie demuxer takes, and for a movie that opens.
    static cLoadRefusal Refusal(char const* path);
    ~cMovieReader();
    cMovieReader(cMovieReader const&) = delete;
    cMovieReader& operator=(cMovieReader const&) = delete;

    std::vector<cMovieTrack> const& Tracks() const { return mTracks; }
    // The first video track and the first sound track; null without one.
    cMovieTrack const* Video() const;
    cMovieTrack const* Sound() const;

    // The picture shown at a time (seconds from the movie's start): width x
    // height pixels of the video track in Pixel's byte order (alpha, red,
    // green, blue), straight alpha, 255 where the movie has none; rows follow
    // each other. Null when nothing can be decoded. Valid until the next call.
    std::uint8_t const* PictureAt(double seconds);
    // The same picture as rows stride bytes apart (a multiple of 4, at least width * 4), read
    // in place from the decoder when it holds them in that layout: no copy.
    // Valid until the next call.
    std::uint8_t const* PictureRowsAt(double seconds, std::ptrdiff_t& stride);

private:
    cMovieReader();
    // A video track was left out for the size of its pictures.
    bool mPicturesTooLarge = false;
    struct cState;
    std::unique_ptr<cState> mState;
    std::vector<cMovieTrack> mTracks;
};
