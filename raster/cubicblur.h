// The box blur of a whole block: all four bytes of every pixel, or the alpha
// silhouette thresholded and softened. Radii beyond the block are limited to
// it before the window (2 · radius + 1) is formed.
#pragma once

struct RGBABlock;

// Radius 0 or less: nothing; else MegaBlurRGBABorder with window 2 · radius + 1.
void RenderCubicBlurOnRGB(RGBABlock* block, int radius);

// Radius 0 or less: nothing. Else the alpha plane is blurred with
// MegaBlurBorder (window 2 · radius + 1) and, with b the blurred alpha and
// f = 2b - 254, each pixel is cleared (f < 1), kept (b = 255) or has its four
// premultiplied bytes scaled by f / 255, rounded. A failed allocation leaves
// the block unchanged.
void RenderCubicBlurOnAlpha(RGBABlock* block, int radius);

// The same from src into dst (one size, not the same block): dst receives the
// result, or a copy of src where the blur does nothing or cannot run.
void RenderCubicBlurOnRGB(RGBABlock const* src, RGBABlock* dst, int radius);
void RenderCubicBlurOnAlpha(RGBABlock const* src, RGBABlock* dst, int radius);
