/*
 * Reads and writes DEEP bodies in which a channel of a row is a chain of 4-bit delta indexes.
 * Encoder and decoder keep the same running value: it starts at 0 for every channel of every row,
 * moves by table deltas modulo 256, and ends on a whole byte. Both take the channels in the order
 * red, green, blue, alpha (shifts 8, 16, 24, 0), and a change to one side must be made in the
 * other. The reader uses the table found in the file, the writer its own fixed one.
 */
#include "formats/fibo.h"
#include "raster/blocklimits.h"

#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "formats/intern/declaredsize.h"
#include "formats/deep.h"
#include "formats/intern/deepio.h"
#include "formats/imagefilename.h"
#include "core/safesave.h"
#include "formats/thumbnail.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Used for writing. Entry 0 must stay the one zero delta, because the encoder emits index 0 for an
// unchanged value and the decoder expects a repeat count after a zero delta.
constexpr std::int16_t kTable[16] = {0, 1, 4, 8, 16, 32, 64, 96, 128, -1, -4, -8, -16, -32, -64, -96};

// Decodes one channel into byte `shift` of each pixel; the bytes used.
std::size_t DepackChannel(std::uint8_t const* src, std::uint8_t const* end, Pixel* row, int width, int shift,
                          std::int16_t const* table)
{
    // The count is even, so the bytes returned cannot exceed end - src and the next channel starts
    // at end at the latest.
    std::size_t const nibbles = std::size_t(end - src) * 2;
    std::size_t at = 0;
    auto next = [&](int& v) {
        if (at >= nibbles)
            return false;
        std::uint8_t const b = src[at / 2];
        v = (at & 1) ? (b & 15) : (b >> 4);
        ++at;
        return true;
    };
    Pixel const mask = ~(Pixel(255) << shift);
    unsigned acc = 0;
    int i = 0;
    while (i < width) {
        int k;
        if (!next(k))
            break;
        int count = 1;
        // The delta decides, not the index: any entry of the file's table that is 0 takes a count
        // nibble. Negative deltas wrap through the unsigned sum, so 0 plus -16 gives 240.
        if (table[k] != 0) {
            acc = (acc + unsigned(table[k])) & 255u;
        } else {
            int m;
            if (!next(m))
                break;
            // A count nibble m stands for m + 1 pixels, 1 to 16, cut at the row's end.
            count = std::min(m + 1, width - i);
        }
        for (int j = 0; j < count; ++j, ++i)
            row[i] = (row[i] & mask) | (Pixel(acc) << shift);
    }
    // An odd nibble is padding: 5 nibbles use 3 bytes.
    return (at + 1) / 2;
}

} // namespace

std::size_t DepackLigneFibo(std::uint8_t const* source, std::uint8_t const* end, Pixel* row, int width,
                            std::int16_t const* table)
{
    std::size_t used = 0;
    for (int shift : {8, 16, 24, 0})
        used += DepackChannel(source + used, end, row, width, shift, table);
    return used;
}

std::size_t DepackLigneFibo24(std::uint8_t const* source, std::uint8_t const* end, Pixel* row, int width,
                              std::int16_t const* table)
{
    std::size_t used = 0;
    // Alpha is not stored here, so the low byte keeps what the caller put in the row.
    for (int shift : {8, 16, 24})
        used += DepackChannel(source + used, end, row, width, shift, table);
    return used;
}

cLoadRefusal LiDeltaBod(cFileReader& file, std::uint32_t bodySize, RGBABlock* image, dloc const& location,
               vldc const& table, int premultipliedAlpha, int bitsPerPixel)
{
    if (bitsPerPixel != 32 && bitsPerPixel != 24) {
        return RefuseUnknownKind(eRefusalDetail::kPixelBits, bitsPerPixel);
    }
    int const fw = location.width, fh = location.height;
    int const cw = std::min(fw, image->width), ch = std::min(fh, image->height);
    // Each channel of each row takes a nibble a pixel, or two for a run of at most 16,
    // and ends on a whole byte.
    std::int64_t const length = file.Length();
    std::uint64_t const rest = length > 0 ? std::uint64_t(length) - std::min<std::uint64_t>(file.Tell(), std::uint64_t(length)) : 0;
    // For 640 pixels this is 40 bytes a channel, so a 32-bit body of 480 rows needs at least 76800
    // bytes. The test comes before the buffers are allocated, so a small file cannot ask for a
    // huge image.
    std::uint64_t const channelRow = LeastBytes(std::uint64_t(fw), cPacking{16, 1});
    if (!DeclaredSizeHeld(std::min<std::uint64_t>(bodySize, rest),
                          Units(Units(std::uint64_t(fh), bitsPerPixel / 8), channelRow)))
        return RefuseBeyondFile();
    std::vector<std::uint8_t> body;
    std::vector<Pixel> row;
    try {
        // The body as far as the file holds it.
        std::int64_t const length = file.Length();
        std::uint64_t const left = length < 0 ? 0 : std::uint64_t(length) - std::min<std::uint64_t>(file.Tell(), length);
        // Sized by what the file still holds, not by the declared bodySize alone.
        body.resize(std::size_t(std::min<std::uint64_t>(bodySize, left)));
        row.resize(std::size_t(fw) + 1);
    } catch (std::bad_alloc const&) {
        return MemoryRefusal(std::uint64_t(bodySize));
    }
    std::size_t const got = file.ReadSome(body.data(), body.size());
    std::uint8_t const* at = body.data();
    std::uint8_t const* end = body.data() + got;
    for (int y = 0; y < ch; ++y) {
        // Refilled for every row, so where the codes run out the rest is opaque black (24 bits) or
        // fully transparent (32 bits) instead of pixels of the row before.
        std::fill(row.begin(), row.end(), bitsPerPixel == 24 ? Pixel(255) : Pixel(0));
        // Decodes the full stored width even when the image is narrower; otherwise at would not
        // land on the start of the next row.
        at += bitsPerPixel == 32 ? DepackLigneFibo(at, end, row.data(), fw, table.delta)
                                 : DepackLigneFibo24(at, end, row.data(), fw, table.delta);
        Pixel* dst = image->pixels + std::size_t(y) * std::size_t(image->width);
        if (bitsPerPixel == 32 && premultipliedAlpha == -1)
            PremultiplyRGBA(row.data(), dst, cw);
        else if (bitsPerPixel == 32)
            TestLimiteAlpha(row.data(), dst, cw);
        else
            std::copy_n(row.data(), cw, dst);
    }
    return {};
}

namespace {

// Codes of one channel (byte shift of each pixel), packed two to a byte.
void EncodeChannel(Pixel const* row, int width, int shift, std::vector<std::uint8_t>& codes,
                   std::vector<std::uint8_t>& out)
{
    codes.clear();
    int acc = 0;
    for (int i = 0; i < width; ++i) {
        int const p = int((row[i] >> shift) & 255u);
        // Index 0 is kept for an exact match. Other values take the nearest of entries 1 to 15,
        // the lower index on a tie: from 0, the value 10 gets index 3 (+8), and a following 10
        // gets index 1 (8 to 9).
        if (p == acc) {
            codes.push_back(0);
            continue;
        }
        int best = 1, bestDistance = 1 << 30;
        for (int k = 1; k < 16; ++k) {
            int const d = std::abs(p - ((acc + kTable[k]) & 255));
            if (d < bestDistance) {
                bestDistance = d;
                best = k;
            }
        }
        // Follows the value the decoder will have, not p, so errors do not add up along the row.
        acc = (acc + kTable[best]) & 255;
        codes.push_back(std::uint8_t(best));
    }
    std::vector<std::uint8_t> packed;
    packed.reserve(codes.size() + 16);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        packed.push_back(codes[i]);
        // A zero code is followed by the number of further zeros, at most 15: 20 unchanged pixels
        // become 0, 15, 0, 3, which decode as 16 + 4.
        if (codes[i] == 0) {
            int z = 0;
            while (z < 15 && i + 1 < codes.size() && codes[i + 1] == 0) {
                ++z;
                ++i;
            }
            packed.push_back(std::uint8_t(z));
        }
    }
    if (packed.size() & 1)
        packed.push_back(0);
    for (std::size_t i = 0; i < packed.size(); i += 2)
        out.push_back(std::uint8_t((packed[i] << 4) | packed[i + 1]));
}

} // namespace

int SauveFibo(char const* path, RGBABlock const* image)
{
    if (!path || !image || !image->pixels || image->width < 1 || image->height < 1)
        return -1;
    int const w = image->width, h = image->height;
    if (w > 65535 || h > 65535) {
        HWarn(GetLocalString(2350));
        return -1;
    }
    cSafeSave out(131072, cSafeSave::kStopsOnBreak);
    if (!out.Create(path))
        return -1;
    // FORM, DGBL, DPEL, DLOC and VLDC with their 8-byte chunk heads, 112 bytes in all. The writes
    // below must fill it exactly.
    std::uint8_t hdr[12 + 16 + 28 + 16 + 40];
    std::uint8_t* p = hdr;
    auto id = [&p](char const* s, std::uint32_t n) {
        std::memcpy(p, s, 4);
        PutBE32(p + 4, n);
        p += 8;
    };
    auto u16 = [&p](unsigned v) { PutBE16(p, v); p += 2; };
    id("FORM", 0);
    std::memcpy(p, "DEEP", 4);
    p += 4;
    id("DGBL", 8);
    u16(unsigned(w));
    u16(unsigned(h));
    u16(5);
    *p++ = 1;
    *p++ = 1;
    id("DPEL", 20);
    PutBE32(p, 4);
    p += 4;
    // Red, green, blue and alpha of 8 bits, in the order the rows are coded.
    for (unsigned t : {1u, 2u, 3u, 4u}) {
        u16(t);
        u16(8);
    }
    id("DLOC", 8);
    u16(unsigned(w));
    u16(unsigned(h));
    u16(0);
    u16(0);
    id("VLDC", 32);
    for (std::int16_t d : kTable)
        u16(std::uint16_t(d));
    bool ok = out.Write(hdr, sizeof hdr) && nDeep::WriteAnno(out);
    // The thumbnail is optional (a shortage of memory is said and the file goes
    // without it); a write that fails fails the next one too.
    if (ok)
        (void)SaveXLChunk(out, image);
    ok = ok && nDeep::WriteChunk(out, "DBOD", 0);
    std::uint64_t const bodyStart = out.Tell();
    std::vector<std::uint8_t> codes, bytes;
    for (int y = 0; ok && y < h; ++y) {
        Pixel const* row = image->pixels + std::size_t(y) * std::size_t(w);
        bytes.clear();
        for (int shift : {8, 16, 24, 0})
            EncodeChannel(row, w, shift, codes, bytes);
        ok = out.Write(bytes.data(), bytes.size());
    }
    ok = ok && nDeep::FinishForm(out, bodyStart);
    // The failure message is left out when the saver has already given one.
    if (!ok || !out.Commit()) {
        if (!out.Told())
            HWarn(GetLocalString(2365));
        return -1;
    }
    return 0;
}
