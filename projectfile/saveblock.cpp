#include "projectfile/saveblock.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "formats/alphamode.h"
#include "formats/bmp.h"
#include "formats/deep.h"
#include "formats/filemode.h"
#include "formats/gif.h"
#include "formats/ilbm.h"
#include "formats/jpegfile.h"
#include "formats/pcx.h"
#include "formats/pngfile.h"
#include "formats/psd.h"
#include "formats/savesettings.h"
#include "formats/showncolours.h"
#include "formats/sixrn.h"
#include "formats/sun.h"
#include "formats/tga.h"
#include "playback/fli.h"
#include "platform/moviewriter.h"
#include "playback/moviecompression.h"
#include "playback/pifile.h"
#include "playback/quicktime.h"
#include "project/multiproject.h"
#include "projectfile/saverlist.h"
#include "raster/rgbablock.h"

#include <cstring>

namespace {

// Writers that answer 1 for success and 0 for failure, in the front end's terms.
int FromOneZero(int written)
{
    return written ? 0 : -1;
}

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
// alpha: GIF keeps one bit of it (its mapping lays the rest over the
// background); the files of the other modes show the image over the background.
bool ModeKeepsAlpha(int mode)
{
    bool const alpha = GetAlphaSaveMode() != NoAlpha;
    switch (mode) {
    case 2:
        return alpha && IlbmPalMode == 5;
    case 3:
    case 7:
        return alpha;
    case 4:
    case 1001:
    case 1003:
        return true;
    case 5:
    case 8:
    case 12:
    case 1002:
        return false;
    case 9:
        return PCXPalMode == 5;
    case 11:
        return alpha && PNGPalMode == 5;
    case 1009:
        for (cMovieCodecInfo const& codec : AvailableMovieCodecs())
            if (codec.codec == MovieCompression().codec)
                return alpha && codec.alpha;
        return false;
    default:
        return alpha;
    }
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
    switch (mode) {
    case 2:
        if (IlbmPalMode == 4 || GetAlphaSaveMode() == NoAlpha)
            return SauveIFF24(path, image);
        if (IlbmPalMode == 5)
            return SauveIFF32(path, image);
        return SauveIFF8(path, image);
    case 3:
        return FromOneZero(SaveBlockTGA(path, image));
    case 4:
        return Sauve6rn(path, image);
    case 5:
        return FromOneZero(JPegcMain(gJPegPower, path, image));
    case 7:
        return FromOneZero(SaveSun(path, image));
    case 8:
        return SauveBMP(path, image);
    case 9:
        return FromOneZero(SauvePCX(path, image));
    case 11:
        return FromOneZero(write_png(path, image, 1, GetAlphaSaveMode()));
    case 12:
        return SauveBlockPhotoshop(path, image);
    case 1001:
        return SauveDeep(path, image);
    case 1002:
        return SaveOneFrameFli(path, image);
    case 1003:
        return SauveGif(path, image);
    case 1009:
        return SaveOneFrameQT(path, image);
    default: {
        int const result = PIFile_FastSaveBlock(mode, image, path);
        // No module of the mode: nothing was written.
        if (result == -2)
            WarnModeNotWritten(mode);
        return result;
    }
    }
}
