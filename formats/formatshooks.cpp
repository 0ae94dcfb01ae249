/*
 * Keeps one table of hooks for the whole program, replaced as a whole by SetFormatsHooks; the
 * helpers call a hook when it is set and fall back otherwise.
 */
#include "formats/formatshooks.h"

#include "formats/declaredpicture.h"

namespace {
cFormatsHooks sgHooks;
} // namespace

void SetFormatsHooks(cFormatsHooks const& hooks)
{
    sgHooks = hooks;
}

cFormatsHooks const& FormatsHooks()
{
    return sgHooks;
}

bool nFormatsHooks::GetCacheFileInfo(char const* path, int* width, int* height, int* kind)
{
    if (sgHooks.getCacheFileInfo)
        return sgHooks.getCacheFileInfo(path, width, height, kind);
    cDeclaredPicture const d = DeclarePicture(path, kDeclareInfoOnly);
    ImageInfo const& info = d.info;
    int const k = info.kind;
    if (width)
        *width = k >= 0 ? info.width : 0;
    if (height)
        *height = k >= 0 ? info.height : 0;
    if (kind)
        *kind = k;
    // A negative kind means no image, with 0 x 0 as its size.
    return k >= 0;
}

Pixel nFormatsHooks::Background()
{
    // Forces the low byte to 255: 0x11223300 becomes 0x112233ff.
    return (sgHooks.background ? sgHooks.background() : 0xffffffffu) | 0xffu;
}
