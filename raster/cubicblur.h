// The box blur of a whole block: all four bytes of every pixel, or the alpha
// silhouette thresholded and softened. Radii beyond the block are limited to
// it before the window (2 · radius + 1) is formed.
#pragma once

struct RGBABlock;

// Each is true, or false when a buffer of the blur is refused (the block budget's
// or the system's): the block unchanged, or dst a copy of src.

// Radius 0 or less: nothing; else MegaBlurRGBABorder with window 2 · radius + 1.
bool RenderCubicBlurOnRGB(RGBABlock* block, int radius);

// Radius 0 or less: nothing. Else the alpha plane is blurred with
// MegaBlurBorder (window 2 · radius + 1) and, with b the blurred alpha and
// f = 2b - 254, each pixel is cleared (f < 1), kept (b = 255) or has its four
// premultiplied bytes scaled by f / 255, rounded. A failed allocation leaves
// the block unchanged.
bool RenderCubicBlurOnAlpha(RGBABlock* block, int radius);

// The same from src into dst (one size, not the same block): dst receives the
// result, or a copy of src where the blur does nothing or cannot run.
bool RenderCubicBlurOnRGB(RGBABlock const* src, RGBABlock* dst, int radius);
bool RenderCubicBlurOnAlpha(RGBABlock const* src, RGBABlock* dst, int radius);
