#include "projectfile/saverpalette.h"

#include "colour/quantize.h"
#include "formats/formatshooks.h"
#include "formats/rowsparallel.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int Nearest(int r, int g, int b, int count, Pixel const* palette)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int k = 0; k < count; ++k) {
        int const dr = r - int(nPixel::Red(palette[k]));
        int const dg = g - int(nPixel::Green(palette[k]));
        int const db = b - int(nPixel::Blue(palette[k]));
        int const d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
            if (d == 0)
                break;
        }
    }
    return best;
}

} // namespace

namespace nPaletteMap {

// Stand-in: until the colour folder maps images to a palette, the nearest
// colour and plain Floyd-Steinberg diffusion are done here.
void DoFloyd(RGBABlock const* image, unsigned char* indices, int count, Pixel const* palette, bool dither)
{
    if (!image || !image->pixels || !indices || !palette || count < 1)
        return;
    int const w = image->width;
    int const h = image->height;
    count = std::min(count, 256);
    if (!dither) {
        ForEachRowSlice(h, [&](int first, int last) {
            for (int y = first; y <= last; ++y) {
                Pixel const* row = image->pixels + std::size_t(y) * std::size_t(w);
                unsigned char* out = indices + std::size_t(y) * std::size_t(w);
                for (int x = 0; x < w; ++x)
                    out[x] = static_cast<unsigned char>(Nearest(int(nPixel::Red(row[x])), int(nPixel::Green(row[x])),
                                                                int(nPixel::Blue(row[x])), count, palette));
            }
        });
        return;
    }
    // Errors of this row and the next, three channels, one guard column each side.
    std::vector<int> error(std::size_t(w + 2) * 6, 0);
    int* cur = error.data();
    int* next = error.data() + std::size_t(w + 2) * 3;
    for (int y = 0; y < h; ++y) {
        std::fill(next, next + std::size_t(w + 2) * 3, 0);
        Pixel const* row = image->pixels + std::size_t(y) * std::size_t(w);
        unsigned char* out = indices + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            int* e = cur + std::size_t(x + 1) * 3;
            int const c[3] = {std::clamp(int(nPixel::Red(row[x])) + e[0] / 16, 0, 255),
                              std::clamp(int(nPixel::Green(row[x])) + e[1] / 16, 0, 255),
                              std::clamp(int(nPixel::Blue(row[x])) + e[2] / 16, 0, 255)};
            int const k = Nearest(c[0], c[1], c[2], count, palette);
            out[x] = static_cast<unsigned char>(k);
            int const p[3] = {int(nPixel::Red(palette[k])), int(nPixel::Green(palette[k])),
                              int(nPixel::Blue(palette[k]))};
            for (int ch = 0; ch < 3; ++ch) {
                int const d = c[ch] - p[ch];
                cur[std::size_t(x + 2) * 3 + ch] += d * 7;
                next[std::size_t(x) * 3 + ch] += d * 3;
                next[std::size_t(x + 1) * 3 + ch] += d * 5;
                next[std::size_t(x + 2) * 3 + ch] += d;
            }
        }
        std::swap(cur, next);
    }
}

bool DoQuantizePalette(RGBABlock const* image, int count, Pixel* palette)
{
    Pixel* computed = nullptr;
    unsigned char* indices = GetQuantize(image, std::clamp(count, 1, 256), &computed, 0);
    std::free(indices);
    if (!computed)
        return false;
    for (int k = 0; k < 256; ++k)
        palette[k] = computed[k] | 0xffu; // palette colours are opaque
    std::free(computed);
    return true;
}

} // namespace nPaletteMap

cPalette::cPalette(int width, int height, bool dither, int count, int transparentIndex, Pixel const* palette,
                   bool grey)
    : mTransparent(transparentIndex), mWidth(std::max(width, 0)), mHeight(std::max(height, 0)),
      mCount(std::clamp(count, 2, 256)), mDither(dither), mGrey(grey)
{
    std::size_t const n = std::size_t(mWidth) * std::size_t(mHeight);
    mIndices = static_cast<unsigned char*>(std::calloc(n ? n : 1, 1));
    if (palette)
        std::memcpy(mColours, palette, std::size_t(mCount) * sizeof(Pixel));
    if (grey)
        GreyRamp();
}

cPalette::cPalette(RGBABlock const* image, bool dither, int count, int transparentIndex, Pixel const* palette,
                   bool grey)
    : cPalette(image ? image->width : 0, image ? image->height : 0, dither, count, transparentIndex, palette, grey)
{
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
    nPaletteMap::DoFloyd(image, mIndices, mCount, mColours, mDither);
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

cPaletteGlobal::cPaletteGlobal(int frames)
{
    if (frames > 0)
        mCollection = AllocBlock(256, frames);
}

cPaletteGlobal::~cPaletteGlobal()
{
    rgbablock_free(mCollection);
}

bool cPaletteGlobal::AddImage(RGBABlock const* image)
{
    if (!mCollection || mAdded >= mCollection->height)
        return false;
    if (!nPaletteMap::DoQuantizePalette(image, 256, mCollection->pixels + std::size_t(mAdded) * 256))
        return false;
    ++mAdded;
    return true;
}

Pixel const* cPaletteGlobal::DoPalette(int count)
{
    if (mCollection && mAdded > 0) {
        RGBABlock added(256, mAdded, mCollection->pixels);
        nPaletteMap::DoQuantizePalette(&added, count, mPalette);
    }
    return mPalette;
}
