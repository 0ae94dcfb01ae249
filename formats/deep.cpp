/*
 * Reads, probes and writes IFF pictures whose FORM type is DEEP or VLMP. Loading walks the chunks
 * and keeps the small records (size, compression, element layout) until the body chunk comes; the
 * body is then decoded row by row from those records, so they have to stand before it. Pixels end
 * up in memory as alpha, red, green, blue bytes, with the colours multiplied by the alpha and
 * limited to it. Saving goes the other way: chunk sizes not yet known are written as zero and
 * patched once the body is complete, and the file is committed last. A separate path unpacks a
 * body already in memory, finding the row starts first and then decoding slices of rows in
 * parallel.
 */
#include "formats/deep.h"
#include "raster/blocklimits.h"

#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "formats/intern/declaredsize.h"
#include "formats/intern/deepio.h"
#include "formats/deeppack.h"
#include "formats/fibo.h"
#include "formats/formatshooks.h"
#include "formats/imagefilename.h"
#include "formats/rowsparallel.h"
#include "core/safesave.h"
#include "formats/thumbnail.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace nDeep {

// Overwrites four bytes already written at offset at, which is how a size becomes known after its
// data.
bool PatchBE32(cSafeSave& out, std::uint64_t at, std::uint32_t v)
{
    std::uint8_t b[4];
    PutBE32(b, v);
    return out.Patch(at, b, 4);
}

// bodyStart is the offset just after the chunk's size field, so that field lies at bodyStart - 4.
// The pad byte goes in before the size is taken and is counted in it: a body from 200 to 301 is
// padded to 302 and gets size 102. As a control byte 0x80 is -128, which unpacking skips, so the
// pad does no harm if it is read as data.
bool FinishBody(cSafeSave& out, std::uint64_t bodyStart)
{
    if ((out.Tell() & 1u) && !out.Byte(0x80))
        return false;
    return PatchBE32(out, bodyStart - 4, std::uint32_t(out.Tell() - bodyStart));
}

// The body is closed first because that may add a pad byte, which the FORM size must include. The
// FORM size leaves out its own id and size field, hence the 8.
bool FinishForm(cSafeSave& out, std::uint64_t bodyStart)
{
    return FinishBody(out, bodyStart) && PatchBE32(out, 4, std::uint32_t(out.Tell() - 8));
}

// Writes the 8 header bytes alone; the caller writes the data, or passes size 0 and patches it
// later.
bool WriteChunk(cSafeSave& out, char const* id, std::uint32_t size)
{
    std::uint8_t b[8];
    std::memcpy(b, id, 4);
    PutBE32(b + 4, size);
    return out.Write(b, 8);
}

bool WriteAnno(cSafeSave& out)
{
    // Rounded up to an even length (7 becomes 8), so the chunk needs no pad byte of its own; the
    // zeroed array supplies the filler.
    std::size_t const n = (sizeof kDeepAnnotation + 1) / 2 * 2;
    std::uint8_t text[(sizeof kDeepAnnotation + 1) / 2 * 2] = {};
    std::memcpy(text, kDeepAnnotation, sizeof kDeepAnnotation);
    return WriteChunk(out, "ANNO", std::uint32_t(n)) && out.Write(text, n);
}

bool SkipChunk(cFileReader& file, std::uint32_t size)
{
    // The sum is made in 64 bits: a size of 0xFFFFFFFF plus its pad byte would wrap to 0 in 32
    // bits, and the walk would stay where it was.
    return file.Skip(std::uint64_t(size) + (size & 1u));
}

// Skips what is left of a chunk of size bytes of which used were read, with its pad byte.
bool SkipRest(cFileReader& file, std::uint32_t size, std::uint64_t used)
{
    // used must not exceed size, or the unsigned difference wraps; both callers bound what they
    // read by the chunk's size. With size 9 and 8 bytes used, 2 are skipped: the last data byte
    // and the pad.
    std::uint64_t const rest = std::uint64_t(size) - used + (size & 1u);
    return rest == 0 || file.Skip(rest);
}

// Reads a record of n bytes from a chunk of any size and leaves the reader at the next chunk. A
// shorter chunk gives zeros for the fields it lacks, a longer one has its surplus skipped.
bool ReadRecord(cFileReader& file, std::uint32_t size, std::uint8_t* record, std::size_t n)
{
    std::memset(record, 0, n);
    std::size_t const take = std::min<std::size_t>(n, size);
    return file.Read(record, take) && SkipRest(file, size, take);
}

dgbl ParseDgbl(std::uint8_t const* b)
{
    dgbl g;
    g.displayWidth = std::uint16_t(GetBE16(b));
    g.displayHeight = std::uint16_t(GetBE16(b + 2));
    g.compression = std::uint16_t(GetBE16(b + 4));
    g.xAspect = b[6];
    g.yAspect = b[7];
    return g;
}

dloc ParseDloc(std::uint8_t const* b)
{
    dloc l;
    l.width = std::uint16_t(GetBE16(b));
    l.height = std::uint16_t(GetBE16(b + 2));
    l.x = std::uint16_t(GetBE16(b + 4));
    l.y = std::uint16_t(GetBE16(b + 6));
    return l;
}

// Each element starts where the depths before it end, so the offsets are running sums in bits.
// Types 17, 1, 2, 3 of 8 bits each give premultiplied 0, red 8, green 16, blue 24 and a unit of 32
// bits. Other types still take up their depth, and of a repeated type the last one counts.
bool ReadDpel(cFileReader& file, std::uint32_t size, cElements& e)
{
    e = cElements();
    // Without room for the count there are no elements; the test also keeps size - 4 below from
    // wrapping.
    if (size < 4)
        return SkipChunk(file, size);
    std::uint8_t c[4];
    if (!file.Read(c, 4))
        return false;
    // The stored count is held to what the chunk has room for: a size of 20 allows at most (20 -
    // 4) / 4 = 4 elements.
    std::uint32_t const count = std::min<std::uint32_t>(GetBE32(c), (size - 4) / 4);
    int bit = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t el[4];
        if (!file.Read(el, 4))
            return false;
        unsigned const type = GetBE16(el), depth = GetBE16(el + 2);
        switch (type) {
        case 1: e.red = bit; break;
        case 2: e.green = bit; break;
        case 3: e.blue = bit; break;
        case 4: e.alpha = bit; break;
        case 9: e.type9 = bit; break;
        case 17: e.premultiplied = bit; break;
        default: break;
        }
        // The cap keeps the sum from overflowing an int over a long list of deep elements. A unit
        // that reaches it is far from 24 or 32 bits, so Bytes refuses it.
        bit = std::min(bit + int(depth), 1 << 20);
    }
    e.bits = bit;
    return SkipRest(file, size, 4 + 4 * std::uint64_t(count));
}

// Turns the bit offsets into byte positions within a unit of 3 or 4 bytes. An ordinary alpha goes
// before a premultiplied one, and a is -1 when there is neither. When it returns false the four
// results are not set.
bool cElements::Bytes(int& r, int& g, int& b, int& a) const
{
    int const unit = bits / 8;
    if (red < 0 || green < 0 || blue < 0 || (bits != 24 && bits != 32))
        return false;
    // A channel has to start on a byte inside the unit: offset 24 is byte 3, valid in a 32-bit
    // unit but outside a 24-bit one.
    auto ok = [unit](int bit) { return bit >= 0 && bit % 8 == 0 && bit / 8 < unit; };
    int const al = alpha >= 0 ? alpha : premultiplied;
    if (!ok(red) || !ok(green) || !ok(blue) || (al >= 0 && !ok(al)))
        return false;
    r = red / 8;
    g = green / 8;
    b = blue / 8;
    a = al >= 0 ? al / 8 : -1;
    return true;
}

// A negative a means the units carry no alpha, and the pixels become opaque.
void UnitsToPixels(std::uint8_t const* units, int unitSize, Pixel* dst, int n, int r, int g, int b, int a,
                   bool premultiplied)
{
    for (int i = 0; i < n; ++i, units += unitSize)
        dst[i] = nPixel::Make(a >= 0 ? units[a] : 255, units[r], units[g], units[b]);
    // Multiplying comes before limiting. A straight colour of 200 at alpha 100 should become about
    // 78; limited first, it would be cut to 100 and end near 39.
    if (!premultiplied && a >= 0)
        PremultiplyRGBA(dst, dst, n);
    TestLimiteAlpha(dst, dst, n);
}

// Unpacks one row of n pixels and returns where the next row starts, or null when the data ends
// too early. A record that runs past n is cut in dst but consumed whole.
std::uint8_t const* Unpack24(std::uint8_t* dst, std::uint8_t const* src, std::size_t size, int n)
{
    std::uint8_t const* end = src + size;
    int done = 0;
    while (done < n) {
        if (src >= end)
            return nullptr;
        // Read as signed: 0..127 announces c + 1 literal pixels, -127..-1 one pixel repeated 1 - c
        // times. 0xFE is -2, so three copies.
        int const c = static_cast<signed char>(*src++);
        if (c == -128)
            continue;
        if (c >= 0) {
            std::size_t const k = std::size_t(c) + 1;
            // Tested against the whole record, not the part that is kept, because src moves on by
            // all of it.
            if (std::size_t(end - src) < 3 * k)
                return nullptr;
            std::size_t const take = std::min<std::size_t>(k, std::size_t(n - done));
            std::memcpy(dst + 3 * done, src, 3 * take);
            src += 3 * k;
            done += int(take);
        } else {
            if (end - src < 3)
                return nullptr;
            int const k = std::min(1 - c, n - done);
            for (int i = 0; i < k; ++i)
                std::memcpy(dst + 3 * (done + i), src, 3);
            src += 3;
            done += k;
        }
    }
    return src;
}

// Makes want bytes lie in one piece at the read position, or as many as the body still has;
// callers check Available for a shortfall. The bytes may move or the buffer may grow, so a pointer
// taken from Data before the call is no longer valid.
void cBodyReader::Want(std::size_t want)
{
    if (mLen - mPos >= want || mLeft == 0)
        return;
    std::memmove(mBuffer.data(), mBuffer.data() + mPos, mLen - mPos);
    mLen -= mPos;
    mPos = 0;
    if (want > mBuffer.size())
        mBuffer.resize(want);
    // Fills the whole buffer rather than just want, so that following rows are often served
    // without another read.
    while (mLen < mBuffer.size() && mLeft > 0) {
        std::size_t const take = std::size_t(std::min<std::uint64_t>(mBuffer.size() - mLen, mLeft));
        std::size_t const got = mFile.ReadSome(mBuffer.data() + mLen, take);
        if (got == 0) {
            // The file ended before the body's stated size: with nothing left to fetch, later
            // calls return at once.
            mLeft = 0;
            break;
        }
        mLen += got;
        mLeft -= got;
    }
}

} // namespace nDeep

using namespace nDeep;

namespace {

// The bytes of a body of bodySize at the reader's position that the file holds.
std::uint64_t BodyInFile(cFileReader& file, std::uint32_t bodySize)
{
    std::int64_t const length = file.Length();
    // The position is clamped to the length so that the difference cannot wrap. In a file of 1000
    // bytes, at 400, a body stated as 5000 counts as 600.
    std::uint64_t const rest = length > 0 ? std::uint64_t(length) - std::min<std::uint64_t>(file.Tell(), std::uint64_t(length)) : 0;
    return std::min<std::uint64_t>(bodySize, rest);
}

// The body of compression 0 or 1 at the reader's position.
cLoadRefusal LiDeepBod(cFileReader& file, std::uint32_t bodySize, RGBABlock* image, dloc const& location,
              dgbl const& global, cElements const& e)
{
    int r, g, b, a;
    if (e.red < 0 || e.green < 0 || e.blue < 0) {
        return RefuseDamaged();
    }
    // Units of other sizes are a depth the reader does not read.
    if (e.bits != 24 && e.bits != 32)
        return RefuseUnknownKind(eRefusalDetail::kPixelBits, e.bits);
    // Elements outside the unit or off byte boundaries.
    if (!e.Bytes(r, g, b, a))
        return RefuseDamaged();
    // Rows are decoded at the file's width fw, since a packed row has to be consumed whole to find
    // the next, but just cw pixels are stored. Pixels of the block beyond cw and ch are left
    // untouched.
    int const fw = location.width, fh = location.height;
    int const cw = std::min(fw, image->width), ch = std::min(fh, image->height);
    int const unit = e.bits / 8;
    // Agrees with the choice made in Bytes: the premultiplied element is used when no ordinary
    // alpha exists.
    bool const premultiplied = e.alpha < 0 && e.premultiplied >= 0;
    // The rows lie in the body, stored whole or packed each on its own, a control byte
    // and one pixel standing for at most 128.
    std::uint64_t const rowLeast = global.compression == 1 ? LeastBytes(std::uint64_t(fw), cPacking{128, 1 + std::uint64_t(unit)})
                                                           : Units(std::uint64_t(fw), std::uint64_t(unit));
    // Tested before the row buffers are allocated. A packed picture 1024 wide with 4-byte units
    // needs at least 8 records of 5 bytes a row, so 100 rows need 4000 bytes.
    if (!DeclaredSizeHeld(BodyInFile(file, bodySize), Units(std::uint64_t(fh), rowLeast)))
        return RefuseBeyondFile();
    std::vector<std::uint8_t> row;
    std::vector<Pixel> pixels;
    try {
        row.resize(std::size_t(unit) * std::size_t(fw) + 16);
        pixels.resize(std::size_t(fw) + 1);
    } catch (std::bad_alloc const&) {
        return MemoryRefusal(std::uint64_t(unit) * std::uint64_t(fw) + 16 + (std::uint64_t(fw) + 1) * sizeof(Pixel));
    }
    cBodyReader body(file, bodySize);
    std::size_t const packedBound = unit == 4 ? std::size_t(DeepPackBound(fw)) : std::size_t(DeepPack24Bound(fw));
    // A body that ends before the rows of the block is damaged: no picture.
    for (int y = 0; y < ch; ++y) {
        if (global.compression == 1) {
            // Near the end of the body fewer bytes than this may be left, which is no error by
            // itself; the unpacker decides whether they hold the row.
            body.Want(packedBound);
            std::uint8_t const* next =
                unit == 4
                    ? DecompressPixel(reinterpret_cast<Pixel*>(row.data()), body.Data(), body.Available(), fw)
                    : Unpack24(row.data(), body.Data(), body.Available(), fw);
            if (!next)
                return RefuseDamaged();
            body.Consume(std::size_t(next - body.Data()));
        } else {
            std::size_t const n = std::size_t(unit) * std::size_t(fw);
            body.Want(n);
            // A row stored whole has an exact size, so here a shortfall does mean the body is cut
            // off.
            if (body.Available() < n)
                return RefuseDamaged();
            std::memcpy(row.data(), body.Data(), n);
            body.Consume(n);
        }
        Pixel* dst = image->pixels + std::size_t(y) * std::size_t(image->width);
        if (unit == 4 && r == 1 && g == 2 && b == 3 && a == 0 && premultiplied) {
            // The bytes already stand in memory order with multiplied colours, so they are copied
            // as they are and just limited to the alpha.
            std::memcpy(pixels.data(), row.data(), 4 * std::size_t(cw));
            TestLimiteAlpha(pixels.data(), dst, cw);
        } else {
            // Without alpha the pixels are opaque and there is nothing to multiply, so that case
            // passes as premultiplied.
            UnitsToPixels(row.data(), unit, dst, cw, r, g, b, a, premultiplied || a < 0);
        }
    }
    return {};
}

} // namespace

// The caller provides the block, already allocated; a larger picture is cropped to it. The loop
// ends by decoding a body or by a refusal, and a file that runs out before its body counts as
// damaged.
cLoadRefusal LiDeep(char const* path, RGBABlock* image)
{
    if (!path || !image || !image->pixels)
        return RefuseDamaged();
    cFileReader file(65536);
    if (!file.Open(path))
        return RefuseNotAFile(errno);
    std::uint8_t head[12];
    if (!file.Read(head, 12) || std::memcmp(head, "FORM", 4) != 0
        || (std::memcmp(head + 8, "DEEP", 4) != 0 && std::memcmp(head + 8, "VLMP", 4) != 0))
        return RefuseDamaged();
    cElements e;
    dgbl global;
    dloc location;
    vldc table;
    bool seenG = false, seenL = false, seenV = false;
    for (;;) {
        std::uint8_t chunk[8];
        if (!file.Read(chunk, 8))
            return RefuseDamaged();
        std::uint32_t const size = GetBE32(chunk + 4);
        std::uint8_t rec[32];
        bool ok = true;
        if (std::memcmp(chunk, "DGBL", 4) == 0) {
            ok = ReadRecord(file, size, rec, 8);
            global = ParseDgbl(rec);
            seenG = true;
        } else if (std::memcmp(chunk, "DLOC", 4) == 0) {
            ok = ReadRecord(file, size, rec, 8);
            location = ParseDloc(rec);
            seenL = true;
        } else if (std::memcmp(chunk, "VLDC", 4) == 0 || std::memcmp(chunk, "DVLC", 4) == 0) {
            ok = ReadRecord(file, size, rec, 32);
            // Sixteen signed big-endian words; a short chunk leaves the last ones zero.
            for (int i = 0; i < 16; ++i)
                table.delta[i] = std::int16_t(GetBE16(rec + 2 * i));
            seenV = true;
        } else if (std::memcmp(chunk, "DPEL", 4) == 0) {
            ok = ReadDpel(file, size, e);
        } else if (std::memcmp(chunk, "DBOD", 4) == 0) {
            // Both the compression and the size are needed to decode, so their records must
            // precede the body.
            if (!seenG || !seenL)
                return RefuseDamaged();
            if (global.compression == 0 || global.compression == 1)
                return LiDeepBod(file, size, image, location, global, e);
            if (global.compression == 5 && seenV)
                return LiDeltaBod(file, size, image, location, table, e.premultiplied, e.bits);
            return RefuseDamaged();
        } else {
            ok = SkipChunk(file, size);
        }
        if (!ok)
            return RefuseDamaged();
    }
}

// Reads the headers and stops at the body. Returns 1 for a VLMP form, 1001 for a DEEP form with a
// DGBL record or at least two frames, otherwise -1. Each result pointer may be null and is written
// as its chunk is met, so values can be set even when -1 is returned.
int testDEEP3(char const* path, int* width, int* height, int* bitsPerPixel, int* frameCount, double* rate,
              double* aspect)
{
    cFileReader file(4096);
    std::uint8_t head[12];
    if (!path || !file.Open(path) || !file.Read(head, 12))
        return -1;
    bool const project = std::memcmp(head + 8, "VLMP", 4) == 0;
    if (!project && std::memcmp(head + 8, "DEEP", 4) != 0)
        return -1;
    int result = -1, frames = 0, seen = 0;
    for (;;) {
        std::uint8_t chunk[8];
        if (!file.Read(chunk, 8))
            break;
        std::uint32_t const size = GetBE32(chunk + 4);
        std::uint8_t rec[8];
        if (std::memcmp(chunk, "DBOD", 4) == 0)
            break;
        if (std::memcmp(chunk, "DGBL", 4) == 0) {
            if (!ReadRecord(file, size, rec, 8))
                break;
            dgbl const g = ParseDgbl(rec);
            // The ratio is y over x, so 10 and 11 give 1.1; a zero x gives 1.0 instead of a
            // division by zero.
            if (aspect)
                *aspect = g.xAspect ? double(g.yAspect) / double(g.xAspect) : 1.0;
            result = 1001;
            ++seen;
        } else if (std::memcmp(chunk, "DLOC", 4) == 0) {
            if (!ReadRecord(file, size, rec, 8))
                break;
            dloc const l = ParseDloc(rec);
            if (width)
                *width = l.width;
            if (height)
                *height = l.height;
            ++seen;
        } else if (std::memcmp(chunk, "DPEL", 4) == 0) {
            cElements e;
            if (!ReadDpel(file, size, e))
                break;
            if (bitsPerPixel)
                *bitsPerPixel = e.bits;
            ++seen;
        } else if (std::memcmp(chunk, "NIMA", 4) == 0) {
            if (!ReadRecord(file, size, rec, 4))
                break;
            // Clamped so that a count above the int range does not turn negative.
            frames = int(std::min<std::uint32_t>(GetBE32(rec), INT32_MAX));
            if (frameCount)
                *frameCount = frames;
        } else if (std::memcmp(chunk, "FRAT", 4) == 0) {
            if (!ReadRecord(file, size, rec, 4))
                break;
            // Stored as signed thousandths: 25000 is a rate of 25.
            if (rate)
                *rate = double(std::int32_t(GetBE32(rec))) / 1000.0;
        } else {
            if (size == 0)
                break;
            if (!SkipChunk(file, size)) {
                result = -1;
                break;
            }
        }
        // Three of the DGBL, DLOC and DPEL records end the scan, a repeated one counting too. A
        // frame count or rate is therefore picked up when it stands before the third of them.
        if (seen >= 3)
            break;
    }
    if (project)
        return 1;
    return frames >= 2 ? 1001 : result;
}

int testDEEP(char const* path, int* width, int* height)
{
    return testDEEP3(path, width, height, nullptr, nullptr, nullptr, nullptr);
}

// Returns 0 once the file is committed, -1 otherwise; each failure leaves before or at Commit.
int SauveDeep(char const* path, RGBABlock const* image)
{
    if (!path || !image || !image->pixels || image->width < 1 || image->height < 1)
        return -1;
    int const w = image->width, h = image->height;
    // DLOC stores each side in 16 bits.
    if (w > 65535 || h > 65535) {
        HWarn(GetLocalString(2350));
        return -1;
    }
    cSafeSave out(131072, cSafeSave::kStopsOnBreak);
    if (!out.Create(path))
        return -1;
    std::vector<signed char> packed;
    try {
        // One buffer of the largest packed size of a row serves each row in turn.
        packed.resize(std::size_t(DeepPackBound(w)));
    } catch (std::bad_alloc const&) {
        HWarn(GetLocalString(1000));
        return -1;
    }
    int sw = 0, sh = 0;
    if (auto screen = FormatsHooks().screenSize)
        screen(&sw, &sh);
    // The form's 12 bytes, then DGBL 16, DPEL 28 and DLOC 16, each with its 8-byte header. The
    // writes below must add up to exactly these 72, as the whole array is written.
    std::uint8_t hdr[12 + 16 + 28 + 16];
    std::uint8_t* p = hdr;
    auto id = [&p](char const* s, std::uint32_t n) {
        std::memcpy(p, s, 4);
        PutBE32(p + 4, n);
        p += 8;
    };
    auto u16 = [&p](unsigned v) { PutBE16(p, v); p += 2; };
    // A placeholder that FinishForm fills in.
    id("FORM", 0);
    std::memcpy(p, "DEEP", 4);
    p += 4;
    id("DGBL", 8);
    u16(unsigned(std::clamp(sw, 0, 65535)));
    u16(unsigned(std::clamp(sh, 0, 65535)));
    u16(1);
    *p++ = 16;
    *p++ = 16;
    id("DPEL", 20);
    PutBE32(p, 4);
    p += 4;
    // Alpha first, then red, green, blue: the order pixels have in memory, so rows are packed
    // without rearranging and LiDeepBod can take its direct copy.
    for (unsigned t : {17u, 1u, 2u, 3u}) {
        u16(t);
        u16(8);
    }
    id("DLOC", 8);
    u16(unsigned(w));
    u16(unsigned(h));
    u16(0);
    u16(0);
    bool ok = out.Write(hdr, sizeof hdr) && WriteAnno(out);
    // The thumbnail is optional (a shortage of memory is said and the file goes
    // without it); a write that fails fails the next one too.
    if (ok)
        (void)SaveXLChunk(out, image);
    ok = ok && WriteChunk(out, "DBOD", 0);
    // Taken right after the chunk header, since FinishBody patches the size four bytes before it.
    std::uint64_t const bodyStart = out.Tell();
    for (int y = 0; ok && y < h; ++y) {
        // Each row is packed on its own, so no record spans two rows and a reader can decode them
        // independently.
        int const n = DeepPack(image->pixels + std::size_t(y) * std::size_t(w), packed.data(), w);
        ok = out.Write(packed.data(), std::size_t(n));
    }
    ok = ok && nDeep::FinishForm(out, bodyStart);
    if (!ok || !out.Commit()) {
        // Warns just when the saver has not already told the user of the failure.
        if (!out.Told())
            WarnFileErreur(GetLocalString(2365));
        return -1;
    }
    return 0;
}

// The four arguments say at which byte each channel lies now. With red 0, green 1, blue 2, alpha
// 3, the bytes 10 20 30 40 become 40 10 20 30. A position outside 0..3 leaves the pixels
// unchanged.
void FastOrganisePixel(Pixel* pixels, int count, int red, int green, int blue, int alpha)
{
    if (red < 0 || red > 3 || green < 0 || green > 3 || blue < 0 || blue > 3 || alpha < 0 || alpha > 3)
        return;
    if (alpha == 0 && red == 1 && green == 2 && blue == 3)
        return; // already in place
    auto* u = reinterpret_cast<std::uint8_t*>(pixels);
    for (int i = 0; i < count; ++i, u += 4) {
        // Copied first, because the writes below overwrite bytes still to be read.
        std::uint8_t const o[4] = {u[0], u[1], u[2], u[3]};
        u[0] = o[alpha];
        u[1] = o[red];
        u[2] = o[green];
        u[3] = o[blue];
    }
}

// A premultipliedAlpha of -1 means straight colours, which still have to be multiplied. That comes
// after the reordering, once the alpha is in its place.
void OrganisePixelDeep32(Pixel* row, int count, int red, int green, int blue, int alpha, int premultipliedAlpha)
{
    if (red == 1 && green == 2 && blue == 3 && alpha == 0 && premultipliedAlpha != -1)
        return;
    FastOrganisePixel(row, count, red, green, blue, alpha);
    if (premultipliedAlpha == -1)
        PremultiplyRGBA(row, row, count);
}

// Returns 0 when memory runs short and 1 otherwise, even for damaged data: the rows before the
// damage are kept and the rest is zero.
int FastUnPackDeepBod32(unsigned char const* data, std::size_t size, RGBABlock* image, int width, int height, int red,
                        int green, int blue, int alpha)
{
    if (!image || !image->pixels)
        return 1;
    if (!data || width < 1) {
        image->Clear();
        return 1;
    }
    int const cw = std::min(width, image->width), ch = std::min(height, image->height);
    // Where each row starts: the rows are found one after another, then decoded over the
    // processors. The rows up to the first that does not decode whole are kept.
    std::vector<unsigned char const*> starts;
    try {
        starts.resize(std::size_t(std::max(ch, 0)));
    } catch (std::bad_alloc const&) {
        return 0;
    }
    unsigned char const* const end = data + size;
    int rows = 0;
    for (unsigned char const* at = data; rows < ch && at && at < end; ++rows) {
        starts[std::size_t(rows)] = at;
        // Packed rows differ in length, so a start is known only by stepping over the row before.
        // A row that is cut off leaves the loop before being counted.
        at = DecompressPixelSkip(at, std::size_t(end - at), width);
        if (!at)
            break;
    }
    // Shared by slices that may run at the same time; each notes its own shortage here, and it is
    // read after they are done.
    std::atomic<bool> noMemory{false};
    // Channels in the order of memory are limited to the alpha as they are decoded.
    bool const inPlace = alpha == 0 && red == 1 && green == 2 && blue == 3;
    auto decode = [&](int first, int last) {
        // A row wider than the image is decoded beside it and cut.
        std::vector<Pixel> wide;
        // Each slice has its own buffer, so no two write to the same one. A row that fits is
        // decoded straight into the image.
        if (width > image->width) {
            try {
                wide.resize(std::size_t(width));
            } catch (std::bad_alloc const&) {
                noMemory = true;
                return;
            }
        }
        for (int y = first; y <= last; ++y) {
            Pixel* const out = image->pixels + std::size_t(y) * std::size_t(image->width);
            Pixel* const row = wide.empty() ? out : wide.data();
            unsigned char const* const at = starts[std::size_t(y)];
            if (row == out && inPlace) {
                DecompressPixelLimited(row, at, std::size_t(end - at), width);
            } else {
                DecompressPixel(row, at, std::size_t(end - at), width);
                FastOrganisePixel(row, cw, red, green, blue, alpha);
                TestLimiteAlpha(row, out, cw);
            }
            // Clears what a row narrower than the image leaves at its right.
            std::fill(out + cw, out + image->width, Pixel(0));
        }
    };
    ForEachRowSlice(rows, decode);
    if (noMemory)
        return 0;
    // Clears from the first row that was not decoded: with 100 rows and damage in row 40, rows 0
    // to 39 stay and 40 to 99 become zero.
    std::fill(image->pixels + std::size_t(rows) * std::size_t(image->width),
              image->pixels + std::size_t(image->height) * std::size_t(image->width), Pixel(0));
    return 1;
}
