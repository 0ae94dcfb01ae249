// 6RN files: the tester and the reader.
#include "formats/sixrn.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

// Writes the input to a file, then runs the tester before the reader, since the tester's width and
// height size the reader's block.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzNamedFile file("6rn");
    char const* path = file.Write(data, size).c_str();
    // Zeros still reach FuzzBlock if the tester sets no size.
    int w = 0, h = 0, d = 0;
    test6Rn(path, &w, &h);
    (void)d;
    tFuzzBlock block = FuzzBlock(w, h);
    (void)Li6rn(path, block.get());
    return 0;
}
