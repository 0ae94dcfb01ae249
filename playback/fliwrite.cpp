#include "playback/fli.h"

#include "colour/quantize.h"
#include "core/localstring.h"
#include "core/safesave.h"
#include "core/warn.h"
#include "formats/filereader.h"
#include "formats/formatshooks.h"
#include "formats/map8bits.h"
#include "formats/showncolours.h"
#include "formats/savesettings.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int kMaxField = 65535;

// A buffer of zero bytes from calloc: a large one is mapped as it is touched,
// so that making it costs nothing however large the frame.
class cZeroed {
public:
    bool Make(std::size_t n)
    {
        mBytes.reset(static_cast<unsigned char*>(std::calloc(n ? n : 1, 1)));
        return mBytes != nullptr;
    }
    unsigned char* data() const { return mBytes.get(); }

private:
    struct cFree {
        void operator()(unsigned char* p) const { std::free(p); }
    };
    std::unique_ptr<unsigned char, cFree> mBytes;
};

struct cFliWriter {
    cSafeSave file{1 << 20, cSafeSave::kStopsOnBreak};
    int frames = 0;
    int width = 0;
    int height = 0;
    cZeroed previous, previousPalette, first, firstPalette, out;
    Pixel current[256] = {};
    // Whether the current palette keeps its last entry for transparency.
    bool keyed = true;
    // The colours of every frame, gathered for one palette.
    struct cGatherFree {
        void operator()(cColourGather* g) const { FreeColourGather(g); }
    };
    std::unique_ptr<cColourGather, cGatherFree> gather;
    std::unique_ptr<RGBABlock> conversion;
};

struct Emitter {
    unsigned char* p;
    void Byte(unsigned v) { *p++ = static_cast<unsigned char>(v); }
    void Word(unsigned v)
    {
        PutLE16(p, v & 0xffffu);
        p += 2;
    }
};

unsigned Word(unsigned char const* row, int i)
{
    return unsigned(row[2 * i]) | (unsigned(row[2 * i + 1]) << 8);
}

// Palette chunk data (after the 6-byte chunk header); its length, 0 when nothing changed.
// Deltas are one packet from the first changed entry to the last, which every
// reader places the same way.
std::size_t CodePalette(unsigned char* data, unsigned char const* previous, unsigned char const* current, bool full)
{
    int first = 0, last = 255;
    if (!full) {
        while (first < 256 && std::memcmp(previous + 3 * first, current + 3 * first, 3) == 0)
            ++first;
        if (first == 256)
            return 0;
        while (std::memcmp(previous + 3 * last, current + 3 * last, 3) == 0)
            --last;
    }
    int const count = last - first + 1;
    Emitter e{data};
    e.Word(1);
    e.Byte(unsigned(first));
    e.Byte(count == 256 ? 0u : unsigned(count));
    std::memcpy(e.p, current + 3 * first, std::size_t(count) * 3);
    return 4 + std::size_t(count) * 3;
}

// Byte runs of every line; false once the coded size reaches limit.
bool CodeByteRun(Emitter& e, unsigned char const* frame, int width, int height, std::size_t limit,
                 unsigned char const* start)
{
    for (int y = 0; y < height; ++y) {
        unsigned char const* line = frame + std::size_t(y) * std::size_t(width);
        unsigned char* countAt = e.p;
        e.Byte(0);
        unsigned packets = 0;
        int literal = 0; // first pending literal
        auto flush = [&](int end) {
            while (literal < end) {
                int const n = std::min(127, end - literal);
                e.Byte(unsigned(-n) & 0xffu);
                std::memcpy(e.p, line + literal, std::size_t(n));
                e.p += n;
                literal += n;
                ++packets;
            }
        };
        int x = 0;
        while (width - x > 2) {
            int run = 1;
            while (x + run < width && run < 127 && line[x + run] == line[x])
                ++run;
            if (run >= 3) {
                flush(x);
                e.Byte(unsigned(run));
                e.Byte(line[x]);
                ++packets;
                x += run;
                literal = x;
            } else {
                ++x;
            }
        }
        flush(width);
        *countAt = static_cast<unsigned char>(packets);
        if (std::size_t(e.p - start) >= limit)
            return false;
    }
    return true;
}

// Word deltas against the previous frame; false once the coded size exceeds limit.
bool CodeWordDelta(Emitter& e, unsigned char const* previous, unsigned char const* frame, int width, int height,
                   std::size_t limit, unsigned char const* start)
{
    int const words = width / 2;
    unsigned char* linesAt = e.p;
    e.Word(0);
    unsigned lines = 0;
    int skipped = 0;
    for (int y = 0; y < height; ++y) {
        std::size_t const at = std::size_t(y) * std::size_t(width);
        unsigned char const* line = frame + at;
        unsigned char const* old = previous + at;
        if (std::memcmp(line, old, std::size_t(width)) == 0) {
            ++skipped;
            continue;
        }
        if (skipped) {
            e.Word(unsigned(-skipped));
            skipped = 0;
        }
        unsigned char* packetsAt = e.p;
        e.Word(0);
        unsigned packets = 0;
        int skip = 0;
        int x = 0;
        while (x < words) {
            if (Word(line, x) == Word(old, x)) {
                ++x;
                if (++skip == 127) {
                    e.Byte(254);
                    e.Byte(0);
                    ++packets;
                    skip = 0;
                }
                continue;
            }
            e.Byte(unsigned(skip * 2));
            skip = 0;
            int run = 1;
            while (x + run < words && run < 126 && Word(line, x + run) == Word(line, x))
                ++run;
            if (run >= 2) {
                e.Byte(unsigned(-run) & 0xffu);
                e.Word(Word(line, x));
                x += run;
            } else {
                int n = 1;
                while (x + n < words && n < 126 && Word(line, x + n) != Word(line, x + n - 1))
                    ++n;
                e.Byte(unsigned(n));
                std::memcpy(e.p, line + 2 * x, std::size_t(n) * 2);
                e.p += 2 * n;
                x += n;
            }
            ++packets;
        }
        PutLE16(packetsAt, packets);
        ++lines;
        if (std::size_t(e.p - start) > limit)
            return false;
    }
    PutLE16(linesAt, lines);
    return true;
}

// The packet count of a byte-delta line is one byte.
constexpr unsigned kMostLinePackets = 255;

// Whether bytes x, x + 1 and x + 2 of the line are all as before: a gap worth a skip.
bool Unchanged3(unsigned char const* line, unsigned char const* old, int x, int width)
{
    return x + 3 <= width && std::memcmp(line + x, old + x, 3) == 0;
}

// The packets of one changed line of a byte delta; false when the line needs more
// packets than its count byte holds.
bool CodeByteDeltaLine(Emitter& e, unsigned char const* line, unsigned char const* old, int width)
{
    unsigned char* countAt = e.p;
    e.Byte(0);
    unsigned packets = 0;
    int x = 0;
    for (;;) {
        int c = x;
        while (c < width && line[c] == old[c])
            ++c;
        if (c == width)
            break;
        // Skips of more than 255 bytes go as empty packets of 255.
        for (; c - x > 255; x += 255, ++packets) {
            e.Byte(255);
            e.Byte(0);
        }
        if (packets + 1 > kMostLinePackets)
            return false;
        e.Byte(unsigned(c - x));
        int run = 1;
        while (c + run < width && run < 127 && line[c + run] == line[c])
            ++run;
        if (run >= 3) {
            e.Byte(unsigned(-run) & 0xffu);
            e.Byte(line[c]);
            x = c + run;
        } else {
            // Literal bytes up to a gap of three unchanged bytes or a run of three.
            int n = 1;
            while (c + n < width && n < 127 && !Unchanged3(line, old, c + n, width) &&
                   !(c + n + 2 < width && line[c + n] == line[c + n + 1] && line[c + n] == line[c + n + 2]))
                ++n;
            e.Byte(unsigned(n));
            std::memcpy(e.p, line + c, std::size_t(n));
            e.p += n;
            x = c + n;
        }
        ++packets;
    }
    *countAt = static_cast<unsigned char>(packets);
    return true;
}

// Byte deltas against the previous frame, for frames of odd width, whose last
// column a word delta cannot place for every reader: the first changed line, the
// count of lines from it to the last changed one, and their packets. False once the
// coded size exceeds limit or a line cannot be coded.
bool CodeByteDelta(Emitter& e, unsigned char const* previous, unsigned char const* frame, int width, int height,
                   std::size_t limit, unsigned char const* start)
{
    std::size_t const rowBytes = std::size_t(width);
    auto changed = [&](int y) {
        return std::memcmp(frame + std::size_t(y) * rowBytes, previous + std::size_t(y) * rowBytes, rowBytes) != 0;
    };
    int first = 0, last = height - 1;
    while (first < height && !changed(first))
        ++first;
    if (first == height) {
        e.Word(0);
        e.Word(0);
        return true;
    }
    while (!changed(last))
        --last;
    e.Word(unsigned(first));
    e.Word(unsigned(last - first + 1));
    for (int y = first; y <= last; ++y) {
        std::size_t const at = std::size_t(y) * rowBytes;
        if (!CodeByteDeltaLine(e, frame + at, previous + at, width))
            return false;
        if (std::size_t(e.p - start) > limit)
            return false;
    }
    return true;
}

// The delta of a movie's frames: word deltas for even widths, byte deltas for odd.
int DeltaType(int width)
{
    return width & 1 ? 12 : 7;
}

void ChunkHeader(unsigned char* at, std::size_t size, unsigned type)
{
    PutLE32(at, std::uint32_t(size));
    PutLE16(at + 4, type);
}

// Index image of an image mapped with the settings: its 768-byte palette into rgb.
unsigned char* MapFrame(cFliWriter* w, RGBABlock const* image, unsigned char* rgb)
{
    int const colours = std::clamp(FliNumColor, 2, 256);
    Pixel const* given = nullptr;
    Pixel computed[256] = {};
    bool keyed = w->keyed;
    if (w->frames > 0) {
        given = w->current;
    } else if (FliPalMode == 2 && w->gather) {
        // Every colour of every frame when they fit, in every entry when they
        // need them all (the frames are opaque).
        keyed = GatheredColourCount(w->gather.get()) != colours;
        Pixel* gathered = GatheredPalette(w->gather.get(), keyed ? colours - 1 : colours);
        if (gathered) {
            std::memcpy(computed, gathered, sizeof computed);
            std::free(gathered);
            given = computed;
        }
        w->gather.reset();
    }
    Pixel* palette = nullptr;
    unsigned char* indices =
        FaitMap8bits(image, &palette, colours - 1, given, colours, FliPalMode, FliDitherMode, &keyed);
    if (!indices)
        return nullptr;
    w->keyed = keyed;
    std::memcpy(w->current, palette, sizeof w->current);
    std::free(palette);
    for (int i = 0; i < 256; ++i) {
        rgb[3 * i] = static_cast<unsigned char>(nPixel::Red(w->current[i]));
        rgb[3 * i + 1] = static_cast<unsigned char>(nPixel::Green(w->current[i]));
        rgb[3 * i + 2] = static_cast<unsigned char>(nPixel::Blue(w->current[i]));
    }
    return indices;
}

} // namespace

std::size_t FliFrameBound(int width, int height)
{
    // Headers, a full palette, and the image chunk: a coded one before the raw
    // fallback cuts in (90 % of the frame plus the line that crossed it), or the
    // byte runs that stand for raw bytes where they cannot be stored (at most a
    // count byte a line and a packet byte for each 127 bytes above the frame's).
    std::size_t const w = std::size_t(width), h = std::size_t(height);
    return w * h + h * (w / 127 + 2) + 4 * w + 8 * h + 1024;
}

int fli_comp_frame(int width, int height, unsigned char* out, unsigned char const* previous,
                   unsigned char const* previousPalette, unsigned char const* current,
                   unsigned char const* currentPalette, int type)
{
    bool const full = type == 15;
    unsigned chunks = 0;
    unsigned char* p = out + 16;
    std::size_t const paletteSize = CodePalette(p + 6, previousPalette, currentPalette, full);
    if (paletteSize) {
        std::size_t const size = 6 + paletteSize + (paletteSize & 1);
        ChunkHeader(p, size, 4);
        if (paletteSize & 1)
            p[6 + paletteSize] = 0;
        p += size;
        ++chunks;
    }
    std::size_t const raw = std::size_t(width) * std::size_t(height);
    std::size_t const limit = std::size_t(0.9 * double(raw));
    Emitter e{p + 6};
    unsigned imageType = full ? 15 : type == 12 ? 12 : 7;
    bool const coded = full                ? CodeByteRun(e, current, width, height, limit, p + 6)
                       : imageType == 12 ? CodeByteDelta(e, previous, current, width, height, limit, p + 6)
                                         : CodeWordDelta(e, previous, current, width, height, limit, p + 6);
    std::size_t data = std::size_t(e.p - (p + 6));
    // A delta that changes nothing (no line written) is left out.
    bool const empty = coded && ((imageType == 7 && Word(p + 6, 0) == 0) || (imageType == 12 && Word(p + 6, 1) == 0));
    if (!coded && width % 4 == 0) {
        std::memcpy(p + 6, current, raw);
        data = raw;
        imageType = 16;
    } else if (!coded) {
        // Raw rows of a width that is no multiple of 4 are read padded to 4 by some
        // readers and unpadded by others: the frame is given whole as byte runs.
        e.p = p + 6;
        CodeByteRun(e, current, width, height, SIZE_MAX, p + 6);
        data = std::size_t(e.p - (p + 6));
        imageType = 15;
    }
    if (!empty && data > 0) {
        std::size_t const size = 6 + data + (data & 1);
        ChunkHeader(p, size, imageType);
        if (data & 1)
            p[6 + data] = 0;
        p += size;
        ++chunks;
    }
    std::size_t const total = std::size_t(p - out);
    PutLE32(out, std::uint32_t(total));
    PutLE16(out + 4, 0xF1FA);
    PutLE16(out + 6, chunks);
    std::memset(out + 8, 0, 8);
    return int(total);
}

void* FliCreateMovie(char const* path, RGBABlock const* first, double rate)
{
    if (!path || !first || !first->pixels || first->width < 1 || first->height < 1 || first->width > kMaxField ||
        first->height > kMaxField || !(rate >= 0.0))
        return nullptr;
    auto w = std::unique_ptr<cFliWriter>(new (std::nothrow) cFliWriter);
    if (!w)
        return nullptr;
    w->width = first->width;
    w->height = first->height;
    std::size_t const indexBytes = std::size_t(w->width) * std::size_t(w->height + 1);
    if (!w->previous.Make(indexBytes) || !w->first.Make(indexBytes) || !w->previousPalette.Make(768) ||
        !w->firstPalette.Make(768) || !w->out.Make(FliFrameBound(w->width, w->height))) {
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    double const delay = rate > 0.0 ? std::trunc(1000.0 / rate) : 1.0;
    unsigned char header[128] = {};
    PutLE16(header + 4, 0xAF12);
    PutLE16(header + 8, unsigned(w->width));
    PutLE16(header + 10, unsigned(w->height));
    PutLE16(header + 12, 8);
    PutLE16(header + 14, 3);
    PutLE32(header + 16, std::uint32_t(std::clamp(delay, 1.0, 4294967295.0)));
    PutLE16(header + 38, 72);
    PutLE16(header + 40, 72);
    if (!w->file.Create(path))
        return nullptr;
    if (!w->file.Write(header, sizeof header)) {
        w->file.Abandon();
        return nullptr;
    }
    return w.release();
}

bool FliMovieCreateGlobalPalette(void* movie, RGBABlock const* image, int index, int count)
{
    auto* w = static_cast<cFliWriter*>(movie);
    if (!w || !image || !image->pixels || index < 0 || index >= count)
        return false;
    if (!w->gather) {
        w->gather.reset(NewColourGather());
        if (!w->gather)
            return false;
    }
    // The colours the frame shows, as its mapping takes them.
    bool outOfMemory = false;
    RGBABlockPtr const shown = ShownColours(image, nFormatsHooks::Background(), &outOfMemory);
    if (outOfMemory)
        return false;
    if (!GatherColours(w->gather.get(), shown ? shown.get() : image)) {
        // A gathering stopped on the break stops the save.
        w->file.Continue();
        return false;
    }
    return true;
}

bool FliMoviePutFrame(void* movie, RGBABlock const* image)
{
    auto* w = static_cast<cFliWriter*>(movie);
    if (!w || !image || !image->pixels || w->frames >= kMaxField || !w->file.Continue())
        return false;
    RGBABlock const* source = image;
    if (image->width != w->width || image->height != w->height) {
        if (!w->conversion) {
            w->conversion.reset(new (std::nothrow) RGBABlock(w->width, w->height, true));
            if (!w->conversion || !w->conversion->pixels) {
                w->conversion.reset();
                HWarn(GetLocalString(1000));
                return false;
            }
        }
        int const cw = std::min(image->width, w->width);
        int const ch = std::min(image->height, w->height);
        for (int y = 0; y < ch; ++y)
            std::memcpy(w->conversion->pixels + std::size_t(y) * std::size_t(w->width),
                        image->pixels + std::size_t(y) * std::size_t(image->width), std::size_t(cw) * sizeof(Pixel));
        source = w->conversion.get();
    }
    unsigned char rgb[768];
    unsigned char* indices = MapFrame(w, source, rgb);
    if (!indices) {
        // A mapping stopped on the break stops the save.
        w->file.Continue();
        return false;
    }
    std::size_t const bytes = std::size_t(w->width) * std::size_t(w->height);
    bool const firstFrame = w->frames == 0;
    int const size = fli_comp_frame(w->width, w->height, w->out.data(), w->previous.data(), w->previousPalette.data(),
                                    indices, rgb, firstFrame ? 15 : DeltaType(w->width));
    bool const ok = size > 0 && w->file.Write(w->out.data(), std::size_t(size));
    if (ok) {
        std::memcpy(w->previous.data(), indices, bytes);
        std::memcpy(w->previousPalette.data(), rgb, 768);
        if (firstFrame) {
            std::memcpy(w->first.data(), indices, bytes);
            std::memcpy(w->firstPalette.data(), rgb, 768);
        }
        ++w->frames;
    }
    std::free(indices);
    return ok;
}

void FliAbandonWriteMovie(void* movie)
{
    std::unique_ptr<cFliWriter> w(static_cast<cFliWriter*>(movie));
    if (w)
        w->file.Abandon();
}

bool FliCloseWriteMovie(void* movie)
{
    std::unique_ptr<cFliWriter> w(static_cast<cFliWriter*>(movie));
    if (!w)
        return true;
    if (w->frames == 0) {
        w->file.Abandon();
        return false;
    }
    int const size = fli_comp_frame(w->width, w->height, w->out.data(), w->previous.data(), w->previousPalette.data(),
                                    w->first.data(), w->firstPalette.data(), DeltaType(w->width));
    bool ok = size > 0 && w->file.Write(w->out.data(), std::size_t(size));
    std::uint64_t const total = w->file.Tell();
    unsigned char field[4];
    PutLE32(field, std::uint32_t(total));
    ok = ok && total <= 0xffffffffu && w->file.Patch(0, field, 4);
    PutLE16(field, unsigned(w->frames));
    ok = ok && w->file.Patch(6, field, 2);
    if (!ok) {
        w->file.Abandon();
        return false;
    }
    return w->file.Commit();
}
