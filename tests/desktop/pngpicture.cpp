/*
 * Reads PNG files into RGBA bytes and writes screen shots as RGB ones, through libpng's simplified
 * interface.
 */
#include "pngpicture.h"

#include "xdesktop.h"

#include <png.h>

#include <cstring>

bool cPngPicture::Read(std::string const& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Must be read before the format is overwritten: asking for RGBA makes libpng deliver four
    // bytes a pixel whatever the file holds, and PNG_IMAGE_SIZE counts by that format.
    hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    width = int(image.width);
    height = int(image.height);
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

int cPngPicture::GreyOver(int x, int y, int background) const
{
    std::uint8_t const* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    int const a = p[3];
    int const grey = (p[0] + p[1] + p[2]) / 3;
    // Grey 100 with alpha 128 over 255 gives (12800 + 32385) / 255 = 177.
    return (grey * a + background * (255 - a)) / 255;
}

bool WritePng(cShot const& shot, std::string const& path)
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(shot.rgb.size() * 3);
    for (std::uint32_t p : shot.rgb) {
        // Each pixel is packed as 0xRRGGBB, so red comes out first.
        rgb.push_back(std::uint8_t(p >> 16));
        rgb.push_back(std::uint8_t(p >> 8));
        rgb.push_back(std::uint8_t(p));
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(shot.area.w);
    image.height = png_uint_32(shot.area.h);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}
