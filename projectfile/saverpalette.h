// The 8-bit rendering of images for the savers of palette formats: a palette of
// 2 to 256 colours and one index byte per pixel; and the colours of a whole
// sequence collected for one common palette.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

class cPalette {
public:
    // Sized from the image and converted at once (a new palette is computed
    // unless one is given).
    cPalette(RGBABlock const* image, bool dither, int count, int transparentIndex, Pixel const* palette, bool grey);
    // Converted later, image by image, with DoImage.
    cPalette(int width, int height, bool dither, int count, int transparentIndex, Pixel const* palette, bool grey);
    virtual ~cPalette();
    cPalette(cPalette const&) = delete;
    cPalette& operator=(cPalette const&) = delete;

    // Fills the index image from an image of the palette's size, computing a new
    // palette first when compute is set (the grey ramp is rebuilt instead). False
    // when the image does not fit or the index image could not be made.
    bool DoImage(RGBABlock const* image, bool compute);

    // The colour picker's current palette (256 entries), or null.
    static Pixel const* UserPalette();

    // False when the index image could not be allocated.
    bool Valid() const { return mIndices != nullptr; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int Count() const { return mCount; }
    int TransparentIndex() const { return mTransparent; }
    Pixel const* Colours() const { return mColours; }
    unsigned char const* Indices() const { return mIndices; }

private:
    void GreyRamp();

    int mTransparent;
    int mWidth;
    int mHeight;
    int mCount;
    bool mDither;
    Pixel mColours[256] = {};
    unsigned char* mIndices = nullptr;
    bool mGrey;
};

struct cColourGather;

class cPaletteGlobal {
public:
    explicit cPaletteGlobal(int frames);
    virtual ~cPaletteGlobal();
    cPaletteGlobal(cPaletteGlobal const&) = delete;
    cPaletteGlobal& operator=(cPaletteGlobal const&) = delete;

    // Adds the image's colours, every pixel weighing the same in the common
    // palette; beyond the frame count, or without memory, nothing. False when
    // nothing was added.
    bool AddImage(RGBABlock const* image);
    // The common palette of at most count colours of everything added (every
    // colour itself when they number no more).
    Pixel const* DoPalette(int count);

private:
    int mFrames = 0;
    int mAdded = 0;
    cColourGather* mGather = nullptr;
    Pixel mPalette[256] = {};
};

namespace nPaletteMap {
// Every pixel to the nearest of the first count entries (red, green and blue
// as laid over black), with Floyd-Steinberg error diffusion when dither is set;
// false when memory runs out or the break stops it.
bool DoFloyd(RGBABlock const* image, unsigned char* indices, int count, Pixel const* palette, bool dither);
// A palette of count colours for the image into palette (256 entries); false
// when memory runs out or the break stops it.
bool DoQuantizePalette(RGBABlock const* image, int count, Pixel* palette);
} // namespace nPaletteMap
