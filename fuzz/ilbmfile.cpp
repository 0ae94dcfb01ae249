// IFF ILBM and PBM pictures held in memory.
#include "formats/ilbm.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    std::vector<unsigned char> copy(data, data + size);
    RGBABlock block(64, 64, true);
    (void)decompacte(copy.data(), int(size), &block);
    return 0;
}
