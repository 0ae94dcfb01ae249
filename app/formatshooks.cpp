/*
 * Hands the image format code the functions it needs from the rest of the program.
 * InstallFormatsHooks fills one local cFormatsHooks record and passes it whole to SetFormatsHooks,
 * so an entry must be set before that last call. Functions whose signature already fits are stored
 * directly, while lambdas convert text, supply defaults or drop results. The entries that depend
 * on the project look it up at each call, so they follow a change of project and must cope with
 * there being none.
 */
#include "app/formatshooks.h"

#include "app/prefs.h"
#include "blend/pixelmix.h"
#include "colour/palette.h"
#include "colour/quantize.h"
#include "core/wstring.h"
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "formats/imageinfo.h"
#include "platform/screen.h"
#include "playback/colourcube.h"
#include "playback/fli.h"
#include "formats/pifile.h"
#include "platform/hostname.h"
#include "platform/moviereader.h"
#include "playback/moviesequence.h"
#include "playback/pifile.h"
#include "playback/quicktime.h"
#include "project/checkerboard.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/formatoptions.h"
#include "projectfile/psdload.h"
#include "projectfile/saverpalette.h"
#include "colour/quantize.h"

#include <cstdlib>
#include <utility>

namespace {

// Reads frame 0 of the movie into block and answers with an empty refusal on success. A movie that
// cannot be opened gives back the reason OpenMovie stored.
cLoadRefusal LoadMovieFirstImage(char const* path, RGBABlock* block)
{
    // The movie itself: footage opened by name would read its members back through here.
    cLoadRefusal refusal;
    MovieSequence* movie = OpenMovie(path, &refusal);
    if (!movie)
        return refusal;
    cFrameRead frame = ReadFrameOf(movie, 0, block);
    // The movie is closed whether or not the frame was read; mClose may be unset, hence the test.
    if (movie->mClose)
        movie->mClose(movie);
    // A failed read passes on its own reason, or RefuseDamaged when it has none, so that a failure
    // is not answered with the empty refusal that means success.
    return frame.read ? cLoadRefusal() : frame.refusal ? std::move(frame.refusal) : RefuseDamaged();
}

// Gives 0 without a project or when its background is neither a colour nor a checker. A checker is
// represented by the single colour mBackground1.
Pixel TransparencyEntry()
{
    cMultiProject const* project = cMultiProject::Current();
    if (!project || !(project->mBackgroundFlags & (cMultiProject::kBackgroundColour | cMultiProject::kBackgroundChecker)))
        return 0;
    return project->mBackground1;
}

// Thumbnails of files show the current project's background under their transparency.
void FlattenThumbnail(RGBABlock* icon)
{
    cMultiProject const* project = cMultiProject::Current();
    if (!project || !icon || !icon->pixels)
        return;
    // The colour is tested first and wins if both flags are set. Source and destination are the
    // same pixels, so the icon changes in place; with neither flag it keeps its transparency.
    if (project->mBackgroundFlags & cMultiProject::kBackgroundColour)
        AeroAlphaMixColor(project->mBackground1, icon->pixels, icon->pixels, icon->width, icon->height, 0, 0);
    else if (project->mBackgroundFlags & cMultiProject::kBackgroundChecker)
        Alpha2Damier(icon->pixels, icon->pixels, icon->width, icon->height, 0, 0, 0, 0);
}


} // namespace

void InstallFormatsHooks()
{
    cFormatsHooks hooks;
    hooks.loadPrefString = [](char const* section, char const* key, char* buffer, char const* def, int size) {
        LoadPrefString(cWString(section, cWString::eUTF8), cWString(key, cWString::eUTF8), buffer,
                       cWString(def, cWString::eUTF8), size);
    };
    hooks.savePrefString = [](char const* section, char const* key, char const* value) {
        SavePrefString(cWString(section, cWString::eUTF8), cWString(key, cWString::eUTF8),
                       cWString(value, cWString::eUTF8));
    };
    hooks.getCacheFileInfo = [](char const* path, int* width, int* height, int* kind) {
        return GetCacheFileInfo(cWString(path, cWString::eUTF8), width, height, kind);
    };
    hooks.loadMovieFirstImage = LoadMovieFirstImage;
    hooks.isMovieSequenceEx = MovieFileInfo;
    hooks.testMovieExtension = TestMovieExtension;
    hooks.loadPaletteGIF = LoadPaletteGIF;
    hooks.loadPaletteFLI = LoadPaletteFLI;
    hooks.flattenThumbnail = FlattenThumbnail;
    // Without a main screen both sizes are 0.
    hooks.screenSize = [](int* width, int* height) {
        HScreen const* screen = HMainScreen();
        *width = screen ? screen->width : 0;
        *height = screen ? screen->height : 0;
    };
    hooks.faitFastNumColor = FaitFastNumColor;
    hooks.faitFastDitherNumColor = FaitFastDitherNumColor;
    hooks.faitFastNumColorPalette = FaitFastNumColorPalette;
    hooks.transparencyEntry = TransparencyEntry;
    // Unlike transparencyEntry, this ignores the background flags, and without a project it gives
    // kDefaultBackground1 instead of 0.
    hooks.background = [] {
        cMultiProject const* project = cMultiProject::Current();
        return project ? project->mBackground1 : kDefaultBackground1;
    };
    hooks.getQuantizePalette = GetQuantizePalette;
    hooks.getQuantize = GetQuantize;
    hooks.fastFloyd = FastFloyd;
    hooks.newColourGather = NewColourGather;
    hooks.freeColourGather = FreeColourGather;
    hooks.gatherColours = GatherColours;
    hooks.gatheredColourCount = GatheredColourCount;
    hooks.gatheredPalette = GatheredPalette;
    hooks.getCurrentPalettePtr = [] { return static_cast<Pixel const*>(GetCurrentPalettePtr()); };
    // The caller's width and height are written only for a mode above 0; otherwise they keep their
    // values and the mode alone tells the outcome.
    hooks.pifileCheck = [](char const* path, int* width, int* height) {
        EMPIFile_Info_t info;
        int const mode = PIFile_Check(path, &info);
        if (mode > 0) {
            *width = info.width;
            *height = info.height;
        }
        return mode;
    };
    hooks.pifileLoad = PIFile_Load;
    hooks.pifileInitialize = PIFile_Initialize;
    hooks.pifileGetExt = PIFile_GetExt;
    hooks.pifileCheckPIName = PIFile_CheckPIName;
    hooks.pifileSelect = PIFile_Select;
    hooks.pifileFastSaveBlock = PIFile_FastSaveBlock;
    hooks.hostSmallName = GetHostSmallName;
    hooks.tiffOptions = TiffOptions;
    hooks.configTGA = [] { ConfigTGA(); };
    hooks.qtConfigureMovie = [] {
        // Without a project the frame rate given is 30.
        cMultiProject const* project = cMultiProject::Current();
        QTConfigureMovie(HImage.page, project ? project->mFrameRate : 30.0);
    };
    hooks.movieRefusal = [](char const* path) { return cMovieReader::Refusal(path); };
    SetFormatsHooks(hooks);
}
