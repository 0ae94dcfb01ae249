/*
 * Reads and writes Sun rasters, whose header is eight big-endian words. ReadSun takes header,
 * colour map and rows in file order, checks the declared size against the bytes present, and turns
 * rows into pixels by one converter shared by three paths: raw rows read in bands, encoded rows
 * decoded in sequence and then converted in parallel, and rows too long for the block's own, which
 * pass through a scratch row. The savers choose bytes per pixel and alpha mode and leave the work
 * to WriteSun, which writes raw rows only.
 */
#include "formats/sun.h"
#include "raster/blocklimits.h"

#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "formats/alphamode.h"
#include "formats/intern/declaredsize.h"
#include "formats/filereader.h"
#include "formats/imagefilename.h"
#include "formats/intern/pixelrows.h"
#include "formats/intern/rowbands.h"
#include "formats/rowsparallel.h"
#include "core/safesave.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint32_t kMagic = 0x59A66A95;

// Leaves the file just behind the 32 header bytes, where a colour map or the pixels begin. The
// words are stored even when the magic does not match, so they count only after true.
bool ReadHeader(cFileReader& file, std::uint32_t* words)
{
    std::uint8_t b[32];
    if (!file.Read(b, sizeof b))
        return false;
    for (int i = 0; i < 8; ++i)
        words[i] = GetBE32(b + 4 * i);
    return words[0] == kMagic;
}

// The bytes of the image data, byte-encoded or not, limited to the header's length.
class cSunData {
public:
    cSunData(cFileReader& file, std::uint32_t length, bool encoded) : mFile(file), mLeft(length), mEncoded(encoded) {}

    // Fills a row; false on a short read of a standard file.
    bool Row(std::uint8_t* out, std::size_t n)
    {
        // Raw rows use neither the run state nor the length limit. A short read fails here, while
        // encoded data that runs out is filled up with 0xFF and still succeeds.
        if (!mEncoded)
            return mFile.Read(out, n);
        for (std::size_t i = 0; i < n;) {
            // A run outlives the call: one of 200 bytes met with 50 left in this row gives 50 now
            // and 150 to later calls, so rows must be asked for in order.
            if (mRun > 0) {
                std::size_t const take = std::min<std::size_t>(mRun, n - i);
                std::fill_n(out + i, take, mRunByte);
                mRun -= take;
                i += take;
                continue;
            }
            if (mLeft == 0) {
                std::fill_n(out + i, n - i, std::uint8_t(0xFF));
                break;
            }
            int const b = Next();
            if (b != 0x80) {
                out[i++] = std::uint8_t(b);
                continue;
            }
            // 0x80 is the escape. The bytes 80 00 stand for one literal 0x80, and 80 04 07 for
            // five bytes of 7, as the count is stored less one.
            int const count = Next();
            if (count == 0) {
                out[i++] = 0x80;
                continue;
            }
            mRunByte = std::uint8_t(Next());
            mRun = std::size_t(count) + 1;
        }
        return true;
    }

private:
    // Missing bytes read as 0xFF.
    int Next()
    {
        if (mLeft == 0)
            return 0xFF;
        --mLeft;
        int const b = mFile.Byte();
        // A file that ends early clears what the header promised, so later calls fill without
        // reading again.
        if (b < 0) {
            mLeft = 0;
            return 0xFF;
        }
        return b;
    }

    cFileReader& mFile;
    std::uint32_t mLeft;
    bool mEncoded;
    std::size_t mRun = 0;
    std::uint8_t mRunByte = 0;
};

// Returns 1 when the file is committed, else 0. The alpha mode matters only with four bytes per
// pixel; three-byte rows store the colour as the block holds it.
int WriteSun(char const* path, RGBABlock const* image, int bytes, eAlphaMode mode)
{
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return 0;
    int const w = image->width;
    // Five pixels of three bytes take 15 bytes and one of padding, 16 in all; four-byte rows are
    // even already. The pad byte keeps the zero given by resize, since the pixel loop stops short
    // of it.
    std::size_t const rowBytes = std::size_t(w) * std::size_t(bytes) + (bytes == 3 ? std::size_t(w % 2) : 0);
    // The data's length counts the rows' padding to even bytes.
    std::uint64_t const length = std::uint64_t(rowBytes) * std::uint64_t(image->height);
    if (length > 0xFFFFFFFFu)
        return 0;
    std::vector<std::uint8_t> row;
    std::vector<Pixel> scratch;
    try {
        row.resize(rowBytes, 0);
        scratch.resize(std::size_t(w));
    } catch (std::bad_alloc const&) {
        WarnMemoryRefused(std::uint64_t(rowBytes) + std::uint64_t(w) * sizeof(Pixel));
        return 0;
    }
    cSafeSave out(65536, cSafeSave::kStopsOnBreak);
    if (!out.Create(path))
        return 0;
    std::uint8_t header[32] = {};
    std::uint32_t const words[8] = {kMagic, std::uint32_t(w), std::uint32_t(image->height), std::uint32_t(8 * bytes),
                                    std::uint32_t(length), 1, 0, 0};
    for (int i = 0; i < 8; ++i)
        PutBE32(header + 4 * i, words[i]);
    bool ok = out.Write(header, sizeof header);
    for (int y = 0; ok && y < image->height; ++y) {
        Pixel const* src = image->pixels + std::size_t(y) * std::size_t(w);
        if (bytes == 4) {
            AlphaChannelModeToFile(src, scratch.data(), w, mode);
            src = scratch.data();
        }
        std::uint8_t* o = row.data();
        for (int x = 0; x < w; ++x) {
            Pixel const p = src[x];
            if (bytes == 4)
                *o++ = std::uint8_t(nPixel::Alpha(p));
            *o++ = std::uint8_t(nPixel::Blue(p));
            *o++ = std::uint8_t(nPixel::Green(p));
            *o++ = std::uint8_t(nPixel::Red(p));
        }
        ok = out.Write(row.data(), rowBytes);
    }
    if (!ok || !out.Commit()) {
        if (!out.Told())
            WarnFileErreur(GetLocalString(2365));
        return 0;
    }
    return 1;
}

} // namespace

// Reports size and depth as the header states them; a depth that ReadSun refuses still answers 1.
int TestSun(char const* path, int* width, int* height, int* depth)
{
    cFileReader file(64);
    std::uint32_t h[8];
    if (!file.Open(path) || !ReadHeader(file, h))
        return 0;
    if (width)
        *width = int(std::int32_t(h[1]));
    if (height)
        *height = int(std::int32_t(h[2]));
    if (depth)
        *depth = int(std::int32_t(h[3]));
    return 1;
}

cLoadRefusal ReadSun(char const* path, RGBABlock* image)
{
    cFileReader file;
    std::uint32_t h[8];
    if (!image || !image->pixels || !file.Open(path) || !ReadHeader(file, h))
        return RefuseDamaged();
    std::uint32_t const type = h[5], depth = h[3], mapType = h[6], mapLength = h[7];
    std::int64_t const width = std::int32_t(h[1]), height = std::int32_t(h[2]);
    // Type 2 is run-length encoded and type 3 stores red first; whatever else gets past this line
    // is read as raw rows, blue first.
    if (type == 0 || type == 4 || type == 5 || type == 0xFFFF)
        return RefuseDamaged();
    bool const rgb = type == 3, encoded = type == 2;
    std::uint8_t red[256] = {}, green[256] = {}, blue[256] = {};
    if (mapType == 0 && depth < 24) {
        if (depth == 8)
            for (int i = 0; i < 256; ++i)
                red[i] = green[i] = blue[i] = std::uint8_t(i);
    } else if (mapType == 1) {
        // The map is three planes of mapLength / 3 bytes. With 1000 bytes each plane has 333: 256
        // are kept, 77 skipped, and the odd byte goes with the last skip. It is read through for
        // true-colour depths too, as the pixels start behind it. Entries beyond a short map stay
        // black.
        std::uint32_t const n = std::min<std::uint32_t>(mapLength / 3, 256);
        if (!file.Read(red, n) || !file.Skip(mapLength / 3 - n) || !file.Read(green, n)
            || !file.Skip(mapLength / 3 - n) || !file.Read(blue, n) || !file.Skip(mapLength / 3 - n + mapLength % 3))
            return RefuseDamaged();
    } else if (mapType != 0) {
        return RefuseDamaged();
    }
    if (width < 1 || height < 1 || depth == 0)
        return RefuseDamaged();
    // Other depths (one bit among them) are a kind the reader does not read.
    if (depth != 8 && depth != 24 && depth != 32)
        return RefuseUnknownKind(eRefusalDetail::kPixelBits, depth);
    std::uint64_t const rowBytes = depth == 32 ? 4 * std::uint64_t(width)
                                               : std::uint64_t(width) * (depth / 8) + std::uint64_t(width % 2);
    // The image's bytes lie in what is left of the file, and encoded within the header's
    // length, where an escape of three bytes stands for at most 256 of them.
    std::int64_t const length = file.Length();
    if (length < 0)
        return RefuseDamaged();
    std::uint64_t const rest = std::uint64_t(length) - std::min<std::uint64_t>(file.Tell(), std::uint64_t(length));
    std::uint64_t const dataLength = encoded ? std::min<std::uint64_t>(h[4], rest) : rest;
    if (!DeclaredSizeHeld(dataLength, LeastBytes(Units(rowBytes, std::uint64_t(height)),
                                                 encoded ? cPacking{256, 3} : nPacking::kRaw)))
        return RefuseBeyondFile();
    std::vector<std::uint8_t> row;
    try {
        row.resize(std::size_t(rowBytes));
    } catch (std::bad_alloc const&) {
        return MemoryRefusal(std::uint64_t(rowBytes));
    }
    int const rows = int(std::min<std::int64_t>(height, image->height));
    int const cols = int(std::min<std::int64_t>(width, image->width));
    // A raster cannot say how its alpha is stored: straight, as other programs and the
    // default save write it, where the load mode only guesses.
    eAlphaMode const mode = FileAlphaMode(GetAlphaLoadMode(), Guess, NoPreMultiply);
    // The cast loses nothing that is used: encoded data is capped by the 32-bit header word, and
    // raw rows never look at the limit.
    cSunData data(file, std::uint32_t(dataLength), encoded);
    // Pixels from the file's bytes at s (which may be the row's own start:
    // built from the right so that no byte is written before it is read).
    auto convert = [&](std::uint8_t const* s, Pixel* out) {
        if (depth == 8) {
            for (int x = cols - 1; x >= 0; --x) {
                unsigned const i = s[x];
                out[x] = nPixel::Make(255, red[i], green[i], blue[i]);
            }
        } else if (depth == 24) {
            if (s == reinterpret_cast<std::uint8_t const*>(out))
                (rgb ? RgbToPixelsInPlace : BgrToPixelsInPlace)(out, cols);
            else if (rgb)
                for (int x = cols - 1; x >= 0; --x)
                    out[x] = nPixel::Make(255, s[3 * x], s[3 * x + 1], s[3 * x + 2]);
            else
                for (int x = cols - 1; x >= 0; --x)
                    out[x] = nPixel::Make(255, s[3 * x + 2], s[3 * x + 1], s[3 * x]);
        } else {
            bool const inPlace = s == reinterpret_cast<std::uint8_t const*>(out);
            if (rgb) {
                // Already in the pixels' byte order.
                if (!inPlace)
                    for (int x = 0; x < cols; ++x)
                        out[x] = nPixel::Make(s[4 * x], s[4 * x + 1], s[4 * x + 2], s[4 * x + 3]);
            } else if (inPlace)
                AbgrToPixelsInPlace(out, cols);
            else
                for (int x = 0; x < cols; ++x)
                    out[x] = nPixel::Make(s[4 * x], s[4 * x + 3], s[4 * x + 2], s[4 * x + 1]);
            // Only 32-bit files carry alpha; the other depths come out opaque above.
            AlphaChannelModeFromFile(out, out, cols, mode);
        }
    };
    // The file's bytes must fit the block's own row. A 24-bit row of 400 pixels is 1200 bytes and
    // fits a block 300 wide, of which convert keeps the first 300 pixels. If the file is narrower
    // than the block, its bytes end within the overlap, so pixels to the right stay untouched.
    if (rowBytes <= 4 * std::uint64_t(image->width)) {
        auto at = [&](int y) { return image->pixels + std::size_t(y) * std::size_t(image->width); };
        if (!encoded) {
            // Rows read into their own pixels in bands over the processors, each band built
            // as soon as it has arrived.
            int const done = ReadRowBands(file.Descriptor(), file.Tell(), std::uint64_t(length), std::size_t(rowBytes),
                                          rows, at, [&](int y) { convert(reinterpret_cast<std::uint8_t const*>(at(y)), at(y)); })
                                 .whole;
            return done == rows ? cLoadRefusal() : RefuseDamaged();
        }
        // Rows read into their own pixels, then built in parallel.
        int done = 0;
        // Decoding stays in sequence because a run may cross rows; only the conversion is shared
        // out.
        for (; done < rows; ++done)
            if (!data.Row(reinterpret_cast<std::uint8_t*>(image->pixels + std::size_t(done) * std::size_t(image->width)),
                          row.size()))
                break;
        ForEachRowSlice(done, [&](int from, int to) {
            for (int y = from; y <= to; ++y) {
                Pixel* out = image->pixels + std::size_t(y) * std::size_t(image->width);
                convert(reinterpret_cast<std::uint8_t const*>(out), out);
            }
        });
        return done == rows ? cLoadRefusal() : RefuseDamaged();
    }
    // Here the file's row is longer than the block's, so it is read whole into the scratch row,
    // which keeps the next read at a row start, and convert cuts it to the overlap.
    for (int y = 0; y < rows; ++y) {
        if (!data.Row(row.data(), row.size()))
            return RefuseDamaged();
        convert(row.data(), image->pixels + std::size_t(y) * std::size_t(image->width));
    }
    return {};
}

int SaveSun(char const* path, RGBABlock const* image)
{
    eAlphaMode const mode = GetAlphaSaveMode();
    // With no alpha to store, the three-byte form is written.
    return mode == NoAlpha ? SaveSun24(path, image) : WriteSun(path, image, 4, mode);
}

int SaveSun24(char const* path, RGBABlock const* image)
{
    return WriteSun(path, image, 3, PreMultiply);
}

int SaveSun32(char const* path, RGBABlock const* image)
{
    // Writes an alpha byte whatever the save mode is set to, unlike SaveSun.
    return WriteSun(path, image, 4, PreMultiply);
}
