// Save-mode texts of the scripts.
#include "fuzzblock.h"
#include "formats/filemode.h"

#include <cstdint>
#include <string>

// Scans the same command text twice, once with a 256-byte reply and once with room for only 4
// bytes.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const command(reinterpret_cast<char const*>(data), size);
    char reply[256];
    GoScanWMode(command.c_str(), reply, sizeof reply);
    char small[4];
    GoScanWMode(command.c_str(), small, sizeof small);
    return 0;
}
