/*
 * Loads the image to learn its size and frees it again before returning; depth is reported as 32
 * whatever the file holds, and a failed load leaves the outputs untouched.
 */
#include "platform/fileinfo.h"

#include "core/mbstring.h"
#include "core/wstring.h"
#include "formats/loadimage.h"
#include "raster/rgbablock.h"

int GetCacheFileInfo(cWString const& path, int* width, int* height, int* depth)
{
    cMBString bytes(path, cWString::eUTF8);
    RGBABlock* block = LoadRGBABlock(bytes.Chars());
    if (!block)
        return -1;
    if (width)
        *width = block->width;
    if (height)
        *height = block->height;
    if (depth)
        *depth = 32;
    rgbablock_free(block);
    return 0;
}
