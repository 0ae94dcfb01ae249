#include "projectfile/savers.h"

#include "core/localstring.h"
#include "formats/deepmovie.h"
#include "formats/gif.h"
#include "formats/savesettings.h"
#include "playback/fli.h"
#include "project/moviesequence.h"
#include "projectfile/saverunstop.h"
#include "raster/rgbablockptr.h"
#include "requester/aigauge.h"

#include <memory>

using M = cSaverMode;

cSaverMode cSaverDeep::sgMode(4, M::RGBA, M::ImagePalette, true, 256, 1, M::Premultiplied, -1);
cAuid const cSaverDeep::sgID("32e5e946-bc40-11d7-94f7-00105aafaaab", "cSaverDeep");
char const* const cSaverDeep::kExtension = ".dip";
cSaverMode cSaverFLI::sgMode(1, M::Indexed, M::SequencePalette, true, 256, 0, M::Premultiplied, -1);
cAuid const cSaverFLI::sgID("32e7d260-bc40-11d7-99d1-00105aafaaab", "cSaverFLI");
char const* const cSaverFLI::kExtension = ".flc";
cSaverMode cSaverGif::sgMode(1, M::Indexed, M::SequencePalette, true, 256, 0, M::Premultiplied, -1);
cAuid const cSaverGif::sgID("32e99dfc-bc40-11d7-8f6d-00105aafaaab", "cSaverGif");
char const* const cSaverGif::kExtension = ".gif";

namespace {

using Block = RGBABlockPtr;

cWString GaugeTitle()
{
    return cWString(GetLocalString(2930), cWString::eDefault);
}

// A movie ends in place only whole: closed when every frame went in, else
// removed, so that the file that was there stays. True when it was closed.
bool EndMovie(void* movie, bool whole, int (*close)(void*), void (*abandon)(void*))
{
    if (whole)
        return close(movie) != 0;
    abandon(movie);
    return false;
}

// A movie writer's global-palette, put-frame, close and abandon operations;
// with a background, each frame is laid over it first (a movie that keeps no
// transparency shows what the canvas shows).
struct cMovieWriter {
    void* movie = nullptr;
    int (*addPalette)(void*, RGBABlock const*, int, int) = nullptr;
    int (*putFrame)(void*, RGBABlock const*) = nullptr;
    int (*close)(void*) = nullptr;
    void (*abandon)(void*) = nullptr;
    bool flatten = false;
    Pixel background = 0;
};

// The frames of a sequence into an open movie under the run's gauge: a first
// pass that collects one palette for the movie when asked, then the frames.
// Ends the movie in every case; true when every frame was written and the
// movie was finished.
bool WriteFrames(MovieSequence* sequence, RGBABlock* frame, cMovieWriter const& w, bool globalPass,
                 cAIGauge& gauge, cSaveRunStop& report)
{
    int const count = sequence->mFrameCount;
    gauge.Size(globalPass ? 2 * count : count);
    bool ok = true;
    int done = 0;
    auto read = [&](int i) {
        if (!report.ReadFrame(sequence, i, frame))
            return false;
        if (w.flatten)
            nSaverMode::Flatten(frame, w.background);
        return true;
    };
    if (globalPass) {
        for (int i = 0; ok && i < count; ++i)
            ok = read(i) && w.addPalette(w.movie, frame, i, count) && report.Trace(gauge, i);
        done = count;
    }
    for (int i = 0; ok && i < count; ++i)
        ok = read(i) && w.putFrame(w.movie, frame) && report.Trace(gauge, i + done);
    return EndMovie(w.movie, ok, w.close, w.abandon);
}

int CloseDeep(void* movie)
{
    return DeepCloseWriteMovie(movie);
}

int CloseFli(void* movie)
{
    return FliCloseWriteMovie(movie) ? 1 : 0;
}

// An 8-bit writer's settings while a saver writes with its own: the save
// mode's are as they were after.
class cWriterSettings {
public:
    cWriterSettings(int& palette, int& dither, int& count)
        : mPalette(palette), mDither(dither), mCount(count), mKept{palette, dither, count}
    {
    }
    ~cWriterSettings()
    {
        mPalette = mKept[0];
        mDither = mKept[1];
        mCount = mKept[2];
    }
    cWriterSettings(cWriterSettings const&) = delete;
    cWriterSettings& operator=(cWriterSettings const&) = delete;

private:
    int &mPalette, &mDither, &mCount;
    int mKept[3];
};

// The palette modes of the 8-bit movie writers from the options' palette.
int WriterPaletteMode(cSaverMode const& mode)
{
    return mode.ModePalette() == M::ImagePalette     ? 3
           : mode.ModePalette() == M::CurrentPalette ? 1
                                                     : 2;
}

} // namespace

bool cSaverDeep::Save(RGBABlock const* image, double aspect)
{
    if (!image || !image->pixels)
        return false;
    void* movie = DeepCreateMovieEx(Path().c_str(), image, 30.0, 32, aspect, 0);
    if (!movie)
        return false;
    return EndMovie(movie, DeepMoviePutFrame(movie, image) != 0, CloseDeep, DeepAbandonWriteMovie);
}

bool cSaverDeep::Save(MovieSequence* sequence)
{
    if (!sequence || sequence->mFrameCount < 1)
        return false;
    Block frame(AllocBlock(sequence->mWidth, sequence->mHeight));
    if (!frame)
        return false;
    int const count = sequence->mFrameCount;
    cSaveRunStop report(Path());
    cAIGauge gauge(GaugeTitle(), true);
    if (!report.ReadFrame(sequence, 0, frame.get()))
        return false;
    gauge.Size(count + 1);
    void* movie = DeepCreateMovieEx(Path().c_str(), frame.get(), sequence->mFrameRate, 32, sequence->mPixelAspect,
                                    sequence->mFieldOrder);
    if (!movie)
        return false;
    gauge.Trace(0);
    bool ok = true;
    for (int i = 0; ok && i < count; ++i)
        ok = report.ReadFrame(sequence, i, frame.get()) && DeepMoviePutFrame(movie, frame.get()) != 0 &&
             report.Trace(gauge, i + 1);
    return EndMovie(movie, ok, CloseDeep, DeepAbandonWriteMovie);
}

void cSaverFLI::SetWriter() const
{
    FliDitherMode = Mode().Dither() ? 1 : 0;
    FliNumColor = Mode().PaletteCount();
    FliPalMode = WriterPaletteMode(Mode());
}

bool cSaverFLI::Save(RGBABlock const* image, double)
{
    if (!image || !image->pixels)
        return false;
    cWriterSettings const kept(FliPalMode, FliDitherMode, FliNumColor);
    SetWriter();
    // FLI keeps no transparency: the image as the canvas shows it.
    RGBABlock shown(*image);
    if (!shown.pixels)
        return false;
    nSaverMode::Flatten(&shown, Background());
    void* movie = FliCreateMovie(Path().c_str(), &shown, 1.0);
    if (!movie)
        return false;
    bool const ok = FliMovieCreateGlobalPalette(movie, &shown, 0, 1) && FliMoviePutFrame(movie, &shown);
    return EndMovie(movie, ok, CloseFli, FliAbandonWriteMovie);
}

bool cSaverFLI::Save(MovieSequence* sequence)
{
    if (!sequence || sequence->mFrameCount < 1)
        return false;
    Block frame(AllocBlock(sequence->mWidth, sequence->mHeight));
    if (!frame)
        return false;
    // The movie is begun under the gauge, whose Stop stops it.
    cSaveRunStop report(Path());
    cAIGauge gauge(GaugeTitle(), true);
    if (!report.ReadFrame(sequence, 0, frame.get()))
        return false;
    cWriterSettings const kept(FliPalMode, FliDitherMode, FliNumColor);
    SetWriter();
    cMovieWriter w;
    w.movie = FliCreateMovie(Path().c_str(), frame.get(), sequence->mFrameRate);
    if (!w.movie)
        return false;
    w.addPalette = [](void* m, RGBABlock const* f, int i, int n) { return int(FliMovieCreateGlobalPalette(m, f, i, n)); };
    w.putFrame = [](void* m, RGBABlock const* f) { return int(FliMoviePutFrame(m, f)); };
    w.close = CloseFli;
    w.abandon = FliAbandonWriteMovie;
    w.flatten = true;
    w.background = Background();
    return WriteFrames(sequence, frame.get(), w, FliPalMode == 2, gauge, report);
}

void cSaverGif::SetWriter() const
{
    GifDitherMode = Mode().Dither() ? 1 : 0;
    GifNumColor = Mode().PaletteCount();
    GifPalMode = WriterPaletteMode(Mode());
}

bool cSaverGif::Save(RGBABlock const* image, double)
{
    if (!image || !image->pixels)
        return false;
    cWriterSettings const kept(GifPalMode, GifDitherMode, GifNumColor);
    SetWriter();
    return SauveGif(Path().c_str(), image) != -1;
}

bool cSaverGif::Save(MovieSequence* sequence)
{
    if (!sequence || sequence->mFrameCount < 1)
        return false;
    Block frame(AllocBlock(sequence->mWidth, sequence->mHeight));
    if (!frame)
        return false;
    cSaveRunStop report(Path());
    if (sequence->mFrameCount == 1)
        return report.ReadFrame(sequence, 0, frame.get()) && Save(frame.get(), 1.0);
    cWriterSettings const kept(GifPalMode, GifDitherMode, GifNumColor);
    SetWriter();
    cAIGauge gauge(GaugeTitle(), true);
    cMovieWriter w;
    w.movie = GifCreateMovie(Path().c_str(), sequence->mWidth, sequence->mHeight, sequence->mFrameRate);
    if (!w.movie)
        return false;
    w.addPalette = GifMovieCreateGlobalPalette;
    w.putFrame = GifMoviePutFrame;
    w.close = GifCloseWriteMovie;
    w.abandon = GifAbandonWriteMovie;
    return WriteFrames(sequence, frame.get(), w, GifPalMode == 2, gauge, report);
}
