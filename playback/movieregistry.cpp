/*
 * Probes a movie file for its kind, size, length and rate through two independent sources, the
 * registered formats and the QuickTime layer, each answering with a kind code or -1.
 */
#include "playback/movieregistry.h"

#include "core/filesystempath.h"
#include "core/wstring.h"
#include "formats/fileformat.h"
#include "playback/formatregistry.h"
#include "playback/quicktime.h"

#include <string>
#include <unistd.h>

int RegistryMovieInfo(char const* path, int* width, int* height, int* count, double* rate)
{
    if (!path)
        return -1;
    // Paths hold absolute names: a relative one is taken from the working folder.
    std::string name = path;
    if (name.empty() || name[0] != '/') {
        char here[4096];
        if (!::getcwd(here, sizeof here))
            return -1;
        name = std::string(here) + "/" + name;
    }
    cFileSystemPath const file(cWString(name.c_str(), cWString::eUTF8));
    // Handing the last format back resumes the search behind it, so a format that claims the file
    // but gives incomplete information or no video track makes way for the next one.
    for (nFileFormat::cFormat const* f = nFileFormat::cRegistry::LocateForVideo(file, nullptr); f;
         f = nFileFormat::cRegistry::LocateForVideo(file, f)) {
        nFileFormat::cFileInfo const info = f->GetFileInfo(file);
        if (!info.Freezed() || info.VideoTrackCount() < 1)
            continue;
        nFileFormat::cVideoTrackInfo const& video = info.VideoTrackInfo(0);
        // Outputs are written only once a format has qualified: after -1 they still hold the
        // caller's values, and a null one is skipped.
        if (width)
            *width = video.Width();
        if (height)
            *height = video.Height();
        if (count)
            *count = video.ImageCount();
        if (rate)
            *rate = video.FrameRate();
        return f->LegacyFormatCode();
    }
    return -1;
}

int OtherMovieInfo(char const* path, int* width, int* height, int* count, nField::eFieldOrder* fieldOrder,
                   double* rate)
{
    return QTIsMovieSequence(path, width, height, count, fieldOrder, rate, nullptr) ? nFileKind::kMovie : -1;
}
