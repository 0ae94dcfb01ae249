/*
 * Finds the preview stored in an IFF picture and writes one as a chunk. Reading walks the chunks
 * in file order and carries palette, depth and the latest preview from one to the next, so a
 * "CMAP" or "BMHD" counts only for a "TINY" that follows it. Leaving the walk returns the preview
 * held at that moment. The writer produces the layout that ReadXS24 accepts (width, height, a zero
 * word, then unpadded RGB rows), so the two must change together.
 */
#include "formats/thumbnail.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "formats/bytepack.h"
#include "formats/filereader.h"
#include "formats/formatshooks.h"
#include "formats/layericonratio.h"
#include "core/safesave.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

using BlockPtr = std::unique_ptr<RGBABlock, void (*)(RGBABlock*)>;

// Compares exactly four bytes with no terminator, so name needs at least four characters; "PBM "
// keeps its space for that.
bool Is(std::uint8_t const* id, char const* name)
{
    return std::memcmp(id, name, 4) == 0;
}

// The sign is kept: bytes FF FF give -1, not 65535.
int Signed16(std::uint8_t const* p)
{
    return int(std::int16_t(std::uint16_t(GetBE16(p))));
}

// The "XS24" preview: 24-bit rows when not compressed; null otherwise, damaged
// set when the chunk is. Every size is held against the chunk (whose size the
// caller checked against the file) before anything is allocated.
BlockPtr ReadXS24(cFileReader& file, std::uint32_t size, bool& damaged)
{
    BlockPtr none(nullptr, rgbablock_free);
    // Set before the first check, so each early return reports damage unless it clears the flag;
    // running short of memory counts too.
    damaged = true;
    std::uint8_t fields[6];
    if (size < 6 || !file.Read(fields, sizeof fields))
        return none;
    const int w = Signed16(fields), h = Signed16(fields + 2);
    if (GetBE16(fields + 4) != 0) {
        damaged = false; // a packed preview is not read
        return none;
    }
    if (!BlockSizeAllowed(w, h))
        return none;
    // Worked out in 64 bits: sides of 32767 need 3,221,028,867 bytes, more than a signed 32-bit
    // int holds.
    const std::uint64_t bytes = 3ull * std::uint64_t(w) * std::uint64_t(h);
    if (bytes > size - 6u)
        return none;
    std::vector<std::uint8_t> rgb;
    BlockPtr block(AllocBlockFast(w, h), rgbablock_free);
    try {
        rgb.resize(std::size_t(bytes));
    } catch (std::bad_alloc const&) {
        return none;
    }
    if (!block || !file.Read(rgb.data(), rgb.size()))
        return none;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    for (std::size_t i = 0; i < n; ++i)
        block->pixels[i] = nPixel::Make(255, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    damaged = false;
    return block;
}

// The "TINY" preview of a depth-8 picture: packed indices into the palette.
BlockPtr ReadTiny(cFileReader& file, std::uint32_t size, std::uint8_t const* palette)
{
    BlockPtr none(nullptr, rgbablock_free);
    std::uint8_t dims[4];
    if (size < 4 || !file.Read(dims, sizeof dims))
        return none;
    const int w = Signed16(dims), h = Signed16(dims + 2);
    if (!BlockSizeAllowed(w, h))
        return none;
    // A chunk of 104 bytes leaves 100 packed ones, so the bound below is 100 * 64 + 128 = 6528
    // pixels: 80 x 80 passes, 82 x 80 does not.
    const std::size_t n = std::size_t(w) * std::size_t(h);
    // A packed record yields at most 128 bytes from 2: more pixels than that
    // cannot come out of the chunk.
    if (std::uint64_t(n) > std::uint64_t(size - 4u) * 64 + 128)
        return none;
    std::vector<signed char> packed;
    std::vector<unsigned char> indices;
    BlockPtr block(AllocBlockFast(w, h), rgbablock_free);
    try {
        packed.resize(size - 4u);
        indices.resize(n);
    } catch (std::bad_alloc const&) {
        return none;
    }
    if (!block || !file.Read(packed.data(), packed.size()))
        return none;
    if (!zdecrunch(packed.data(), packed.data() + packed.size(), indices.data(), int(n)))
        return none;
    for (std::size_t i = 0; i < n; ++i) {
        // An index of 255 reads bytes 765 to 767, so the caller's palette must hold at least 768
        // bytes.
        std::uint8_t const* c = palette + 3 * std::size_t(indices[i]);
        block->pixels[i] = nPixel::Make(255, c[0], c[1], c[2]);
    }
    return block;
}

} // namespace

RGBABlock* GetXS24(char const* path)
{
    cFileReader file(4096);
    std::uint8_t head[12];
    // These 12 bytes leave the file at the first chunk header, where the loop starts.
    if (!file.Open(path) || !file.Read(head, sizeof head))
        return nullptr;
    if (!Is(head + 8, "DEEP") && !Is(head + 8, "VLMP") && !Is(head + 8, "ILBM") && !Is(head + 8, "PBM "))
        return nullptr;
    const std::int64_t length = file.Length();
    if (length < 0)
        return nullptr;
    BlockPtr result(nullptr, rgbablock_free);
    std::uint8_t palette[1024] = {}; // every "CMAP" accepted fits
    bool header = false;
    int depth = 0;
    for (int chunk = 0; chunk < 10; ++chunk) {
        std::uint8_t id[8];
        if (!file.Read(id, sizeof id) || Is(id, "BODY") || Is(id, "DBOD"))
            break;
        const std::uint32_t size = GetBE32(id + 4);
        const std::uint64_t start = file.Tell();
        // start is compared first, so the subtraction cannot wrap.
        if (start > std::uint64_t(length) || size > std::uint64_t(length) - start)
            break; // a chunk larger than what the file holds
        // Chunks are padded to even length: a size of 5 moves on by 6. The 64-bit sum keeps the
        // largest size from wrapping to 0.
        const std::uint64_t next = start + (std::uint64_t(size) + 1) / 2 * 2;
        bool stop = false;
        if (Is(id, "XS24")) {
            bool damaged = false;
            BlockPtr block = ReadXS24(file, size, damaged);
            if (damaged)
                break;
            if (block) {
                result = std::move(block);
                // After a "BMHD" or "DLOC" this preview ends the search. Before one it is only
                // held, and a later "TINY" may replace it.
                stop = header;
            }
        } else if (Is(id, "BMHD") || Is(id, "DLOC")) {
            std::uint8_t bmhd[20];
            // Byte 8 is the depth. A "DLOC" or a shorter "BMHD" still counts as the header but
            // leaves depth as it was.
            if (Is(id, "BMHD") && size >= 9) {
                if (!file.Read(bmhd, 9))
                    break;
                depth = bmhd[8];
            }
            header = true;
        } else if (Is(id, "CMAP")) {
            // A "CMAP" larger than the palette is passed over, and the colours already held stay.
            if (size <= sizeof palette && !file.Read(palette, size))
                break;
        } else if (Is(id, "TINY")) {
            if (header && depth == 8) {
                // A "TINY" that fails to decode leaves an earlier "XS24" in place.
                if (BlockPtr block = ReadTiny(file, size, palette))
                    result = std::move(block);
            }
            break;
        }
        // The seek goes to a position fixed beforehand, so a branch may read any part of its chunk
        // or none.
        if (stop || !file.Seek(next))
            break;
    }
    return result.release();
}

bool SaveXLChunk(cSafeSave& out, RGBABlock const* image)
{
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> icon(FaitLayerIconSizeRatio(image, 128, 1.0, true),
                                                         rgbablock_free);
    if (!icon) {
        HWarn(GetLocalString(1000));
        return false;
    }
    // Must run before the copy below, which drops alpha.
    if (auto flatten = FormatsHooks().flattenThumbnail)
        flatten(icon.get());
    std::size_t const n = std::size_t(icon->width) * std::size_t(icon->height);
    std::vector<std::uint8_t> chunk;
    try {
        // 8 bytes of chunk header, 6 of fields, the samples and a pad byte when they are odd: 5 x
        // 5 pixels give 14 + 75 + 1 = 90. The resize zeroes the buffer, which sets both the pad
        // and the word at offset 12 that ReadXS24 requires to be 0.
        chunk.resize(14 + 3 * n + (3 * n) % 2);
    } catch (std::bad_alloc const&) {
        HWarn(GetLocalString(1000));
        return false;
    }
    std::memcpy(chunk.data(), "XS24", 4);
    // The size leaves out the 8 header bytes but includes the pad: 82 for a chunk of 90.
    PutBE32(chunk.data() + 4, std::uint32_t(chunk.size() - 8));
    PutBE16(chunk.data() + 8, unsigned(icon->width));
    PutBE16(chunk.data() + 10, unsigned(icon->height));
    std::uint8_t* p = chunk.data() + 14;
    for (std::size_t i = 0; i < n; ++i) {
        Pixel const c = icon->pixels[i];
        *p++ = std::uint8_t(nPixel::Red(c));
        *p++ = std::uint8_t(nPixel::Green(c));
        *p++ = std::uint8_t(nPixel::Blue(c));
    }
    return out.Write(chunk.data(), chunk.size());
}
