// PNG loading.
#include "formats/imageinfo.h"
#include "formats/loadimage.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    std::string const& path = file.Write(data, size);
    // A declared size whose block alone passes the fuzzer's memory limit is
    // allocated by design (small files may hold large images): not loaded here.
    ImageInfo info;
    if (ImageFileInfo(path.c_str(), &info, false) > 0
        && std::uint64_t(info.width) * std::uint64_t(info.height) > (std::uint64_t(1) << 26))
        return 0;
    if (RGBABlock* block = LoadRGBABlock(path.c_str())) {
        // Every pixel is premultiplied: no colour above its alpha.
        std::size_t const n = std::size_t(block->width) * std::size_t(block->height);
        for (std::size_t i = 0; i < n; ++i) {
            Pixel const p = block->pixels[i];
            unsigned const a = nPixel::Alpha(p);
            if (nPixel::Red(p) > a || nPixel::Green(p) > a || nPixel::Blue(p) > a)
                __builtin_trap();
        }
        rgbablock_free(block);
    }
    return 0;
}
