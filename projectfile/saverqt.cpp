/*
 * Writes one image or a whole sequence as a movie: create it, put in the frames and sound, then
 * close or abandon it. Once a Save method holds a movie handle, its result leads to exactly one
 * QTCloseMovie or QTAbandonMovie. For a sequence, cFrameRun delivers prepared frames, and each
 * frame is followed by the stretch of sound that plays while it shows.
 */
#include "projectfile/saverqt.h"

#include "core/localstring.h"
#include "platform/moviewriter.h"
#include "platform/soundsequence.h"
#include "playback/quicktime.h"
#include "project/moviesequence.h"
#include "projectfile/audioreader.h"
#include "projectfile/framerun.h"
#include "projectfile/saverunstop.h"
#include "raster/rgbablockptr.h"
#include "requester/aigauge.h"

#include <cmath>
#include <memory>
#include <vector>

using M = cSaverMode;

cSaverMode cSaverQT::sgMode(14, M::RGB, M::eSaverModePalette(0), false, 0, 3, M::Premultiplied, -1);
cAuid const cSaverQT::sgID("32ee0072-bc40-11d7-8be0-00105aafaaab", "cSaverQT");
char const* const cSaverQT::kExtension = ".mov";

using Block = RGBABlockPtr;

bool cSaverQT::Available()
{
    return !AvailableMovieCodecs().empty();
}

bool cSaverQT::Save(RGBABlock const* image, double aspect)
{
    if (!image || !image->pixels)
        return false;
    InitAlphaMode();
    // A still is a one-frame movie at rate 1.0; the zeros are field order, channels, sample rate
    // and bits, so it carries no sound.
    void* movie = QTCreateMovie(Path().c_str(), image, 1.0, aspect, 0, 0, 0, 0);
    if (!movie)
        return false;
    RGBABlock copy(*image);
    // The movie is already open, so a copy without pixels counts as a failure here and reaches the
    // abandon below instead of returning at once.
    bool const ok = copy.pixels && Mode().PrepareImage(&copy, Background()) && QTMoviePutFrame(movie, &copy) != 0;
    // Only a whole movie takes the place of the file that was there.
    if (!ok) {
        QTAbandonMovie(movie);
        return false;
    }
    return QTCloseMovie(movie) != 0;
}

bool cSaverQT::Save(MovieSequence* sequence)
{
    // The negated comparison also refuses a NaN rate; the rate is a divisor further down.
    if (!sequence || sequence->mFrameCount < 1 || !(sequence->mFrameRate > 0))
        return false;
    InitAlphaMode();
    Block frame(AllocBlock(sequence->mWidth, sequence->mHeight));
    if (!frame)
        return false;
    int const count = sequence->mFrameCount;
    double const rate = sequence->mFrameRate;
    cSaveRunStop report(Path());
    cAIGauge gauge(cWString(GetLocalString(2930), cWString::eDefault), true);
    // Frame 0 serves as the pattern for creating the movie, and the run reads it again later. A
    // failure here leaves no movie to abandon.
    if (!report.ReadFrame(sequence, 0, frame.get()))
        return false;
    // One step for the opened movie, then one per frame, ending at count.
    gauge.Size(count + 1);
    cAISoundSequence* sound = sequence->mSound;
    std::unique_ptr<cAudioReader> audio;
    int channels = 0, sampleRate = 0, bits = 0;
    if (sound && sound->channels > 0 && sound->rate > 0 && sound->bits > 0) {
        audio = std::make_unique<cAudioReader>(sound);
        channels = sound->channels;
        sampleRate = sound->rate;
        bits = sound->bits;
    }
    void* movie = QTCreateMovie(Path().c_str(), frame.get(), rate, sequence->mPixelAspect, sequence->mFieldOrder,
                                channels, sampleRate, bits);
    if (!movie)
        return false;
    gauge.Trace(0);
    // Seconds to samples: an offset of 0.5 at 48000 gives 24000.
    long long const offset = audio ? (long long)std::trunc(sampleRate * sequence->mSoundOffset) : 0;
    long long previous = 0;
    std::vector<unsigned char> silence;
    frame.reset();
    // The frames are read and prepared on the run's threads; the movie takes them here, in order.
    cSaverMode const& mode = Mode();
    cFrameRun run(sequence, 0, count, report, gauge,
                  [&mode, background = Background()](int, RGBABlock* image) { return mode.PrepareImage(image, background); });
    bool ok = run.Valid();
    for (int i = 0; ok && i < count; ++i) {
        RGBABlock const* image = run.Take(i, i);
        ok = image && QTMoviePutFrame(movie, image) != 0;
        run.Release(i);
        if (ok && audio) {
            // Each end is computed from the start of the movie, so rounding never adds up. At
            // 44100 samples and 29.97 frames a second the ends are 1471, 2942 and 4414, giving
            // slices of 1471, 1471 and 1472.
            long long const end = (long long)std::trunc((i + 1) / rate * sampleRate);
            int const n = int(end - previous);
            if (n > 0) {
                // Where the sound has no samples (before its start, past its end) the movie is silent.
                unsigned char const* data = audio->DataSample(int(offset + previous), n);
                int const bytes = audio->Bytes(n);
                if (!data) {
                    // Silence is the middle value 128 for unsigned 8-bit samples and 0 for wider
                    // ones.
                    silence.assign(std::size_t(bytes > 0 ? bytes : 0), bits == 8 ? 128 : 0);
                    data = silence.data();
                }
                ok = bytes > 0 && QTMoviePutAudio(movie, const_cast<unsigned char*>(data), bytes) != 0;
            }
            previous = end;
        }
        ok = ok && report.Trace(gauge, i + 1);
    }
    // Only a whole movie takes the place of the file that was there.
    if (!ok) {
        QTAbandonMovie(movie);
        return false;
    }
    return QTCloseMovie(movie) != 0;
}
