// libjpeg alone, the reference of the JPEG benchmarks: the photograph-like
// picture's RGB samples written at a quality, and a file read into rows of RGB
// or RGBA bytes.
#pragma once

#include "bench/formats/photolike.h"

#include <cstddef>
#include <cstdio> // before jpeglib.h, which uses FILE

#include <jpeglib.h>

namespace nPhotoLike {

inline void LibjpegWrite(char const* path, int quality)
{
    auto const& s = Samples(3);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    std::FILE* f = std::fopen(path, "wb");
    jpeg_stdio_dest(&c, f);
    c.image_width = kSide;
    c.image_height = kSide;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(s.data() + std::size_t(c.next_scanline) * kSide * 3);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

// The file's rows, kSide pixels wide, into out: RGB bytes (3 channels) or RGBA (4).
inline void LibjpegRead(char const* path, unsigned char* out, int channels)
{
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    std::FILE* f = std::fopen(path, "rb");
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    if (channels == 4)
        d.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&d);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = out + std::size_t(d.output_scanline) * kSide * std::size_t(channels);
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
}

} // namespace nPhotoLike
