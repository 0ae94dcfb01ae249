#include "formats/hold.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/localstring.h"
#include "core/safesave.h"
#include "core/warn.h"
#include "formats/filereader.h"
#include "formats/imagefilename.h"
#include "raster/rgbablock.h"

namespace {

std::string sgHoldPath;
bool sgExitRegistered = false;

char const kMagic[8] = {'V', 'L', 'H', 'O', 'L', 'D', '0', '1'};

std::string TempFolder()
{
    char const* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

// Stand-in: until DEEP stills are written here (SauveDeep, LiDeep), the hold file holds the
// page's pixels as they are: a magic, width and height, then the rows.
int WriteHoldFile(char const* path, RGBABlock const* image)
{
    cSafeSave save;
    std::uint32_t const size[2] = {std::uint32_t(image->width), std::uint32_t(image->height)};
    if (!save.Create(path) || !save.Write(kMagic, sizeof kMagic) || !save.Write(size, sizeof size)
        || !save.Write(image->pixels, std::size_t(image->width) * std::size_t(image->height) * sizeof(Pixel))
        || !save.Commit()) {
        WarnFileErreur(GetLocalString(2365));
        return -1;
    }
    return 0;
}

int ReadHoldFile(char const* path, RGBABlock* block)
{
    cFileReader file(65536);
    char magic[8];
    std::uint32_t size[2];
    if (!file.Open(path) || !file.Read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0
        || !file.Read(size, sizeof size) || size[0] > 0x7fffffffu || size[1] > 0x7fffffffu
        || std::uint64_t(file.Length()) != 16 + std::uint64_t(size[0]) * size[1] * sizeof(Pixel)) {
        HWarn(GetLocalString(2366));
        return -1;
    }
    int const w = int(size[0]), h = int(size[1]);
    std::vector<Pixel> row(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        if (!file.Read(row.data(), row.size() * sizeof(Pixel))) {
            HWarn(GetLocalString(2366));
            return -1;
        }
        if (y < block->height)
            std::copy_n(row.data(), std::min(w, block->width), block->pixels + std::size_t(y) * std::size_t(block->width));
    }
    return 0;
}

} // namespace

int HoldBlock(RGBABlock const* image)
{
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return -1;
    if (sgHoldPath.empty()) {
        std::string name = TempFolder() + "/velmora-hold.XXXXXX";
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back(0);
        int const fd = ::mkostemp(buffer.data(), O_CLOEXEC);
        if (fd < 0) {
            WarnFileErreur(GetLocalString(2363));
            return -1;
        }
        ::close(fd);
        sgHoldPath = buffer.data();
        if (!sgExitRegistered) {
            sgExitRegistered = true;
            std::atexit(RemoveHold);
        }
    }
    return WriteHoldFile(sgHoldPath.c_str(), image);
}

bool HoldWritten()
{
    return !sgHoldPath.empty();
}

int FetchBlock(RGBABlock* block)
{
    if (sgHoldPath.empty() || !block || !block->pixels)
        return -1;
    return ReadHoldFile(sgHoldPath.c_str(), block);
}

char const* HoldPath()
{
    return sgHoldPath.c_str();
}

void RemoveHold()
{
    if (!sgHoldPath.empty()) {
        ::unlink(sgHoldPath.c_str());
        sgHoldPath.clear();
    }
}
