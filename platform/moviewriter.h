// Writing MOV files through FFmpeg: one video track of a chosen codec with a
// time scale of our choosing, and an optional PCM sound track ('raw ' for
// 8-bit samples, 'sowt' otherwise). The movie is written beside its name and
// renamed onto it only when it is complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The video codecs the writer knows, in the order they are offered.
enum class eMovieCodec : int { kAnimation = 0, kPNG = 1, kProRes4444 = 2, kPhotoJPEG = 3, kH264 = 4 };

struct cMovieCodecInfo {
    eMovieCodec codec;
    char const* name;  // shown to the user
    bool alpha;        // can keep an alpha channel
};

// The known codecs that this FFmpeg build can encode.
std::vector<cMovieCodecInfo> AvailableMovieCodecs();
bool MovieCodecAvailable(eMovieCodec codec);

struct cMovieWriterSetup {
    int width = 0, height = 0;
    int timeScale = 600;        // video time units per second
    double rate = 25.0;         // frames per second, a hint for the encoder
    eMovieCodec codec = eMovieCodec::kAnimation;
    bool alpha = true;          // keep the alpha channel where the codec can
    int quality = 50;           // 0 .. 100 for the lossy codecs
    int keyInterval = 10;       // frames between key frames
    // Sound; channels 0 for none.
    int channels = 0, sampleRate = 0, bits = 0;
};

constexpr int kMovieWriterSlack = 256;

class cMovieWriter {
public:
    // A movie under way for path; null when the codec, the sizes or the file
    // cannot be used. A failure of the file is told to the user (naming it and
    // the reason), and so is a failure of a later write, the close or the
    // rename; *told says whether the user was told why Create failed.
    static std::unique_ptr<cMovieWriter> Create(char const* path, cMovieWriterSetup const& setup,
                                                bool* told = nullptr);
    // Whether the user was told why the movie failed (its file, or a stop on the break).
    bool Told() const;
    // Removes what was written unless Finish succeeded.
    ~cMovieWriter();
    cMovieWriter(cMovieWriter const&) = delete;
    cMovieWriter& operator=(cMovieWriter const&) = delete;

    // One picture of width x height pixels in Pixel's byte order (alpha, red,
    // green, blue; straight alpha), rows following each other and at least
    // kMovieWriterSlack readable bytes after the last (the scaler's vector code
    // reads past a row's end), lasting duration units of the time scale.
    [[nodiscard]] bool PutFrame(std::uint8_t const* pixels, int duration);
    // The picture of the next frame, filled in place and then sent by
    // PutPicture: rows of PutFrame's pixels stride bytes apart (a multiple of
    // 4), the encoder's own frame when it takes that layout. With keep it holds
    // the last picture sent this way (transparent before the first); without,
    // its contents are undefined. Null on failure.
    std::uint8_t* NextPicture(bool keep, std::ptrdiff_t& stride);
    [[nodiscard]] bool PutPicture(int duration);
    // Interleaved sample frames of the sound track (whole frames only).
    [[nodiscard]] bool PutSound(std::uint8_t const* bytes, int byteCount);
    bool HasSound() const;
    // Completes the file and puts it in place: true when every write, the
    // close and the rename worked; otherwise the movie is removed.
    bool Finish();

private:
    cMovieWriter();
    struct cState;
    std::unique_ptr<cState> mState;
};
