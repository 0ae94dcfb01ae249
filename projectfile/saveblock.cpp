#include "projectfile/saveblock.h"

#include "core/localstring.h"
#include "core/safesave.h"
#include "core/savefailure.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "formats/alphamode.h"
#include "formats/fileformat.h"
#include "formats/filemode.h"
#include "formats/showncolours.h"
#include "playback/fli.h"
#include "platform/moviewriter.h"
#include "playback/moviecompression.h"
#include "playback/pifile.h"
#include "playback/quicktime.h"
#include "project/multiproject.h"
#include "projectfile/saverlist.h"
#include "raster/rgbablock.h"

#include <cerrno>
#include <cstring>

namespace {

double CurrentRate()
{
    cMultiProject const* project = cMultiProject::Current();
    return project && project->mFrameRate > 0 ? project->mFrameRate : 25.0;
}

double CurrentAspect()
{
    cMultiProject const* project = cMultiProject::Current();
    return project ? project->mPixelRatio : 1.0;
}

int SaveOneFrameFli(char const* name, RGBABlock* image)
{
    void* movie = FliCreateMovie(name, image, CurrentRate());
    if (!movie)
        return -1;
    // Only a whole movie takes the place of the file that was there.
    if (!FliMoviePutFrame(movie, image)) {
        FliAbandonWriteMovie(movie);
        return -1;
    }
    return FliCloseWriteMovie(movie) ? 0 : -1;
}

int SaveOneFrameQT(char const* name, RGBABlock* image)
{
    void* movie = QTCreateMovie(name, image, CurrentRate(), CurrentAspect(), 0, 0, 0, 0);
    if (!movie)
        return -1;
    if (!QTMoviePutFrame(movie, image)) {
        QTAbandonMovie(movie);
        return -1;
    }
    return QTCloseMovie(movie) ? 0 : -1;
}

// Whether the file of the mode, with its current settings, keeps the image's
// alpha: as its row says; a QuickTime movie when its codec keeps alpha; a
// module's file as the alpha save mode says.
bool ModeKeepsAlpha(int mode)
{
    bool const alpha = GetAlphaSaveMode() != NoAlpha;
    cFileFormat const* const f = FileFormatOf(mode);
    if (f && f->keepsAlpha)
        return f->keepsAlpha(alpha);
    if (mode == nFileKind::kMovie) {
        for (cMovieCodecInfo const& codec : AvailableMovieCodecs())
            if (codec.codec == MovieCompression().codec)
                return alpha && codec.alpha;
        return false;
    }
    return alpha;
}

} // namespace

int GereSaveBlock(char const* name, RGBABlock* image)
{
    if (!name || !image || !image->pixels)
        return -1;
    std::size_t const length = std::strlen(name);
    char path[kSaveNameMax + 1];
    if (length > std::size_t(kSaveNameMax)) {
        WarnFile(2385, name);
        return -1;
    }
    std::memcpy(path, name, length + 1);
    if (!SaveStemAllowed(path)) {
        WarnSaveFailed(path, errno);
        return -1;
    }
    // A mode with an extension that the name has no room for: refused, never cut.
    char probe[32] = "";
    if (FaitModeExtension(probe, sizeof probe) && !FaitModeExtension(path, sizeof path)) {
        WarnFile(2385, name);
        return -1;
    }

    int const mode = GetFileMode();
    // As a module's save of a mode that no module has.
    if (!ModeWritten(mode)) {
        WarnModeNotWritten(mode);
        return -2;
    }
    // A file that keeps no alpha holds what the canvas shows: the image over the
    // project's background colour.
    RGBABlockPtr shown;
    if (!ModeKeepsAlpha(mode)) {
        cMultiProject const* project = cMultiProject::Current();
        bool outOfMemory = false;
        shown = ShownColours(image, project ? project->mBackground1 : kDefaultBackground1, &outOfMemory);
        if (outOfMemory) {
            HWarn(GetLocalString(1000));
            return -1;
        }
        if (shown)
            image = shown.get();
    }
    cFileFormat const* const f = FileFormatOf(mode);
    if (f && f->writer == eWriter::kHere)
        return f->write(path, image);
    if (mode == nFileKind::kFli)
        return SaveOneFrameFli(path, image);
    if (mode == nFileKind::kMovie)
        return SaveOneFrameQT(path, image);
    int const result = PIFile_FastSaveBlock(mode, image, path);
    // No module of the mode: nothing was written.
    if (result == -2)
        WarnModeNotWritten(mode);
    return result;
}
