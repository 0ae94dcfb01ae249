// Brush and display mixing kernels on premultiplied pixels, and the product table
// mul255c[(b << 8) | a] = a * b / 255 rounded away from zero (a 0..255, b -255..255).
#pragma once

#include "blend/aerobrush.h"
#include "core/pixel.h"

#include <cstdint>

extern std::int16_t const* mul255;  // the whole table (512 x 256 entries), null until OpenAero
extern std::int16_t const* mul255c; // its row for factor 0

int OpenAero();
void CloseAero();

// src over dst at an opacity; AeroBrushRect and cpu_AeroBrushRect forward here.
void FoncAeroBrushRect(Pixel* dst, const Pixel* src, int w, int h, int opacity, int dstGap, int srcGap);
void cpu_AeroBrushRect(Pixel* dst, const Pixel* src, int w, int h, int opacity, int dstGap, int srcGap);

// Scales every byte of the pixels whose alpha is not 0 by density / 256 (above 254: a copy);
// pixels of alpha 0 are copied. Gaps are pixels skipped after each row of w.
void ChangeDensitePixel(const Pixel* src, Pixel* dst, int w, int h, int srcGap, int dstGap, int density);

// top over bottom into dst.
void AeroBrushBehindDest(const Pixel* top, const Pixel* bottom, Pixel* dst, int n);

// b at densityB over a at densityA into dst; densities 0 ... 255 (others are clamped).
// Products are rounded up.
void AeroMixRectDest(const Pixel* a, int densityA, const Pixel* b, int densityB, Pixel* dst, int w, int h, int gapA,
                     int gapB, int gapDst);

// b over a, each at a density 0 ... 256 (above 254 full), into dst: the display's layers.
void AeroAlphaMixDoubleDensity(const Pixel* a, const Pixel* b, Pixel* dst, int w, int h, int gapA, int gapB,
                               int gapDst, int densityA, int densityB);

// top over middle (at the density) over bottom into dst; the first forwards to the second.
void MixTripleDensity(const Pixel* bottom, const Pixel* middle, const Pixel* top, Pixel* dst, int w, int h,
                      int gapBottom, int gapMiddle, int gapTop, int gapDst, int density);
void cpu_MixTripleDensity(const Pixel* bottom, const Pixel* middle, const Pixel* top, Pixel* dst, int w, int h,
                          int gapBottom, int gapMiddle, int gapTop, int gapDst, int density);

// Lays a solid colour behind the pixels (src may be dst: then srcGap serves for both).
void AeroAlphaMixColor(Pixel colour, const Pixel* src, Pixel* dst, int w, int h, int srcGap, int dstGap);

// Flattens pixels onto an opaque colour for writing files: alpha below 4 gives 0, other
// pixels become opaque.
void AeroAlphaMixColorFile(Pixel colour, const Pixel* src, Pixel* dst, int w, int h, int srcGap, int dstGap);

// A colour over (or behind) the pixels through an 8-bit coverage map at an opacity 0 ... 255.
// The page advances w + dstGapBytes / 4 pixels after each row, the coverage w + coverageGap.
void AeroPenP(Pixel* dst, Pixel colour, const unsigned char* coverage, int w, int opacity, int h, int dstGapBytes,
              int coverageGap);
void AeroPenBehindP(Pixel* dst, Pixel colour, const unsigned char* coverage, int w, int opacity, int h,
                    int dstGapBytes, int coverageGap);
