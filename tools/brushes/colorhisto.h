// The recent-colour list.
//
// Stand-in: until the colour history exists no colour is kept.
#pragma once

#include "core/pixel.h"

// Adds a colour (made opaque) at the end of the list.
inline void AddColorToHisto(Pixel colour)
{
    (void)colour;
}
// Shows the list as a popup to choose a pen colour from.
inline void ShowColorHisto() {}
