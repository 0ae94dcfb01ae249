#include "platform/fontengine.h"

#include "core/openregular.h"

#include <ft2build.h>
#include FT_FREETYPE_H

FT_LibraryRec_* FontEngine()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            made = nullptr;
        return made;
    }();
    return library;
}

FT_FaceRec_* OpenFontFace(char const* file, long index)
{
    FT_Library library = FontEngine();
    // Only a regular file: the library would wait on a FIFO.
    if (!library || !IsRegularFile(file))
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file, index, &face) != 0)
        return nullptr;
    return face;
}

void CloseFontFace(FT_FaceRec_* face)
{
    if (face)
        FT_Done_Face(face);
}
