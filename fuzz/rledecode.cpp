// Run-length decoders of pixel rows (layer bodies and their laying over a row).
#include "blend/rledecode.h"
#include "fuzzblock.h"
#include "fuzzinput.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFuzzBytes in(data, size);
    int const n = int(in.Word() % 4097);
    int const density = in.Byte() + (in.Byte() & 1);
    // Copies of the packed bytes and rows of exactly n pixels, so that any read or
    // write beyond them is seen.
    std::vector<unsigned char> const src(in.Data(), in.Data() + in.Size());
    std::vector<Pixel> row(std::size_t(n), 0x80402010u);
    unsigned char const* end = DecompressLayer(row.data(), src.data(), src.size(), n);
    if (end && (end < src.data() || end > src.data() + src.size()))
        __builtin_trap();
    CPUAeroDecompress(row.data(), src.data(), src.size(), n, density);
    AeroDecompress(row.data(), src.data(), src.size(), n, density);
    return 0;
}
