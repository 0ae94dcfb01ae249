/*
 * Reads a run-length picture into a block. Chunks are walked until BODY, with BMHD on the way
 * giving the size; the declared size is then held against the bytes left before a row is
 * allocated. Records are decoded into a scratch row as wide as the file, and each finished row is
 * copied, cut to the block's width. Run pixels beyond a row's end are held over to the rows below.
 */
#include "formats/rgb8.h"
#include "raster/blocklimits.h"

#include "formats/intern/declaredsize.h"
#include "formats/filereader.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

cLoadRefusal LiRGB8(char const* path, RGBABlock* image)
{
    cFileReader file(131072);
    if (!file.Open(path))
        return RefuseNotAFile(errno);
    std::uint8_t head[12];
    if (!file.Read(head, sizeof head) || std::memcmp(head, "FORM", 4) != 0 || std::memcmp(head + 8, "RGB8", 4) != 0) {
        return RefuseDamaged();
    }
    int width = 0, height = 0;
    bool header = false;
    for (;;) {
        std::uint8_t chunk[8];
        if (!file.Read(chunk, sizeof chunk)) {
            return RefuseDamaged();
        }
        std::uint32_t const length = GetBE32(chunk + 4);
        if (std::memcmp(chunk, "BMHD", 4) == 0) {
            std::uint8_t bmhd[4];
            // Chunks are padded to even lengths, and four bytes are already read: length 5 takes 6
            // bytes in the file, so 2 are skipped.
            if (length < 4 || !file.Read(bmhd, sizeof bmhd) || !file.Skip((std::uint64_t(length) + 1) / 2 * 2 - 4)) {
                return RefuseDamaged();
            }
            width = std::int16_t(GetBE16(bmhd));
            height = std::int16_t(GetBE16(bmhd + 2));
            header = true;
        } else if (std::memcmp(chunk, "BODY", 4) == 0) {
            // The size must be known before the body, so a BODY ahead of BMHD is refused.
            if (!header) {
                return RefuseDamaged();
            }
            break;
        } else if (!file.Skip((std::uint64_t(length) + 1) / 2 * 2)) {
            return RefuseDamaged();
        }
    }
    if (!image || !image->pixels || width < 1 || height < 1) {
        return RefuseDamaged();
    }
    // A record of six bytes (a colour and a count of two bytes) stands for at most 65535
    // pixels, and runs go on into the next rows: the body is what is left of the file.
    std::int64_t const length = file.Length();
    std::uint64_t const rest = length > 0 ? std::uint64_t(length) - std::min<std::uint64_t>(file.Tell(), std::uint64_t(length)) : 0;
    if (!DeclaredSizeHeld(rest, LeastBytes(Units(std::uint64_t(width), std::uint64_t(height)), cPacking{65535, 6})))
        return RefuseBeyondFile();
    std::vector<Pixel> row;
    try {
        row.resize(std::size_t(width));
    } catch (std::bad_alloc const&) {
        return MemoryRefusal(std::uint64_t(width) * sizeof(Pixel));
    }
    int const rows = std::min(height, image->height), cols = std::min(width, image->width);
    unsigned carried = 0;
    Pixel carriedPixel = 0;
    for (int y = 0; y < rows; ++y) {
        int x = 0;
        // Pixels owed by an earlier run come first; one run can fill several rows. With width 10,
        // a run of 25 met at x = 7 fills 3 pixels, then 10, then 10, and leaves 2 for a fourth
        // row.
        if (carried) {
            int const n = int(std::min<unsigned>(carried, unsigned(width)));
            std::fill_n(row.begin(), n, carriedPixel);
            carried -= unsigned(n);
            x = n;
        }
        while (x < width) {
            // Records that end before the rows of the block: no picture.
            std::uint8_t rec[4], len[2];
            if (!file.Read(rec, sizeof rec) || (rec[3] == 0 && !file.Read(len, sizeof len))) {
                return RefuseDamaged();
            }
            // A zero count byte means that a 16-bit count follows. If that is zero too, x stays
            // put and the next record is read.
            unsigned run = rec[3] ? rec[3] : GetBE16(len);
            Pixel const p = nPixel::Make(255, rec[0], rec[1], rec[2]);
            unsigned const room = unsigned(width - x);
            if (run > room) {
                carried = run - room;
                carriedPixel = p;
                run = room;
            }
            std::fill_n(row.begin() + x, run, p);
            x += int(run);
        }
        std::memcpy(image->pixels + std::size_t(y) * std::size_t(image->width), row.data(),
                    std::size_t(cols) * sizeof(Pixel));
    }
    return {};
}
