/*
 * Puts the gradient's settings reader and the palette's load into their lists.
 */
#include "colour/colourreaders.h"

void RegisterColourReaders()
{
    RegisterSettingsReader(GradientReader());
    RegisterPanelLoad(PaletteLoad());
}
