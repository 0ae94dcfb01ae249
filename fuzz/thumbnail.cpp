// Previews read from the chunks of IFF files, as the file browser reads them.
#include "formats/thumbnail.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    rgbablock_free(GetXS24(file.Write(data, size).c_str()));
    return 0;
}
