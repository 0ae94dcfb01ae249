#include "app/formatshooks.h"

#include "app/prefs.h"
#include "core/wstring.h"
#include "formats/formatshooks.h"
#include "playback/colourcube.h"
#include "formats/pifile.h"
#include "platform/hostname.h"
#include "playback/moviesequence.h"
#include "playback/pifile.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/formatoptions.h"

namespace {

int LoadMovieFirstImage(char const* path, RGBABlock* block)
{
    MovieSequence* movie = OpenMovieFileSequence(path);
    if (!movie)
        return -1;
    int const read = movie->mReadFrame && movie->mReadFrame(movie, 0, block) ? 1 : 0;
    if (movie->mClose)
        movie->mClose(movie);
    return read;
}

Pixel TransparencyEntry()
{
    cMultiProject const* project = cMultiProject::Current();
    if (!project || !(project->mBackgroundFlags & (cMultiProject::kBackgroundColour | cMultiProject::kBackgroundChecker)))
        return 0;
    return project->mBackground1;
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
    hooks.faitFastNumColor = FaitFastNumColor;
    hooks.faitFastDitherNumColor = FaitFastDitherNumColor;
    hooks.faitFastNumColorPalette = FaitFastNumColorPalette;
    hooks.transparencyEntry = TransparencyEntry;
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
    SetFormatsHooks(hooks);
}
