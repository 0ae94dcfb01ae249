#include "pluginhost/scriptfiles.h"

#include "formats/bmp.h"
#include "formats/filemode.h"
#include "formats/pngfile.h"
#include "formats/savesettings.h"
#include "formats/tga.h"
#include "pluginhost/hosthooks.h"
#include "project/himage.h"

#include <sys/stat.h>

namespace {

bool Exists(std::string const& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

} // namespace

// Stand-in: the file search of the project file commands; replace by LocateFile.
std::string ScriptLocateFile(char const* name)
{
    std::string path = name ? name : "";
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.empty() || path[0] == '/' || Exists(path))
        return path;
    std::string const resources = nHost::ResourceDir();
    if (!resources.empty())
        for (char const* folder : {"/", "/data/"}) {
            std::string const candidate = resources + folder + path;
            if (Exists(candidate))
                return candidate;
        }
    return path;
}

// Stand-in: the still saves of the saving front end in their 24- and 32-bit
// forms; replace by GereRexxSavePic.
int ScriptSaveBlock(char const* path, RGBABlock const* page)
{
    if (!page || !path || !*path)
        return -1;
    int ok = 0;
    switch (GetFileMode()) {
    case 3: ok = SaveTGA32(path, page, 0); break;
    case 8: ok = BMPPalMode == 5 ? SaveBMP32(path, page) : SaveBMP24(path, page); break;
    case 11: ok = PNGPalMode == 5 ? SavePNG32(path, page) : SavePNG24(path, page); break;
    default: return -1;
    }
    return ok ? 0 : -1;
}

int ScriptSavePage(char const* path)
{
    return ScriptSaveBlock(path, HImage.page);
}
