/*
 * Hands a valid palette's indices, size and colours to the TGA writer; a null or invalid palette
 * gives 0.
 */
#include "projectfile/savetga8.h"

#include "formats/tga.h"
#include "projectfile/saverpalette.h"

int SaveTGA8(char const* path, cPalette const* palette, int compress)
{
    if (!palette || !palette->Valid())
        return 0;
    return SaveTGA8(path, palette->Indices(), palette->Width(), palette->Height(), palette->Colours(), compress);
}
