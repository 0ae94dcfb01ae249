/*
 * Sets the starting values of the shared save settings: ILBM and BMP begin in 24-bit true colour,
 * PCX, PNG, GIF and FLI with palettes.
 */
#include "formats/savesettings.h"

int IlbmPalMode = 4, IlbmDitherMode = 0, IlbmNumColor = 256;
int PCXPalMode = 3, PCXDitherMode = 1, PCXNumColor = 256;
int BMPPalMode = 4, BMPDitherMode = 0, BMPNumColor = 256;
int PNGPalMode = 3, PNGDitherMode = 0, PNGNumColor = 255;
int GifPalMode = 2, GifDitherMode = 1, GifNumColor = 256;
int FliPalMode = 0, FliDitherMode = 2, FliNumColor = 256;
int gJPegPower = 100;
int DModeSun = 24;
