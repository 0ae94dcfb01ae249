/*
 * Reads and writes PCX images of 8 bits a plane: one plane of palette indices, or three or four
 * planes of colour. Reading takes the 128-byte header, holds the declared size against the file's
 * length, expands the run-length lines and builds pixels from their planes. Saving goes through
 * cPcxWriter: the header first, then the coded lines, then the commit. SauvePCX chooses by the PCX
 * settings between colour planes and an indexed image reduced by FaitMap8bits.
 */
#include "formats/pcx.h"

#include "core/loadrefusal.h"
#include "core/savebreak.h"
#include "raster/blocklimits.h"
#include "core/localstring.h"
#include "formats/intern/declaredsize.h"
#include "formats/filereader.h"
#include "formats/imagefilename.h"
#include "formats/map8bits.h"
#include "formats/rowsparallel.h"
#include "core/safesave.h"
#include "formats/savesettings.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// bytesPerLine is the length of one plane's line in the file and may exceed the width; the planes
// of a line follow one another at that distance.
struct cPcxHeader {
    int width = 0, height = 0, planes = 0, bytesPerLine = 0;
};

// On success the file stays open for the caller, just past the header. Without strict, the first
// byte and the encoding byte go unchecked; version 5 and 8 bits a plane are required either way.
bool ReadHeader(char const* path, cFileReader& file, cPcxHeader& h, bool strict)
{
    std::uint8_t b[128];
    if (test_ext(path, ".PCX") != 0 || !file.Open(path) || !file.Read(b, sizeof b))
        return false;
    if (strict ? (b[0] != 10 || b[1] != 5 || b[2] != 1 || b[3] != 8) : (b[1] != 5 || b[3] != 8))
        return false;
    // The corners are inclusive: 0 and 639 give a width of 640. Corners in the wrong order give a
    // size below 1, which ReadPCX refuses.
    h.width = int(std::int16_t(GetLE16(b + 8))) - int(std::int16_t(GetLE16(b + 4))) + 1;
    h.height = int(std::int16_t(GetLE16(b + 10))) - int(std::int16_t(GetLE16(b + 6))) + 1;
    h.planes = b[65];
    h.bytesPerLine = int(GetLE16(b + 66));
    return true;
}

// The palette is the last 769 bytes: the marker 12, then 256 triples, entry 2 at bytes 7 to 9. It
// is written only once the marker is found, and the file position ends up after it.
bool ReadPalette(cFileReader& file, Pixel* palette)
{
    std::int64_t const length = file.Length();
    std::uint8_t tail[769];
    if (length < 769 || !file.Seek(std::uint64_t(length - 769)) || !file.Read(tail, sizeof tail) || tail[0] != 12)
        return false;
    for (int i = 0; i < 256; ++i)
        palette[i] = nPixel::Make(255, tail[1 + 3 * i], tail[2 + 3 * i], tail[3 + 3 * i]);
    return true;
}

// The run-length lines of a PCX body, read through a block of the file at a time.
class cPcxDecoder {
public:
    explicit cPcxDecoder(cFileReader& file) : mFile(file) {}

    // The next line of size bytes; false when the file ends first.
    bool Line(std::uint8_t* line, std::size_t size)
    {
        std::size_t at = 0;
        while (at < size) {
            if (mPos == mLen && !Fill())
                return false;
            std::uint8_t const c = mBuffer[mPos++];
            // Two top bits set mark a run whose low six bits are the count: C5 20 stands for five
            // bytes of 20 hex.
            if ((c & 0xC0) == 0xC0) {
                // The run's value may be the first byte of the next block.
                if (mPos == mLen && !Fill())
                    return false;
                // A run that passes the end of the line is cut there and its remainder dropped, so
                // nothing is written beyond size. A count of 0 writes nothing but still uses up
                // its value byte.
                std::size_t const n = std::min<std::size_t>(std::size_t(c & 0x3F), size - at);
                std::memset(line + at, mBuffer[mPos++], n);
                at += n;
            } else {
                line[at++] = c;
                // Literal bytes in a row.
                while (at < size && mPos < mLen && mBuffer[mPos] < 0xC0)
                    line[at++] = mBuffer[mPos++];
            }
        }
        return true;
    }

private:
    // Overwrites the buffer, so it is called only when every byte in it has been used.
    bool Fill()
    {
        mLen = mFile.ReadSome(mBuffer, sizeof mBuffer);
        mPos = 0;
        return mLen > 0;
    }

    cFileReader& mFile;
    std::uint8_t mBuffer[65536];
    std::size_t mPos = 0, mLen = 0;
};

// PCX escapes every byte of 63 or more with a count of 1.
inline bool PutCoded(cSafeSave& out, std::uint8_t v)
{
    // Line would take a bare byte from 0xC0 up for a run count, so 200 goes out as C1 C8. Each
    // byte is coded singly; longer runs are never written.
    if (v >= 63 && !out.Byte(0xC1))
        return false;
    return out.Byte(v);
}

// One save: Start, then the coded lines through out, then Finish, which commits and gives the 1 or
// 0 that the save functions return.
struct cPcxWriter {
    cSafeSave out{65536, cSafeSave::kStopsOnBreak};
    char const* path;

    bool Start(int width, int height, int planes)
    {
        if (!out.Create(path))
            return false;
        // The bytes not named stay 0, among them the first corner, so the last corner is the size
        // less one.
        std::uint8_t h[128] = {10, 5, 1, 8};
        PutLE16(h + 8, unsigned(width - 1));
        PutLE16(h + 10, unsigned(height - 1));
        PutLE16(h + 12, unsigned(width));
        PutLE16(h + 14, unsigned(height));
        h[65] = std::uint8_t(planes);
        // The line length equals the width, without padding; the savers must write exactly that
        // many bytes a plane.
        PutLE16(h + 66, unsigned(width));
        PutLE16(h + 70, unsigned(width));
        PutLE16(h + 72, unsigned(height));
        return Check(out.Write(h, sizeof h));
    }
    bool Check(bool ok)
    {
        // Told keeps a failure already reported from being warned of a second time.
        if (!ok && !out.Told())
            WarnFileErreur(GetLocalString(2365));
        return ok;
    }
    int Finish() { return Check(out.Commit()) ? 1 : 0; }
};

bool Writable(int width, int height)
{
    // The header's size fields are 16 bits wide.
    return width >= 1 && height >= 1 && width <= 65535 && height <= 65535;
}

// Planes of colour images: red, green, blue and, for 4 planes, straight colour and alpha.
int SaveColour(char const* path, RGBABlock const* image, int planes)
{
    if (!image || !image->pixels || !Writable(image->width, image->height))
        return 0;
    int const w = image->width;
    cPcxWriter writer{.path = path};
    if (!writer.Start(w, image->height, planes))
        return 0;
    // Holds one line with its planes end to end: at a width of 100, pixel 5 has red at 5, green at
    // 105 and blue at 205.
    std::vector<std::uint8_t> line(std::size_t(w) * std::size_t(planes));
    for (int y = 0; y < image->height; ++y) {
        Pixel const* src = image->pixels + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            Pixel const p = src[x];
            unsigned r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
            unsigned const a = nPixel::Alpha(p);
            // Stored colours are premultiplied, so they are divided by alpha: red 64 at alpha 128
            // becomes 127. The minimum holds a channel larger than its alpha to 255, and alpha 0
            // is left out as a divisor. With three planes the stored colours go out unchanged.
            if (planes == 4 && a != 0) {
                r = std::min(255u, r * 255 / a);
                g = std::min(255u, g * 255 / a);
                b = std::min(255u, b * 255 / a);
            }
            line[std::size_t(x)] = std::uint8_t(r);
            line[std::size_t(w + x)] = std::uint8_t(g);
            line[std::size_t(2 * w + x)] = std::uint8_t(b);
            if (planes == 4)
                line[std::size_t(3 * w + x)] = std::uint8_t(a);
        }
        // Polled once a row; after a stop or a failed byte the rest of the line is skipped.
        bool ok = writer.out.Continue();
        for (std::uint8_t v : line)
            ok = ok && PutCoded(writer.out, v);
        if (!writer.Check(ok))
            return 0;
    }
    return writer.Finish();
}

} // namespace

// Tells a PCX file of a form not read here from everything else. A file that cannot be opened or
// does not look like PCX gives an empty refusal, so an empty answer does not mean that the file
// can be read.
cLoadRefusal PcxNotRead(char const* path)
{
    cFileReader file(128);
    std::uint8_t b[128];
    if (!path || !file.Open(path) || !file.Read(b, sizeof b) || b[0] != 10 || b[1] > 5 || b[2] > 1 || b[3] == 0
        || b[65] == 0)
        return {};
    // Lines stored as they are, without runs.
    if (b[2] == 0)
        return RefuseUnknownKind(eRefusalDetail::kPcxUncompressed);
    // Planes of a byte a pixel: one of indices, three of colour, four with alpha.
    int const planes = b[65];
    // The depth named is bits times planes: 1 bit in 4 planes is refused as 4-bit pixels.
    if (b[3] != 8 || (planes != 1 && planes != 3 && planes != 4))
        return RefuseUnknownKind(eRefusalDetail::kPixelBits, b[3] * planes);
    return {};
}

// Answers from the header and the file length alone, without decoding a line. The depth is given
// as 8 whatever the number of planes.
int testPCX(char const* path, int* width, int* height, int* depth)
{
    cFileReader file(128);
    cPcxHeader h;
    if (!width || !height || !depth || !ReadHeader(path, file, h, false))
        return -1;
    // One-plane files end with their 769-byte palette; lines shorter than the
    // image cannot be built into pixels.
    if ((h.planes == 1 && file.Length() < 769) || h.bytesPerLine < h.width)
        return -1;
    *width = h.width;
    *height = h.height;
    *depth = 8;
    return 0;
}

// Fills the top left part that file and block have in common. When the lines end too early it
// reports damage, but the rows already read stay in the block, so a caller who needs the old
// pixels must read into another one.
cLoadRefusal ReadPCX(char const* path, RGBABlock* image)
{
    auto damaged = [] { return RefuseDamaged(); };
    cFileReader file;
    cPcxHeader h;
    Pixel palette[256];
    if (!image || !image->pixels)
        return RefuseDamaged();
    // Asked before the strict header check, which would call these forms damaged instead of naming
    // them.
    if (cLoadRefusal notRead = PcxNotRead(path))
        return notRead;
    if (!ReadHeader(path, file, h, true))
        return damaged();
    // Plane counts other than 1, 3 and 4, or plane lines shorter than the
    // image, cannot be built into pixels.
    if ((h.planes != 1 && h.planes != 3 && h.planes != 4) || h.width < 1 || h.height < 1 || h.bytesPerLine < h.width)
        return damaged();
    if (h.planes == 1 && !ReadPalette(file, palette))
        return damaged();
    // Reading the palette moved the position to the end of the file; the lines start right after
    // the header.
    if (!file.Seek(128))
        return damaged();
    int const bpl = h.bytesPerLine;
    // Each line is packed on its own, two bytes standing for a run of at most 63: the
    // lines lie between the header and the palette.
    std::int64_t const length = file.Length();
    std::uint64_t const tail = h.planes == 1 ? 769 : 0;
    // A file too short for header and palette gives 0 here instead of wrapping round below zero.
    std::uint64_t const body = length > std::int64_t(128 + tail) ? std::uint64_t(length) - 128 - tail : 0;
    std::uint64_t const lineBytes = std::uint64_t(bpl) * std::uint64_t(h.planes);
    // For a 1920-byte line the least is 31 pairs, or 62 bytes, since 30 pairs reach only 1890.
    if (!DeclaredSizeHeld(body, Units(std::uint64_t(h.height), LeastBytes(lineBytes, cPacking{63, 2}))))
        return RefuseBeyondFile();
    std::vector<std::uint8_t> line;
    try {
        line.resize(std::size_t(bpl) * std::size_t(h.planes));
    } catch (std::bad_alloc const&) {
        return MemoryRefusal(std::uint64_t(bpl) * h.planes);
    }
    int const rows = std::min(h.height, image->height), cols = std::min(h.width, image->width);
    std::size_t const total = line.size();
    cPcxDecoder decoder(file);
    auto convert = [&](std::uint8_t const* r, Pixel* out) {
        std::uint8_t const* g = r + bpl;
        std::uint8_t const* b = g + bpl;
        std::uint8_t const* a = b + bpl;
        if (h.planes == 1) {
            // From right to left because r and out may be the same memory: pixel x covers bytes 4x
            // to 4x + 3, which hold only indices already used or x itself. From the left, pixel 0
            // would destroy indices 1 to 3.
            for (int x = cols - 1; x >= 0; --x)
                out[x] = palette[r[x]];
        } else if (h.planes == 3) {
            for (int x = 0; x < cols; ++x)
                out[x] = nPixel::Make(255, r[x], g[x], b[x]);
        } else {
            for (int x = 0; x < cols; ++x) {
                unsigned const al = a[x];
                // Colours are premultiplied as the block stores them: 200 at alpha 128 becomes
                // 100.
                out[x] = al == 255 ? nPixel::Make(255, r[x], g[x], b[x])
                                   : nPixel::Make(al, r[x] * al / 255, g[x] * al / 255, b[x] * al / 255);
            }
        }
    };
    // Needs a whole packed line to fit in one row of the block: a row of 100 pixels has 400 bytes,
    // enough for four planes of 100 but not of 102.
    if (total <= 4 * std::size_t(image->width)) {
        // Each line is decoded into its own row's pixels, then the rows are
        // built in parallel (colour lines through a copy of one line a slice).
        int done = 0;
        // Decoding runs in order, since a line's start is known only once the line before it is
        // expanded.
        for (; done < rows; ++done)
            if (!decoder.Line(reinterpret_cast<std::uint8_t*>(image->pixels + std::size_t(done) * std::size_t(image->width)),
                              total))
                break;
        ForEachRowSlice(done, [&](int from, int to) {
            std::vector<std::uint8_t> copy(h.planes == 1 ? 0 : total);
            for (int y = from; y <= to; ++y) {
                Pixel* out = image->pixels + std::size_t(y) * std::size_t(image->width);
                std::uint8_t const* in = reinterpret_cast<std::uint8_t const*>(out);
                if (h.planes != 1) {
                    // Colour planes cannot be built in place: writing pixel 0 would overwrite the
                    // red of pixels 1 to 3. Each slice has its own copy because slices run at the
                    // same time.
                    std::memcpy(copy.data(), in, total);
                    in = copy.data();
                }
                convert(in, out);
            }
        });
        return done == rows ? cLoadRefusal() : damaged();
    }
    // Lines too long for a row of the block pass through the one line buffer, decoded and built in
    // turn.
    for (int y = 0; y < rows; ++y) {
        if (!decoder.Line(line.data(), total))
            return damaged();
        convert(line.data(), image->pixels + std::size_t(y) * std::size_t(image->width));
    }
    return {};
}

// Does not look at the number of planes: the marker before the palette decides. On failure the
// palette is left as it was.
int LoadPalettePCX(char const* path, Pixel* palette)
{
    cFileReader file(1024);
    cPcxHeader h;
    if (!palette || !ReadHeader(path, file, h, true) || !ReadPalette(file, palette))
        return 0;
    return 256;
}

// Rows lie end to end without padding, and the palette must have 256 entries whatever the count
// passed, which is ignored.
int SavePCX8(char const* path, unsigned char const* data, int width, int height, Pixel const* palette, int)
{
    if (!data || !palette || !Writable(width, height))
        return 0;
    cPcxWriter writer{.path = path};
    if (!writer.Start(width, height, 1))
        return 0;
    bool ok = true;
    // Bytes go to the buffer: the user break is polled a row.
    for (int y = 0; ok && y < height; ++y) {
        unsigned char const* row = data + std::size_t(y) * std::size_t(width);
        ok = writer.out.Continue();
        for (int x = 0; ok && x < width; ++x)
            ok = PutCoded(writer.out, row[x]);
    }
    // Starts with the marker that ReadPalette looks for, and is written raw, not run-coded.
    std::uint8_t tail[769] = {12};
    for (int i = 0; i < 256; ++i) {
        tail[1 + 3 * i] = std::uint8_t(nPixel::Red(palette[i]));
        tail[2 + 3 * i] = std::uint8_t(nPixel::Green(palette[i]));
        tail[3 + 3 * i] = std::uint8_t(nPixel::Blue(palette[i]));
    }
    if (!writer.Check(ok && writer.out.Write(tail, sizeof tail)))
        return 0;
    return writer.Finish();
}

int SavePCX24(char const* path, RGBABlock const* image)
{
    return SaveColour(path, image, 3);
}

int SavePCX32(char const* path, RGBABlock const* image)
{
    return SaveColour(path, image, 4);
}

int SauvePCX(char const* path, RGBABlock const* image)
{
    // Modes 4 and 5 save colour planes; other values go on to FaitMap8bits as its palette mode.
    if (PCXPalMode == 4)
        return SavePCX24(path, image);
    if (PCXPalMode == 5)
        return SavePCX32(path, image);
    int const count = PCXNumColor <= 0 || PCXNumColor > 256 ? 256 : PCXNumColor;
    Pixel* palette = nullptr;
    // Transparent pixels get the last index: 16 colours give index 15.
    unsigned char* index = FaitMap8bits(image, &palette, count - 1, nullptr, count, PCXPalMode, PCXDitherMode);
    int ok = 0;
    if (index && palette)
        ok = SavePCX8(path, index, image->width, image->height, palette, count);
    else
        (void)SaveStoppedBeforeItsFile(path); // stopped or short of memory, it fails
    // Both buffers belong to this function, and after a failed mapping freeing null does nothing.
    std::free(index);
    std::free(palette);
    return ok;
}
