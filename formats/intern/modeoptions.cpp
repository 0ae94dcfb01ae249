/*
 * Carries save options between text and the global settings of each format. The Reply functions
 * write the current settings into a caller's buffer of size bytes, and the Scan functions parse an
 * option text back into the same globals. Palette formats share MakeString256Mode and Scan256Mode;
 * TGA, JPEG and Sun use a single number. The settings are plain globals with no lock here.
 */
#include "formats/intern/modeoptions.h"

#include "core/textnumber.h"
#include "formats/filemode.h"
#include "formats/savesettings.h"
#include "formats/tga.h"

#include <cstdio>
#include <cstring>
#include <string>

// reply must already hold a terminated string, since the text goes after its current end. Text
// that doesn't fit is cut, and a full buffer is left as it is.
void AppendModeText(char* reply, std::size_t size, char const* text)
{
    std::size_t const used = std::strlen(reply);
    if (used + 1 < size)
        std::snprintf(reply + used, size - used, "%s", text);
}

namespace {

void AppendNumber(char* reply, std::size_t size, int number)
{
    // The trailing space separates this number from a word appended later.
    AppendModeText(reply, size, (std::to_string(number) + " ").c_str());
}

// The number of the first word of the options.
int FirstNumber(char const* options)
{
    return TextInt(options);
}

} // namespace

namespace nModeOptions {

void ReplyIlbm(char* reply, std::size_t size)
{
    MakeString256Mode(reply, size, IlbmPalMode, IlbmDitherMode, IlbmNumColor);
}

void ReplyBmp(char* reply, std::size_t size)
{
    MakeString256Mode(reply, size, BMPPalMode, BMPDitherMode, BMPNumColor);
}

void ReplyPcx(char* reply, std::size_t size)
{
    MakeString256Mode(reply, size, PCXPalMode, PCXDitherMode, PCXNumColor);
}

void ReplyPng(char* reply, std::size_t size)
{
    MakeString256Mode(reply, size, PNGPalMode, PNGDitherMode, PNGNumColor);
}

void ReplyFli(char* reply, std::size_t size)
{
    MakeString256Mode(reply, size, FliPalMode, FliDitherMode, FliNumColor);
}

void ReplyGif(char* reply, std::size_t size)
{
    MakeString256Mode(reply, size, GifPalMode, GifDitherMode, GifNumColor);
}

void ReplyTga(char* reply, std::size_t size)
{
    AppendNumber(reply, size, GetTGACompression() ? 1 : 0);
}

void ReplyJpeg(char* reply, std::size_t size)
{
    AppendNumber(reply, size, gJPegPower);
}

void ScanIlbm(char const* options)
{
    // Set before the scan, so the palette mode of an earlier call doesn't carry over; the dither
    // mode and colour count keep their values as the scan's starting point.
    IlbmPalMode = 4;
    Scan256Mode(options, &IlbmPalMode, &IlbmDitherMode, &IlbmNumColor);
}

void ScanBmp(char const* options)
{
    BMPPalMode = 4;
    Scan256Mode(options, &BMPPalMode, &BMPDitherMode, &BMPNumColor);
}

void ScanPng(char const* options)
{
    // PNG starts from 5, where ILBM and BMP start from 4.
    PNGPalMode = 5;
    Scan256Mode(options, &PNGPalMode, &PNGDitherMode, &PNGNumColor);
}

void ScanPcx(char const* options)
{
    // No reset here: the scan starts from the palette mode already in force, as it does for FLI
    // and GIF.
    Scan256Mode(options, &PCXPalMode, &PCXDitherMode, &PCXNumColor);
}

void ScanFli(char const* options)
{
    // Of 256 colours at most: no word of 24 or 32 bits.
    Scan256Mode(options, &FliPalMode, &FliDitherMode, &FliNumColor, false);
}

void ScanGif(char const* options)
{
    Scan256Mode(options, &GifPalMode, &GifDitherMode, &GifNumColor, false);
}

void ScanJpeg(char const* options)
{
    int const quality = FirstNumber(options);
    // 0 leaves the present quality alone, and numbers above 100 are limited: 250 stores 100.
    if (quality != 0)
        gJPegPower = quality > 100 ? 100 : quality;
}

void ScanTga(char const* options)
{
    // Any number but 0 turns compression on, matching the 1 or 0 that ReplyTga writes.
    SetTGACompression(FirstNumber(options) != 0 ? 1 : 0);
}

void ScanSun(char const* options)
{
    // Only 32 selects 32 bits; every other number falls back to 24.
    DModeSun = FirstNumber(options) == 32 ? 32 : 24;
}

} // namespace nModeOptions
