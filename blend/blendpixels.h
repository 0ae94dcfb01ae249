// Row blend operations: one run of source pixels combined with one run of destination
// pixels, in place, by one rule. Short forms work at full strength; long forms take an
// opacity where 256 (and 255) is full strength and a value below 0 counts as 0.
// A count below 1 does nothing. No operation keeps state or allocates.
#pragma once

#include "blend/aerobrush.h"
#include "core/pixel.h"

// Source over destination.
void BlendPixels_Blend(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Blend(const Pixel* src, Pixel* dst, int n, int opacity);

// Source laid behind the destination.
void BlendPixels_Behind(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Behind(const Pixel* src, Pixel* dst, int n, int opacity);

// Removes destination coverage by the source's alpha.
void BlendPixels_Erase(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Erase(const Pixel* src, Pixel* dst, int n, int opacity);

// Darkens the colour by the source's alpha.
void BlendPixels_Shade(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Shade(const Pixel* src, Pixel* dst, int n, int opacity);

// Lightens all four bytes by the source's alpha.
void BlendPixels_Light(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Light(const Pixel* src, Pixel* dst, int n, int opacity);

// The source's hue and saturation laid over the destination's lightness.
void BlendPixels_Colorize(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Colorize(const Pixel* src, Pixel* dst, int n, int opacity);

// The source's hue laid over the destination's saturation and lightness.
void BlendPixels_Tint(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Tint(const Pixel* src, Pixel* dst, int n, int opacity);

// Saturating addition of all four bytes.
void BlendPixels_Add(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Add(const Pixel* src, Pixel* dst, int n, int opacity);

// Subtracts the source's darkness (alpha minus colour) from the colour.
void BlendPixels_Sub(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Sub(const Pixel* src, Pixel* dst, int n, int opacity);

void BlendPixels_Multiply(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Multiply(const Pixel* src, Pixel* dst, int n, int opacity);

void BlendPixels_Screen(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Screen(const Pixel* src, Pixel* dst, int n, int opacity);

// Pulls the destination colour toward the source colour at the destination's alpha.
void BlendPixels_Replace(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Replace(const Pixel* src, Pixel* dst, int n, int opacity);

// Copies the source; below full strength the source is scaled by opacity / 256.
void BlendPixels_Copy(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Copy(const Pixel* src, Pixel* dst, int n, int opacity);

// The source kept only where the destination has coverage, scaled by its alpha.
void BlendPixels_ReplaceSet(const Pixel* src, Pixel* dst, int n);
void BlendPixels_ReplaceSet(const Pixel* src, Pixel* dst, int n, int opacity);

// out = b + ((a - b) * weight >> 8) per byte: 256 gives a, 0 gives b. out may be a or b.
void BlendPixels_Mix(const Pixel* a, const Pixel* b, Pixel* out, int n, int weight);
// dst moves weight/256 of the way toward src; above 254 src is copied.
void BlendPixels_Mix(const Pixel* src, Pixel* dst, int n, int weight);

// top over bottom into out, products truncated (the screen blitter's quick over).
void BlendPixels_FastBlend(const Pixel* bottom, const Pixel* top, Pixel* out, int n);

// Lays colour at density step / 256 over dst through the source's alpha as coverage.
void BlendPixels_DensityColor(const Pixel* src, Pixel* dst, int n, int step, Pixel colour);

// Scales every byte by factor / 256; factor 0 clears the run, above 255 nothing changes.
void BlendPixels_Fade(Pixel* pixels, int n, unsigned short factor);
