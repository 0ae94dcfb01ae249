/*
 * Reads a DEEP movie by decoding bodies one after another into a single cached frame.
 * DeepOpenMovie reads the header chunks and leaves the file at the first body or at an NBDK before
 * it. FastDeepMovieGetFrame goes on from the cached frame, jumps ahead along the NBDK links where
 * that helps, and starts over from the first body to go back, since deltas only run forwards. The
 * cache keeps 32-bit units in the file's byte order, and they are reordered on the way out.
 * DeepReadFrame adds the copy when the cache itself is handed out.
 */
#include "formats/deepmovie.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "formats/intern/declaredsize.h"
#include "formats/deep.h"
#include "formats/intern/deepio.h"
#include "formats/deeppack.h"
#include "formats/imagefilename.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace nDeep;

struct deepMovie {
    cFileReader file{65536};
    std::int64_t length = 0;
    int bits = 0;
    int frameCount = 0;
    // Tied to the file position: the next body in the file gives frame cached + 1. It is -1 before
    // the first body, and a seek has to set it to match.
    int cached = -1;
    int width = 0, height = 0;
    std::uint64_t start = 0;
    RGBABlock* cache = nullptr;
    int red = -1, green = -1, blue = -1, alpha = -1;
    dgbl global;
    dloc location;
    // Number and file offset of a later key frame, from the last usable NBDK read; 0 while none is
    // known.
    int nextKey = 0;
    std::uint64_t nextKeyAt = 0;
    std::vector<std::uint8_t> body;

    ~deepMovie() { rgbablock_free(cache); }
};

namespace {

// The unit size and byte offsets of red, green, blue (and alpha, -1 when none).
struct cUnit {
    int size, r, g, b, a;
};

// Accepts units of three or four bytes whose colours start on a byte boundary inside the unit. Red
// at bit 8 gives byte 1; bit 12 is refused, and so is bit 24 in a three-byte unit.
bool Unit(deepMovie const* m, cUnit& u)
{
    u.size = m->bits / 8;
    if (m->bits != 24 && m->bits != 32)
        return false;
    auto ok = [&u](int bit) { return bit >= 0 && bit % 8 == 0 && bit / 8 < u.size; };
    if (!ok(m->red) || !ok(m->green) || !ok(m->blue) || (m->alpha >= 0 && !ok(m->alpha)))
        return false;
    u.r = m->red / 8;
    u.g = m->green / 8;
    u.b = m->blue / 8;
    u.a = m->alpha >= 0 ? m->alpha / 8 : -1;
    return true;
}

// Four-byte units stay in file order, because later deltas are applied to the same raw values.
// Three-byte units are turned into the program's layout at once, with alpha 255.
Pixel Load(std::uint8_t const* p, cUnit const& u)
{
    if (u.size == 4) {
        Pixel v;
        std::memcpy(&v, p, 4);
        return v;
    }
    return nPixel::Make(255, p[u.r], p[u.g], p[u.b]);
}

// Applies a DBOD (delta false) or DBAN body to the cache: false when it is damaged
// (what was decoded stays).
bool Apply(deepMovie* m, cUnit const& u, std::uint8_t const* src, std::size_t size, bool delta)
{
    Pixel* px = m->cache->pixels;
    std::size_t const total = std::size_t(m->width) * std::size_t(m->height);
    if (!delta && u.size == 4)
        return DecompressPixel(px, src, size, int(std::min<std::size_t>(total, INT32_MAX))) != nullptr;
    std::uint8_t const* end = src + size;
    std::size_t const w = std::size_t(m->width);
    std::size_t at = 0;
    while (at < total) {
        if (src >= end)
            return false;
        // The control byte is signed. From 0 to 127 it is followed by c + 1 units, from -1 to -127
        // by one unit that is repeated 1 - c times: 4 means five units, -4 one unit five times.
        // -128 does nothing in a whole body, while in a delta a second byte d follows it.
        int const c = static_cast<signed char>(*src++);
        if (c == -128) {
            if (!delta)
                continue;
            if (src >= end)
                return false;
            int const d = static_cast<signed char>(*src++);
            // A d of 0 or more leaves that many pixels as they were in the frame before. Below 0,
            // -d pixels take the colour above the first of them, which is already decoded for this
            // frame. The first row has nothing above it, so there the body counts as damaged.
            std::size_t const k = std::min<std::size_t>(std::size_t(d < 0 ? -d : d), total - at);
            if (d < 0) {
                if (at < w)
                    return false;
                Pixel const v = px[at - w];
                std::fill_n(px + at, k, v);
            }
            at += k;
        } else if (c >= 0) {
            std::size_t const k = std::size_t(c) + 1;
            if (std::size_t(end - src) < k * std::size_t(u.size))
                return false;
            std::size_t const take = std::min(k, total - at);
            for (std::size_t i = 0; i < take; ++i)
                px[at + i] = Load(src + i * std::size_t(u.size), u);
            src += k * std::size_t(u.size);
            at += take;
        } else {
            if (std::size_t(end - src) < std::size_t(u.size))
                return false;
            std::size_t const k = std::min(std::size_t(1 - c), total - at);
            std::fill_n(px + at, k, Load(src, u));
            src += u.size;
            at += k;
        }
    }
    return true;
}

// LDLT: exclusive-or codes of 4-byte values.
bool ApplyXor(deepMovie* m, std::uint8_t const* src, std::size_t size)
{
    Pixel* px = m->cache->pixels;
    std::size_t const total = std::size_t(m->width) * std::size_t(m->height);
    std::uint8_t const* end = src + size;
    std::size_t at = 0;
    // Unlike in Apply, a body that ends early is accepted here, and the pixels it did not reach
    // keep the values of the frame before.
    while (at < total && src < end) {
        int const c = static_cast<signed char>(*src++);
        if (c == -128)
            continue;
        std::size_t const k = c >= 0 ? std::size_t(c) + 1 : std::size_t(1 - c);
        std::size_t const need = c >= 0 ? 4 * k : 4;
        if (std::size_t(end - src) < need)
            return false;
        std::size_t const take = std::min(k, total - at);
        for (std::size_t i = 0; i < take; ++i) {
            Pixel v;
            std::memcpy(&v, src + (c >= 0 ? 4 * i : 0), 4);
            px[at + i] ^= v;
        }
        src += need;
        at += take;
    }
    return true;
}

} // namespace

bool DeepIsMovieSequence(char const* path, int* width, int* height, int* frameCount, nField::eFieldOrder* fieldOrder,
                         double* rate, double* aspect)
{
    int local = 1;
    int* count = frameCount ? frameCount : &local;
    *count = 1;
    if (fieldOrder)
        *fieldOrder = nField::kNoFieldOrder;
    return testDEEP3(path, width, height, nullptr, count, rate, aspect) == 1001;
}

deepMovie* DeepOpenMovie(char const* path, cLoadRefusal* refusal)
{
    *refusal = RefuseDamaged();
    std::unique_ptr<deepMovie> m(new (std::nothrow) deepMovie);
    if (!m || !path || !m->file.Open(path))
        return nullptr;
    m->length = m->file.Length();
    std::uint8_t head[12];
    if (!m->file.Read(head, 12) || std::memcmp(head, "FORM", 4) != 0 || std::memcmp(head + 8, "DEEP", 4) != 0)
        return nullptr;
    bool located = false;
    for (;;) {
        std::uint8_t chunk[8], rec[8];
        if (!m->file.Read(chunk, 8)) {
            return nullptr;
        }
        std::uint32_t const size = GetBE32(chunk + 4);
        bool ok = true;
        if (std::memcmp(chunk, "DGBL", 4) == 0) {
            ok = ReadRecord(m->file, size, rec, 8);
            m->global = ParseDgbl(rec);
            // Frames are run-length bodies (and deltas to them): other compressions are
            // a kind the movie reader does not read.
            if (ok && m->global.compression != 1) {
                return nullptr;
            }
        } else if (std::memcmp(chunk, "NIMA", 4) == 0) {
            ok = ReadRecord(m->file, size, rec, 4);
            // Capped so that the count stays positive as an int. NIMA has to come before NBDK: a
            // link read earlier is compared with a count of 0 and ignored.
            m->frameCount = int(std::min<std::uint32_t>(GetBE32(rec), INT32_MAX));
        } else if (std::memcmp(chunk, "DLOC", 4) == 0) {
            // The first location gives the frame size, as the file's sniffer reports it;
            // a later one is skipped.
            ok = located ? SkipChunk(m->file, size) : ReadRecord(m->file, size, rec, 8);
            if (!located) {
                m->location = ParseDloc(rec);
                m->width = m->location.width;
                m->height = m->location.height;
                located = true;
            }
        } else if (std::memcmp(chunk, "DPEL", 4) == 0) {
            cElements e;
            ok = ReadDpel(m->file, size, e);
            m->red = e.red;
            m->green = e.green;
            m->blue = e.blue;
            m->alpha = e.premultiplied;
            m->bits = e.bits;
        } else if (std::memcmp(chunk, "NBDK", 4) == 0) {
            std::uint64_t const id = m->file.Tell() - 8;
            ok = ReadRecord(m->file, size, rec, 8);
            std::uint32_t const k = GetBE32(rec), at = GetBE32(rec + 4);
            // Zeros mean that no later key frame is linked; the loop then goes on to the DBOD,
            // which sets start.
            if (ok && k != 0) {
                m->start = id;
                // A link is taken only when it points forwards and into the file, so following
                // links cannot go round in a loop.
                if (k <= std::uint32_t(m->frameCount) && at > id && std::int64_t(at) < m->length) {
                    m->nextKey = int(k);
                    m->nextKeyAt = at;
                }
                break;
            }
        } else if (std::memcmp(chunk, "DBOD", 4) == 0) {
            m->start = m->file.Tell() - 8;
            break;
        } else {
            ok = SkipChunk(m->file, size);
        }
        if (!ok) {
            return nullptr;
        }
    }
    // The first frame is a whole body after the header, packed in runs of a control byte
    // and one pixel of at least three bytes, each standing for at most 128 pixels.
    std::uint64_t const rest = m->length > 0 ? std::uint64_t(m->length) - std::min<std::uint64_t>(m->start, std::uint64_t(m->length)) : 0;
    // Counted this way, 1920 x 1080 is 2073600 pixels or 16200 runs, which need at least 64800
    // bytes. A file with less left is refused before a frame is allocated.
    if (!DeclaredSizeHeld(rest, LeastBytes(Units(std::uint64_t(m->width), std::uint64_t(m->height)), cPacking{128, 4}))) {
        *refusal = RefuseBeyondFile();
        return nullptr;
    }
    if (!m->file.Seek(m->start))
        return nullptr;
    *refusal = {};
    return m.release();
}

RGBABlock* FastDeepMovieGetFrame(deepMovie* m, int n, RGBABlock* out, cLoadRefusal* refusal)
{
    *refusal = RefuseDamaged();
    // A count of 0, from a file without NIMA, still lets frame 0 through. A size of 0, from a file
    // without DLOC, is refused here.
    if (!m || n < 0 || n > m->frameCount || m->cached > m->frameCount || m->width < 1 || m->height < 1)
        return nullptr;
    cUnit u;
    if (!Unit(m, u)) {
        return nullptr;
    }
    if (n < m->cached) {
        if (!m->file.Seek(m->start))
            return nullptr;
        m->cached = -1;
    }
    // A key frame needs nothing before it, so decoding can jump to the linked one unless it lies
    // past n. cached is set to one less than its number, and its DBOD then brings it up to that
    // number. With key frames at 40 and 80, going from 10 to 90 sets 39 here, then 79 at the NBDK
    // of frame 40, and decodes only 80 to 90.
    if (m->nextKey > 0 && m->cached < m->nextKey - 1 && m->nextKey - 1 < n) {
        if (!m->file.Seek(m->nextKeyAt))
            return nullptr;
        m->cached = m->nextKey - 1;
    }
    while (m->cached != n) {
        std::uint8_t chunk[8];
        if (!m->file.Read(chunk, 8)) {
            *refusal = RefuseFor(eRefusalDetail::kCannotRead);
            return nullptr;
        }
        std::uint32_t const size = GetBE32(chunk + 4);
        bool const key = std::memcmp(chunk, "DBOD", 4) == 0;
        bool const delta = std::memcmp(chunk, "DBAN", 4) == 0;
        bool const xored = std::memcmp(chunk, "LDLT", 4) == 0;
        if (std::memcmp(chunk, "NBDK", 4) == 0) {
            std::uint64_t const id = m->file.Tell() - 8;
            std::uint8_t rec[8];
            if (!ReadRecord(m->file, size, rec, 8)) {
                *refusal = RefuseFor(eRefusalDetail::kCannotRead);
                return nullptr;
            }
            std::uint32_t const k = GetBE32(rec), at = GetBE32(rec + 4);
            if (k != 0 && k <= std::uint32_t(m->frameCount) && at > id && std::int64_t(at) < m->length) {
                m->nextKey = int(k);
                m->nextKeyAt = at;
                if (m->cached < m->nextKey - 1 && m->nextKey - 1 < n) {
                    if (!m->file.Seek(m->nextKeyAt))
                        return nullptr;
                    m->cached = m->nextKey - 1;
                }
            }
            continue;
        }
        if (!key && !delta && !xored) {
            if (!SkipChunk(m->file, size)) {
                *refusal = RefuseFor(eRefusalDetail::kCannotRead);
                return nullptr;
            }
            continue;
        }
        // A delta needs pixels to work on, so the first body has to be a DBOD.
        if (!key && !m->cache)
            return nullptr;
        if (xored && u.size != 4)
            return nullptr;
        if (!m->cache) {
            m->cache = BlockSizeAllowed(m->width, m->height) ? AllocBlock(m->width, m->height) : nullptr;
            if (!m->cache) {
                *refusal = MemoryRefusal(BlockBytes(m->width, m->height), m->width, m->height);
                return nullptr;
            }
        }
        // The size comes from the file and can be anything up to 4 GiB. It is compared with the
        // bytes left before the buffer is sized by it, so a false value cannot claim that memory.
        std::uint64_t const left = std::uint64_t(std::max<std::int64_t>(m->length, 0)) - std::min<std::uint64_t>(m->file.Tell(), std::uint64_t(std::max<std::int64_t>(m->length, 0)));
        if (size > left) {
            *refusal = RefuseFor(eRefusalDetail::kCannotRead);
            return nullptr;
        }
        try {
            m->body.resize(size);
        } catch (std::bad_alloc const&) {
            *refusal = MemoryRefusal(std::uint64_t(size));
            return nullptr;
        }
        if (!m->file.Read(m->body.data(), size)) {
            *refusal = RefuseFor(eRefusalDetail::kCannotRead);
            return nullptr;
        }
        // IFF chunks are padded to an even length, and the pad byte is not part of the size.
        if (size & 1u)
            m->file.Skip(1);
        // A damaged body is no frame: the next read starts again from the first.
        if (!(xored ? ApplyXor(m, m->body.data(), size) : Apply(m, u, m->body.data(), size, delta))) {
            // The cache may be half changed by now, so no later delta may build on it; from the
            // start, a whole body overwrites it first.
            m->cached = -1;
            m->file.Seek(m->start);
            return nullptr;
        }
        ++m->cached;
        std::vector<std::uint8_t>().swap(m->body);
    }
    bool const internal = u.size == 3 || (m->red >= 8 && m->red <= 15 && m->green >= 16 && m->green <= 23
                                          && m->blue >= 24 && m->blue <= 31);
    *refusal = {};
    // Nothing is copied and out is not written: the caller has to use the returned block, which
    // still belongs to the movie.
    if (out && out->width == m->width && out->height == m->height && internal)
        return m->cache;
    if (!out || !out->pixels) {
        *refusal = RefuseDamaged();
        return nullptr;
    }
    int const w = std::min(out->width, m->width), h = std::min(out->height, m->height);
    for (int y = 0; y < h; ++y) {
        Pixel const* s = m->cache->pixels + std::size_t(y) * std::size_t(m->width);
        Pixel* d = out->pixels + std::size_t(y) * std::size_t(out->width);
        if (internal) {
            std::copy_n(s, w, d);
            continue;
        }
        int const a = u.a >= 0 ? u.a : 0;
        for (int x = 0; x < w; ++x) {
            std::uint8_t b[4];
            std::memcpy(b, s + x, 4);
            // For units stored as red, green, blue, alpha the offsets are 0, 1, 2 and 3, so alpha
            // comes from b[3] and the colours from b[0], b[1] and b[2].
            d[x] = nPixel::Make(b[a], b[u.r], b[u.g], b[u.b]);
        }
        TestLimiteAlpha(d, d, w);
    }
    return out;
}

cLoadRefusal DeepReadFrame(void* movie, int n, RGBABlock* out)
{
    auto* m = static_cast<deepMovie*>(movie);
    cLoadRefusal refusal;
    RGBABlock* frame = FastDeepMovieGetFrame(m, n, out, &refusal);
    if (!frame)
        return refusal;
    if (frame == m->cache && out && out != frame) {
        int const w = std::min(out->width, m->width), h = std::min(out->height, m->height);
        for (int y = 0; y < h; ++y)
            std::copy_n(m->cache->pixels + std::size_t(y) * std::size_t(m->width), w,
                        out->pixels + std::size_t(y) * std::size_t(out->width));
    }
    return {};
}

int DeepCloseMovie(void* movie)
{
    auto* m = static_cast<deepMovie*>(movie);
    if (!m)
        return 0;
    // The cache goes too, so a block that FastDeepMovieGetFrame returned from it is no longer
    // valid.
    delete m;
    return 1;
}

void DeepMovieInfo(deepMovie const* m, int* width, int* height, int* frameCount)
{
    if (width)
        *width = m ? m->width : 0;
    if (height)
        *height = m ? m->height : 0;
    // At least 1 for an open movie, because a file without NIMA leaves the count at 0.
    if (frameCount)
        *frameCount = m ? std::max(m->frameCount, 1) : 0;
}
