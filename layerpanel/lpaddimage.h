// Adding images to the current layer.
//
// Stand-in: until the layer panel exists no image is added.
#pragma once

// Adds count images to the current layer at the current position (after it when
// after is not 0).
inline void LPAddImage(int count, int after)
{
    (void)count, (void)after;
}
