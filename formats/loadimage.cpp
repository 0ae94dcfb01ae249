#include "formats/loadimage.h"

#include <png.h>

#include <climits>
#include <cstdint>

#include "core/pixel.h"
#include "raster/rgbablock.h"

RGBABlock* LoadRGBABlock(char const* path)
{
    if (!path || !*path)
        return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return nullptr;
    if (image.width < 1 || image.height < 1 || image.width > INT_MAX || image.height > INT_MAX) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_ARGB;
    RGBABlock* block = AllocBlockFast(int(image.width), int(image.height));
    if (!block) {
        png_image_free(&image);
        return nullptr;
    }
    // The pixel's bytes are alpha, red, green, blue: what PNG_FORMAT_ARGB gives.
    if (!png_image_finish_read(&image, nullptr, block->pixels, 0, nullptr)) {
        png_image_free(&image);
        rgbablock_free(block);
        return nullptr;
    }
    std::size_t n = std::size_t(block->width) * std::size_t(block->height);
    for (std::size_t i = 0; i < n; ++i) {
        Pixel p = block->pixels[i];
        unsigned a = nPixel::Alpha(p);
        if (a == 255)
            continue;
        block->pixels[i] = a == 0 ? 0
                                  : nPixel::Make(a, div255(nPixel::Red(p) * a), div255(nPixel::Green(p) * a),
                                                 div255(nPixel::Blue(p) * a));
    }
    return block;
}
