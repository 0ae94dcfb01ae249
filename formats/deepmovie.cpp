/*
 * Writes a DEEP movie front to back and fills in later what is not known at first.
 * DeepCreateMovieEx writes the header with zeros for the form size and frame count and hands out a
 * cDeepWriter as the handle. Each frame put then becomes a key frame or a delta against the
 * writer's reference. DeepCloseWriteMovie patches the zeros and commits, or DeepAbandonWriteMovie
 * drops the file; either one frees the handle. Once the failed flag is set, further frames are
 * refused and the close returns 0.
 */
#include "formats/deepmovie.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "formats/deep.h"
#include "formats/intern/deepio.h"
#include "formats/deeppack.h"
#include "formats/formatshooks.h"
#include "formats/imagefilename.h"
#include "core/safesave.h"
#include "formats/thumbnail.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace nDeep;

namespace {

// Bytes counted from the last key frame's NBDK data. The distance is looked at only for frames put
// without a rate target.
constexpr std::uint64_t kKeyDistance = 4194304;

struct cBlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using cOwnedBlock = std::unique_ptr<RGBABlock, cBlockFree>;

struct cDeepWriter {
    cSafeSave out{131072, cSafeSave::kStopsOnBreak};
    int bits = 32;
    int frames = 0;
    int width = 0, height = 0;
    double fps = 0;
    std::vector<signed char> pack;
    std::uint64_t nimaAt = 0;
    // The last frame as a reader will decode it: after a lossy delta it holds the substituted
    // colours, not those given.
    cOwnedBlock reference;
    cBlockBuffer errors; // the dither's errors, an int a pixel, through the block budget
    int lastQuality = 0;
    std::uint64_t lastNbdk = 0;
    bool failed = false;
};

// Warns at most once for a writer and marks it failed. Its false becomes the 0 that the int
// functions return for failure.
bool Fail(cDeepWriter* m)
{
    if (!m->failed && !m->out.Told())
        WarnFileErreur(GetLocalString(2365));
    m->failed = true;
    return false;
}

Pixel const* Row(RGBABlock const* b, int y)
{
    return b->pixels + std::size_t(y) * std::size_t(b->width);
}
Pixel* Row(RGBABlock* b, int y)
{
    return b->pixels + std::size_t(y) * std::size_t(b->width);
}

// Writes NBDK and a lossless DBOD, then makes the frame the reference. NBDK links the key frames:
// its data stays zero until the next key frame stores its own number and chunk offset there. With
// key frames at 0 and 40, the first record receives 40 and the offset of the second NBDK.
int KeyFrame(cDeepWriter* m, RGBABlock const* frame)
{
    cSafeSave& out = m->out;
    // This comes before the new chunk is written and the count is raised: frames is still this
    // frame's number from 0, and Tell() is still the start of its NBDK.
    if (m->lastNbdk && (!nDeep::PatchBE32(out, m->lastNbdk, std::uint32_t(m->frames))
                        || !nDeep::PatchBE32(out, m->lastNbdk + 4, std::uint32_t(out.Tell()))))
        return Fail(m);
    static std::uint8_t const zeros[8] = {};
    if (!WriteChunk(out, "NBDK", 8))
        return Fail(m);
    m->lastNbdk = out.Tell();
    if (!out.Write(zeros, 8) || !out.Write("DBODYOYO", 8))
        return Fail(m);
    std::uint64_t const bodyStart = out.Tell();
    for (int y = 0; y < m->height; ++y) {
        int const n = m->bits == 24 ? DeepPack24(Row(frame, y), m->pack.data(), m->width)
                                    : DeepPack(Row(frame, y), m->pack.data(), m->width);
        if (!out.Write(m->pack.data(), std::size_t(n)))
            return Fail(m);
    }
    if (!nDeep::FinishBody(out, bodyStart))
        return Fail(m);
    ++m->frames;
    if (!m->reference) {
        m->reference.reset(AllocBlockFast(m->width, m->height));
        if (!m->reference)
            return 0;
    }
    std::memcpy(m->reference->pixels, frame->pixels, sizeof(Pixel) * std::size_t(m->width) * std::size_t(m->height));
    return 1;
}

int Distance(Pixel a, Pixel b)
{
    return std::abs(int(nPixel::Red(a)) - int(nPixel::Red(b))) + std::abs(int(nPixel::Green(a)) - int(nPixel::Green(b)))
           + std::abs(int(nPixel::Blue(a)) - int(nPixel::Blue(b)));
}

// The lowest byte of a pixel is its alpha. A 24-bit movie does not store it, so it does not count
// as a difference.
bool SameColour(Pixel a, Pixel b)
{
    return (a >> 8) == (b >> 8);
}

} // namespace

// 24-bit delta frame; quality 0 lossless. With limit > 0 only measures (stopping
// past the limit); else writes a DBAN chunk. The body's size, 0 after a failure.
static int SauveBlockDeepAnim24(cDeepWriter* m, RGBABlock const* frame, int quality, int limit)
{
    // A measuring pass leaves the reference and the errors untouched, so one frame can be measured
    // at several qualities before it is written.
    bool const write = limit <= 0;
    int const w = m->width, h = m->height;
    RGBABlock* ref = m->reference.get();
    cSafeSave& out = m->out;
    std::uint64_t bodyStart = 0;
    if (write) {
        if (!out.Write("DBANVLM4", 8))
            return Fail(m);
        bodyStart = out.Tell();
    }
    std::vector<Pixel> coded(static_cast<std::size_t>(w)), above(static_cast<std::size_t>(w));
    // Distance adds up three channels, hence the factor: quality 255 gives 765, the largest
    // distance there is.
    int const T = 3 * quality;
    bool const useErrors = quality > 0 && m->errors.Size() == std::size_t(w) * std::size_t(h) * sizeof(int);
    long long total = 0;
    for (int y = 0; y < h; ++y) {
        // The measuring passes write nothing: the user break is polled here.
        if (!out.Continue())
            return Fail(m);
        Pixel const* c = Row(frame, y);
        Pixel* r = Row(ref, y);
        if (quality <= 0) {
            std::copy_n(c, w, coded.data());
        } else {
            int* err = useErrors ? m->errors.As<int>() + std::size_t(y) * std::size_t(w) : nullptr;
            bool const forward = (y & 1) == 0;
            for (int i = 0; i < w; ++i) {
                int const x = forward ? i : w - 1 - i;
                if (SameColour(c[x], r[x])) {
                    coded[std::size_t(x)] = c[x];
                    if (err && write)
                        err[x] = 0;
                    continue;
                }
                int const e = err ? err[x] : 0;
                // A quarter of the error a pixel has gathered over earlier frames counts against
                // it. With quality 10, T is 30: a gathered 60 and a distance of 12 give 15 + 12 =
                // 27, so the substitute is taken and the error becomes 72. At the next such frame
                // 18 + 12 = 30 is no longer below T, so the exact colour is stored and the error
                // restarts at 0.
                int const eb = std::min(e / 4, T);
                int const inf = 1 << 30;
                int const dP = Distance(r[x], c[x]);
                int const dL = i > 0 ? Distance(coded[std::size_t(forward ? x - 1 : x + 1)], c[x]) : inf;
                int const dU = y > 0 ? Distance(above[std::size_t(x)], c[x]) : inf;
                Pixel chosen;
                int d;
                // The candidates are the same pixel of the frame before, the pixel just coded in
                // this row and the one above. A missing neighbour counts as inf and cannot win; a
                // tie with the frame before goes to a neighbour.
                if (dP < dL && dP < dU) {
                    chosen = r[x];
                    d = dP;
                } else if (dL < dU) {
                    chosen = coded[std::size_t(forward ? x - 1 : x + 1)];
                    d = dL;
                } else {
                    chosen = above[std::size_t(x)];
                    d = dU;
                }
                if (eb + d < T) {
                    coded[std::size_t(x)] = chosen;
                    if (err && write)
                        err[x] = e + d;
                } else {
                    coded[std::size_t(x)] = c[x];
                    if (err && write)
                        err[x] = 0;
                }
            }
        }
        Pixel const* up = y > 0 ? above.data() : nullptr;
        if (write) {
            int const n = DeepPackAnim24(coded.data(), r, m->pack.data(), w, up);
            // Packing compares with the old reference row, so the row is replaced only afterwards.
            // Storing the coded colours keeps the reference equal to what the reader has.
            std::copy_n(coded.data(), w, r);
            if (!out.Write(m->pack.data(), std::size_t(n)))
                return Fail(m);
            total += n;
        } else {
            total += DeepPackAnimSize24(coded.data(), r, w, up);
            if (total > limit)
                return int(std::min<long long>(total, INT32_MAX));
        }
        std::copy_n(coded.data(), w, above.data());
    }
    if (!write)
        return int(total);
    // After a lossless frame the reference matches the source again, so the gathered errors
    // restart at zero.
    if (quality <= 0 && !m->errors.Empty())
        std::memset(m->errors.Data(), 0, m->errors.Size());
    if (!nDeep::FinishBody(out, bodyStart))
        return Fail(m);
    // At least 1, because 0 means failure to the callers.
    return int(std::max<std::uint64_t>(1, out.Tell() - bodyStart));
}

// Takes only the size from first: its pixels are not written, and frame 0 has to be put like the
// others.
void* DeepCreateMovieEx(char const* path, RGBABlock const* first, double framesPerSecond, int bitsPerPixel, double,
                        int)
{
    if (!path || !first || first->width < 1 || first->height < 1)
        return nullptr;
    if (first->width > 65535 || first->height > 65535) {
        HWarn(GetLocalString(2350));
        return nullptr;
    }
    std::unique_ptr<cDeepWriter> m(new (std::nothrow) cDeepWriter);
    if (!m)
        return nullptr;
    m->width = first->width;
    m->height = first->height;
    m->fps = framesPerSecond;
    m->bits = bitsPerPixel == 24 ? 24 : 32;
    if (!m->out.Create(path)) {
        return nullptr;
    }
    try {
        m->pack.resize(std::size_t(std::max(DeepPackBound(m->width), 4 * m->width + 64)));
    } catch (std::bad_alloc const&) {
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    int sw = 0, sh = 0;
    if (auto screen = FormatsHooks().screenSize)
        screen(&sw, &sh);
    // Room for the 96 bytes of a 32-bit header. A 24-bit one has three elements in DPEL and takes
    // 92, so the length written is p - hdr.
    std::uint8_t hdr[12 + 16 + 12 + 12 + 28 + 16];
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
    u16(unsigned(std::clamp(sw, 0, 65535)));
    u16(unsigned(std::clamp(sh, 0, 65535)));
    u16(1);
    *p++ = 16;
    *p++ = 16;
    id("FRAT", 4);
    // Stored in thousandths, so 25 frames a second become 25000. The clamp matters because
    // converting a double beyond the integer's range is undefined.
    double const rate = std::isfinite(framesPerSecond) ? std::clamp(framesPerSecond * 1000.0, -2e9, 2e9) : 0.0;
    PutBE32(p, std::uint32_t(std::int32_t(rate)));
    p += 4;
    id("NIMA", 4);
    m->nimaAt = std::uint64_t(p - hdr);
    PutBE32(p, 0);
    p += 4;
    if (m->bits == 32) {
        id("DPEL", 20);
        PutBE32(p, 4);
        p += 4;
        for (unsigned t : {17u, 1u, 2u, 3u}) {
            u16(t);
            u16(8);
        }
    } else {
        id("DPEL", 16);
        PutBE32(p, 3);
        p += 4;
        for (unsigned t : {1u, 2u, 3u}) {
            u16(t);
            u16(8);
        }
    }
    id("DLOC", 8);
    u16(unsigned(m->width));
    u16(unsigned(m->height));
    u16(0);
    u16(0);
    if (!m->out.Write(hdr, std::size_t(p - hdr)) || !WriteAnno(m->out)) {
        if (!m->out.Told())
            WarnFileErreur(GetLocalString(2365));
        return nullptr;
    }
    return m.release();
}

void* DeepCreateMovie(char const* path, RGBABlock const* first, double framesPerSecond)
{
    return DeepCreateMovieEx(path, first, framesPerSecond, 32, 1.0, 0);
}

int DeepMoviePutFrameEx(void* movie, RGBABlock const* frame, int bytesPerSecond)
{
    auto* m = static_cast<cDeepWriter*>(movie);
    if (!m || !frame || !frame->pixels || frame->width != m->width || frame->height != m->height || m->failed)
        return 0;
    if (m->frames == 0 || !m->reference) {
        // The thumbnail is optional; a write that fails fails the frame's too.
        if (m->frames == 0)
            (void)SaveXLChunk(m->out, frame);
        return KeyFrame(m, frame);
    }
    if (bytesPerSecond <= 0 && m->out.Tell() - m->lastNbdk > kKeyDistance)
        return KeyFrame(m, frame);
    if (bytesPerSecond > 0 && m->errors.Empty()) {
        // Refused, the frame is not written: a rate's frames never depend on the memory.
        std::size_t const count = std::size_t(m->width) * std::size_t(m->height);
        m->errors = cBlockBuffer::Of<int>(count, true);
        if (m->errors.Empty()) {
            WarnMemoryRefused(BlockBufferBytes(count, sizeof(int), 0), m->width, m->height);
            m->failed = true;
            return 0;
        }
    }
    int result = 0;
    if (bytesPerSecond > 0 && m->bits == 24) {
        // The bytes allowed for this frame; without a positive rate it gets the whole second's
        // budget. 300000 bytes at 25 frames a second give t = 12000, and the search stops at a
        // size from 10801 to 13199.
        double const perFrame = m->fps > 0 ? double(bytesPerSecond) / m->fps : double(bytesPerSecond);
        int const t = int(std::min(perFrame, 1e9));
        int const tol = t / 10, high = t + tol, low = t - tol;
        // The limit is held at 1 or more, because 0 would turn the call from measuring into
        // writing.
        if (m->lastQuality == 0 && SauveBlockDeepAnim24(m, frame, 0, std::max(high, 1)) < high) {
            result = SauveBlockDeepAnim24(m, frame, 0, 0);
        } else {
            // Halves the range of qualities: a gave too many bytes (or is 0), b too few (or is
            // 256). After at most eight measurements they are neighbours and a is taken, so detail
            // goes before size. Ending at 0 means a lossless frame, and the next frame then tries
            // lossless first.
            int a = 0, b = 256, q = 128;
            for (;;) {
                int const size = SauveBlockDeepAnim24(m, frame, q, std::max(high, 1));
                if (size >= high) {
                    a = q;
                } else if (size > low) {
                    break;
                } else {
                    b = q;
                }
                int const nq = (a + b) / 2;
                if (nq == a || nq == b) {
                    q = a;
                    break;
                }
                q = nq;
            }
            m->lastQuality = q;
            result = SauveBlockDeepAnim24(m, frame, q, 0);
        }
    } else if (m->bits == 24) {
        result = SauveBlockDeepAnim24(m, frame, 0, 0);
    } else {
        // A size target in a 32-bit movie is coded losslessly.
        cSafeSave& out = m->out;
        if (!out.Write("DBANVLM4", 8))
            return Fail(m);
        std::uint64_t const bodyStart = out.Tell();
        for (int y = 0; y < m->height; ++y) {
            int const n = DeepPackAnim(Row(frame, y), Row(m->reference.get(), y), m->pack.data(), m->width,
                                       y > 0 ? Row(frame, y - 1) : nullptr);
            if (!out.Write(m->pack.data(), std::size_t(n)))
                return Fail(m);
        }
        std::memcpy(m->reference->pixels, frame->pixels,
                    sizeof(Pixel) * std::size_t(m->width) * std::size_t(m->height));
        if (!nDeep::FinishBody(out, bodyStart))
            return Fail(m);
        result = int(std::max<std::uint64_t>(1, out.Tell() - bodyStart));
    }
    if (result > 0)
        ++m->frames;
    return result;
}

int DeepMoviePutFrame(void* movie, RGBABlock const* frame)
{
    return DeepMoviePutFrameEx(movie, frame, 0);
}

void DeepAbandonWriteMovie(void* movie)
{
    std::unique_ptr<cDeepWriter> m(static_cast<cDeepWriter*>(movie));
    if (m)
        m->out.Abandon();
}

int DeepCloseWriteMovie(void* movie)
{
    auto* m = static_cast<cDeepWriter*>(movie);
    if (!m)
        return 0;
    // Commit comes last and runs only when both patches succeeded, so a file with unfinished
    // counts does not replace the old one. The form size leaves out the eight bytes of its own id
    // and size: a file of 100000 bytes stores 99992.
    bool ok = !m->failed && nDeep::PatchBE32(m->out, 4, std::uint32_t(m->out.Tell() - 8))
              && nDeep::PatchBE32(m->out, m->nimaAt, std::uint32_t(m->frames)) && m->out.Commit();
    if (!ok && !m->failed && !m->out.Told())
        WarnFileErreur(GetLocalString(2365));
    delete m;
    return ok ? 1 : 0;
}
