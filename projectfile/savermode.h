// The options every saver kind keeps: colour mode, palette, alpha form and
// compression, read from and written to the current configuration in a section
// named by the kind's identifier.
#pragma once

#include "core/pixel.h"

struct RGBABlock;
class cAuid;

class cSaverMode {
public:
    enum eSaverMode : int {
        Indexed = 1,
        RGB = 2,
        RGBA = 4,
        AlphaChannel = 8,
        Grey = 16,
        MaskMerge = 32, // a capability bit of the available modes, never a mode
    };
    enum eSaverModePalette : int {
        SequencePalette = 1,
        ImagePalette = 2,
        CurrentPalette = 3,
        GreyRamp = 4,
    };
    enum eSaverModeAlpha : int {
        Premultiplied = 1,
        Straight = 2,
        Threshold = 4,
    };

    cSaverMode(int modesAvailable, eSaverMode mode, eSaverModePalette modePalette, bool dither, int paletteCount,
               int alphaAvailable, eSaverModeAlpha modeAlpha, int compression);
    virtual ~cSaverMode() = default;

    int ModesAvailable() const { return mModesAvailable; }
    eSaverMode Mode() const { return mMode; }
    // Changes the mode only when it shares a bit with the available modes.
    void Mode(eSaverMode mode);
    eSaverModePalette ModePalette() const { return mModePalette; }
    void ModePalette(eSaverModePalette mode) { mModePalette = mode; }
    bool Dither() const { return mDither; }
    void Dither(bool on) { mDither = on; }
    int PaletteCount() const { return mPaletteCount; }
    void PaletteCount(int count) { mPaletteCount = count; }
    int AlphaAvailable() const { return mAlphaAvailable; }
    eSaverModeAlpha ModeAlpha() const { return mModeAlpha; }
    void ModeAlpha(eSaverModeAlpha mode) { mModeAlpha = mode; }
    // Negative: the format has no compression setting.
    int Compression() const { return mCompression; }
    void Compression(int value) { mCompression = value; }

    // The keys "compression", "dither", "Alpha", "PaletteCount", "Palette" and
    // "Mode" of the identifier's section; a missing key keeps its value.
    void Load(cAuid const& id);
    // The same six keys (the available masks are not stored).
    void Save(cAuid const& id) const;

    // Whether files of the mode hold the transparency (RGBA, AlphaChannel).
    bool KeepsAlpha() const { return mMode == RGBA || mMode == AlphaChannel; }
    // Where the mode keeps no alpha, lays the image over the opaque background
    // colour, as the canvas shows it; otherwise leaves it.
    void LayBackground(RGBABlock* image, Pixel background) const;
    // Rewrites an image copy for its writer: the modes without alpha (RGB,
    // Indexed, Grey) lay it over the background colour, AlphaChannel turns each
    // pixel into four copies of its alpha, RGBA divides the colour out
    // (Straight) or clips the alpha (Threshold). True for RGB, RGBA and
    // AlphaChannel, false for the other modes.
    bool PrepareImage(RGBABlock* image, Pixel background) const;

private:
    int mModesAvailable;
    eSaverMode mMode;
    eSaverModePalette mModePalette;
    bool mDither;
    int mPaletteCount;
    int mAlphaAvailable;
    eSaverModeAlpha mModeAlpha;
    int mCompression;
};

namespace nSaverMode {
// The pixel runs of the preparations (exposed for the saver's preview).
void MakeOpaque(RGBABlock* image);
// Each pixel over the colour (made opaque): the result is opaque.
void Flatten(RGBABlock* image, Pixel background);
void AlphaToGrey(RGBABlock* image);
void ClipAlpha(RGBABlock* image);
void Unmultiply(RGBABlock* image);
} // namespace nSaverMode
