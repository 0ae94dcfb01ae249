/*
 * Keeps a saver's options in the preferences and rewrites an image's pixels to suit them before a
 * writer sees them. Load and Save go through the platform's preference strings, one section for
 * each identifier, with the numbers held as text. PrepareImage picks one pixel pass from the mode
 * and, for RGBA, from the alpha form. The passes work in place, so callers hand in a copy they can
 * lose, and they share one helper that spreads rows over the processors.
 */
#include "projectfile/savermode.h"

#include "blend/pixelmix.h"
#include "core/auid.h"
#include "core/configtext.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "formats/rowsparallel.h"
#include "platform/platformhooks.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <cstdlib>

namespace {

// Applies f to each row's pixels, rows spread over the processors.
template <class F> void ForEachRow(RGBABlock* image, F const& f)
{
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return;
    int const w = image->width;
    Pixel* const base = image->pixels;
    // Both ends of a slice are included. Rows do not overlap, so f may write its own row without a
    // lock, but it must not touch another one.
    ForEachRowSlice(image->height, [&](int first, int last) {
        for (int y = first; y <= last; ++y)
            f(base + std::size_t(y) * std::size_t(w), w);
    });
}

int LoadNumber(cWString const& section, char const* key, int current)
{
    char buffer[256] = {};
    // The current value goes in as the default text, so a missing key reads back as the same
    // number.
    nPlatformHooks::LoadPrefString(section, cWString(key, cWString::eUTF8), buffer, ConfigNumber(current), sizeof buffer);
    return TextInt(buffer);
}

} // namespace

namespace nSaverMode {

void MakeOpaque(RGBABlock* image)
{
    ForEachRow(image, [](Pixel* p, int n) {
        for (int i = 0; i < n; ++i)
            p[i] |= 0xffu;
    });
}

void Flatten(RGBABlock* image, Pixel background)
{
    // The background's own alpha is overridden, so even a transparent background colour gives an
    // opaque result. Each row is both source and destination of the mix.
    Pixel const opaque = background | 0xffu;
    ForEachRow(image, [opaque](Pixel* p, int n) { AeroAlphaMixColor(opaque, p, p, n, 1, 0, 0); });
}

void AlphaToGrey(RGBABlock* image)
{
    ForEachRow(image, [](Pixel* p, int n) {
        for (int i = 0; i < n; ++i) {
            unsigned const a = nPixel::Alpha(p[i]);
            // An alpha of 128 gives 128 in all four channels, whatever the colour was.
            p[i] = nPixel::Make(a, a, a, a);
        }
    });
}

void ClipAlpha(RGBABlock* image)
{
    ForEachRow(image, [](Pixel* p, int n) {
        // An alpha of 3 or less clears the whole pixel, colour included; from 4 up the pixel
        // becomes fully opaque with its colour bits unchanged.
        for (int i = 0; i < n; ++i)
            p[i] = nPixel::Alpha(p[i]) <= 3 ? 0u : (p[i] | 0xffu);
    });
}

void Unmultiply(RGBABlock* image)
{
    ForEachRow(image, [](Pixel* p, int n) { UnmultiplyRGBA(p, p, n); });
}

} // namespace nSaverMode

cSaverMode::cSaverMode(int modesAvailable, eSaverMode mode, eSaverModePalette modePalette, bool dither,
                       int paletteCount, int alphaAvailable, eSaverModeAlpha modeAlpha, int compression)
    : mModesAvailable(modesAvailable), mMode(mode), mModePalette(modePalette), mDither(dither),
      mPaletteCount(paletteCount), mAlphaAvailable(alphaAvailable), mModeAlpha(modeAlpha), mCompression(compression)
{
}

void cSaverMode::Mode(eSaverMode mode)
{
    // With RGB and RGBA available the mask is 6: asking for Grey (16) shares no bit, so the old
    // mode stays.
    if (mode & mModesAvailable)
        mMode = mode;
}

void cSaverMode::Load(cAuid const& id)
{
    cWString const section = id.WString();
    mCompression = LoadNumber(section, "compression", mCompression);
    char buffer[256] = {};
    nPlatformHooks::LoadPrefString(section, cWString("dither", cWString::eUTF8), buffer,
                                   cWString(mDither ? "1" : "0", cWString::eUTF8), sizeof buffer);
    mDither = buffer[0] == '1';
    // A stored alpha form the kind does not offer is not taken.
    int const alpha = LoadNumber(section, "Alpha", mModeAlpha);
    // An empty mask means the kind has no list to check against, so the stored number is taken as
    // it is. With a mask of 3, a stored 4 is dropped and the present form stays.
    if (!mAlphaAvailable || (alpha & mAlphaAvailable))
        mModeAlpha = eSaverModeAlpha(alpha);
    mPaletteCount = LoadNumber(section, "PaletteCount", mPaletteCount);
    mModePalette = eSaverModePalette(LoadNumber(section, "Palette", mModePalette));
    mMode = eSaverMode(LoadNumber(section, "Mode", mMode));
}

void cSaverMode::Save(cAuid const& id) const
{
    cWString const section = id.WString();
    // The key spellings must match those in Load, or a saved option would come back as its
    // default.
    auto put = [&section](char const* key, cWString const& value) {
        nPlatformHooks::SavePrefString(section, cWString(key, cWString::eUTF8), value);
    };
    put("Mode", ConfigNumber(mMode));
    put("compression", ConfigNumber(mCompression));
    put("dither", cWString(mDither ? "1" : "0", cWString::eUTF8));
    put("Alpha", ConfigNumber(mModeAlpha));
    put("PaletteCount", ConfigNumber(mPaletteCount));
    put("Palette", ConfigNumber(mModePalette));
}

void cSaverMode::LayBackground(RGBABlock* image, Pixel background) const
{
    if (!KeepsAlpha())
        nSaverMode::Flatten(image, background);
}

bool cSaverMode::PrepareImage(RGBABlock* image, Pixel background) const
{
    switch (mMode) {
    case RGB:
        nSaverMode::Flatten(image, background);
        return true;
    case AlphaChannel:
        nSaverMode::AlphaToGrey(image);
        return true;
    case RGBA:
        // Premultiplied needs no pass: the pixels go to the writer unchanged.
        if (mModeAlpha == Straight)
            nSaverMode::Unmultiply(image);
        else if (mModeAlpha == Threshold)
            nSaverMode::ClipAlpha(image);
        return true;
    default:
        LayBackground(image, background);
        return false;
    }
}
