// Save settings of the still formats: one palette set per 8-bit-capable format
// (palette mode, dither mode, colour count), the JPEG quality and the Sun depth.
// Palette modes 0 to 3 are those of FaitMap8bits; 4 and 5 ask for true colour
// of 24 and 32 bits. Dither modes: 0 none, 1 error diffusion, 2 ordered.
#pragma once

extern int IlbmPalMode, IlbmDitherMode, IlbmNumColor;
extern int PCXPalMode, PCXDitherMode, PCXNumColor;
extern int BMPPalMode, BMPDitherMode, BMPNumColor;
extern int PNGPalMode, PNGDitherMode, PNGNumColor;
extern int GifPalMode, GifDitherMode, GifNumColor;
extern int FliPalMode, FliDitherMode, FliNumColor;
extern int gJPegPower;
extern int DModeSun;
