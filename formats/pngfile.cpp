#include "formats/pngfile.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "core/pixel.h"
#include "raster/blocklimits.h"
#include "raster/colourspace.h"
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

int check_png(char const* path, int* width, int* height, int* depth)
{
    if (!path || !*path)
        return 0;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return 0;
    png_image_free(&image);
    if (image.width > INT_MAX || image.height > INT_MAX)
        return 0;
    if (width)
        *width = int(image.width);
    if (height)
        *height = int(image.height);
    if (depth)
        *depth = int(PNG_IMAGE_PIXEL_CHANNELS(image.format) * 8);
    return 1;
}

int read_png(char const* path, RGBABlock* block, eAlphaMode)
{
    if (!path || !*path || !block || !block->pixels)
        return 0;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return 0;
    // Sizes beyond the largest page, beyond the machine's memory or beyond what
    // the file can hold fail as a failed allocation does, before any is made.
    if (image.width > INT_MAX || image.height > INT_MAX || !BlockSizeAllowed(int(image.width), int(image.height))
        || !FileCanHold(path, image.width, image.height)) {
        png_image_free(&image);
        return 0;
    }
    image.format = PNG_FORMAT_ARGB;
    int const w = int(image.width), h = int(image.height);
    bool const direct = w == block->width && h <= block->height;
    std::vector<Pixel> whole;
    if (!direct) {
        try {
            whole.resize(std::size_t(w) * std::size_t(h));
        } catch (std::bad_alloc const&) {
            png_image_free(&image);
            return 0;
        }
    }
    Pixel* target = direct ? block->pixels : whole.data();
    // The pixel's bytes are alpha, red, green, blue: what PNG_FORMAT_ARGB gives.
    if (!png_image_finish_read(&image, nullptr, target, 0, nullptr)) {
        png_image_free(&image);
        return 0;
    }
    int const rows = std::min(h, block->height), cols = std::min(w, block->width);
    for (int y = 0; y < rows; ++y) {
        Pixel const* src = target + std::size_t(y) * std::size_t(w);
        Pixel* out = block->pixels + std::size_t(y) * std::size_t(block->width);
        PremultiplyRGBA(src, out, cols);
    }
    return 1;
}
