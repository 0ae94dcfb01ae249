#include "formats/pngfile.h"

#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "core/pixel.h"
#include "raster/rgbablock.h"

int SavePNG32(char const* path, RGBABlock const* block)
{
    if (!path || !*path || !block || !block->pixels || block->width < 1 || block->height < 1)
        return 0;
    std::size_t n = std::size_t(block->width) * std::size_t(block->height);
    // PNG_FORMAT_ARGB keeps our byte order: alpha, red, green, blue.
    std::vector<std::uint8_t> argb(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        Pixel p = block->pixels[i];
        unsigned a = nPixel::Alpha(p);
        std::uint8_t* o = &argb[4 * i];
        o[0] = std::uint8_t(a);
        if (a == 0) {
            o[1] = o[2] = o[3] = 0;
            continue;
        }
        auto straight = [a](unsigned c) { return std::uint8_t(c >= a ? 255 : (c * 255 + a / 2) / a); };
        o[1] = straight(nPixel::Red(p));
        o[2] = straight(nPixel::Green(p));
        o[3] = straight(nPixel::Blue(p));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(block->width);
    image.height = png_uint_32(block->height);
    image.format = PNG_FORMAT_ARGB;
    if (!png_image_write_to_file(&image, path, 0, argb.data(), 0, nullptr)) {
        png_image_free(&image);
        unlink(path);
        return 0;
    }
    return 1;
}
