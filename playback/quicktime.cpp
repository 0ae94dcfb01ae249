/*
 * Reads and writes movies behind untyped handles, each a cQTMovie holding either a reader or a
 * writer. Opening a movie copies size, frame count and rate from its video track, and frames are
 * then fetched by time, not by index. Creating one takes the size from the first image and the
 * rate from the caller; each picture is converted into the writer's own buffer and submitted with
 * a length in time-scale units. The compression settings live outside the handles and serve each
 * new movie. A handle ends in QTCloseMovie or QTAbandonMovie, which free it.
 */
#include "playback/quicktime.h"

#include "core/limits.h"
#include "core/warn.h"
#include "platform/moviereader.h"
#include "platform/moviewriter.h"
#include "playback/moviecompression.h"
#include "raster/rgbablock.h"

#include <climits>
#include <cmath>
#include <memory>
#include <new>

namespace {

int gServices = 0; // 0 not tried, 1 started

// A handle: a movie being read or written.
struct cQTMovie {
    // Decides which half below is filled: the reader while false, the writer while true. The entry
    // points test it before they touch either pointer.
    bool writing = false;
    int width = 0, height = 0;
    double rate = 0.0;
    // Reading.
    std::unique_ptr<cMovieReader> reader;
    bool video = false, alpha = false, sound = false;
    int count = 0;
    // Writing.
    std::unique_ptr<cMovieWriter> writer;
    // Pictures accepted by the writer so far; this is the index n that gives the next picture its
    // length.
    long long added = 0;
};

// NaN, 0, a negative rate or one above the limit becomes 30, so the frame count derived from it
// stays finite.
double StillRate(double rate)
{
    return std::isfinite(rate) && rate > 0 && rate <= nLimits::kFrameRateMost ? rate : 30.0;
}

// Frame count and rate of a video track; a single picture of a second or more
// is shown as many frames at the given rate.
void FramesOf(cMovieTrack const& video, double givenRate, int& count, double& rate)
{
    long long frames = video.frames;
    rate = video.rate > 0 ? video.rate : givenRate;
    if (frames == 1 && video.duration >= 1.0) {
        // 2 s at 25 a second gives trunc(50 + 1) = 51 frames. The product stays a double until it
        // is compared with INT_MAX, because converting an oversized double to an integer is
        // undefined.
        double const n = std::trunc(video.duration * givenRate + 1);
        frames = n < INT_MAX ? (long long)n : INT_MAX;
        rate = givenRate;
    }
    count = frames > INT_MAX ? INT_MAX : int(frames);
}

} // namespace

bool QTAvailable()
{
    gServices = 1;
    return true;
}

void QTExit()
{
    gServices = 0;
}

// The comparison is exact: 29.97 gets 2997, where a frame is 100 units, while 30000/1001 gets 600
// and relies on the rounding in QTSampleDuration.
int QTTimeScale(double rate)
{
    return rate == 29.97 ? 2997 : 600;
}

int QTSampleDuration(double rate, long long n)
{
    if (rate == 30.0)
        return 20;
    if (rate == 29.97)
        return 100;
    if (rate == 25.0)
        return 24;
    if (rate == 24.0)
        return 25;
    if (rate == 15.0)
        return 40;
    // Written as a negation so that NaN is refused too.
    if (!(rate > 0) || n < 0)
        return 0;
    // Each length is the difference of two truncated times, so rounding errors do not add up. At 7
    // a second the first frames last 85, 86 and 86 units, together 257, which is trunc(3 * 600 /
    // 7).
    long long const d = (long long)std::trunc(double(n + 1) * 600.0 / rate) - (long long)std::trunc(double(n) * 600.0 / rate);
    // Above 600 frames a second a frame still lasts one unit.
    return d < 1 ? 1 : d > INT_MAX ? INT_MAX : int(d);
}

int QTIsMovieSequence(char const* name, int* width, int* height, int* count, nField::eFieldOrder* fieldOrder,
                      double* rate, double* aspect)
{
    if (!QTAvailable() || !name)
        return 0;
    std::unique_ptr<cMovieReader> reader = cMovieReader::Open(name, true);
    cMovieTrack const* video = reader ? reader->Video() : nullptr;
    // A video track whose file holds none of its pictures is no movie to read.
    if (!video || video->frames < 1)
        return 0;
    // *rate is input and output: it has to be read here, before the movie's own rate overwrites it
    // below.
    double const given = StillRate(rate ? *rate : 30.0);
    int frames = 0;
    double movieRate = 0.0;
    FramesOf(*video, given, frames, movieRate);
    if (width)
        *width = video->width;
    if (height)
        *height = video->height;
    if (count)
        *count = frames;
    if (rate)
        *rate = movieRate;
    if (fieldOrder)
        *fieldOrder = nField::eFieldOrder(0);
    if (aspect)
        *aspect = 1.0;
    return 1;
}

void* QTOpenMovie(char const* name, double rate)
{
    if (!QTAvailable() || !name)
        return nullptr;
    auto* movie = new (std::nothrow) cQTMovie;
    if (!movie)
        return nullptr;
    movie->reader = cMovieReader::Open(name, true);
    if (!movie->reader) {
        delete movie;
        return nullptr;
    }
    movie->sound = movie->reader->Sound() != nullptr;
    // A movie with sound alone still opens; video stays false and size, count and rate stay 0, and
    // QTMovieGetFrame then returns 0.
    if (cMovieTrack const* video = movie->reader->Video()) {
        movie->video = true;
        movie->width = video->width;
        movie->height = video->height;
        movie->alpha = video->alpha;
        FramesOf(*video, StillRate(rate), movie->count, movie->rate);
    }
    return movie;
}

// A null handle reports zeros. A writing handle reports a count of 0, since its pictures are
// counted in added.
void QTMovieInfo(void* handle, int* width, int* height, int* count, double* rate)
{
    auto const* movie = static_cast<cQTMovie const*>(handle);
    if (width)
        *width = movie ? movie->width : 0;
    if (height)
        *height = movie ? movie->height : 0;
    if (count)
        *count = movie ? movie->count : 0;
    if (rate)
        *rate = movie ? movie->rate : 0.0;
}

int QTMovieGetFrame(void* handle, int frame, RGBABlock* block, eAlphaMode mode)
{
    auto* movie = static_cast<cQTMovie*>(handle);
    if (!movie || movie->writing || !movie->video || !block || !block->pixels || frame < 0 || !(movie->rate > 0))
        return 0;
    // The middle of the frame's time, clear of rounding at its edges.
    std::ptrdiff_t stride = 0;
    // Frame 10 at 25 a second is asked for at 0.42 s, halfway between 0.40 and 0.44. The stride
    // comes back in bytes.
    std::uint8_t const* pixels = movie->reader->PictureRowsAt((double(frame) + 0.5) / movie->rate, stride);
    if (!pixels)
        return 0;
    eAlphaMode const used = movie->alpha ? mode : NoAlpha;
    int const w = block->width < movie->width ? block->width : movie->width;
    int const h = block->height < movie->height ? block->height : movie->height;
    // The stride is turned from bytes into pixels. The cast keeps the division signed: sizeof is
    // unsigned and would turn a negative stride into a huge one.
    AlphaRowsFromFile(reinterpret_cast<Pixel const*>(pixels), stride / std::ptrdiff_t(sizeof(Pixel)), block->pixels,
                      block->width, w, h, used);
    return 1;
}

void* QTCreateMovie(char const* name, RGBABlock const* first, double rate, double, int, int channels,
                    int sampleRate, int bits)
{
    if (!QTAvailable() || !name || !first || !first->pixels || first->width < 1 || first->height < 1)
        return nullptr;
    // A rate of 0 or below has no frame length.
    if (!std::isfinite(rate) || rate <= 0)
        return nullptr;
    if (channels && (!bits || !sampleRate))
        return nullptr;
    // The requester appears before a file is made, so cancelling leaves nothing behind.
    if (!MovieCompressionChosen() && !QTConfigureMovie(first, rate))
        return nullptr;
    auto movie = std::make_unique<cQTMovie>();
    movie->writing = true;
    movie->width = first->width;
    movie->height = first->height;
    movie->rate = rate;
    cMovieCompression const& settings = MovieCompression();
    cMovieWriterSetup setup;
    setup.width = first->width;
    setup.height = first->height;
    setup.timeScale = QTTimeScale(rate);
    setup.rate = rate;
    setup.codec = settings.codec;
    setup.quality = settings.quality;
    setup.keyInterval = settings.keyInterval;
    setup.alpha = true;
    setup.channels = channels;
    setup.sampleRate = sampleRate;
    setup.bits = bits;
    bool told = false;
    movie->writer = cMovieWriter::Create(name, setup, &told);
    if (!movie->writer) {
        // The writer sets told when the user has already heard the reason, which avoids a second
        // warning.
        if (!told)
            HWarn("Quicktime: Can't Create File");
        return nullptr;
    }
    return movie.release();
}

int QTMoviePutFrame(void* handle, RGBABlock const* block)
{
    auto* movie = static_cast<cQTMovie*>(handle);
    if (!movie || !movie->writing || !block || !block->pixels)
        return 0;
    int const w = block->width < movie->width ? block->width : movie->width;
    int const h = block->height < movie->height ? block->height : movie->height;
    // Converted straight into the encoder's picture; a smaller block leaves
    // the rest of the last frame in place.
    std::ptrdiff_t stride = 0;
    std::uint8_t* rows = movie->writer->NextPicture(w < movie->width || h < movie->height, stride);
    if (!rows)
        return 0;
    AlphaRowsToFile(block->pixels, block->width, reinterpret_cast<Pixel*>(rows), stride / std::ptrdiff_t(sizeof(Pixel)),
                    w, h, GetAlphaSaveMode());
    // A refused picture does not raise added, so the next one takes over its place in time.
    int const duration = QTTimeScale(movie->rate) == 2997 ? 100 : QTSampleDuration(movie->rate, movie->added);
    if (!movie->writer->PutPicture(duration))
        return 0;
    ++movie->added;
    return 1;
}

int QTMoviePutAudio(void* handle, unsigned char* samples, int byteCount)
{
    auto* movie = static_cast<cQTMovie*>(handle);
    if (!movie || !movie->writing || !movie->writer->HasSound())
        return 0;
    return movie->writer->PutSound(samples, byteCount) ? 1 : 0;
}

// Differs from QTCloseMovie in skipping Finish, the step that completes a written movie.
void QTAbandonMovie(void* handle)
{
    delete static_cast<cQTMovie*>(handle);
}

int QTCloseMovie(void* handle)
{
    auto* movie = static_cast<cQTMovie*>(handle);
    if (!movie)
        return 0;
    // Finish has to run before the delete, and the handle is freed even when it fails. A reading
    // handle gives 1.
    bool const ok = !movie->writing || movie->writer->Finish();
    delete movie;
    return ok ? 1 : 0;
}

int QTConfigureMovie(RGBABlock const* image, double)
{
    // The requester edits a copy, so cancelling leaves the kept settings as they were.
    cMovieCompression settings = MovieCompression();
    if (!MovieCompressionRequester(settings, image))
        return 0;
    SetMovieCompression(settings);
    return 1;
}
