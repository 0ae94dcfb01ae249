#include "formats/gif.h"

#include "core/localstring.h"
#include "core/savebreak.h"
#include "core/warn.h"
#include "core/zeropages.h"
#include "formats/intern/declaredsize.h"
#include "formats/filereader.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

bool Signature(std::uint8_t const* h)
{
    return h[0] == 'G' && h[1] == 'I' && h[2] == 'F' && h[3] >= '0' && h[3] <= '9' && h[4] >= '0' && h[4] <= '9'
           && h[5] >= 0x41 && h[5] <= 0x7a;
}

// Skips sub-blocks up to and with the terminator; false at the end of the file.
bool SkipBlocks(cFileReader& f, std::uint64_t* bytes = nullptr)
{
    for (;;) {
        int const n = f.Byte();
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!f.Skip(std::uint64_t(n)))
            return false;
        if (bytes)
            *bytes += std::uint64_t(n);
    }
}

// Reads count colour-table entries (opaque); the rest of the 256 are opaque black.
bool ReadTable(cFileReader& f, Pixel* palette, int count)
{
    std::uint8_t rgb[768];
    for (int i = 0; i < 256; ++i)
        palette[i] = nPixel::Make(255, 0, 0, 0);
    if (!f.Read(rgb, std::size_t(3 * count)))
        return false;
    for (int i = 0; i < count; ++i)
        palette[i] = nPixel::Make(255, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return true;
}

struct cGifMovie {
    cFileReader file{65536};
    int width = 0, height = 0;
    // Made at the first frame that needs it; stale after frame 0 was drawn straight into the caller's block.
    bool canvasStale = false;
    Pixel global[256];
    int globalCount = 0;
    int transparent = -1;
    int last = -1;
    std::uint64_t start = 0;
    RGBABlock* canvas = nullptr;
    int disposal = 0;
    // What an image to be restored to the previous covers, kept while the movie is
    // open: of the canvas's size, taken through the block budget when first needed.
    cBlockBuffer saved;
    bool savedRefused = false; // said once for the movie

    std::vector<std::uint8_t> line;
    ~cGifMovie() { rgbablock_free(canvas); }
};

// Codes of one image's data across its sub-blocks.
class cCodeReader {
public:
    explicit cCodeReader(cFileReader& f) : mFile(f) {}
    // The next code of width bits, -1 at the end of the data.
    int Next(int width)
    {
        while (mBits < width) {
            if (mPos == mLen) {
                if (mEnded)
                    return -1;
                int const n = mFile.Byte();
                if (n <= 0 || !mFile.Read(mBlock, std::size_t(n))) {
                    mEnded = true;
                    mTerminated = n == 0;
                    return -1;
                }
                mLen = n;
                mPos = 0;
            }
            mAccum |= std::uint32_t(mBlock[mPos++]) << mBits;
            mBits += 8;
        }
        int const code = int(mAccum & ((1u << width) - 1));
        mAccum >>= width;
        mBits -= width;
        return code;
    }
    // Skips what is left of the data and its terminator.
    void Finish()
    {
        if (mTerminated)
            return;
        if (!mEnded) {
            mFile.Skip(std::uint64_t(mLen - mPos));
            SkipBlocks(mFile);
        }
    }

private:
    cFileReader& mFile;
    std::uint8_t mBlock[256];
    int mLen = 0, mPos = 0;
    std::uint32_t mAccum = 0;
    int mBits = 0;
    bool mEnded = false, mTerminated = false;
};

struct cTables {
    std::uint16_t prefix[4096];
    std::uint8_t suffix[4096];
    std::uint8_t stack[4100];
    std::uint16_t lengths[4096];
};

// Decodes one image's data onto the block at (left, top); 1 when the end code was
// read after every row, 0 when the data ended or stopped before, -1 when a
// pending quit stopped it (polled every 64 rows).
int Decode(cFileReader& f, RGBABlock* block, Pixel const* palette, int transparent, int left, int top, int w, int h,
           bool interlaced, std::vector<std::uint8_t>& line)
{
    int const cs = f.Byte();
    if (cs < 2 || cs > 9) {
        if (cs >= 0)
            SkipBlocks(f);
        return 0;
    }
    auto tables = std::make_unique<cTables>();
    line.resize(std::size_t(w) + 1);
    cCodeReader in(f);
    int const clear = 1 << cs, eoi = clear + 1;
    int width = cs + 1, limit = 1 << width, avail = clear + 2, old = -1, first = 0;
    int x = 0, row = 0;
    bool stopped = false;
    std::uint8_t* out = line.data();
    for (int i = 0; i < clear; ++i)
        tables->lengths[i] = 1;
    auto emit = [&]() {
        int r = row;
        if (interlaced) {
            // Pass by pass: every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
            int const p1 = (h + 7) / 8, p2 = (h + 3) / 8, p3 = (h + 1) / 4;
            if (r < p1)
                r = 8 * r;
            else if (r < p1 + p2)
                r = 8 * (r - p1) + 4;
            else if (r < p1 + p2 + p3)
                r = 4 * (r - p1 - p2) + 2;
            else
                r = 2 * (r - p1 - p2 - p3) + 1;
        }
        ++row;
        if ((row & 63) == 0 && LoadBreakPending())
            stopped = true;
        if (r >= h)
            return;
        int const y = r + top;
        if (y < 0 || y >= block->height || left >= block->width)
            return;
        Pixel* dst = block->pixels + std::size_t(y) * std::size_t(block->width);
        int const n = std::min(w, block->width - left);
        if (transparent < 0) {
            for (int i = std::max(0, -left); i < n; ++i)
                dst[left + i] = palette[line[std::size_t(i)]];
            return;
        }
        for (int i = std::max(0, -left); i < n; ++i) {
            int const idx = line[std::size_t(i)];
            if (idx != transparent)
                dst[left + i] = palette[idx];
        }
    };
    auto put = [&](std::uint8_t v) {
        out[x++] = v;
        if (x == w) {
            emit();
            x = 0;
        }
    };
    for (;;) {
        if (stopped)
            return -1;
        int code = in.Next(width);
        if (code < 0) {
            in.Finish();
            return 0;
        }
        if (code == clear) {
            width = cs + 1;
            limit = 1 << width;
            avail = clear + 2;
            old = -1;
            continue;
        }
        if (code == eoi)
            break;
        if (old < 0) {
            if (code >= clear)
                code = 0;
            put(std::uint8_t(code));
            old = first = code;
            continue;
        }
        int const incoming = code;
        // A string that fits in the row is written backwards straight into it.
        bool const repeat = code >= avail;
        int walk = repeat ? old : code;
        int const length = tables->lengths[walk] + (repeat ? 1 : 0);
        if (tables->lengths[walk] > 0 && length <= w - x && row < h) {
            int pos = x + length - 1;
            if (repeat)
                out[pos--] = std::uint8_t(first);
            while (pos > x) {
                out[pos--] = tables->suffix[walk];
                walk = tables->prefix[walk];
            }
            first = walk < clear ? walk : 0;
            out[x] = std::uint8_t(first);
            if (avail < 4096) {
                tables->prefix[avail] = std::uint16_t(old);
                tables->suffix[avail] = std::uint8_t(first);
                tables->lengths[avail] = std::uint16_t(std::min(tables->lengths[old] + 1, 4096));
                ++avail;
                if (avail >= limit && width < 12) {
                    ++width;
                    limit <<= 1;
                }
            }
            old = incoming;
            x += length;
            if (x == w) {
                emit();
                x = 0;
            }
            continue;
        }
        int sp = 0;
        if (code >= avail) {
            tables->stack[sp++] = std::uint8_t(first);
            code = old;
        }
        for (int steps = 0; code > eoi && steps < 4095; ++steps) {
            tables->stack[sp++] = tables->suffix[code];
            code = tables->prefix[code];
        }
        first = code < clear ? code : 0;
        tables->stack[sp++] = std::uint8_t(first);
        if (avail < 4096) {
            tables->prefix[avail] = std::uint16_t(old);
            tables->suffix[avail] = std::uint8_t(first);
            tables->lengths[avail] = std::uint16_t(std::min(tables->lengths[old] + 1, 4096));
            ++avail;
            if (avail >= limit && width < 12) {
                ++width;
                limit <<= 1;
            }
        }
        old = incoming;
        // The string comes out of the stack reversed, a row piece at a time.
        while (sp > 0 && row < h) {
            int const n = std::min(sp, w - x);
            std::uint8_t const* top = tables->stack + sp;
            for (int i = 0; i < n; ++i)
                out[x + i] = top[-1 - i];
            sp -= n;
            x += n;
            if (x == w) {
                emit();
                x = 0;
            }
        }
    }
    in.Finish();
    return row >= h ? 1 : 0;
}

// Reads and draws the next image onto canvas (then copied into image when given,
// and disposed of unless direct); 1, or 0 at the end of the file or the trailer
// (*beyond set where given when the image is larger than the file's codes can
// stand for).
int GetFrame(cGifMovie* g, RGBABlock* canvas, RGBABlock* image, bool direct, bool* damaged = nullptr,
             bool* beyond = nullptr)
{
    cFileReader& f = g->file;
    for (;;) {
        int const c = f.Byte();
        if (c < 0 || c == 0x3b)
            return 0;
        if (c == 0x2c)
            break;
        if (c == 0x21) {
            int const label = f.Byte();
            if (label < 0)
                return 0;
            if (label == 0xf9) {
                std::uint8_t gce[5];
                int const n = f.Byte();
                if (n < 4 || !f.Read(gce, 4))
                    return 0;
                g->transparent = (gce[0] & 1) ? gce[3] : -1;
                g->disposal = (gce[0] >> 2) & 7;
                if (!f.Skip(std::uint64_t(n - 4)))
                    return 0;
            }
            if (!SkipBlocks(f))
                return 0;
            continue;
        }
        // Anything else: one more byte, then sub-blocks.
        if (f.Byte() < 0 || !SkipBlocks(f))
            return 0;
    }
    std::uint8_t d[9];
    if (!f.Read(d, 9))
        return 0;
    int const left = int(GetLE16(d)), top = int(GetLE16(d + 2)), w = int(GetLE16(d + 4)), h = int(GetLE16(d + 6));
    int const flags = d[8];
    Pixel local[256];
    Pixel const* palette = g->global;
    if (flags & 0x80) {
        int const count = 2 << (flags & 7);
        if (!ReadTable(f, local, std::min(count, 256)))
            return 0;
        palette = local;
    }
    // The image's codes lie in what is left of the file: an image larger than they can
    // stand for is damaged, and is refused before anything of its size is touched.
    std::int64_t const length = f.Length();
    std::uint64_t const rest = length > 0 && f.Tell() < std::uint64_t(length) ? std::uint64_t(length) - f.Tell() : 0;
    if (w > 0 && h > 0 && !DeclaredSizeHeld(rest, LeastBytes(std::uint64_t(w) * std::uint64_t(h), nPacking::kLzw12))) {
        if (damaged)
            *damaged = true;
        if (beyond)
            *beyond = true;
        return 0;
    }
    // Restore to previous: keep what the image covers.
    int const rx = std::min(left, canvas->width), ry = std::min(top, canvas->height);
    int const rw = std::min(w, canvas->width - rx), rh = std::min(h, canvas->height - ry);
    std::size_t const covered = std::size_t(canvas->width) * std::size_t(canvas->height);
    if (g->disposal == 3 && !direct && g->saved.Size() < covered * sizeof(Pixel)) {
        g->saved = cBlockBuffer::Of<Pixel>(covered);
        if (g->saved.Empty()) {
            if (!std::exchange(g->savedRefused, true))
                WarnMemoryRefused(covered * sizeof(Pixel), canvas->width, canvas->height);
            return 0;
        }
    }
    // The block starts transparent where the image will not cover it (everywhere when
    // the image has transparent pixels of its own); pages of it never written stay so.
    if (direct && (g->transparent >= 0 || rx > 0 || ry > 0 || rw < canvas->width || rh < canvas->height))
        canvas->Clear();
    if (g->disposal == 3 && !direct) {
        for (int y = 0; y < rh; ++y)
            std::copy_n(canvas->pixels + std::size_t(ry + y) * std::size_t(canvas->width) + rx, rw,
                        g->saved.As<Pixel>() + std::size_t(y) * std::size_t(rw));
    }
    if (w > 0 && h > 0) {
        int const decoded = Decode(f, canvas, palette, g->transparent, left, top, w, h, (flags & 0x40) != 0, g->line);
        // Stopped by a quit: no frame.
        if (decoded < 0)
            return 0;
        if (decoded != 1 && damaged)
            *damaged = true;
    } else {
        SkipBlocks(f);
    }
    if (image && image->pixels && image->width == canvas->width) {
        // Rows that follow each other: pages of the canvas never drawn on are not read.
        int const ch = std::min(image->height, canvas->height);
        nOS::CopyMemory(image->pixels, canvas->pixels, std::size_t(ch) * std::size_t(canvas->width) * sizeof(Pixel));
    } else if (image && image->pixels) {
        int const cw = std::min(image->width, canvas->width), ch = std::min(image->height, canvas->height);
        for (int y = 0; y < ch; ++y)
            std::copy_n(canvas->pixels + std::size_t(y) * std::size_t(canvas->width), cw,
                        image->pixels + std::size_t(y) * std::size_t(image->width));
    }
    for (int y = 0; y < rh && !direct; ++y) {
        Pixel* row = canvas->pixels + std::size_t(ry + y) * std::size_t(canvas->width) + rx;
        if (g->disposal == 3)
            std::copy_n(g->saved.As<Pixel>() + std::size_t(y) * std::size_t(rw), rw, row);
        else if (g->disposal == 2)
            std::fill_n(row, rw, Pixel(0));
    }
    return 1;
}

} // namespace

int TestGIFEx(char const* path, int* width, int* height, int* depth, double* fps, int* frameCount,
              int stopAtSecondImage)
{
    cFileReader f(16384);
    std::uint8_t h[13];
    if (!path || !f.Open(path) || !f.Read(h, 13) || !Signature(h))
        return -1;
    int w = int(GetLE16(h + 6)), hh = int(GetLE16(h + 8));
    int const s = h[10] & 7;
    if (width)
        *width = w;
    if (height)
        *height = hh;
    if (depth)
        *depth = s + 1;
    if (!frameCount && !stopAtSecondImage)
        return 0;
    int const globalBytes = 3 * (2 << s);
    if ((h[10] & 0x80) && !f.Skip(std::uint64_t(globalBytes)))
        return frameCount ? (*frameCount = 0, 0) : 0;
    int count = 0, images = 0, result = 0;
    // The rate is the images counted over the time they last together: the
    // delay of each image's control block (a hundredth for 0 or none), the
    // first delay alone while only the first image is met; a file without
    // control blocks gives none.
    unsigned delay = 1;
    std::uint64_t hundredths = 0;
    bool timed = false;
    for (;;) {
        int const c = f.Byte();
        if (c < 0 || c == 0x3b)
            break;
        if (c == 0x2c) {
            std::uint8_t d[9];
            if (!f.Read(d, 9))
                break;
            w = std::max(w, int(GetLE16(d)) + int(GetLE16(d + 4)));
            hh = std::max(hh, int(GetLE16(d + 2)) + int(GetLE16(d + 6)));
            if (width)
                *width = w;
            if (height)
                *height = hh;
            if (!frameCount) {
                if (fps && timed)
                    *fps = 100.0 / delay;
                return 0;
            }
            if (d[8] & 0x80) {
                int const bytes = 3 * (2 << (d[8] & 7));
                if (!f.Skip(std::uint64_t(bytes)))
                    break;
            }
            if (++images == 2 && stopAtSecondImage)
                result = -1;
            // An image counts only when its codes can stand for its pixels.
            std::uint64_t codes = 0;
            if (f.Byte() < 0 || !SkipBlocks(f, &codes)
                || codes < LeastBytes(Units(GetLE16(d + 4), GetLE16(d + 6)), nPacking::kLzw12))
                break;
            ++count;
            hundredths += delay;
            delay = 1;
            if (result < 0)
                break;
        } else if (c == 0x21) {
            int const label = f.Byte();
            if (label < 0)
                break;
            if (label == 0xf9) {
                int const n = f.Byte();
                std::uint8_t gce[4];
                if (n < 4 || !f.Read(gce, 4) || !f.Skip(std::uint64_t(n - 4)))
                    break;
                delay = std::max(1u, unsigned(GetLE16(gce + 1)));
                timed = true;
            }
            if (!SkipBlocks(f))
                break;
        } else {
            if (f.Byte() < 0 || !SkipBlocks(f))
                break;
        }
    }
    if (frameCount)
        *frameCount = count;
    if (fps && timed)
        *fps = count > 0 ? 100.0 * count / double(hundredths) : 100.0 / delay;
    return result;
}

int GifIsMovieSequence(char const* path, int* width, int* height, int* frameCount, nField::eFieldOrder* fieldOrder,
                       double* fps, double* pixelAspect)
{
    int local = 0;
    if (TestGIFEx(path, width, height, nullptr, fps, frameCount ? frameCount : &local, 0) < 0)
        return 0;
    if (fieldOrder)
        *fieldOrder = nField::kNoFieldOrder;
    if (pixelAspect)
        *pixelAspect = 1.0;
    return 1;
}

void* GifOpenMovie(char const* path, cLoadRefusal* refusal)
{
    *refusal = RefuseDamaged();
    std::unique_ptr<cGifMovie> g(new (std::nothrow) cGifMovie);
    std::uint8_t h[13];
    if (!g || !path || !g->file.Open(path) || !g->file.Read(h, 13) || !Signature(h))
        return nullptr;
    // The frame holds every image, as the file's sniffer declares it.
    int w = 0, hh = 0, images = 0;
    if (TestGIFEx(path, &w, &hh, nullptr, nullptr, &images, 0) < 0 || w < 1 || hh < 1)
        return nullptr;
    if (!BlockSizeAllowed(w, hh)) {
        *refusal = MemoryRefusal(BlockBytes(w, hh), w, hh);
        return nullptr;
    }
    g->width = w;
    g->height = hh;
    if (h[10] & 0x80) {
        g->globalCount = 2 << (h[10] & 7);
        if (!ReadTable(g->file, g->global, g->globalCount))
            return nullptr;
    } else {
        for (Pixel& p : g->global)
            p = nPixel::Make(255, 0, 0, 0);
        g->global[1] = nPixel::Make(255, 255, 255, 255);
    }
    g->start = g->file.Tell();
    *refusal = {};
    return g.release();
}

cLoadRefusal GifReadFrame(void* movie, int index, RGBABlock* image)
{
    auto* g = static_cast<cGifMovie*>(movie);
    if (!g || index < 0)
        return RefuseDamaged();
    bool beyond = false;
    auto refused = [&beyond] { return beyond ? RefuseBeyondFile() : RefuseDamaged(); };
    // A first frame of the caller's size is drawn straight into its block.
    if (index == 0 && g->last < 0 && !g->canvas && image && image->pixels && image->width == g->width
        && image->height == g->height) {
        bool damaged = false;
        if (!GetFrame(g, image, nullptr, true, &damaged, &beyond))
            return refused();
        g->last = 0;
        g->canvasStale = true;
        // A damaged image left some of the block as it was: drawn again on the canvas.
        if (!damaged)
            return {};
    }
    if (!g->canvas) {
        g->canvas = AllocBlock(g->width, g->height);
        if (!g->canvas)
            return MemoryRefusal(BlockBytes(g->width, g->height), g->width, g->height);
    }
    if (index <= g->last || g->canvasStale) {
        if (!g->file.Seek(g->start))
            return RefuseDamaged();
        g->last = -1;
        g->disposal = 0;
        g->transparent = -1;
        g->canvasStale = false;
        g->canvas->Clear();
    }
    while (g->last < index) {
        if (!GetFrame(g, g->canvas, g->last + 1 == index ? image : nullptr, false, nullptr, &beyond))
            return refused();
        ++g->last;
    }
    return {};
}

int GifCloseMovie(void* movie)
{
    delete static_cast<cGifMovie*>(movie);
    return 1;
}

int LoadPaletteGIF(char const* path, Pixel* palette)
{
    cFileReader f(1024);
    std::uint8_t h[13];
    if (!path || !palette || !f.Open(path) || !f.Read(h, 13) || !Signature(h) || !(h[10] & 0x80))
        return 0;
    int const n = 2 << (h[10] & 7);
    std::uint8_t rgb[768];
    if (!f.Read(rgb, std::size_t(3 * n)))
        return 0;
    for (int i = 0; i < n; ++i)
        palette[i] = nPixel::Make(255, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return n;
}
