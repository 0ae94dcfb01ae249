#include "colour/palettefile.h"

#include "core/safesave.h"
#include "core/savefailure.h"

#include <cerrno>
#include <charconv>

int SavePaletteFile(char const* path, Pixel const* colours, int count)
{
    cSafeSave file;
    if (!path || !file.Create(path)) {
        WarnSaveFailed(path, path ? errno : ENOENT);
        return 0;
    }
    bool ok = file.Write("[Palette]\n", 10);
    for (int i = 0; ok && i < count; ++i) {
        char line[96] = "RGB=";
        char* at = line + 4;
        unsigned const channel[3] = {nPixel::Red(colours[i]), nPixel::Green(colours[i]), nPixel::Blue(colours[i])};
        for (int c = 0; c < 3; ++c) {
            if (c)
                *at++ = ' ';
            at = std::to_chars(at, line + sizeof line - 2, channel[c] * 0.00392156862745098, std::chars_format::fixed, 6).ptr;
        }
        *at++ = '\n';
        ok = file.Write(line, std::size_t(at - line));
    }
    if (!ok || !file.Commit()) {
        int const err = errno;
        file.Abandon();
        WarnSaveFailed(path, err);
        return 0;
    }
    return 1;
}
