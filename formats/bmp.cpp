#include "formats/bmp.h"

#include "core/loadrefusal.h"
#include "core/savebreak.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "formats/intern/bmpfields.h"
#include "formats/intern/declaredsize.h"
#include "formats/filereader.h"
#include "formats/imagefilename.h"
#include "formats/map8bits.h"
#include "formats/intern/planarline.h"
#include "formats/intern/pixelrows.h"
#include "formats/intern/rowbands.h"
#include "formats/rowsparallel.h"
#include "core/safesave.h"
#include "formats/savesettings.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct cBmpHeader {
    std::int64_t width = 0, height = 0; // height as stored
    int bits = 0, compression = 0;
    std::uint32_t headerSize = 0, dataOffset = 0;
    // Compression 3: the pixels' bit fields.
    bool fields = false;
    cBmpFields masks;
};

Pixel const kBlack = nPixel::Make(255, 0, 0, 0);

// Bits a pixel the reader reads.
bool ReadDepth(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Of an info header other than the core one: what of its compression and depth
// the reader does not read (none when it reads them). The OS/2 header of 64 bytes
// numbers its compressions 3 (Huffman codes) and 4 (runs of 24-bit pixels) as its own;
// Windows's 4 and 5 hold a JPEG or PNG file, 6 bit fields with alpha's.
cLoadRefusal CompressionNotRead(std::uint32_t headerSize, std::uint32_t compression, int bits)
{
    if (compression == 2 && bits == 4)
        return RefuseUnknownKind(eRefusalDetail::kBmpRle4);
    if (compression == 3 && (headerSize == 64 || bits == 1))
        return RefuseUnknownKind(eRefusalDetail::kBmpHuffman);
    if (compression == 4)
        return RefuseUnknownKind(headerSize == 64 ? eRefusalDetail::kBmpRle24 : eRefusalDetail::kBmpJpeg);
    if (compression == 5)
        return RefuseUnknownKind(eRefusalDetail::kBmpPng);
    if (compression == 6)
        return RefuseUnknownKind(eRefusalDetail::kBmpAlphaFields);
    if (compression > 6)
        return RefuseUnknownKind(eRefusalDetail::kBmpCompression, compression);
    if (bits > 0 && !ReadDepth(bits))
        return RefuseUnknownKind(eRefusalDetail::kPixelBits, bits);
    return {};
}

// Reads the file header, the info header with its bit fields, and the colour table
// (256 entries, those the file lacks opaque black). A file of a kind the reader does
// not read gives that refusal; a file refused otherwise (damaged) the one of kDamaged.
cLoadRefusal ReadHeaders(cFileReader& file, cBmpHeader& h, Pixel* table)
{
    std::uint8_t b[70] = {};
    if (!file.Read(b, 26) || b[0] != 'B' || b[1] != 'M')
        return RefuseDamaged();
    h.dataOffset = GetLE32(b + 10);
    h.headerSize = GetLE32(b + 14);
    std::fill_n(table, 256, kBlack);
    int entries = 0, entryBytes = 4;
    std::uint64_t tableAt = 14 + std::uint64_t(h.headerSize);
    // Files of more planes than one, and the OS/2 2.x headers shorter than
    // Windows's, are of forms not read.
    if (h.headerSize == 12) {
        h.width = GetLE16(b + 18);
        h.height = std::int16_t(GetLE16(b + 20));
        if (unsigned const planes = GetLE16(b + 22); planes != 1)
            return RefuseUnknownKind(eRefusalDetail::kBmpPlanes, planes);
        h.bits = int(GetLE16(b + 24));
        if (h.bits >= 1 && h.bits <= 8)
            entries = 1 << h.bits;
        entryBytes = 3;
    } else if (h.headerSize > 12 && h.headerSize < 40) {
        return RefuseUnknownKind(eRefusalDetail::kBmpHeader, h.headerSize);
    } else {
        if (h.headerSize < 40 || !file.Read(b + 26, 28))
            return RefuseDamaged();
        h.width = std::int32_t(GetLE32(b + 18));
        h.height = std::int32_t(GetLE32(b + 22));
        if (unsigned const planes = GetLE16(b + 26); planes != 1)
            return RefuseUnknownKind(eRefusalDetail::kBmpPlanes, planes);
        h.bits = int(GetLE16(b + 28));
        h.compression = int(GetLE32(b + 30));
        if (cLoadRefusal const notRead = CompressionNotRead(h.headerSize, GetLE32(b + 30), h.bits))
            return notRead;
        if (h.compression != 0 && h.compression != 1 && h.compression != 3)
            return RefuseDamaged();
        if (h.bits >= 1 && h.bits <= 8) {
            std::uint32_t const used = GetLE32(b + 46);
            entries = used == 0 || used > (1u << h.bits) ? 1 << h.bits : int(used);
        }
        if (h.compression == 3) {
            // Red, green, blue masks after a header of 40 bytes, or within a longer
            // one, which may give alpha's as well.
            std::uint32_t const maskBytes = h.headerSize >= 56 ? 16 : 12;
            if (h.headerSize == 40)
                tableAt += 12;
            if ((h.headerSize != 40 && h.headerSize < 52) || h.dataOffset < 54 + maskBytes
                || !file.Read(b + 54, maskBytes))
                return RefuseDamaged();
            std::uint32_t masks[4] = {GetLE32(b + 54), GetLE32(b + 58), GetLE32(b + 62),
                                      maskBytes == 16 ? GetLE32(b + 66) : 0};
            // No colour mask: the depth's own layout.
            if ((masks[0] | masks[1] | masks[2]) == 0) {
                bool const narrow = h.bits == 16;
                masks[0] = narrow ? 0x7c00 : 0xff0000;
                masks[1] = narrow ? 0x03e0 : 0x00ff00;
                masks[2] = narrow ? 0x001f : 0x0000ff;
            }
            if (!h.masks.Set(masks, h.bits))
                return RefuseDamaged();
            h.fields = true;
            if (h.headerSize > 40 && !file.Skip(h.headerSize - 40 - maskBytes))
                return RefuseDamaged();
        } else if (!file.Skip(h.headerSize - 40)) {
            // The table follows the whole info header.
            return RefuseDamaged();
        }
    }
    if (h.width < 1)
        return RefuseDamaged();
    if (!ReadDepth(h.bits))
        return h.bits > 0 ? RefuseUnknownKind(eRefusalDetail::kPixelBits, h.bits) : RefuseDamaged();
    // No more entries than lie between the header and the pixels.
    if (h.dataOffset >= tableAt)
        entries = int(std::min<std::uint64_t>(std::uint64_t(entries), (h.dataOffset - tableAt) / std::uint64_t(entryBytes)));
    for (int i = 0; i < entries; ++i) {
        std::uint8_t e[4];
        if (!file.Read(e, std::size_t(entryBytes)))
            return RefuseDamaged();
        table[i] = nPixel::Make(255, e[2], e[1], e[0]);
    }
    return {};
}

// Row of one uncompressed file row into pixels.
void ConvertRow(std::uint8_t const* src, Pixel* out, int cols, int bits, Pixel const* table,
                std::vector<std::uint32_t>& words, bool& notPremultiplied)
{
    switch (bits) {
    case 1: {
        int const span = (cols + 31) / 32 * 32;
        std::fill_n(words.begin(), span, 0u);
        ConvertPlanarLine(src, words.data(), span, 1);
        for (int x = 0; x < cols; ++x)
            out[x] = table[words[std::size_t(x)]];
        break;
    }
    case 2:
        for (int x = 0; x < cols; ++x)
            out[x] = table[(src[x / 4] >> (6 - 2 * (x % 4))) & 3];
        break;
    case 4:
        for (int x = 0; x < cols; ++x)
            out[x] = table[(src[x / 2] >> (x % 2 ? 0 : 4)) & 15];
        break;
    case 8:
        for (int x = 0; x < cols; ++x)
            out[x] = table[src[x]];
        break;
    case 16:
        for (int x = 0; x < cols; ++x) {
            unsigned const v = GetLE16(src + 2 * x);
            auto wide = [](unsigned c) { return (c << 3) | (c >> 2); };
            out[x] = nPixel::Make(255, wide((v >> 10) & 31), wide((v >> 5) & 31), wide(v & 31));
        }
        break;
    case 24:
        for (int x = 0; x < cols; ++x) {
            std::uint8_t const* p = src + 3 * x;
            out[x] = nPixel::Make(255, p[2], p[1], p[0]);
        }
        break;
    case 32:
        for (int x = 0; x < cols; ++x) {
            std::uint8_t const* p = src + 4 * x;
            if (p[3] < p[0] || p[3] < p[1] || p[3] < p[2])
                notPremultiplied = true;
            out[x] = nPixel::Make(p[3], p[2], p[1], p[0]);
        }
        break;
    default:
        break;
    }
}

// The same for a row whose file bytes were read to the start of its own
// pixels: converted from the right so that no byte is written before it is read.
void ConvertRowInPlace(Pixel* row, int cols, int bits, Pixel const* table, bool& notPremultiplied)
{
    auto const* src = reinterpret_cast<std::uint8_t const*>(row);
    switch (bits) {
    case 8:
        for (int x = cols - 1; x >= 0; --x)
            row[x] = table[src[x]];
        break;
    case 16:
        for (int x = cols - 1; x >= 0; --x) {
            unsigned const v = GetLE16(src + 2 * x);
            auto wide = [](unsigned c) { return (c << 3) | (c >> 2); };
            row[x] = nPixel::Make(255, wide((v >> 10) & 31), wide((v >> 5) & 31), wide(v & 31));
        }
        break;
    case 24:
        BgrToPixelsInPlace(row, cols);
        break;
    case 32:
        if (BgraToPixelsInPlace(row, cols))
            notPremultiplied = true;
        break;
    default:
        break;
    }
}

// Runs of 8-bit pixels from the first stored row on: the lowest row of the block
// for a file stored bottom row first (a positive height), its top row for one
// stored top row first.
cLoadRefusal ReadRle8(cFileReader& file, RGBABlock* image, int rows, int cols, Pixel const* table, bool topDown)
{
    image->Clear();
    int const step = topDown ? 1 : -1;
    int y = topDown ? 0 : rows - 1;
    std::int64_t x = 0;
    auto inside = [&] { return y >= 0 && y < rows; };
    auto put = [&](int index) {
        if (x < cols && inside())
            image->pixels[std::size_t(y) * std::size_t(image->width) + std::size_t(x)] = table[index];
        ++x;
    };
    while (inside()) {
        int const c = file.Byte();
        if (c < 0)
            return RefuseDamaged();
        if (c > 0) {
            int const index = file.Byte();
            if (index < 0)
                return RefuseDamaged();
            // Only the run's pixels inside the row are written.
            if (x < cols) {
                std::int64_t const n = std::min<std::int64_t>(c, cols - x);
                std::fill_n(image->pixels + std::size_t(y) * std::size_t(image->width) + std::size_t(x), n, table[index]);
            }
            x += c;
            continue;
        }
        int const e = file.Byte();
        if (e < 0)
            return RefuseDamaged();
        if (e == 0) {
            y += step;
            x = 0;
            // A pending quit stops the rows every 64.
            if ((y & 63) == 0 && LoadBreakPending())
                return RefuseDamaged();
        } else if (e == 1) {
            break;
        } else if (e == 2) {
            int const dx = file.Byte(), dy = file.Byte();
            if (dx < 0 || dy < 0)
                return RefuseDamaged();
            x += dx;
            y += step * dy;
        } else {
            for (int i = 0; i < e; ++i) {
                int const index = file.Byte();
                if (index < 0)
                    return RefuseDamaged();
                put(index);
            }
            if ((e & 1) && file.Byte() < 0)
                return RefuseDamaged();
        }
    }
    return {};
}

struct cBmpWriter {
    cSafeSave out{65536, cSafeSave::kStopsOnBreak};
    char const* path;

    bool Start(int width, int height, int bits, std::uint32_t rowBytes, std::uint32_t dataOffset, int used)
    {
        if (!out.Create(path))
            return false;
        std::uint8_t h[54] = {'B', 'M'};
        PutLE32(h + 2, std::uint32_t(rowBytes * std::uint64_t(height) + dataOffset));
        PutLE32(h + 10, dataOffset);
        PutLE32(h + 14, 40);
        PutLE32(h + 18, std::uint32_t(width));
        PutLE32(h + 22, std::uint32_t(height));
        PutLE16(h + 26, 1);
        PutLE16(h + 28, unsigned(bits));
        PutLE32(h + 46, std::uint32_t(used));
        return Check(out.Write(h, sizeof h));
    }
    bool Check(bool ok)
    {
        if (!ok && !out.Told())
            WarnFileErreur(GetLocalString(2365));
        return ok;
    }
    int Finish() { return Check(out.Commit()) ? 1 : 0; }
};

// Sizes a BMP can declare: rows of at most 2^31 bytes in all.
bool Writable(int width, int height, int bytesPerPixel)
{
    return width >= 1 && height >= 1
           && std::uint64_t(width) * std::uint64_t(bytesPerPixel + 1) * std::uint64_t(height) < (1ull << 31);
}

int SaveTrueColour(char const* path, RGBABlock const* image, int bytes)
{
    if (!image || !image->pixels || !Writable(image->width, image->height, bytes))
        return 0;
    int const w = image->width;
    std::uint32_t const rowBytes = bytes == 4 ? std::uint32_t(4 * w) : std::uint32_t(3 * w + 3) & ~3u;
    std::vector<std::uint8_t> row(rowBytes, 0);
    cBmpWriter writer{.path = path};
    if (!writer.Start(w, image->height, 8 * bytes, rowBytes, 54, 0))
        return 0;
    for (int y = image->height - 1; y >= 0; --y) {
        Pixel const* src = image->pixels + std::size_t(y) * std::size_t(w);
        std::uint8_t* o = row.data();
        for (int x = 0; x < w; ++x, o += bytes) {
            Pixel const p = src[x];
            o[0] = std::uint8_t(nPixel::Blue(p));
            o[1] = std::uint8_t(nPixel::Green(p));
            o[2] = std::uint8_t(nPixel::Red(p));
            if (bytes == 4)
                o[3] = std::uint8_t(nPixel::Alpha(p));
        }
        if (!writer.Check(writer.out.Write(row.data(), rowBytes)))
            return 0;
    }
    return writer.Finish();
}

} // namespace

std::uint64_t BmpLeastBytes(char const* path)
{
    cFileReader file(64);
    std::uint8_t b[54];
    if (!path || !file.Open(path) || file.ReadSome(b, sizeof b) != sizeof b || b[0] != 'B' || b[1] != 'M'
        || GetLE32(b + 14) == 12)
        return 0;
    std::int64_t const w = std::int32_t(GetLE32(b + 18)), h = std::int32_t(GetLE32(b + 22));
    unsigned const depth = GetLE16(b + 28);
    std::uint32_t const compression = GetLE32(b + 30);
    // Rows stored whole (none, bit fields) have a bound; runs (RLE8, RLE4) may skip to
    // the end of the image, and other compressions are not read.
    if ((compression != 0 && compression != 3) || w <= 0 || depth == 0)
        return 0;
    std::uint64_t const rowBytes = (std::uint64_t(depth) * std::uint64_t(w) + 31) / 32 * 4;
    std::uint64_t const rows = h < 0 ? std::uint64_t(-h) : std::uint64_t(h);
    std::uint64_t const data = Units(rowBytes, rows);
    return data > ~std::uint64_t(0) - GetLE32(b + 10) ? ~std::uint64_t(0) : GetLE32(b + 10) + data;
}

cLoadRefusal BmpNotRead(char const* path)
{
    cFileReader file(256);
    cBmpHeader h;
    Pixel table[256];
    if (!path || !file.Open(path))
        return {};
    cLoadRefusal const refusal = ReadHeaders(file, h, table);
    return refusal.why == eLoadRefusal::kUnknownKind ? refusal : cLoadRefusal();
}

int testBMP(char const* path, int* width, int* height, int* depth)
{
    cFileReader file(64);
    std::uint8_t b[54];
    if (!file.Open(path))
        return -1;
    std::size_t const n = file.ReadSome(b, sizeof b);
    if ((n != 54 && n != 26) || b[0] != 'B' || b[1] != 'M')
        return -1;
    int w, h, d;
    std::uint32_t compression = 0;
    if (GetLE32(b + 14) == 12) {
        w = std::int16_t(GetLE16(b + 18));
        h = std::int16_t(GetLE16(b + 20));
        d = std::int16_t(GetLE16(b + 24));
    } else {
        if (n != 54)
            return -1;
        w = std::int32_t(GetLE32(b + 18));
        h = std::int32_t(GetLE32(b + 22));
        d = int(GetLE16(b + 28));
        compression = GetLE32(b + 30);
    }
    // What the file's length can hold is BmpLeastBytes's to say.
    (void)compression;
    if (width)
        *width = w;
    if (height)
        *height = h;
    if (depth)
        *depth = d;
    return 0;
}

cLoadRefusal ReadBMP(char const* path, RGBABlock* image)
{
    cFileReader file;
    cBmpHeader h;
    Pixel table[256];
    if (!image || !image->pixels)
        return RefuseDamaged();
    if (!file.Open(path))
        return RefuseNotAFile(errno);
    if (cLoadRefusal refusal = ReadHeaders(file, h, table))
        return refusal;
    std::int64_t const fileHeight = h.height < 0 ? -h.height : h.height;
    int const rows = int(std::min<std::int64_t>(fileHeight, image->height));
    int const cols = int(std::min<std::int64_t>(h.width, image->width));
    std::uint64_t const rowBytes = std::max<std::uint64_t>(4, ((std::uint64_t(h.bits) * std::uint64_t(h.width) + 7) / 8 + 3) / 4 * 4);
    std::int64_t const length = file.Length();
    if (!file.Seek(h.dataOffset))
        return RefuseDamaged();
    // Run-length rows can end a row, skip rows or end the image in two bytes: they have no
    // bound, and only the pixels they give are written (the cleared block's pages that no
    // run reaches stay unwritten).
    if (h.compression == 1)
        return h.bits == 8 ? ReadRle8(file, image, rows, cols, table, h.height < 0) : RefuseDamaged();
    // Other rows are stored whole after the data offset: a file shorter than its
    // declared image is refused before anything of that size is touched.
    std::uint64_t const data = length > std::int64_t(h.dataOffset) ? std::uint64_t(length) - h.dataOffset : 0;
    // A row is read whole, so one must be in the file even where none is
    // declared (a file of no rows may declare any width).
    if (length < 0)
        return RefuseDamaged();
    if (!DeclaredSizeHeld(data, Units(rowBytes, std::uint64_t(std::max<std::int64_t>(fileHeight, 1)))))
        return RefuseBeyondFile();
    bool notPremultiplied = false;
    cLoadRefusal result;
    // Rows as wide as the block, of whole bytes a pixel: the file rows are read
    // into the block's rows and converted there, rows in parallel.
    if ((h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32) && h.width == image->width
        && rowBytes <= 4 * std::uint64_t(image->width)) {
        // Each band converted as soon as it has been read.
        std::atomic<bool> straight = false;
        auto at = [&](int i) {
            int const y = h.height > 0 ? rows - 1 - i : i;
            return image->pixels + std::size_t(y) * std::size_t(image->width);
        };
        cRowsRead const read = ReadRowBands(
            file.Descriptor(), file.Tell(), std::uint64_t(length), std::size_t(rowBytes), rows, at, [&](int i) {
                bool mine = false;
                if (h.fields)
                    h.masks.Convert(reinterpret_cast<std::uint8_t const*>(at(i)), at(i), cols);
                else
                    ConvertRowInPlace(at(i), cols, h.bits, table, mine);
                if (mine)
                    straight = true;
            });
        if (read.whole < rows)
            result = RefuseDamaged();
        if (h.bits == 32 && straight)
            ForEachRowSlice(rows, [&](int from, int to) {
                for (int y = from; y <= to; ++y) {
                    Pixel* p = image->pixels + std::size_t(y) * std::size_t(image->width);
                    for (int x = 0; x < cols; ++x)
                        p[x] |= 0xff;
                }
            });
        return result;
    }
    std::vector<std::uint8_t> row;
    std::vector<std::uint32_t> words;
    try {
        row.resize(std::size_t(rowBytes));
        if (h.bits == 1)
            words.resize(std::size_t((cols + 31) / 32 * 32));
    } catch (std::bad_alloc const&) {
        return RefuseDamaged();
    }
    for (int i = 0; i < rows; ++i) {
        if (!file.Read(row.data(), row.size())) {
            result = RefuseDamaged();
            break;
        }
        int const y = h.height > 0 ? rows - 1 - i : i;
        Pixel* const out = image->pixels + std::size_t(y) * std::size_t(image->width);
        if (h.fields)
            h.masks.Convert(row.data(), out, cols);
        else
            ConvertRow(row.data(), out, cols, h.bits, table, words, notPremultiplied);
    }
    if (h.bits == 32 && notPremultiplied)
        for (int y = 0; y < rows; ++y) {
            Pixel* p = image->pixels + std::size_t(y) * std::size_t(image->width);
            for (int x = 0; x < cols; ++x)
                p[x] |= 0xff;
        }
    return result;
}

int SaveBMP8(char const* path, unsigned char const* data, int width, int height, Pixel const* palette, int count)
{
    if (!data || !palette || !Writable(width, height, 1))
        return 0;
    std::uint32_t const rowBytes = std::uint32_t(width + 3) & ~3u;
    std::vector<std::uint8_t> row(rowBytes, 0);
    cBmpWriter writer{.path = path};
    if (!writer.Start(width, height, 8, rowBytes, 1078, count))
        return 0;
    std::uint8_t table[1024];
    for (int i = 0; i < 256; ++i) {
        table[4 * i] = std::uint8_t(nPixel::Blue(palette[i]));
        table[4 * i + 1] = std::uint8_t(nPixel::Green(palette[i]));
        table[4 * i + 2] = std::uint8_t(nPixel::Red(palette[i]));
        table[4 * i + 3] = 0;
    }
    if (!writer.Check(writer.out.Write(table, sizeof table)))
        return 0;
    for (int y = height - 1; y >= 0; --y) {
        std::memcpy(row.data(), data + std::size_t(y) * std::size_t(width), std::size_t(width));
        if (!writer.Check(writer.out.Write(row.data(), rowBytes)))
            return 0;
    }
    return writer.Finish();
}

int SaveBMP24(char const* path, RGBABlock const* image)
{
    return SaveTrueColour(path, image, 3);
}

int SaveBMP32(char const* path, RGBABlock const* image)
{
    return SaveTrueColour(path, image, 4);
}

int SauveBMP(char const* path, RGBABlock const* image)
{
    if (BMPPalMode == 4)
        return SaveBMP24(path, image) ? 0 : -1;
    // 32 bits of the image as the mode keeps it: over the background, opaque.
    if (BMPPalMode == 5)
        return SaveBMP32(path, image) ? 0 : -1;
    int const count = BMPNumColor <= 0 || BMPNumColor > 256 ? 256 : BMPNumColor;
    Pixel* palette = nullptr;
    unsigned char* index = FaitMap8bits(image, &palette, count - 1, nullptr, count, BMPPalMode, BMPDitherMode);
    if (!index || !palette) {
        std::free(index);
        std::free(palette);
        (void)SaveStoppedBeforeItsFile(path); // stopped or short of memory, it fails
        return -1;
    }
    int const ok = SaveBMP8(path, index, image->width, image->height, palette, count);
    std::free(index);
    std::free(palette);
    return ok ? 0 : -1;
}
