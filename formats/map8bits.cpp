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

// A mapping onto the first colours of a copy of 256 entries.
unsigned char* MapToCopy(RGBABlock const* image, Pixel const* source, int colours, int dither, Pixel** palette)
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
    unsigned char* index = fastFloyd(image, colours, copy, dither);
    if (!index) {
        std::free(copy);
        return nullptr;
    }
    *palette = copy;
    return index;
}

// Whether some pixel is one the 8-bit files show transparent.
bool SeeThrough(RGBABlock const* image)
{
    std::size_t const total = std::size_t(image->width) * std::size_t(image->height);
    for (std::size_t i = 0; i < total; ++i)
        if (nPixel::Alpha(image->pixels[i]) < kShownAlphaLeast)
            return true;
    return false;
}

// How many distinct colours (red, green, blue) the image holds, counted up to
// most + 1; the pass polls the break, which makes it answer 0.
int ColoursUpTo(RGBABlock const* image, int most)
{
    constexpr std::uint32_t kSlots = 1024, kEmpty = 0xffffffffu;
    std::uint32_t slots[kSlots];
    std::fill_n(slots, kSlots, kEmpty);
    int count = 0;
    std::uint32_t last = kEmpty;
    std::size_t const total = std::size_t(image->width) * std::size_t(image->height);
    constexpr std::size_t kSlice = std::size_t(1) << 20;
    for (std::size_t i = 0; i < total; ++i) {
        if ((i & (kSlice - 1)) == 0 && SaveBreakPending())
            return 0;
        std::uint32_t const rgb = image->pixels[i] >> 8;
        if (rgb == last)
            continue;
        last = rgb;
        std::uint32_t at = (rgb * 2654435761u) >> 22;
        while (slots[at] != kEmpty && slots[at] != rgb)
            at = (at + 1) & (kSlots - 1);
        if (slots[at] == rgb)
            continue;
        if (++count > most || count >= int(kSlots / 2))
            return count;
        slots[at] = rgb;
    }
    return count;
}

} // namespace

unsigned char* FaitMap8bits(RGBABlock const* image, Pixel** palette, int transparentIndex, Pixel const* givenPalette,
                            int count, int paletteMode, int ditherMode, bool* keyed)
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
    // The last entry is kept for transparency, unless no pixel needs it and a
    // palette made of the image needs it for a colour of its own: an image of
    // exactly n colours keeps them all.
    bool keep = shown && SeeThrough(stored);
    if (!keep && paletteMode == 2 && givenPalette)
        keep = !keyed || *keyed;
    else if (!keep && (paletteMode == 2 || paletteMode == 3))
        keep = ColoursUpTo(image, n) != n;
    else if (!keep)
        keep = true;
    int const colours = keep ? n - 1 : n;
    Pixel* pal = nullptr;
    unsigned char* index = nullptr;
    switch (paletteMode) {
    case 1:
        index = MapToCopy(image, hooks.getCurrentPalettePtr ? hooks.getCurrentPalettePtr() : nullptr, colours,
                          ditherMode, &pal);
        break;
    case 2:
        if (givenPalette) {
            index = MapToCopy(image, givenPalette, colours, ditherMode, &pal);
            break;
        }
        [[fallthrough]];
    case 3:
        if (hooks.getQuantize)
            index = hooks.getQuantize(image, colours, &pal, ditherMode);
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
    if (keyed)
        *keyed = keep;
    if (!keep) {
        *palette = pal;
        return index;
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
