/*
 * Tests, reads and writes 6RN pictures. The tester and the reader share ReadHeader, which leaves
 * the file at the first record. Li6rn checks that the bytes left can hold the declared size,
 * unpacks each row into a scratch row of the file's width and premultiplies the part that overlaps
 * the block. Sauve6rn goes the other way: straight colour first, then one record for each run of
 * equal pixels in a row.
 */
#include "formats/sixrn.h"
#include "raster/blocklimits.h"

#include "core/limits.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "formats/intern/declaredsize.h"
#include "formats/filereader.h"
#include "formats/imagefilename.h"
#include "core/safesave.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kHeaderSize = 1024;
constexpr std::uint32_t kMagic = 59520, kMagicOld = 164200;

// Height comes before width in the header. On false neither is stored.
bool ReadHeader(cFileReader& file, int* width, int* height)
{
    std::uint8_t header[kHeaderSize];
    if (!file.Read(header, sizeof header))
        return false;
    std::uint32_t const magic = GetBE32(header);
    int const version = std::int16_t(GetBE16(header + 4));
    if ((magic != kMagic && magic != kMagicOld) || version > 2)
        return false;
    *height = std::int16_t(GetBE16(header + 160));
    *width = std::int16_t(GetBE16(header + 162));
    return true;
}

} // namespace

int test6Rn(char const* path, int* width, int* height)
{
    cFileReader file(kHeaderSize);
    int w = 0, h = 0;
    if (!file.Open(path) || !ReadHeader(file, &w, &h))
        return -1;
    if (width)
        *width = w;
    if (height)
        *height = h;
    return 0;
}

cLoadRefusal Li6rn(char const* path, RGBABlock* image)
{
    cFileReader file(100000);
    if (!file.Open(path))
        return RefuseNotAFile(errno);
    int width = 0, height = 0;
    if (!ReadHeader(file, &width, &height) || !image || !image->pixels)
        return RefuseDamaged();
    // The sides are signed fields: 0xFFFF arrives here as -1 and is refused.
    if (width < 1 || height < 1)
        return RefuseDamaged();
    // Each row is runs of its own, a record of six bytes standing for at most 65535 pixels.
    std::int64_t const length = file.Length();
    std::uint64_t const rest = length > 0 ? std::uint64_t(length) - std::min<std::uint64_t>(file.Tell(), std::uint64_t(length)) : 0;
    // A row needs a record of its own, so 100 rows take at least 600 bytes however narrow they
    // are.
    if (!DeclaredSizeHeld(rest, Units(std::uint64_t(height), LeastBytes(std::uint64_t(width), cPacking{65535, 6}))))
        return RefuseBeyondFile();
    std::vector<Pixel> row;
    try {
        row.resize(std::size_t(width));
    } catch (std::bad_alloc const&) {
        return MemoryRefusal(std::uint64_t(width) * sizeof(Pixel));
    }
    int const rows = std::min(height, image->height);
    int const cols = std::min(width, image->width);
    for (int y = 0; y < rows; ++y) {
        int x = 0;
        // The row is unpacked to the file's full width even where the block is narrower, or the
        // next row would start in the middle of this one's records.
        while (x < width) {
            // Records that end before the rows of the block: no picture.
            std::uint8_t rec[6];
            if (!file.Read(rec, sizeof rec))
                return RefuseDamaged();
            int const run = int(GetLE16(rec + 4));
            // A run never passes the row's end.
            int const n = std::min(run, width - x);
            // A run of zero draws nothing, but its six bytes are used up, so the loop ends with
            // the file at the latest.
            std::fill_n(row.begin() + x, n, nPixel::Make(rec[3], rec[0], rec[1], rec[2]));
            x += n;
        }
        Pixel* out = image->pixels + std::size_t(y) * std::size_t(image->width);
        PremultiplyRGBA(row.data(), out, cols);
    }
    return {};
}

int Sauve6rn(char const* path, RGBABlock const* image)
{
    // A side is a signed 16-bit field: every page's fits.
    static_assert(nLimits::kPageSide <= INT16_MAX);
    if (!image || !image->pixels || image->width < 1 || image->height < 1 || image->width > nLimits::kPageSide
        || image->height > nLimits::kPageSide)
        return -1;
    std::uint8_t header[kHeaderSize] = {};
    PutBE32(header, kMagic);
    PutBE16(header + 4, 2);
    // The 22 bytes are the 21 characters and their closing zero.
    std::memcpy(header + 6, "Velmora -- 6rn output", 22);
    PutBE16(header + 160, unsigned(image->height));
    PutBE16(header + 162, unsigned(image->width));
    PutBE16(header + 168, 11);
    cSafeSave out(100000, cSafeSave::kStopsOnBreak);
    if (!out.Create(path))
        return -1;
    bool ok = out.Write(header, sizeof header);
    int const w = image->width;
    std::vector<Pixel> straight(static_cast<std::size_t>(w));
    for (int y = 0; ok && y < image->height; ++y) {
        // Runs are sought in the straight colour because that is what the records hold.
        UnmultiplyRGBA(image->pixels + std::size_t(y) * std::size_t(w), straight.data(), w);
        int x = 0;
        while (ok && x < w) {
            Pixel const p = straight[std::size_t(x)];
            int n = 1;
            // The scan stops at the row's end, and with the width held to kPageSide a run fits the
            // 16-bit count. A row A A B becomes two records, of 2 and 1.
            while (x + n < w && straight[std::size_t(x + n)] == p)
                ++n;
            std::uint8_t rec[6] = {std::uint8_t(nPixel::Red(p)), std::uint8_t(nPixel::Green(p)),
                                   std::uint8_t(nPixel::Blue(p)), std::uint8_t(nPixel::Alpha(p)), 0, 0};
            PutLE16(rec + 4, unsigned(n));
            ok = out.Write(rec, sizeof rec);
            x += n;
        }
    }
    // Commit is tried only when every write succeeded.
    if (!ok || !out.Commit()) {
        if (!out.Told())
            WarnFileErreur(GetLocalString(2365));
        return -1;
    }
    return 0;
}
