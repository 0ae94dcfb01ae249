// Localised string tables (".loc" files).
// The readers' answers are let go: the harness looks for faults, not results.
#include "core/localstring.h"
#include "fuzzinput.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    Table32* table = LoadLocalTable(file.Write(data, size).c_str(), nullptr);
    if (!table)
        return 0;
    std::size_t total = 0;
    for (int number : {0, 1, 2, 50, 1000, 65535, 2147483647})
        total += std::strlen(GetLocalString(table, number));
    // A second file laid over the first.
    (void)LoadLocalTable(file.Write(data, size / 2).c_str(), table);
    total += std::strlen(GetLocalString(table, 1));
    FreeLocalTable(table);
    return total == std::size_t(-1);
}
