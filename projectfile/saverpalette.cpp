/*
 * Turns true-colour images into one-byte indices with a palette of at most 256 colours, either for
 * a single image or gathered over several. cPalette owns the index buffer and fills it in DoImage,
 * which first settles the palette if asked, then maps the pixels, then marks the transparent ones.
 * cPaletteGlobal collects colours image by image and makes one palette from them at the end, so
 * the images must be added before DoPalette is called.
 */
#include "projectfile/saverpalette.h"

#include "colour/quantize.h"
#include "formats/formatshooks.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace nPaletteMap {

bool DoFloyd(RGBABlock const* image, unsigned char* indices, int count, Pixel const* palette, bool dither)
{
    if (!image || !image->pixels || !indices || !palette || count < 1)
        return false;
    return ::DoFloyd(image, indices, std::min(count, 256), palette, dither ? 1 : 0) != 0;
}

bool DoQuantizePalette(RGBABlock const* image, int count, Pixel* palette)
{
    // Entries the quantizer leaves untouched end up as opaque black once the alpha is set below.
    std::fill(palette, palette + 256, Pixel(0));
    if (!::DoQuantizePalette(image, std::clamp(count, 1, 256), palette))
        return false;
    for (int k = 0; k < 256; ++k)
        palette[k] |= 0xffu; // palette colours are opaque
    return true;
}

} // namespace nPaletteMap

cPalette::cPalette(int width, int height, bool dither, int count, int transparentIndex, Pixel const* palette,
                   bool grey)
    : mTransparent(transparentIndex), mWidth(std::max(width, 0)), mHeight(std::max(height, 0)),
      mCount(std::clamp(count, 2, 256)), mDither(dither), mGrey(grey)
{
    std::size_t const n = std::size_t(mWidth) * std::size_t(mHeight);
    // At least one byte is asked for, since calloc of zero bytes may return null, which DoImage
    // takes as a failure.
    mIndices = static_cast<unsigned char*>(std::calloc(n ? n : 1, 1));
    // The caller's palette must hold at least the clamped count of colours, so never fewer than
    // two.
    if (palette)
        std::memcpy(mColours, palette, std::size_t(mCount) * sizeof(Pixel));
    if (grey)
        GreyRamp();
}

cPalette::cPalette(RGBABlock const* image, bool dither, int count, int transparentIndex, Pixel const* palette,
                   bool grey)
    : cPalette(image ? image->width : 0, image ? image->height : 0, dither, count, transparentIndex, palette, grey)
{
    // Without a given palette one is worked out from the image. A failure leaves the indices null,
    // which is how it shows; the destructor's free accepts that.
    if (image && !DoImage(image, palette == nullptr)) {
        std::free(mIndices);
        mIndices = nullptr;
    }
}

cPalette::~cPalette()
{
    std::free(mIndices);
}

void cPalette::GreyRamp()
{
    for (int i = 0; i < mCount; ++i) {
        // Four colours give 0, 85, 170 and 255. The constructor's minimum count of two keeps the
        // divisor above zero.
        unsigned const v = unsigned(i * 255 / (mCount - 1));
        mColours[i] = nPixel::Make(255, v, v, v);
    }
}

bool cPalette::DoImage(RGBABlock const* image, bool compute)
{
    if (!mIndices || !image || !image->pixels || image->width != mWidth || image->height != mHeight)
        return false;
    if (compute) {
        if (mGrey)
            GreyRamp();
        else if (!nPaletteMap::DoQuantizePalette(image, mCount, mColours))
            return false;
    }
    if (!nPaletteMap::DoFloyd(image, mIndices, mCount, mColours, mDither))
        return false;
    // A negative index means no transparency. The marking comes after the mapping, which would
    // otherwise overwrite it; pixels with an alpha of 0 to 4 take the mark.
    if (mTransparent >= 0) {
        unsigned char const mark = static_cast<unsigned char>(mTransparent);
        std::size_t const n = std::size_t(mWidth) * std::size_t(mHeight);
        for (std::size_t i = 0; i < n; ++i)
            if (nPixel::Alpha(image->pixels[i]) < 5)
                mIndices[i] = mark;
    }
    return true;
}

Pixel const* cPalette::UserPalette()
{
    auto current = FormatsHooks().getCurrentPalettePtr;
    return current ? current() : nullptr;
}

cPaletteGlobal::cPaletteGlobal(int frames) : mFrames(frames)
{
    if (frames > 0)
        mGather = NewColourGather();
}

cPaletteGlobal::~cPaletteGlobal()
{
    FreeColourGather(mGather);
}

bool cPaletteGlobal::AddImage(RGBABlock const* image)
{
    // No more images are taken than the constructor was told of: with 3 frames, a fourth returns
    // false. An image that fails to gather is not counted.
    if (!mGather || mAdded >= mFrames || !image || !image->pixels)
        return false;
    if (!GatherColours(mGather, image))
        return false;
    ++mAdded;
    return true;
}

Pixel const* cPaletteGlobal::DoPalette(int count)
{
    if (mGather && mAdded > 0) {
        // The gathered palette is released with free, and 256 entries are copied whatever the
        // count. If none can be made, mPalette keeps what it held.
        std::unique_ptr<Pixel, void (*)(void*)> palette(GatheredPalette(mGather, std::clamp(count, 1, 256)), std::free);
        if (palette)
            std::copy_n(palette.get(), 256, mPalette);
    }
    return mPalette;
}
