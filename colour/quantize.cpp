// Stand-in: first distinct colours, nearest for the rest.
#include "colour/quantize.h"

#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdlib>

namespace {

int Distance(Pixel a, Pixel b)
{
    const int dr = int(nPixel::Red(a)) - int(nPixel::Red(b));
    const int dg = int(nPixel::Green(a)) - int(nPixel::Green(b));
    const int db = int(nPixel::Blue(a)) - int(nPixel::Blue(b));
    return dr * dr + dg * dg + db * db;
}

} // namespace

unsigned char* GetQuantize(RGBABlock const* image, int colours, Pixel** palette, int)
{
    *palette = nullptr;
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return nullptr;
    colours = std::clamp(colours, 1, 256);
    const std::size_t n = std::size_t(image->width) * std::size_t(image->height);
    auto* indices = static_cast<unsigned char*>(std::malloc(n));
    auto* entries = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
    if (!indices || !entries) {
        std::free(indices);
        std::free(entries);
        return nullptr;
    }
    int used = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Pixel p = image->pixels[i];
        int best = -1;
        for (int k = 0; k < used && best < 0; ++k)
            if (entries[k] == p)
                best = k;
        if (best < 0 && used < colours) {
            entries[used] = p;
            best = used++;
        }
        if (best < 0) {
            best = 0;
            for (int k = 1; k < used; ++k)
                if (Distance(entries[k], p) < Distance(entries[best], p))
                    best = k;
        }
        indices[i] = static_cast<unsigned char>(best);
    }
    *palette = entries;
    return indices;
}
