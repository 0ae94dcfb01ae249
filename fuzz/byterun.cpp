// ByteRun1 rows: from memory and from a file. The first two bytes give the row length.
#include "formats/bytepack.h"
#include "fuzzblock.h"
#include "fuzzinput.h"

#include <fcntl.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    if (size < 2)
        return 0;
    // High byte first: 1 and 2 give 258, and the most is 65535.
    int const count = (data[0] << 8) | data[1];
    // The extra byte gives a row length of 0 somewhere to unpack to, since both loops then ask for
    // 1.
    std::vector<unsigned char> row(std::size_t(count) + 1);
    auto const* in = reinterpret_cast<signed char const*>(data + 2);
    auto const* end = reinterpret_cast<signed char const*>(data + size);
    // Each call goes on where the last one stopped; null or the end of the bytes ends the loop.
    while (in && in < end)
        in = zdecrunch(in, end, row.data(), count ? count : 1);
    int const fd = ::open(file.Write(data + 2, size - 2).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        while (filedecrunch(fd, row.data(), count ? count : 1) > 0) {
        }
        ::close(fd);
    }
    return 0;
}
