// CMYK samples as Photoshop documents and Adobe's JPEG files store them: each the
// complement of its ink (255 no ink, 0 full). A colour is the light its ink and the
// black both let through.
#pragma once

#include "core/pixel.h"

// Red from cyan, green from magenta, blue from yellow.
inline unsigned StoredInkToColour(unsigned ink, unsigned black)
{
    return div255(ink * black);
}
