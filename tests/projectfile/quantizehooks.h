// The formats' hooks of the colour quantiser and the fixed colour cube, which
// the 8-bit writers ask for, as the shell installs them.
#pragma once

#include "colour/quantize.h"
#include "formats/formatshooks.h"
#include "playback/colourcube.h"

inline void SetQuantizerHooks(cFormatsHooks& hooks)
{
    hooks.getQuantize = GetQuantize;
    hooks.getQuantizePalette = GetQuantizePalette;
    hooks.fastFloyd = FastFloyd;
    hooks.newColourGather = NewColourGather;
    hooks.freeColourGather = FreeColourGather;
    hooks.gatherColours = GatherColours;
    hooks.gatheredColourCount = GatheredColourCount;
    hooks.gatheredPalette = GatheredPalette;
    hooks.faitFastNumColor = FaitFastNumColor;
    hooks.faitFastDitherNumColor = FaitFastDitherNumColor;
    hooks.faitFastNumColorPalette = FaitFastNumColorPalette;
}
