/*
 * Answers what a movie file holds by opening it with cMovieReader and turning its track list into
 * a cFileInfo. The load checks ask only whether the reader opens, while GetFileInfo goes on to
 * describe each track. Instances share gServices, which the constructor sets from QTAvailable and
 * the destructor clears after QTExit.
 */
#include "playback/formatquicktime.h"

#include "platform/moviereader.h"
#include "playback/quicktime.h"

#include <climits>

namespace nFileFormat {

namespace {

bool gServices = false; // started by a format of this kind

} // namespace

cFormatQuickTime::cFormatQuickTime() : cFormat(ClassID(), cWString(L"QuickTime 6.x"), cWString(L"QuickTime 6.x"))
{
    // A failed start leaves the flag false, so the next construction tries again.
    if (!gServices)
        gServices = QTAvailable();
}

cFormatQuickTime::~cFormatQuickTime()
{
    if (gServices)
        QTExit();
    gServices = false;
}

cAuid const& cFormatQuickTime::ClassID()
{
    static cAuid const id("03F6B5DC-2B9D-11D6-9B82-00105AAFAAAB", "nFileFormat::cFormatQuicktime");
    return id;
}

cFormatQuickTime const* cFormatQuickTime::Registered()
{
    static cFormatQuickTime const format;
    return &format;
}

bool cFormatQuickTime::CanLoadVideo(cFileSystemPath const& path) const
{
    // Any file that opens passes, whatever tracks it has; the reader is released on return.
    return cMovieReader::Open(path.Chars(), true) != nullptr;
}

bool cFormatQuickTime::CanLoadAudio(cFileSystemPath const& path) const
{
    return CanLoadVideo(path);
}

cFileInfo cFormatQuickTime::GetFileInfo(cFileSystemPath const& path) const
{
    cFileInfo info;
    std::unique_ptr<cMovieReader> reader = cMovieReader::Open(path.Chars(), true);
    // A file that cannot be opened gives an info with no tracks added.
    if (!reader)
        return info;
    for (cMovieTrack const& t : reader->Tracks()) {
        if (!t.video)
            continue;
        cVideoTrackInfo video;
        video.SpaceSamplingMode(kRegular);
        video.Width(t.width);
        video.Height(t.height);
        // The cast keeps the fraction: 1920 by 1080 gives about 1.78, not 1. A height of zero
        // gives 1.0 instead of a division by zero.
        video.WidthHeightRatio(t.height ? double(t.width) / t.height : 1.0);
        video.PixelAspectRatio(1.0);
        video.TimeSamplingMode(kRegular);
        video.Duration(t.duration);
        // Larger counts are held at INT_MAX, as int cannot represent them.
        video.ImageCount(t.frames > INT_MAX ? INT_MAX : int(t.frames));
        video.FrameRate(t.rate);
        cColorSpace space;
        space.ComponentMode(kLinear);
        space.ComponentType(kInteger);
        space.ComponentCount(t.alpha ? 4 : 3);
        space.BitsPerComponent(8);
        space.AlphaMode(t.alpha ? kAlpha : kNoAlpha);
        space.ColorEncoding(kRGB);
        space.ColorMode(kDirect);
        space.Freeze();
        video.ColorSpace(space);
        video.Freeze();
        info.AddVideoTrackInfo(video);
    }
    // A second pass puts the audio tracks after all video tracks, whatever their order in the
    // reader.
    for (cMovieTrack const& t : reader->Tracks()) {
        if (t.video)
            continue;
        cAudioTrackInfo audio;
        audio.TimeSamplingMode(kRegular);
        audio.Duration(t.duration);
        cAudioSpace space;
        space.ChannelMode(kLinear);
        space.ChannelType(kInteger);
        space.ChannelCount(t.channels);
        space.BitsPerChannel(t.bits);
        space.Freeze();
        audio.AudioSpace(space);
        audio.Freeze();
        info.AddAudioTrackInfo(audio);
    }
    info.Freeze();
    return info;
}

} // namespace nFileFormat
