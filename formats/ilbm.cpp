/*
 * Reads and writes IFF pictures, mostly with rows split into bit planes. decompacte walks the
 * chunks of a file held in memory, then decodes the body row by row into the caller's block. The
 * savers all go through WriteIlbm, which takes each row from a callback, splits it with TraceLow
 * and TraceHigh and packs each plane on its own. The FORM and BODY lengths start as zero and are
 * left to FinishForm after the body.
 */
#include "formats/ilbm.h"
#include "raster/blocklimits.h"

#include "core/savebreak.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "formats/alphamode.h"
#include "formats/intern/deepio.h"
#include "formats/bytepack.h"
#include "formats/intern/declaredsize.h"
#include "formats/deep.h"
#include "formats/filereader.h"
#include "formats/imagefilename.h"
#include "formats/map8bits.h"
#include "formats/intern/planarline.h"
#include "core/safesave.h"
#include "formats/savesettings.h"
#include "formats/thumbnail.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

cLoadRefusal Bad()
{
    return RefuseDamaged();
}

} // namespace

// Changes data while reading a short colour map, so the buffer must be writable. Only the overlap
// of picture and block is filled; on a refusal, rows decoded before it stay in the block.
cLoadRefusal decompacte(unsigned char* data, int size, RGBABlock* image)
{
    if (!data || !image || !image->pixels || size < 12 || std::memcmp(data, "FORM", 4) != 0)
        return Bad();
    bool const pbm = std::memcmp(data + 8, "PBM ", 4) == 0;
    if (!pbm && std::memcmp(data + 8, "ILBM", 4) != 0)
        return Bad();
    std::size_t const end = std::size_t(size);
    std::uint8_t const* bmhd = nullptr;
    std::uint8_t const* cmap = nullptr;
    std::size_t cmapEntries = 0;
    std::uint32_t camg = 0;
    std::size_t pos = 12, body = 0;
    for (;;) {
        if (pos + 8 > end)
            return Bad();
        std::uint32_t const len = GetBE32(data + pos + 4);
        std::size_t const at = pos + 8;
        // The walk ends here without looking at the length: the body is taken to run to the end of
        // the buffer. BMHD, CMAP and CAMG therefore count only when they come before it.
        if (std::memcmp(data + pos, "BODY", 4) == 0) {
            body = at;
            break;
        }
        // at is no greater than end here, so the subtraction cannot wrap.
        if (len > end - at)
            return Bad();
        if (std::memcmp(data + pos, "BMHD", 4) == 0) {
            if (len < 20)
                return Bad();
            bmhd = data + at;
        } else if (std::memcmp(data + pos, "CMAP", 4) == 0) {
            cmap = data + at;
            cmapEntries = std::min<std::size_t>(len / 3, 256);
            // In maps of up to 96 bytes, 32 colours, the high four bits are copied over the low
            // four: 0xF0 becomes 0xFF, so white is full white.
            std::uint32_t const even = (len + 1) & ~1u;
            // 4-bit guns of short palettes to full range.
            if (even >= 1 && even <= 96)
                for (std::uint32_t i = 0; i < len; ++i)
                    data[at + i] = std::uint8_t((data[at + i] & 0xf0) | (data[at + i] >> 4));
        } else if (std::memcmp(data + pos, "CAMG", 4) == 0 && len >= 4) {
            camg = GetBE32(data + at);
        }
        // Chunks are padded to an even length, and len does not count the pad byte.
        pos = at + len + (len & 1u);
        if (pos >= end)
            return Bad();
    }
    if (!bmhd)
        return Bad();
    int const w = int(GetBE16(bmhd)), h = int(GetBE16(bmhd + 2)), planes = bmhd[8];
    bool const mask = bmhd[9] == 1;
    bool const packed = bmhd[10] != 0;
    if (planes == 0 || w == 0 || h == 0 || planes > 32 || (pbm && planes != 8))
        return Bad();
    // Rows are padded to 16 pixels: a width of 321 gives pw 336 and 42 bytes a plane.
    int const pw = (w + 15) & ~15, planeBytes = pw / 8;
    // A mask plane follows the colour planes of each row; it is read to keep the position right,
    // then ignored. A PBM row has one byte a pixel, which 8 pieces of pw / 8 bytes cover exactly.
    int const rowPlanes = pbm ? 8 : planes + (mask ? 1 : 0);
    // The body holds each row of each plane stored whole, or packed on its own (ByteRun1).
    std::uint64_t const planeRows = Units(std::uint64_t(h), std::uint64_t(rowPlanes));
    // Checked before the row buffers are made, against the fewest bytes the rows could take.
    if (!DeclaredSizeHeld(end - body, Units(planeRows, packed ? LeastBytes(std::uint64_t(planeBytes), nPacking::kPackBits)
                                                              : std::uint64_t(planeBytes))))
        return RefuseBeyondFile();
    std::vector<std::uint8_t> rowData;
    std::vector<std::uint32_t> words;
    try {
        rowData.resize(std::size_t(rowPlanes) * std::size_t(planeBytes));
        words.resize(std::size_t(pw));
    } catch (std::bad_alloc const&) {
        return MemoryRefusal(std::uint64_t(rowPlanes) * std::uint64_t(planeBytes) + std::uint64_t(pw) * 4);
    }
    // The palette; entries the file lacks are black.
    Pixel palette[256];
    for (Pixel& p : palette)
        p = nPixel::Make(255, 0, 0, 0);
    if (cmap) {
        for (std::size_t i = 0; i < cmapEntries; ++i)
            palette[i] = nPixel::Make(255, cmap[3 * i], cmap[3 * i + 1], cmap[3 * i + 2]);
    } else {
        // Without a colour map the entries are a grey ramp: 2 planes give 0, 64, 128 and 192.
        int const n = 1 << std::min(planes, 8);
        for (int i = 0; i < n; ++i) {
            unsigned const v = unsigned(i * 256 / n);
            palette[i] = nPixel::Make(255, v, v, v);
        }
    }
    // Half-brite wins when both mode bits are set.
    bool const ehb = planes == 6 && (camg & 0x80);
    bool const ham = !ehb && (camg & 0x800) && (planes == 6 || planes == 8);
    int const cw = std::min(w, image->width), ch = std::min(h, image->height);
    std::size_t bp = body;
    // A body that ends before the rows of the block is damaged: no picture.
    for (int y = 0; y < ch; ++y) {
        // Each plane adds its own bit to the words, so the bits of the row before must go first.
        std::fill(words.begin(), words.end(), 0u);
        if (bp >= end)
            return Bad();
        if (!packed) {
            if (rowData.size() > end - bp)
                return Bad();
            std::memcpy(rowData.data(), data + bp, rowData.size());
            bp += rowData.size();
        } else {
            auto const* in = reinterpret_cast<signed char const*>(data + bp);
            auto const* stop = reinterpret_cast<signed char const*>(data + end);
            // zdecrunch returns where the next plane's data begins; null ends the loop and refuses
            // the file.
            for (int p = 0; p < rowPlanes && in; ++p)
                in = zdecrunch(in, stop, rowData.data() + std::size_t(p) * std::size_t(planeBytes), planeBytes);
            if (!in)
                return Bad();
            bp = std::size_t(reinterpret_cast<std::uint8_t const*>(in) - data);
        }
        Pixel* dst = image->pixels + std::size_t(y) * std::size_t(image->width);
        if (pbm) {
            for (int x = 0; x < cw; ++x)
                dst[x] = palette[rowData[std::size_t(x)]];
            continue;
        }
        auto plane = [&](int p) { return rowData.data() + std::size_t(p) * std::size_t(planeBytes); };
        if (planes <= 8) {
            for (int p = 0; p < planes; ++p)
                ConvertPlanarLine(plane(p), words.data(), pw, 1u << p);
            if (ham) {
                // The top two bits choose the operation, the rest is a palette index or a new
                // value for one gun. With 6 planes, 0x2A is operation 2 with value 10: red becomes
                // 0xA0, green and blue stay those of the pixel to the left.
                int const shift = planes == 6 ? 4 : 6;
                unsigned const low = (1u << shift) - 1;
                // Every row starts from entry 0, not from the last pixel of the row above.
                Pixel c = palette[0];
                for (int x = 0; x < cw; ++x) {
                    unsigned const v = words[std::size_t(x)];
                    unsigned const s = (v & low) << (8 - shift);
                    switch (v >> shift) {
                    case 0: c = palette[v & low]; break;
                    case 1: c = nPixel::Make(255, nPixel::Red(c), nPixel::Green(c), s); break;
                    case 2: c = nPixel::Make(255, s, nPixel::Green(c), nPixel::Blue(c)); break;
                    default: c = nPixel::Make(255, nPixel::Red(c), s, nPixel::Blue(c)); break;
                    }
                    dst[x] = c;
                }
            } else {
                for (int x = 0; x < cw; ++x) {
                    unsigned const v = words[std::size_t(x)];
                    // Index 40 shows entry 8 with each gun halved.
                    if (ehb && v >= 32) {
                        Pixel const c = palette[v - 32];
                        dst[x] = nPixel::Make(255, nPixel::Red(c) >> 1, nPixel::Green(c) >> 1, nPixel::Blue(c) >> 1);
                    } else {
                        dst[x] = palette[v & 255];
                    }
                }
            }
            continue;
        }
        if (planes == 24 || planes == 32) {
            // Planes 0 to 23 fill the three colour bytes above alpha, lowest bit first; planes 24
            // to 31 fill alpha.
            for (int p = 0; p < 24; ++p)
                ConvertPlanarLine(plane(p), words.data(), pw, 1u << (8 + p));
            if (planes == 32) {
                for (int p = 24; p < 32; ++p)
                    ConvertPlanarLine(plane(p), words.data(), pw, 1u << (p - 24));
                AlphaChannelModeFromFile(words.data(), words.data(), pw, GetAlphaLoadMode());
            } else {
                for (auto& v : words)
                    v |= 255u;
            }
        } else {
            // Other depths share the planes among the guns and use the top bits of each byte: with
            // 12 planes k is 4, and red's planes 0 to 3 go to bits 12 to 15.
            int const k = planes / 3;
            for (int c = 0; c < 3; ++c)
                for (int p = 0; p < k; ++p)
                    ConvertPlanarLine(plane(c * k + p), words.data(), pw, 1u << (8 * (c + 1) + 8 - k + p));
            for (auto& v : words)
                v |= 255u;
        }
        std::copy_n(words.data(), cw, dst);
    }
    return {};
}

// Splits the low four bits of one byte in each 4-byte pixel into four plane rows. source points at
// the wanted byte of the first pixel, and 16 * words pixels are read. The leftmost pixel gets the
// top bit: a first byte of 5 sets 0x80 in rows[0] and rows[2].
void TraceLow(unsigned char const* source, unsigned char** rows, int words)
{
    for (int i = 0; i < 2 * words; ++i) {
        unsigned b0 = 0, b1 = 0, b2 = 0, b3 = 0;
        for (int j = 0; j < 8; ++j) {
            unsigned const v = source[4 * (8 * i + j)];
            unsigned const bit = 0x80u >> j;
            b0 |= (v & 1u) ? bit : 0;
            b1 |= (v & 2u) ? bit : 0;
            b2 |= (v & 4u) ? bit : 0;
            b3 |= (v & 8u) ? bit : 0;
        }
        rows[0][i] = std::uint8_t(b0);
        rows[1][i] = std::uint8_t(b1);
        rows[2][i] = std::uint8_t(b2);
        rows[3][i] = std::uint8_t(b3);
    }
}

// Does the same for bits 4 to 7, still into rows[0] to rows[3], so callers pass rows moved on by
// four. A first byte of 0x90 sets 0x80 in rows[0] and rows[3].
void TraceHigh(unsigned char const* source, unsigned char** rows, int words)
{
    for (int i = 0; i < 2 * words; ++i) {
        unsigned b0 = 0, b1 = 0, b2 = 0, b3 = 0;
        for (int j = 0; j < 8; ++j) {
            unsigned const v = source[4 * (8 * i + j)];
            unsigned const bit = 0x80u >> j;
            b0 |= (v & 16u) ? bit : 0;
            b1 |= (v & 32u) ? bit : 0;
            b2 |= (v & 64u) ? bit : 0;
            b3 |= (v & 128u) ? bit : 0;
        }
        rows[0][i] = std::uint8_t(b0);
        rows[1][i] = std::uint8_t(b1);
        rows[2][i] = std::uint8_t(b2);
        rows[3][i] = std::uint8_t(b3);
    }
}

namespace {

// Writes an ILBM of 8, 24 or 32 planes. rowPixels(y, row) fills pw pixels whose
// bytes are split into planes: byte 0 (8 planes: the index), else red, green,
// blue and (32 planes) alpha.
template <class RowFn>
bool WriteIlbm(char const* path, int width, int height, int planes, Pixel const* palette, int count,
               RGBABlock const* thumbnail, RowFn rowPixels)
{
    // The width rounded up to 16 must fit 16 bits too: 65521 would become 65536.
    if (width < 1 || height < 1 || width > 65520 || height > 65535) {
        HWarn(GetLocalString(2350));
        return false;
    }
    int const pw = (width + 15) & ~15, planeBytes = pw / 8;
    cSafeSave out(300256, cSafeSave::kStopsOnBreak);
    if (!out.Create(path))
        return false;
    std::vector<Pixel> row;
    std::vector<std::uint8_t> planeRows, packed;
    try {
        // The zeros past the width serve as padding, since the row callbacks fill only width
        // pixels.
        row.assign(std::size_t(pw), 0);
        planeRows.resize(std::size_t(planes) * std::size_t(planeBytes));
        // Packed data can be longer than its source, hence the spare room.
        packed.resize(std::size_t(planeBytes) * 2 + 16);
    } catch (std::bad_alloc const&) {
        HWarn(GetLocalString(1000));
        return false;
    }
    std::uint8_t hdr[12 + 28 + 12];
    std::uint8_t* p = hdr;
    std::memcpy(p, "FORM\0\0\0\0ILBMBMHD", 16);
    p += 16;
    PutBE32(p, 20);
    p += 4;
    PutBE16(p, unsigned(width));
    PutBE16(p + 2, unsigned(height));
    PutBE16(p + 4, 0);
    PutBE16(p + 6, 0);
    p[8] = std::uint8_t(planes);
    p[9] = 0;
    p[10] = 1;
    p[11] = 0;
    PutBE16(p + 12, 0);
    p[14] = 1;
    p[15] = 1;
    PutBE16(p + 16, unsigned(pw));
    PutBE16(p + 18, unsigned(height));
    p += 20;
    std::memcpy(p, "CAMG", 4);
    PutBE32(p + 4, 4);
    // Has neither the 0x80 nor the 0x800 bit, so decompacte reads the file back without half-brite
    // or HAM.
    PutBE32(p + 8, 0x8004);
    p += 12;
    bool ok = out.Write(hdr, std::size_t(p - hdr));
    if (planes == 8) {
        // All 256 entries are stored, those past count black. At 768 bytes the map is also too
        // long for decompacte to take its colours as 4-bit ones.
        std::uint8_t cmap[8 + 768] = {'C', 'M', 'A', 'P'};
        PutBE32(cmap + 4, 768);
        for (int i = 0; i < std::min(count, 256); ++i) {
            cmap[8 + 3 * i] = std::uint8_t(nPixel::Red(palette[i]));
            cmap[9 + 3 * i] = std::uint8_t(nPixel::Green(palette[i]));
            cmap[10 + 3 * i] = std::uint8_t(nPixel::Blue(palette[i]));
        }
        ok = ok && out.Write(cmap, sizeof cmap);
    }
    std::size_t const align = planes == 8 ? 2 : 4;
    // Rounds up to a multiple of align: with 4, 21 bytes become 24. The zero padding counts in the
    // chunk length, so no pad byte is due after it.
    std::size_t const annoLen = (sizeof kDeepAnnotation + align - 1) / align * align;
    std::vector<std::uint8_t> anno(8 + annoLen, 0);
    std::memcpy(anno.data(), "ANNO", 4);
    PutBE32(anno.data() + 4, std::uint32_t(annoLen));
    std::memcpy(anno.data() + 8, kDeepAnnotation, sizeof kDeepAnnotation);
    ok = ok && out.Write(anno.data(), anno.size());
    // The thumbnail is optional (a shortage of memory is said and the file goes
    // without it); a write that fails fails the next one too.
    if (ok && thumbnail)
        (void)SaveXLChunk(out, thumbnail);
    ok = ok && out.Write("BODY\0\0\0\0", 8);
    // The position of the first body byte, which FinishForm is given at the end.
    std::uint64_t const bodyStart = out.Tell();
    std::vector<unsigned char*> rows(static_cast<std::size_t>(planes));
    for (int k = 0; k < planes; ++k)
        rows[std::size_t(k)] = planeRows.data() + std::size_t(k) * std::size_t(planeBytes);
    // Alpha is the pixel's lowest byte, first in memory where low bytes come first, but its planes
    // go last in the file.
    static int const kBytes[4] = {1, 2, 3, 0};
    for (int y = 0; ok && y < height; ++y) {
        rowPixels(y, row.data());
        auto const* bytes = reinterpret_cast<unsigned char const*>(row.data());
        if (planes == 8) {
            TraceLow(bytes, rows.data(), pw / 16);
            TraceHigh(bytes, rows.data() + 4, pw / 16);
        } else {
            for (int c = 0; c < planes / 8; ++c) {
                TraceLow(bytes + kBytes[c], rows.data() + 8 * c, pw / 16);
                TraceHigh(bytes + kBytes[c], rows.data() + 8 * c + 4, pw / 16);
            }
        }
        // Packed plane by plane, as decompacte unpacks it; a failed write ends both loops.
        for (int k = 0; ok && k < planes; ++k) {
            int const n = BytePack(rows[std::size_t(k)], packed.data(), planeBytes);
            ok = out.Write(packed.data(), std::size_t(n));
        }
    }
    ok = ok && nDeep::FinishForm(out, bodyStart);
    if (!ok || !out.Commit()) {
        if (!out.Told())
            WarnFileErreur(GetLocalString(2365));
        return false;
    }
    return true;
}

// data holds one index a byte in rows of exactly width. Each is widened to a pixel with the index
// in its lowest byte, where WriteIlbm looks for it.
bool WriteIndices(char const* path, unsigned char const* data, int width, int height, Pixel const* palette,
                  int count, RGBABlock const* thumbnail)
{
    return WriteIlbm(path, width, height, 8, palette, count, thumbnail, [&](int y, Pixel* row) {
        unsigned char const* src = data + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            row[x] = src[x];
    });
}

// The image is also the source of its own thumbnail. With 24 planes its alpha is not among the
// planes written.
bool WriteColour(char const* path, RGBABlock const* image, int planes)
{
    if (!image || !image->pixels)
        return false;
    return WriteIlbm(path, image->width, image->height, planes, nullptr, 0, image, [&](int y, Pixel* row) {
        std::copy_n(image->pixels + std::size_t(y) * std::size_t(image->width), image->width, row);
    });
}

} // namespace

// Gives 1 or 0, where the Sauve functions give 0 or -1. The palette needs count entries, of which
// at most 256 are read.
int SaveILBM8(char const* path, unsigned char const* data, int width, int height, Pixel const* palette, int count)
{
    if (!path || !data || !palette)
        return 0;
    return WriteIndices(path, data, width, height, palette, count, nullptr) ? 1 : 0;
}

int SauveIFF8(char const* path, RGBABlock const* image)
{
    if (!path || !image || !image->pixels)
        return -1;
    Pixel* palette = nullptr;
    int const n = std::clamp(IlbmNumColor, 2, 256);
    // Runs before WriteIndices makes its save object, so a stop during the mapping has to be
    // reported from here.
    unsigned char* indices = FaitMap8bits(image, &palette, n - 1, nullptr, n, IlbmPalMode, IlbmDitherMode);
    if (!indices) {
        (void)SaveStoppedBeforeItsFile(path); // stopped or short of memory, it fails
        return -1;
    }
    bool const ok = WriteIndices(path, indices, image->width, image->height, palette, 256, image);
    // Both buffers belong to this function and are freed whether or not the write succeeded.
    std::free(indices);
    std::free(palette);
    return ok ? 0 : -1;
}

// A null path is refused here, a null image by WriteColour.
int SauveIFF24(char const* path, RGBABlock const* image)
{
    return path && WriteColour(path, image, 24) ? 0 : -1;
}

int SauveIFF32(char const* path, RGBABlock const* image)
{
    return path && WriteColour(path, image, 32) ? 0 : -1;
}

// Turns the 0 or -1 of SauveIFF24 into true or false.
bool SaveILBM24(char const* path, RGBABlock const* image)
{
    return SauveIFF24(path, image) >= 0;
}

bool SaveILBM32(char const* path, RGBABlock const* image)
{
    return SauveIFF32(path, image) >= 0;
}
