/*
 * Saves the back buffer as a PNG without exposing a half-written target. HSaveScreenPNG has
 * WritePNG fill a temporary file, pushes that file to disk and then renames it over the target.
 * One result flag runs through these steps: once false it stays false, and a false result removes
 * the temporary file.
 */
#include "platform/screenshot.h"

#include "core/safesave.h"
#include "platform/screen.h"
#include "raster/rgbablock.h"

#include <png.h>
#include <sys/stat.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool WritePNG(std::FILE* file, RGBABlock const* block)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(std::size_t(block->width) * 3);
    // A libpng error jumps back here with a nonzero value. row is built before this point, so it
    // is still alive after the jump and the return destroys it in the normal way.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(block->width), png_uint_32(block->height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < block->height; ++y) {
        Pixel const* src = block->pixels + std::size_t(y) * block->width;
        for (int x = 0; x < block->width; ++x) {
            row[3 * x] = png_byte(nPixel::Red(src[x]));
            row[3 * x + 1] = png_byte(nPixel::Green(src[x]));
            row[3 * x + 2] = png_byte(nPixel::Blue(src[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool HSaveScreenPNG(char const* path)
{
    RGBABlock const* back = HScreenBackBuffer();
    if (!path || !*path || !back || !HMainScreen())
        return false;
    std::string target = path;
    std::string temp;
    int fd = CreateSaveTemp(target, temp);
    if (fd < 0)
        return false;
    // A second descriptor keeps the save's lock until the file is renamed.
    int const lock = ::dup(fd);
    std::FILE* file = lock >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        ::close(fd);
        if (lock >= 0)
            ::close(lock);
        ::unlink(temp.c_str());
        return false;
    }
    bool ok = WritePNG(file, back);
    // ok stands last in each of these tests so that the flush, the sync and above all the close
    // still run after a failed write.
    ok = (std::fflush(file) == 0) && ok;
    ok = (::fsync(fileno(file)) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (ok) {
        ::chmod(temp.c_str(), 0644);
        // The rename comes after the sync and the close, so the target's name is not given to a
        // file whose data could still fail to be written.
        ok = SaveTargetReplaceable(target.c_str()) && std::rename(temp.c_str(), target.c_str()) == 0;
    }
    if (!ok)
        ::unlink(temp.c_str());
    ::close(lock);
    return ok;
}
