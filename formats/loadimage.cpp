#include "formats/loadimage.h"

#include <png.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>

#include "core/pixel.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

namespace {

// Deflate packs at most 1032 bytes into one, and a PNG row holds at least one
// bit a pixel and a filter byte: a file shorter than that cannot hold the image
// its header declares.
bool FileCanHold(char const* path, png_uint_32 width, png_uint_32 height)
{
    struct stat st;
    if (::stat(path, &st) != 0)
        return false;
    std::uint64_t const leastRaw = std::uint64_t(height) * (1 + (std::uint64_t(width) + 7) / 8);
    return std::uint64_t(st.st_size) * 1032 >= leastRaw;
}

} // namespace

RGBABlock* LoadRGBABlock(char const* path)
{
    if (!path || !*path)
        return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return nullptr;
    // Sizes beyond the largest page, beyond the machine's memory or beyond what
    // the file can hold fail as a failed allocation does, before any is made.
    if (image.width > INT_MAX || image.height > INT_MAX || !BlockSizeAllowed(int(image.width), int(image.height))
        || !FileCanHold(path, image.width, image.height)) {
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
