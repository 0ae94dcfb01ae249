// Convolution matrix files (".acv"): a sectioned text of numbers. Whatever they
// hold, the matrix read from them convolves an image within its block.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "filterstack/filters/classic/convolpanel.h"
#include "filterstack/filters/classic/convolve.h"
#include "raster/rgbablock.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFileConfig store;
    cFileMemory in(data, static_cast<long long>(size));
    cError::Delete(store.LoadFile(&in));
    cConvolutionSettings settings;
    ReadConvolutionFile(store, settings);
    RGBABlock image(5, 2, true);
    for (int i = 0; i < 10; ++i)
        image.pixels[i] = Pixel(i * 2654435761u) | 0xffu;
    if (settings.mode == 1)
        ExecuteF55_2(&image, settings.conv);
    else
        ExecuteF33_2(&image, settings.conv);
    return 0;
}
