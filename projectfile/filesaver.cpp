/*
 * Gives format savers their common ground: default overloads, the options turned into an alpha
 * save mode, and a preview of what those options keep. The overloads taking a mask drop it and
 * call the maskless Save of the derived class. InitAlphaMode sets state shared by the whole
 * process, so it belongs before the write that relies on it. PreviewImage works on the pixels it
 * is given, so the caller passes a copy if the original is still needed.
 */
#include "projectfile/filesaver.h"

#include "core/mbstring.h"
#include "formats/alphamode.h"
#include "project/multiproject.h"
#include "projectfile/saverpalette.h"
#include "raster/rgbablock.h"

#include <cstddef>

std::string cFileFormatSaver::Path() const
{
    // The string copies the characters before the temporary cMBString that holds them is
    // destroyed.
    return std::string(cMBString(mFileName, cWString::eUTF8).Chars());
}

bool cFileFormatSaver::Save(RGBABlock const* image, double aspect, ByteBlock const*)
{
    return Save(image, aspect);
}

bool cFileFormatSaver::WriteFrame(std::string const&, RGBABlock const*, ByteBlock const*, Pixel)
{
    return false;
}

bool cFileFormatSaver::Save(MovieSequence* sequence, ByteBlock const*)
{
    return Save(sequence);
}

Pixel cFileFormatSaver::Background() const
{
    cMultiProject const* project = cMultiProject::Current();
    return project ? project->mBackground1 : kDefaultBackground1;
}

void cFileFormatSaver::InitAlphaMode() const
{
    switch (mMode.Mode()) {
    case cSaverMode::Indexed:
        SetAlphaSaveMode(Guess);
        break;
    case cSaverMode::RGB:
        SetAlphaSaveMode(NoAlpha);
        break;
    case cSaverMode::RGBA:
        SetAlphaSaveMode(mMode.ModeAlpha() == cSaverMode::Straight    ? NoPreMultiply
                         : mMode.ModeAlpha() == cSaverMode::Threshold ? BinaryAlpha
                                                                      : PreMultiply);
        break;
    case cSaverMode::AlphaChannel:
        SetAlphaSaveMode(AlphaOnly);
        break;
    default:
        break;
    }
}

bool cFileFormatSaver::PreviewImage(RGBABlock* image)
{
    if (!image || !image->pixels)
        return false;
    switch (mMode.Mode()) {
    case cSaverMode::RGB:
        nSaverMode::Flatten(image, Background());
        break;
    case cSaverMode::Indexed: {
        nSaverMode::Flatten(image, Background());
        cSaverMode::eSaverModePalette const pm = mMode.ModePalette();
        // The user palette is passed for CurrentPalette and null for the other palette modes;
        // GreyRamp travels as its own flag.
        cPalette palette(image, mMode.Dither(), mMode.PaletteCount(), -1,
                         pm == cSaverMode::CurrentPalette ? cPalette::UserPalette() : nullptr,
                         pm == cSaverMode::GreyRamp);
        // The image has already been flattened here, so a false return does not mean it is
        // unchanged.
        if (!palette.Valid())
            return false;
        // Both sides are widened before multiplying, so a large image does not overflow int.
        std::size_t const n = std::size_t(image->width) * std::size_t(image->height);
        for (std::size_t i = 0; i < n; ++i)
            image->pixels[i] = palette.Colours()[palette.Indices()[i]];
        break;
    }
    case cSaverMode::RGBA:
        // Unmultiply comes first because it needs the alpha that MakeOpaque replaces. With an
        // alpha mode other than Straight or Threshold the pixels stay as they are.
        if (mMode.ModeAlpha() == cSaverMode::Straight) {
            nSaverMode::Unmultiply(image);
            nSaverMode::MakeOpaque(image);
        } else if (mMode.ModeAlpha() == cSaverMode::Threshold) {
            nSaverMode::ClipAlpha(image);
        }
        break;
    case cSaverMode::AlphaChannel:
        nSaverMode::AlphaToGrey(image);
        break;
    case cSaverMode::Grey:
        nSaverMode::Flatten(image, Background());
        break;
    default:
        break;
    }
    return true;
}
