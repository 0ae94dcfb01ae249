/*
 * Turns the merged image's separate channel planes into rows of pixels. ReadPsdPlanes first works
 * out the file offset of each row of each channel read, then hands bands of rows to
 * ForEachRowSlice. For each band it reads one stretch of bytes per channel, and each row then
 * passes through UnpackRow if packed, Samples if not 8 bits deep, the Writer chosen by colour
 * mode, and WithAlpha if there is transparency. The bands write separate rows of the block and
 * share only the failed flag, which ends the work early and makes the result false.
 */
#include "formats/intern/psdplanes.h"

#include "formats/filereader.h"
#include "formats/intern/wholeread.h"
#include "formats/rowsparallel.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

namespace {

// One PackBits row of count bytes from in[0 .. length), read as filedecrunch reads it
// (a literal cut at count still has its remaining bytes): the bytes used, or -1 when
// the input ends first.
long UnpackRow(std::uint8_t const* in, std::size_t length, std::uint8_t* row, std::size_t count)
{
    // A header n from 0 up copies n + 1 literal bytes, and a negative one other than -128 repeats
    // the next byte 1 - n times. With count 5, the bytes FE 07 01 09 08 give 07 07 07 09 08 and
    // the result 5.
    std::size_t at = 0, done = 0;
    while (done < count) {
        if (at >= length)
            return -1;
        int const n = static_cast<signed char>(in[at++]);
        if (n >= 0) {
            std::size_t const k = std::size_t(n) + 1;
            if (length - at < k)
                return -1;
            std::size_t const take = std::min(k, count - done);
            std::memcpy(row + done, in + at, take);
            at += k;
            done += take;
        } else if (n != -128) {
            // A header of -128 skips both branches: it yields nothing and the next byte is taken
            // as a header.
            if (at >= length)
                return -1;
            std::size_t const k = std::min(std::size_t(1 - n), count - done);
            std::memset(row + done, in[at++], k);
            done += k;
        }
    }
    return long(at);
}

// The 8-bit samples of a row of 1 (0 or 255) or 16 bits (the high bytes).
void Samples(std::uint8_t const* row, unsigned bits, std::uint8_t* out, std::uint32_t width)
{
    // 16-bit samples are stored high byte first, so byte 2x is the one kept.
    if (bits == 16) {
        for (std::uint32_t x = 0; x < width; ++x)
            out[x] = row[2 * std::size_t(x)];
    } else {
        // The leftmost pixel is the top bit: x = 10 tests mask 0x20 of byte 1.
        for (std::uint32_t x = 0; x < width; ++x)
            out[x] = (row[x / 8] & (0x80u >> (x % 8))) ? 255 : 0;
    }
}

// A row of pixels from the samples of the channels read.
using Writer = void (*)(Pixel* dst, std::uint8_t const* const* s, std::uint32_t width, Pixel const* palette);

void WriteBitmap(Pixel* dst, std::uint8_t const* const* s, std::uint32_t width, Pixel const*)
{
    // A set bit, 255 after Samples, is black in a bitmap document.
    for (std::uint32_t x = 0; x < width; ++x)
        dst[x] = s[0][x] ? nPixel::Make(255, 0, 0, 0) : nPixel::Make(255, 255, 255, 255);
}

void WriteIndexed(Pixel* dst, std::uint8_t const* const* s, std::uint32_t width, Pixel const* palette)
{
    // A sample is at most 255, so the 256 palette entries cover it without a check.
    for (std::uint32_t x = 0; x < width; ++x)
        dst[x] = palette[s[0][x]];
}

void WriteRGB(Pixel* dst, std::uint8_t const* const* s, std::uint32_t width, Pixel const*)
{
    std::uint8_t const *r = s[0], *g = s[1], *b = s[2];
    for (std::uint32_t x = 0; x < width; ++x)
        dst[x] = nPixel::Make(255, r[x], g[x], b[x]);
}

// Each of red, green and blue the light its ink and the black let through.
void WriteCMYK(Pixel* dst, std::uint8_t const* const* s, std::uint32_t width, Pixel const*)
{
    // The samples are complements of ink, so a stored k of 0 is full black and makes all three
    // colours 0.
    std::uint8_t const *c = s[0], *m = s[1], *y = s[2], *k = s[3];
    for (std::uint32_t x = 0; x < width; ++x)
        dst[x] = nPixel::Make(255, StoredInkToColour(c[x], k[x]), StoredInkToColour(m[x], k[x]),
                              StoredInkToColour(y[x], k[x]));
}

void WriteGrey(Pixel* dst, std::uint8_t const* const* s, std::uint32_t width, Pixel const*)
{
    for (std::uint32_t x = 0; x < width; ++x)
        dst[x] = nPixel::Make(255, s[0][x], s[0][x], s[0][x]);
}

Writer WriterOf(unsigned mode)
{
    // Modes without a case of their own are shown as grey from their first channel.
    switch (mode) {
    case 0: return WriteBitmap;
    case 2: return WriteIndexed;
    case 3: return WriteRGB;
    case 4: return WriteCMYK;
    default: return WriteGrey;
    }
}

// The row's alpha from the transparency's samples, the colours left as stored.
void WithAlpha(Pixel* row, std::uint8_t const* alpha, std::uint32_t width)
{
    // Alpha is the low byte of a Pixel; the writers have set it to 255, and it is replaced here
    // without multiplying the colours.
    for (std::uint32_t x = 0; x < width; ++x)
        row[x] = (row[x] & ~Pixel(0xff)) | alpha[x];
}

// Channels read at the most: four of CMYK and the transparency.
constexpr unsigned kMostRead = 5;

// Rows per band: about 64 KiB of each channel's samples.
constexpr std::size_t kBandBytes = 65536;

} // namespace

bool ReadPsdPlanes(cPsdPlanes const& p, RGBABlock* block)
{
    // The block may be larger than the image, but not smaller, since rows are written at its own
    // width.
    if (!block || !block->pixels || p.needed < 1 || p.needed > kMostRead || p.channels < p.needed || p.width < 1
        || p.height < 1 || std::uint64_t(block->width) < p.width || std::uint64_t(block->height) < p.height)
        return false;
    // Rounded up to whole bytes: 10 pixels of 1 bit take 2.
    std::size_t const rowBytes = (std::size_t(p.width) * p.bits + 7) / 8;
    std::uint32_t const h = p.height;
    // Where each row of each channel read starts, and where the last one ends.
    std::vector<std::uint64_t> start;
    try {
        // Rows are ordered channel by channel, row y of channel c at c * h + y. The extra entry
        // lets start[i + 1] - start[i] give the length of the last row too.
        start.resize(std::size_t(p.needed) * h + 1);
    } catch (std::bad_alloc const&) {
        return false;
    }
    if (p.packed) {
        // The table has a two-byte count for each row of all the file's channels, and the data
        // begins after the whole of it. With 100 rows, 4 channels and 3 needed, it takes 800
        // bytes, of which the first 600 are read.
        std::uint64_t const table = 2ull * h * p.channels;
        if (p.at + table > p.length)
            return false;
        std::vector<std::uint8_t> counts;
        try {
            counts.resize(2 * std::size_t(h) * p.needed);
        } catch (std::bad_alloc const&) {
            return false;
        }
        if (!ReadWhole(p.fd, counts.data(), counts.size(), std::int64_t(p.at)))
            return false;
        std::uint64_t at = p.at + table;
        for (std::size_t i = 0; i < std::size_t(h) * p.needed; ++i) {
            start[i] = at;
            at += GetBE16(counts.data() + 2 * i);
        }
        start.back() = at;
    } else {
        for (std::size_t i = 0; i <= std::size_t(h) * p.needed; ++i)
            start[i] = p.at + std::uint64_t(i) * rowBytes;
    }
    // The starts never decrease, so checking the last end keeps every row inside the file before
    // the band buffers are sized from them.
    if (start.back() > p.length)
        return false;
    // Rows of 1000 bytes go 65 to a band, so 200 rows make 4 bands, the last of 5 rows. A row
    // longer than kBandBytes is a band by itself.
    int const band = int(std::max<std::size_t>(1, kBandBytes / rowBytes));
    int const bands = int((h + std::uint32_t(band) - 1) / std::uint32_t(band));
    Writer const write = WriterOf(p.mode);
    std::atomic<bool> failed{false};
    ForEachRowSlice(bands, [&](int from, int to) {
        // Caught within the slice, a failed allocation becomes an ordinary false result.
        try {
            // Each slice has its own buffers, reused from band to band.
            std::vector<std::uint8_t> input[kMostRead], rows[kMostRead], samples[kMostRead];
            for (unsigned c = 0; c < p.needed; ++c) {
                rows[c].resize(rowBytes);
                if (p.bits != 8)
                    samples[c].resize(p.width);
            }
            for (int b = from; b <= to && !failed.load(std::memory_order_relaxed); ++b) {
                std::uint32_t const y0 = std::uint32_t(b) * std::uint32_t(band);
                std::uint32_t const y1 = std::min(h, y0 + std::uint32_t(band));
                for (unsigned c = 0; c < p.needed; ++c) {
                    // A channel's rows lie one after another, so one read fetches the band. In the
                    // last band y1 is h, and the entry there is the start of the next channel or
                    // the closing one.
                    std::uint64_t const from = start[std::size_t(c) * h + y0];
                    std::uint64_t const to = start[std::size_t(c) * h + y1];
                    input[c].resize(std::size_t(to - from));
                    if (!ReadWhole(p.fd, input[c].data(), input[c].size(), std::int64_t(from))) {
                        failed = true;
                        return;
                    }
                }
                for (std::uint32_t y = y0; y < y1; ++y) {
                    std::uint8_t const* s[kMostRead] = {};
                    for (unsigned c = 0; c < p.needed; ++c) {
                        std::size_t const i = std::size_t(c) * h + y;
                        std::uint8_t const* in = input[c].data() + (start[i] - start[std::size_t(c) * h + y0]);
                        std::size_t const length = std::size_t(start[i + 1] - start[i]);
                        std::uint8_t const* row = in;
                        if (p.packed) {
                            // The row must use up exactly the bytes its table entry gives. A
                            // shorter use, or the -1 of input that ends early, fails the whole
                            // read.
                            if (UnpackRow(in, length, rows[c].data(), rowBytes) != long(length)) {
                                failed = true;
                                return;
                            }
                            row = rows[c].data();
                        }
                        if (p.bits != 8) {
                            Samples(row, p.bits, samples[c].data(), p.width);
                            row = samples[c].data();
                        }
                        s[c] = row;
                    }
                    Pixel* const out = block->pixels + std::size_t(y) * std::size_t(block->width);
                    // The writer comes first because it stores the whole pixel, alpha 255
                    // included.
                    write(out, s, p.width, p.palette);
                    if (p.alpha)
                        WithAlpha(out, s[p.needed - 1], p.width);
                }
            }
        } catch (std::bad_alloc const&) {
            failed = true;
        }
    });
    return !failed.load();
}
