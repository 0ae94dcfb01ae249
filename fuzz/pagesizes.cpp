// Page-size presets ("pagesize.conf"): lines of names and numbers. Every entry
// read keeps a terminated name within its record.
#include "fuzzblock.h"
#include "layerpanel/pagesizes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (!file)
        return 0;
    PageConfEntry defaults{};
    int count = 0;
    ReadPageSizes(file, defaults, 1999, [](PageConfEntry const& e, void* n) {
        if (std::memchr(e.name, 0, sizeof e.name) == nullptr)
            std::abort();
        (void)BoundPageSide(e.width);
        (void)BoundPageRatio(e.aspect);
        (void)BoundPageRate(e.frameRate);
        return ++*static_cast<int*>(n) < 100000;
    }, &count);
    std::fclose(file);
    return 0;
}
