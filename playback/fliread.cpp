/*
 * Decodes a movie chunk by chunk into one index buffer and one palette, then paints them into the
 * caller's pixels. FliOpenMovie leaves the file at the first chunk; FliMovieGetFrame runs
 * DecodeNext up to the wanted frame, where NextChunk loads a chunk and ApplyFrame hands its
 * sub-chunks to the nFli decoders. Delta sub-chunks change only parts of the picture, so buffer,
 * palette, frame number and file position have to advance together. FliIsMovieSequence and
 * LoadPaletteFLI open the file for themselves and share no state with a reader.
 */
#include "playback/fli.h"

#include "core/openregular.h"
#include "core/runparallel.h"
#include "core/savebreak.h"
#include "core/zeropages.h"
#include "raster/blocklimits.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr unsigned kFli = 0xAF11, kFlc = 0xAF12, kFrame = 0xF1FA;
constexpr long kHeaderSize = 128;
constexpr std::size_t kChunkHeader = 16, kSubHeader = 6;

unsigned Le16(std::uint8_t const* p)
{
    // Built from single bytes, so the host's byte order and the pointer's alignment do not matter:
    // the bytes 11 AF give 0xAF11.
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

std::uint32_t Le32(std::uint8_t const* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
           | (std::uint32_t(p[3]) << 24);
}

struct cHeader {
    unsigned type = 0, frames = 0, width = 0, height = 0, depth = 0, speed = 0;
};

// Expects the file at its start and leaves it behind the 128 bytes, at the first chunk. The fields
// are filled in even when the type is then refused.
bool ReadHeader(std::FILE* file, cHeader* h)
{
    std::uint8_t b[kHeaderSize];
    if (std::fread(b, 1, sizeof b, file) != sizeof b)
        return false;
    h->type = Le16(b + 4);
    h->frames = Le16(b + 6);
    h->width = Le16(b + 8);
    h->height = Le16(b + 10);
    h->depth = Le16(b + 12);
    h->speed = Le16(b + 16);
    return h->type == kFli || h->type == kFlc;
}

// Puts the position back where it was, so FliOpenMovie can ask for the size before it reads the
// header. The result is -1 when the position cannot be told or set.
long FileSize(std::FILE* file)
{
    long const here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    long const size = std::ftell(file);
    return std::fseek(file, here, SEEK_SET) == 0 ? size : -1;
}

// After a successful decode, frame and rgb hold the state of frame last and the file stands behind
// that frame's chunk. The reader owns the file and the block, while frame only points into the
// block.
struct cFliReader {
    int frames = 0, width = 0, height = 0;
    int last = -1;               // last decoded frame
    std::FILE* file = nullptr;
    long fileSize = 0;
    ByteBlock* frameBlock = nullptr; // the frame's indices, a block of the block budget
    std::uint8_t* frame = nullptr;   // its width x (height + 1) samples
    std::uint8_t rgb[256 * 3] = {};
    std::vector<std::uint8_t> chunk;

    ~cFliReader()
    {
        if (file)
            std::fclose(file);
        FreeByteBlock(frameBlock);
    }
};

std::FILE* OpenFile(char const* path)
{
    return FOpenRegularFile(path, "rb");
}

// Reads the next chunk at the file position: its type, the data after the
// 16-byte header (only when it holds sub-chunks) and the position moved to the
// chunk's end. False when it cannot be read whole or its size is impossible.
bool NextChunk(std::FILE* file, long fileSize, std::vector<std::uint8_t>& data, unsigned* type, unsigned* subs)
{
    long const start = std::ftell(file);
    std::uint8_t h[kChunkHeader];
    if (start < 0 || std::fread(h, 1, kSubHeader, file) != kSubHeader)
        return false;
    std::uint32_t const size = Le32(h);
    *type = Le16(h + 4);
    // A chunk too short for its own header, or running past the file, ends the movie
    // (a size of 0 would never move on).
    if (size < kSubHeader || long(size) > fileSize - start)
        return false;
    data.clear();
    *subs = 0;
    // Only a frame chunk has the ten further header bytes, with the sub-chunk count at offset 6. A
    // frame chunk of size 100 therefore carries 84 bytes of sub-chunks.
    if (*type == kFrame) {
        if (size < kChunkHeader || std::fread(h + kSubHeader, 1, kChunkHeader - kSubHeader, file)
                                       != kChunkHeader - kSubHeader)
            return false;
        *subs = Le16(h + 6);
        // A frame without sub-chunks repeats the picture before it: data stays empty and nothing
        // gets decoded.
        if (*subs != 0) {
            data.resize(size - kChunkHeader);
            if (!data.empty() && std::fread(data.data(), 1, data.size(), file) != data.size())
                return false;
        }
    }
    // Seeks from the chunk's start, not from where reading stopped, which also carries it over the
    // unread body of other chunks.
    return std::fseek(file, start + long(size), SEEK_SET) == 0;
}

// Applies the sub-chunks of a frame chunk's data. Palettes only when pixels is false.
// Returns whether a palette was met.
bool ApplyFrame(std::vector<std::uint8_t> const& data, unsigned subs, std::uint8_t* frame, int width, int height,
                std::uint8_t* rgb, bool pixels)
{
    bool palette = false;
    std::size_t pos = 0;
    // Each size is checked against what is left, so pos never passes the end of data and the
    // unsigned subtraction cannot wrap.
    for (unsigned k = 0; k < subs && data.size() - pos >= kSubHeader; ++k) {
        std::uint32_t const size = Le32(data.data() + pos);
        unsigned const type = Le16(data.data() + pos + 4);
        // A sub-chunk that does not fit its frame ends the frame.
        if (size < kSubHeader || size > data.size() - pos)
            break;
        std::uint8_t const* body = data.data() + pos + kSubHeader;
        std::size_t const n = size - kSubHeader;
        switch (type) {
        case 4:
        case 11:
            nFli::Palette(body, n, rgb, type == 11);
            palette = true;
            break;
        case 7:
            // The frame may be null when pixels is false, as in the call from LoadPaletteFLI, so
            // each pixel decoder needs this test.
            if (pixels)
                nFli::WordDelta(body, n, frame, width, height);
            break;
        case 12:
            if (pixels)
                nFli::ByteDelta(body, n, frame, width, height);
            break;
        case 13:
            // Pages of the frame never written stay so: a black chunk costs no memory.
            if (pixels)
                nOS::ClearMemory(frame, std::size_t(width) * std::size_t(height));
            break;
        case 15:
            if (pixels)
                nFli::ByteRun(body, n, frame, width, height);
            break;
        case 16:
            if (pixels)
                nFli::Raw(body, n, frame, width, height);
            break;
        default:
            break;
        }
        // Moves on by the declared size, not by what the decoder consumed: padding, an unknown
        // type or a decoder that stopped early does not shift the next sub-chunk.
        pos += size;
    }
    return palette;
}

// Decodes the next frame; false when there is none or it cannot be read.
bool DecodeNext(cFliReader* r)
{
    // The header's count is the limit, so a ring frame stored after the last counted frame is
    // never decoded.
    if (r->last + 1 >= r->frames)
        return false;
    for (;;) {
        unsigned type = 0, subs = 0;
        if (!NextChunk(r->file, r->fileSize, r->chunk, &type, &subs))
            return false;
        if (type != kFrame)
            continue;
        // The frame counts as decoded even if a bad sub-chunk cuts it short; the next one is then
        // applied to whatever is in the buffer.
        ++r->last;
        ApplyFrame(r->chunk, subs, r->frame, r->width, r->height, r->rgb, true);
        return true;
    }
}

struct cPixelJob {
    std::uint8_t const* frame;
    int frameWidth;
    std::uint8_t const* rgb;
    RGBABlock* out;
    int width;
};

// Paints rows first to last, both inclusive. Each call packs the palette into its own table, so a
// pixel costs one lookup and parallel calls share only data they read.
int PixelRows(void*, int first, int last, void* data)
{
    auto const& job = *static_cast<cPixelJob const*>(data);
    Pixel table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = nPixel::Make(255, job.rgb[i * 3], job.rgb[i * 3 + 1], job.rgb[i * 3 + 2]);
    for (int y = first; y <= last; ++y) {
        // A frame of 32767 rows takes seconds to fill: a pending quit stops it.
        if ((y & 63) == 0 && LoadBreakPending())
            break;
        // Source and target have different row lengths: the movie's width here, the block's width
        // below. Only job.width pixels, the overlap, are copied.
        std::uint8_t const* src = job.frame + std::size_t(y) * std::size_t(job.frameWidth);
        Pixel* dst = job.out->pixels + std::size_t(y) * std::size_t(job.out->width);
        for (int x = 0; x < job.width; ++x)
            dst[x] = table[src[x]];
    }
    return 0;
}

} // namespace

namespace nFli {

void Palette(std::uint8_t const* data, std::size_t size, std::uint8_t* rgb, bool sixBit)
{
    if (size < 2)
        return;
    unsigned const packets = data[0];
    std::size_t pos = 2;
    unsigned index = 0;
    for (unsigned p = 0; p < packets && size - pos >= 2; ++p) {
        // Each skip counts from the first entry of the packet before.
        index += data[pos];
        // A count byte of 0 stands for 256 entries, which a byte cannot express.
        unsigned const count = data[pos + 1] ? data[pos + 1] : 256;
        pos += 2;
        for (unsigned c = 0; c < count && size - pos >= 3; ++c, pos += 3) {
            unsigned const entry = index + c;
            // Skips the write but goes on reading, so pos still passes over the entry's three
            // bytes and the next packet starts at the right place.
            if (entry >= 256)
                continue;
            for (int k = 0; k < 3; ++k) {
                unsigned const v = data[pos + std::size_t(k)];
                // Repeating the top bits at the bottom spreads 0..63 over the full range: 63
                // becomes 252 | 3 = 255 and 32 becomes 128 | 2 = 130.
                rgb[entry * 3 + unsigned(k)] = std::uint8_t(sixBit ? ((v * 4) | (v >> 4)) : v);
            }
        }
    }
}

// Before a line's packets come opcode words told apart by their top two bits. 11 skips lines by a
// negative number, so 0xFFFE moves y down by 2; 10 holds the value of the row's last pixel in its
// low byte; anything else is the packet count and ends the opcodes. The line total counts coded
// lines only, not skipped ones.
void WordDelta(std::uint8_t const* data, std::size_t size, std::uint8_t* frame, int width, int height)
{
    if (size < 2)
        return;
    std::size_t pos = 0;
    auto word = [&](unsigned* w) {
        if (size - pos < 2)
            return false;
        *w = Le16(data + pos);
        pos += 2;
        return true;
    };
    unsigned lines = 0;
    word(&lines);
    long y = 0;
    for (unsigned line = 0; line < lines && y < height; ++line) {
        unsigned op = 0, packets = 0;
        bool hasLast = false;
        std::uint8_t lastPixel = 0;
        for (;;) {
            if (!word(&op))
                return;
            if ((op & 0xC000) == 0xC000) {
                y -= std::int16_t(op);
                if (y >= height)
                    return;
            } else if ((op & 0xC000) == 0x8000) {
                hasLast = true;
                lastPixel = std::uint8_t(op & 0xff);
            } else {
                packets = op;
                break;
            }
        }
        std::uint8_t* row = frame + std::size_t(y) * std::size_t(width);
        long x = 0;
        for (unsigned p = 0; p < packets; ++p) {
            if (size - pos < 2)
                return;
            x += data[pos];
            // The count is in words: 3 means six literal bytes follow, while 0xFD, which is -3,
            // repeats the next two bytes three times.
            int const count = std::int8_t(data[pos + 1]);
            pos += 2;
            if (count > 0) {
                std::size_t const bytes = std::size_t(count) * 2;
                if (size - pos < bytes)
                    return;
                // Pixels beyond the row are dropped, but x and pos still advance in full so that
                // the stream stays in step.
                for (std::size_t i = 0; i < bytes; ++i, ++x)
                    if (x < width)
                        row[x] = data[pos + i];
                pos += bytes;
            } else if (count < 0) {
                if (size - pos < 2)
                    return;
                std::uint8_t const a = data[pos], b = data[pos + 1];
                pos += 2;
                for (int i = 0; i < -count; ++i, x += 2) {
                    if (x < width)
                        row[x] = a;
                    if (x + 1 < width)
                        row[x + 1] = b;
                }
            }
        }
        // Comes after the packets, so this value wins if a packet also wrote the last column.
        if (hasLast && width > 0)
            row[width - 1] = lastPixel;
        ++y;
    }
}

// The data opens with the first changed row and the number of rows: 10 and 2 cover rows 10 and 11.
// Rows follow one another without a skip code, so an unchanged row in between has zero packets. A
// positive count copies literal bytes and a negative one repeats a single byte, the opposite of
// ByteRun.
void ByteDelta(std::uint8_t const* data, std::size_t size, std::uint8_t* frame, int width, int height)
{
    if (size < 4)
        return;
    long y = Le16(data);
    unsigned const lines = Le16(data + 2);
    std::size_t pos = 4;
    for (unsigned line = 0; line < lines && y < height && pos < size; ++line, ++y) {
        std::uint8_t* row = frame + std::size_t(y) * std::size_t(width);
        unsigned const packets = data[pos++];
        long x = 0;
        for (unsigned p = 0; p < packets; ++p) {
            if (size - pos < 2)
                return;
            x += data[pos];
            int const count = std::int8_t(data[pos + 1]);
            pos += 2;
            if (count > 0) {
                if (size - pos < std::size_t(count))
                    return;
                for (int i = 0; i < count; ++i, ++x)
                    if (x < width)
                        row[x] = data[pos + std::size_t(i)];
                pos += std::size_t(count);
            } else if (count < 0) {
                if (pos >= size)
                    return;
                std::uint8_t const v = data[pos++];
                for (int i = 0; i < -count; ++i, ++x)
                    if (x < width)
                        row[x] = v;
            }
        }
    }
}

// Codes rows from the top, each from its left edge. Here a negative count copies literals and a
// positive one repeats: 0xFC copies four bytes, 5 writes the next byte five times. The row ends
// when width is reached, and a count of 0 only uses up its byte. Rows the data does not reach keep
// their old content.
void ByteRun(std::uint8_t const* data, std::size_t size, std::uint8_t* frame, int width, int height)
{
    std::size_t pos = 0;
    for (int y = 0; y < height && pos < size; ++y) {
        std::uint8_t* row = frame + std::size_t(y) * std::size_t(width);
        ++pos; // packet count, not used
        int x = 0;
        while (x < width && pos < size) {
            int const count = std::int8_t(data[pos++]);
            if (count < 0) {
                std::size_t const take = std::min(std::size_t(-count), size - pos);
                int const n = std::min(int(take), width - x);
                std::memcpy(row + x, data + pos, std::size_t(n));
                x += n;
                pos += take;
            } else if (count > 0) {
                if (pos >= size)
                    return;
                int const n = std::min(count, width - x);
                std::memset(row + x, data[pos++], std::size_t(n));
                x += n;
            }
        }
    }
}

void Raw(std::uint8_t const* data, std::size_t size, std::uint8_t* frame, int width, int height)
{
    std::size_t const total = std::size_t(width) * std::size_t(height);
    // Short data replaces only the start of the picture; surplus data is ignored.
    std::memcpy(frame, data, std::min(size, total));
}

// The width and height given must fit both the frame and the block, since rows are not clipped
// here; FliMovieGetFrame passes the smaller of each.
void ToPixels(std::uint8_t const* frame, int frameWidth, std::uint8_t const* rgb, RGBABlock* out, int width,
              int height)
{
    if (!out || !out->pixels || width < 1 || height < 1)
        return;
    cPixelJob job{frame, frameWidth, rgb, out, width};
    cRunParallel run(PixelRows, 0, height - 1, &job);
    run.Apply();
}

} // namespace nFli

bool FliIsMovieSequence(char const* path, int* width, int* height, int* count, nField::eFieldOrder* order,
                        double* rate)
{
    std::FILE* file = OpenFile(path);
    if (!file)
        return false;
    cHeader h;
    bool const ok = ReadHeader(file, &h) && (h.depth == 8 || h.depth == 0);
    // The header's count is trusted only as far as the file holds frame chunks:
    // their headers are walked, at most the count declared (65535) of them and a
    // few chunks of other kinds (a prefix) between them.
    unsigned frames = 0;
    if (ok) {
        constexpr int kOtherChunks = 64;
        long const size = FileSize(file);
        int others = 0;
        // Hops from chunk header to chunk header without reading the bodies. It stops at the
        // declared count, which leaves out a ring frame, at the 65th other chunk, or where no
        // 16-byte header fits. If the size could not be found (-1) the loop does not run and the
        // count is 0.
        for (long at = kHeaderSize; frames < h.frames && others <= kOtherChunks && size - at >= long(kChunkHeader);) {
            std::uint8_t c[kSubHeader];
            if (std::fseek(file, at, SEEK_SET) != 0 || std::fread(c, 1, sizeof c, file) != sizeof c)
                break;
            std::uint32_t const chunkSize = Le32(c);
            if (chunkSize < kSubHeader || long(chunkSize) > size - at)
                break;
            if (Le16(c + 4) == kFrame)
                ++frames;
            else
                ++others;
            at += long(chunkSize);
        }
    }
    std::fclose(file);
    if (!ok)
        return false;
    h.frames = frames;
    if (width)
        *width = int(h.width);
    if (height)
        *height = int(h.height);
    if (count)
        *count = int(h.frames);
    if (order)
        *order = nField::eFieldOrder(0);
    // For example, speed 40 gives 25 frames a second in an FLC, and speed 5 gives 14 in an FLI.
    if (rate) {
        if (h.type == kFli)
            *rate = h.speed ? 70.0 / h.speed : 70.0;
        else
            *rate = h.speed ? 1000.0 / h.speed : 20.0;
    }
    return true;
}

void* FliOpenMovie(char const* path)
{
    std::FILE* file = OpenFile(path);
    if (!file)
        return nullptr;
    cHeader h;
    long const size = FileSize(file);
    // The frame buffer takes a byte a pixel: sizes the rule refuses are not opened. A
    // black chunk or a frame without chunks covers the whole frame, so its bytes bound
    // nothing: the buffer is written only where chunks give pixels.
    if (size < kHeaderSize || !ReadHeader(file, &h) || !BlockSizeAllowed(int(h.width), int(h.height))) {
        std::fclose(file);
        return nullptr;
    }
    auto* r = new (std::nothrow) cFliReader;
    if (!r) {
        std::fclose(file);
        return nullptr;
    }
    r->file = file;
    r->fileSize = size;
    // This is the header's own count, unlike the walked count FliIsMovieSequence reports. Asking
    // for a frame the file does not hold fails later, in DecodeNext.
    r->frames = int(h.frames);
    r->width = int(h.width);
    r->height = int(h.height);
    r->frameBlock = AllocByteBlock(r->width, r->height);
    r->frame = r->frameBlock ? r->frameBlock->samples : nullptr;
    // The reader owns the file by now, so deleting it closes the file too.
    if (!r->frame) {
        delete r;
        return nullptr;
    }
    return r;
}

bool FliMovieGetFrame(void* reader, int index, RGBABlock* out)
{
    auto* r = static_cast<cFliReader*>(reader);
    if (!r || index < 0 || index >= r->frames)
        return false;
    // With frame 5 decoded, asking for 8 decodes 6, 7 and 8; asking for 5 just paints the buffer
    // again; asking for 2 goes back behind the header and decodes 0, 1 and 2, because deltas
    // cannot be undone.
    if (index < r->last) {
        if (std::fseek(r->file, kHeaderSize, SEEK_SET) != 0)
            return false;
        r->last = -1;
        // The replay starts from a black frame and palette, as at opening.
        nOS::ClearMemory(r->frame, std::size_t(r->width) * std::size_t(r->height));
        std::memset(r->rgb, 0, sizeof r->rgb);
    }
    // Frames are replayed up to the one asked: a pending quit stops between them.
    while (r->last < index)
        if (LoadBreakPending() || !DecodeNext(r))
            return false;
    // Without a block the frame is still decoded and the reader moves on. Pixels of a block larger
    // than the movie are left alone outside the overlap.
    if (out && out->pixels)
        nFli::ToPixels(r->frame, r->width, r->rgb, out, std::min(r->width, out->width),
                       std::min(r->height, out->height));
    // A frame the quit cut short is no frame.
    return !LoadBreakPending();
}

bool FliCloseMovie(void* reader)
{
    delete static_cast<cFliReader*>(reader);
    return true;
}

int LoadPaletteFLI(char const* path, Pixel* palette)
{
    if (!palette)
        return 0;
    std::FILE* file = OpenFile(path);
    if (!file)
        return 0;
    cHeader h;
    long const size = FileSize(file);
    if (size < kHeaderSize || !ReadHeader(file, &h)) {
        std::fclose(file);
        return 0;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t rgb[256 * 3] = {};
    bool found = false;
    unsigned type = 0, subs = 0;
    // Walks on through frames that have no palette until one has. All palette sub-chunks of that
    // frame are applied, and later frames are not looked at.
    while (!found && NextChunk(file, size, data, &type, &subs))
        if (type == kFrame)
            found = ApplyFrame(data, subs, nullptr, 0, 0, rgb, false);
    std::fclose(file);
    // The caller's palette has not been touched at this point, so a result of 0 leaves it as it
    // was.
    if (!found)
        return 0;
    for (int i = 0; i < 256; ++i)
        palette[i] = nPixel::Make(255, rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    return 256;
}
