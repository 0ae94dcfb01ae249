// Stand-in: the box blur of the multiplane camera's preview depth of field,
// until the blur filters' box blur core takes this file's place.
#pragma once

struct RGBABlock;

// Averages each byte of every pixel over a (2 · radius + 1)-wide square
// window, edges extended; a radius of 0 or less does nothing.
void RenderCubicBlurOnRGB(RGBABlock* block, int radius);
