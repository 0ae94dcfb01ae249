#include "formats/map8bits.h"

#include "core/localstring.h"
#include "core/savebreak.h"
#include "core/warn.h"
#include "formats/formatshooks.h"
#include "formats/showncolours.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A mapping against a copy of 256 entries.
unsigned char* MapToCopy(RGBABlock const* image, Pixel const* source, int n, int dither, Pixel** palette)
{
    auto fastFloyd = FormatsHooks().fastFloyd;
    if (!source || !fastFloyd)
        return nullptr;
    Pixel* copy = static_cast<Pixel*>(std::malloc(256 * sizeof(Pixel)));
    if (!copy) {
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    std::memcpy(copy, source, 256 * sizeof(Pixel));
    unsigned char* index = fastFloyd(image, n - 1, copy, dither);
    if (!index) {
        std::free(copy);
        return nullptr;
    }
    *palette = copy;
    return index;
}

} // namespace

unsigned char* FaitMap8bits(RGBABlock const* image, Pixel** palette, int transparentIndex, Pixel const* givenPalette,
                            int count, int paletteMode, int ditherMode)
{
    if (!image || !image->pixels || !palette || image->width < 1 || image->height < 1)
        return nullptr;
    int const n = count <= 0 || count > 256 ? 256 : count;
    cFormatsHooks const& hooks = FormatsHooks();
    // The colours the pixels show are mapped: what is not transparent laid over
    // the background, as the canvas shows it (the stored colours are
    // premultiplied: soft edges would map to dark ones).
    bool outOfMemory = false;
    RGBABlockPtr const shown = ShownColours(image, nFormatsHooks::Background(), &outOfMemory);
    if (outOfMemory) {
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    RGBABlock const* const stored = image;
    if (shown)
        image = shown.get();
    Pixel* pal = nullptr;
    unsigned char* index = nullptr;
    switch (paletteMode) {
    case 1:
        index = MapToCopy(image, hooks.getCurrentPalettePtr ? hooks.getCurrentPalettePtr() : nullptr, n, ditherMode,
                          &pal);
        break;
    case 2:
        if (givenPalette) {
            index = MapToCopy(image, givenPalette, n, ditherMode, &pal);
            break;
        }
        [[fallthrough]];
    case 3:
        if (hooks.getQuantize)
            index = hooks.getQuantize(image, n - 1, &pal, ditherMode);
        break;
    case 0:
        if (ditherMode == 0 && hooks.faitFastNumColor) {
            index = hooks.faitFastNumColor(image, &pal, n - 1);
        } else if (ditherMode == 1 && hooks.faitFastNumColorPalette && hooks.fastFloyd) {
            pal = hooks.faitFastNumColorPalette(n - 1);
            if (pal)
                index = hooks.fastFloyd(image, n - 1, pal, 1);
        } else if (ditherMode == 2 && hooks.faitFastDitherNumColor) {
            index = hooks.faitFastDitherNumColor(image, &pal, n - 1);
        }
        break;
    default:
        return nullptr;
    }
    if (!index || !pal) {
        std::free(index);
        std::free(pal);
        return nullptr;
    }
    std::size_t const total = std::size_t(image->width) * std::size_t(image->height);
    unsigned char const mark = static_cast<unsigned char>(transparentIndex);
    // A pass over every pixel: the break is polled a slice.
    constexpr std::size_t kSlice = std::size_t(1) << 20;
    for (std::size_t at = 0; at < total; at += kSlice) {
        if (SaveBreakPending()) {
            std::free(index);
            std::free(pal);
            return nullptr;
        }
        std::size_t const end = std::min(total, at + kSlice);
        for (std::size_t i = at; i < end; ++i)
            if (nPixel::Alpha(stored->pixels[i]) < kShownAlphaLeast)
                index[i] = mark;
    }
    pal[n - 1] = hooks.transparencyEntry ? hooks.transparencyEntry() : 0;
    *palette = pal;
    return index;
}
