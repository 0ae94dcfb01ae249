/*
 * Encodes GIF stills and animations: pixels are mapped to palette indices, then packed by an LZW
 * coder straight into the save object. SauveGif does a still in one call. A movie goes from
 * GifCreateMovie through optional palette gathering and GifMoviePutFrame to GifCloseWriteMovie or
 * GifAbandonWriteMovie, which both free it. A frame is held back until the next one or the close,
 * because a GIF image carries its own disposal, which depends on what follows it.
 */
#include "formats/gif.h"

#include "core/savebreak.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "formats/filereader.h"
#include "formats/formatshooks.h"
#include "formats/imagefilename.h"
#include "formats/map8bits.h"
#include "formats/showncolours.h"
#include "core/safesave.h"
#include "formats/savesettings.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fewer than 4096 codes are ever stored, so free slots remain and a probe for a missing string
// ends. The size is prime, so a step of 1 to 5002 can reach every slot.
constexpr int kHashSize = 5003;

int ColourCount()
{
    return std::clamp(GifNumColor, 2, 256);
}

// Table depth b: 2^b entries hold n colours.
int TableBits(int n)
{
    // Two colours take 1 bit; 5 colours take 3, as 4 < 5 <= 8.
    if (n < 3)
        return 1;
    int b = 2;
    while ((1 << b) < n)
        ++b;
    return b;
}

// The LZW coder of one image's data, writing 255-byte sub-blocks.
class cGifCoder {
public:
    explicit cGifCoder(cSafeSave& out) : mOut(out), mCode(kHashSize), mPrefix(kHashSize), mSuffix(kHashSize) {}

    // Resets the string table and the bit packer for one image. With codeSize 2, codes 0 to 3 are
    // colours, 4 clears, 5 ends and 6 is the first free one, at 3 bits a code. mFailed is kept, so
    // a write error also fails the images after it.
    void Start(int codeSize)
    {
        mInitBits = mBits = codeSize + 1;
        mMaxCode = (1 << mBits) - 1;
        mClear = 1 << codeSize;
        mEof = mClear + 1;
        mFree = mClear + 2;
        mFirst = true;
        mFill = 0;
        mAccum = 0;
        mAccBits = 0;
        // Zero marks an empty slot; stored codes start at mClear + 2.
        std::fill(mCode.begin(), mCode.end(), 0);
        Output(mClear);
    }
    // mWaiting is the code of the longest string matched so far. While that string plus c is in
    // the table, its code replaces mWaiting and nothing is written; otherwise mWaiting goes out,
    // the longer string gets the next code and matching restarts from c alone.
    void Byte(int c)
    {
        if (mFirst) {
            mWaiting = c;
            mFirst = false;
            return;
        }
        // At most 4080 + 4095 = 8175, so one subtraction brings it below 5003.
        int i = (c << 4) + mWaiting;
        if (i >= kHashSize)
            i -= kHashSize;
        if (mCode[std::size_t(i)]) {
            if (mPrefix[std::size_t(i)] == mWaiting && mSuffix[std::size_t(i)] == c) {
                mWaiting = mCode[std::size_t(i)];
                return;
            }
            // From slot 0 a step of 5003 would lead back to slot 0 for ever; hence 1.
            int const d = i == 0 ? 1 : kHashSize - i;
            for (;;) {
                i -= d;
                if (i < 0)
                    i += kHashSize;
                if (!mCode[std::size_t(i)])
                    break;
                if (mPrefix[std::size_t(i)] == mWaiting && mSuffix[std::size_t(i)] == c) {
                    mWaiting = mCode[std::size_t(i)];
                    return;
                }
            }
        }
        Output(mWaiting);
        if (mFree < 4096) {
            mCode[std::size_t(i)] = std::uint16_t(mFree++);
            mPrefix[std::size_t(i)] = std::uint16_t(mWaiting);
            mSuffix[std::size_t(i)] = std::uint8_t(c);
        } else {
            // All codes are taken, so the table starts anew. mFree drops before Output to keep the
            // width test there from firing, and mBits is reset only afterwards, as the clear code
            // itself still goes out at the old width.
            std::fill(mCode.begin(), mCode.end(), 0);
            mFree = mClear + 2;
            Output(mClear);
            mBits = mInitBits;
            mMaxCode = (1 << mBits) - 1;
        }
        mWaiting = c;
    }
    // Ends the data with its terminator; false when a write failed.
    bool Finish()
    {
        if (!mFirst)
            Output(mWaiting);
        Output(mEof);
        if (mAccBits > 0)
            Put(std::uint8_t(mAccum));
        if (mFill > 0)
            Flush();
        std::uint8_t const zero = 0;
        return mOut.Write(&zero, 1) && !mFailed;
    }

private:
    void Output(int code)
    {
        // At most 7 bits are left from the last call, so a 12-bit code needs 19 of the 32.
        mAccum |= std::uint32_t(code) << mAccBits;
        mAccBits += mBits;
        while (mAccBits >= 8) {
            Put(std::uint8_t(mAccum));
            mAccum >>= 8;
            mAccBits -= 8;
        }
        // The width grows after a code is written and before Byte stores its new entry, in step
        // with a decoder that runs one entry behind. With codeSize 2, mFree is 8 once code 7 is
        // given: the next code still takes 3 bits, the one after it 4. At 12 bits the limit is
        // 4096, which mFree never exceeds.
        if (mFree > mMaxCode) {
            ++mBits;
            mMaxCode = mBits >= 12 ? 4096 : (1 << mBits) - 1;
            if (mBits > 12)
                mBits = 12;
        }
    }
    void Put(std::uint8_t b)
    {
        mPacket[1 + mFill++] = b;
        if (mFill == 255)
            Flush();
    }
    // The packet is emptied whatever the write gives, so it never grows past 256 bytes.
    void Flush()
    {
        mPacket[0] = std::uint8_t(mFill);
        if (!mFailed && !mOut.Write(mPacket, std::size_t(mFill) + 1))
            mFailed = true;
        mFill = 0;
    }

    cSafeSave& mOut;
    // Three tables under one index: the slot's code, the code of its string without the last byte,
    // and that last byte.
    std::vector<std::uint16_t> mCode, mPrefix;
    std::vector<std::uint8_t> mSuffix;
    std::uint8_t mPacket[256];
    int mFill = 0;
    std::uint32_t mAccum = 0;
    int mAccBits = 0;
    int mBits = 0, mInitBits = 0, mMaxCode = 0, mClear = 0, mEof = 0, mFree = 0;
    int mWaiting = 0;
    bool mFirst = true, mFailed = false;
};

void PutTable(std::vector<std::uint8_t>& b, Pixel const* palette, int bits, int n)
{
    // Entries from n on are black: 5 colours fill 8 entries, 24 bytes.
    for (int i = 0; i < (1 << bits); ++i) {
        Pixel const c = i < n && palette ? palette[i] : 0;
        b.push_back(std::uint8_t(nPixel::Red(c)));
        b.push_back(std::uint8_t(nPixel::Green(c)));
        b.push_back(std::uint8_t(nPixel::Blue(c)));
    }
}

bool Header(cSafeSave& out, int n, Pixel const* palette, int width, int height, bool loop)
{
    int const b = TableBits(n);
    std::vector<std::uint8_t> h = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    PutLE16(h.data() + 6, unsigned(width));
    PutLE16(h.data() + 8, unsigned(height));
    // The top bit announces a global table; both depth fields hold b - 1. For 256 colours the byte
    // is 0xF7.
    h.push_back(std::uint8_t(0x80 | ((b - 1) << 4) | (b - 1)));
    // The background index is the entry that keyed images use as transparent.
    h.push_back(std::uint8_t(n - 1));
    h.push_back(0);
    PutTable(h, palette, b, n);
    if (loop) {
        // The application extension that makes players repeat the animation; a still goes without
        // it.
        static std::uint8_t const netscape[] = {0x21, 0xff, 0x0b, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E',
                                                '2',  '.',  '0',  0x03, 0x01, 0xff, 0xff, 0x00};
        h.insert(h.end(), netscape, netscape + sizeof netscape);
    }
    return out.Write(h.data(), h.size());
}

// One image: control block, descriptor, optional local table and the coded
// indices; keyed, index transparent stands for the pixels it does not cover.
bool Image(cSafeSave& out, cGifCoder& coder, unsigned char const* indices, int width, int height, int n,
           Pixel const* local, int delay, bool keyed, int transparent, int disposal)
{
    int const b = TableBits(n);
    // Offset 4 is the delay, 6 the transparent index, 8 the start of the descriptor, 13 and 15 the
    // size. Left and top stay 0, since every image covers the whole screen. Disposal starts at bit
    // 2: disposal 2 with keyed gives 9.
    std::vector<std::uint8_t> h = {0x21, 0xf9, 0x04, std::uint8_t((disposal << 2) | (keyed ? 1 : 0)), 0, 0,
                                   std::uint8_t(keyed ? transparent : 0), 0x00, 0x2c, 0, 0, 0, 0, 0, 0, 0, 0};
    PutLE16(h.data() + 4, unsigned(delay));
    PutLE16(h.data() + 13, unsigned(width));
    PutLE16(h.data() + 15, unsigned(height));
    h.push_back(local ? std::uint8_t(0x80 | (b - 1)) : 0);
    if (local)
        PutTable(h, local, b, n);
    // GIF allows no code size below 2, so a two-colour image, with b = 1, announces and uses 2.
    h.push_back(std::uint8_t(std::max(b, 2)));
    if (!out.Write(h.data(), h.size()))
        return false;
    coder.Start(std::max(b, 2));
    for (int y = 0; y < height; ++y) {
        // The coder writes only as its packets fill: the user break is polled a row.
        if (!out.Continue())
            return false;
        unsigned char const* row = indices + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            coder.Byte(row[x]);
    }
    return coder.Finish();
}

bool SizeOk(int width, int height)
{
    return width >= 1 && height >= 1 && width <= 65535 && height <= 65535;
}

struct cFreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using cMalloced = std::unique_ptr<T, cFreeDeleter>;

// A gather is made by a hook, so it is released by the matching one.
struct cGatherDeleter {
    void operator()(cColourGather* g) const
    {
        if (auto end = FormatsHooks().freeColourGather)
            end(g);
    }
};

struct cGifWriter {
    std::string path;
    int width = 0, height = 0;
    double fps = 0;
    // Images written to the file so far: the next one's delay follows from it.
    long long written = 0;
    Pixel global[256] = {};
    // Whether the global palette keeps its last entry for transparency.
    bool keyed = true;
    int frames = 0;
    // Made at the first frame. The coder keeps a reference to it, so it must not be replaced while
    // the coder is in use.
    std::unique_ptr<cSafeSave> out;
    std::unique_ptr<cGifCoder> coder;
    // The colour each pixel shows after the frames written (0: none, transparent).
    RGBABlockPtr shown;
    // The last mapped frame, waiting for the next to decide its disposal. An empty pendingLocal
    // means the global palette.
    bool pending = false;
    bool pendingKeyed = true;
    std::vector<Pixel> pendingLocal;
    std::vector<std::uint8_t> pendingIndices;
    // The colours of every frame, gathered for one palette, and whether one
    // of them has transparent pixels.
    std::unique_ptr<cColourGather, cGatherDeleter> gather;
    bool seeThrough = false;
    bool failed = false;
};

// Writes the waiting image, then makes the new frame the waiting one: local and keyed belong to
// the new frame, but disposal to the one before. Empty indices only flush.
bool PostNewMap(cGifWriter* m, std::vector<std::uint8_t> indices, Pixel const* local, bool keyed, int disposal)
{
    bool ok = true;
    int const n = ColourCount();
    if (m->pending) {
        ok = Image(*m->out, *m->coder, m->pendingIndices.data(), m->width, m->height, n,
                   m->pendingLocal.empty() ? nullptr : m->pendingLocal.data(), GifFrameDelay(m->fps, m->written),
                   m->pendingKeyed, n - 1, disposal);
        ++m->written;
        // Silent when the movie had failed already or the save object has told the user.
        if (!ok && !m->failed && !m->out->Told())
            WarnFileErreur(GetLocalString(2365));
        m->failed = m->failed || !ok;
    }
    m->pending = !indices.empty();
    m->pendingIndices = std::move(indices);
    m->pendingKeyed = keyed;
    // Copied, because the caller frees its palette before this frame is written.
    if (local)
        m->pendingLocal.assign(local, local + 256);
    else
        m->pendingLocal.clear();
    return ok;
}

// What each pixel of a mapped frame shows: its entry's colour, opaque, or 0
// for the transparency entry of a keyed palette; null (after the warning)
// when memory runs out.
RGBABlockPtr Shown(unsigned char const* indices, int width, int height, Pixel const* palette, bool keyed, int t)
{
    RGBABlockPtr colours(AllocBlockFast(width, height));
    if (!colours) {
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    std::size_t const total = std::size_t(width) * std::size_t(height);
    // The opaque byte keeps black, 0x000000ff, apart from transparent, 0.
    for (std::size_t i = 0; i < total; ++i)
        colours->pixels[i] = keyed && indices[i] == t ? Pixel(0) : palette[indices[i]] | 0xffu;
    return colours;
}

} // namespace

// Rounds start times, not durations, so errors do not add up: at 30 fps frames start at 0, 3, 7
// and 10, giving delays of 3, 4 and 3. The limit is that of the 16-bit field.
int GifFrameDelay(double fps, long long index)
{
    if (!(fps > 0) || index < 0)
        return 0;
    // Whole hundredths from the animation's start to the start of a frame.
    auto start = [fps](long long n) { return std::floor(double(n) * 100.0 / fps + 0.5); };
    return int(std::clamp(start(index + 1) - start(index), 0.0, 65535.0));
}

int SauveGif(char const* path, RGBABlock const* image)
{
    if (!path || !image || !image->pixels || !SizeOk(image->width, image->height))
        return -1;
    int const n = ColourCount();
    // Made first: a name that cannot be saved is refused before the mapping,
    // and a mapping stopped on the break is a stopped save.
    cSafeSave out(65536, cSafeSave::kStopsOnBreak);
    if (!out.Create(path))
        return -1;
    Pixel* palette = nullptr;
    bool keyed = true;
    cMalloced<unsigned char> indices(
        FaitMap8bits(image, &palette, n - 1, nullptr, n, GifPalMode, GifDitherMode, &keyed));
    cMalloced<Pixel> pal(palette);
    if (!indices) {
        out.Continue();
        return -1;
    }
    auto coder = std::make_unique<cGifCoder>(out);
    // Each step runs only if the one before succeeded, so Commit is reached only with the trailer
    // written.
    bool ok = Header(out, n, pal.get(), image->width, image->height, false)
              && Image(out, *coder, indices.get(), image->width, image->height, n, nullptr, 0, keyed, n - 1, 0)
              && out.Write(";", 1) && out.Commit();
    if (!ok) {
        if (!out.Told())
            WarnFileErreur(GetLocalString(2365));
        return -1;
    }
    return 0;
}

// Only notes the settings; the file is begun at the first frame. The caller must pass the result
// to the close or the abandon call, once.
void* GifCreateMovie(char const* path, int width, int height, double fps)
{
    if (!path || !SizeOk(width, height))
        return nullptr;
    auto* m = new (std::nothrow) cGifWriter;
    if (!m)
        return nullptr;
    m->path = path;
    m->width = width;
    m->height = height;
    m->fps = fps;
    return m;
}

// Adds one frame's colours to the movie's gather. This has to run before the first
// GifMoviePutFrame, which takes the palette from the gather and drops it, and it has an effect
// only with GifPalMode 2.
int GifMovieCreateGlobalPalette(void* movie, RGBABlock const* image, int index, int count)
{
    auto* m = static_cast<cGifWriter*>(movie);
    if (!m || !image || !image->pixels || index < 0 || index >= count)
        return 0;
    cFormatsHooks const& hooks = FormatsHooks();
    // The count and palette hooks are called only by GifMoviePutFrame, but a gather without them
    // could not become a palette.
    if (!hooks.newColourGather || !hooks.freeColourGather || !hooks.gatherColours || !hooks.gatheredColourCount ||
        !hooks.gatheredPalette)
        return 0;
    if (!m->gather) {
        m->gather.reset(hooks.newColourGather());
        if (!m->gather)
            return 0;
    }
    // The colours the frame shows, as its mapping takes them.
    bool outOfMemory = false;
    RGBABlockPtr const shown = ShownColours(image, nFormatsHooks::Background(), &outOfMemory);
    if (outOfMemory)
        return 0;
    // One pixel below the alpha limit settles it for the whole movie, so the scan stops there.
    if (shown && !m->seeThrough) {
        std::size_t const total = std::size_t(image->width) * std::size_t(image->height);
        for (std::size_t i = 0; i < total && !m->seeThrough; ++i)
            m->seeThrough = nPixel::Alpha(image->pixels[i]) < kShownAlphaLeast;
    }
    if (!hooks.gatherColours(m->gather.get(), shown ? shown.get() : image)) {
        // The file is not begun yet: a gathering stopped on the break says so here
        // (stopped or short of memory, it fails).
        (void)SaveStoppedBeforeItsFile(m->path.c_str());
        return 0;
    }
    return 1;
}

int GifMoviePutFrame(void* movie, RGBABlock const* image)
{
    auto* m = static_cast<cGifWriter*>(movie);
    if (!m || !image || !image->pixels || image->width != m->width || image->height != m->height)
        return 0;
    int const n = ColourCount();
    int const t = n - 1;
    std::size_t const total = std::size_t(m->width) * std::size_t(m->height);
    Pixel* palette = nullptr;
    if (m->failed)
        return 0;
    if (m->frames == 0) {
        // Made first, as for a still.
        m->out = std::make_unique<cSafeSave>(65536, cSafeSave::kStopsOnBreak);
        if (!m->out->Create(m->path.c_str())) {
            // With frames still 0 and failed unset, the next frame tries the name again.
            m->out.reset();
            return 0;
        }
        // The movie's palette: every colour of every frame when they fit, the
        // last entry too where no frame needs it for transparency.
        cMalloced<Pixel> given;
        bool keyed = true;
        bool const gathered = GifPalMode == 2 && m->gather;
        if (gathered) {
            cFormatsHooks const& hooks = FormatsHooks();
            // With n = 256, exactly 256 colours and no transparency fill every entry. With 200
            // colours, 300 colours or a transparent pixel, keyed is true and 255 are asked for.
            keyed = m->seeThrough || hooks.gatheredColourCount(m->gather.get()) != n;
            given.reset(hooks.gatheredPalette(m->gather.get(), keyed ? n - 1 : n));
            m->gather.reset();
        }
        cMalloced<unsigned char> indices(
            gathered && !given ? nullptr
                               : FaitMap8bits(image, &palette, t, given.get(), n, GifPalMode, GifDitherMode, &keyed));
        cMalloced<Pixel> pal(palette);
        if (!indices) {
            m->out->Continue();
            m->failed = true;
            return 0;
        }
        std::copy_n(pal.get(), 256, m->global);
        m->keyed = keyed;
        m->coder = std::make_unique<cGifCoder>(*m->out);
        if (!Header(*m->out, n, m->global, m->width, m->height, true)) {
            if (!m->out->Told())
                WarnFileErreur(GetLocalString(2365));
            m->failed = true;
        }
        m->shown = Shown(indices.get(), m->width, m->height, m->global, keyed, t);
        m->failed = m->failed || !m->shown;
        // Nothing is waiting yet, so no image is written and the disposal 0 goes unused.
        PostNewMap(m, std::vector<std::uint8_t>(indices.get(), indices.get() + total), nullptr, keyed, 0);
        ++m->frames;
        return m->failed ? 0 : 1;
    }
    bool keyed = m->keyed;
    cMalloced<unsigned char> raw(
        FaitMap8bits(image, &palette, t, m->global, n, GifPalMode, GifDitherMode, &keyed));
    cMalloced<Pixel> pal(palette);
    if (!raw) {
        m->out->Continue();
        m->failed = true;
        return 0;
    }
    // The mapping may return other colours than the global ones; the frame then carries its own
    // table.
    bool const local = !std::equal(pal.get(), pal.get() + n, m->global);
    RGBABlockPtr now = Shown(raw.get(), m->width, m->height, pal.get(), keyed, t);
    if (!now) {
        m->failed = true;
        return 0;
    }
    Pixel* const shown = m->shown->pixels;
    Pixel const* const next = now->pixels;
    // The frame before is cleared where this one shows nothing where it showed something.
    int disposal = 1;
    // Drawing the transparent index leaves the old pixel, so only a clearing can make a pixel
    // transparent again. One such pixel is enough, and as images are full size the whole screen is
    // cleared.
    for (std::size_t i = 0; i < total; ++i)
        if (shown[i] != 0 && next[i] == 0) {
            disposal = 2;
            break;
        }
    std::vector<std::uint8_t> indices(raw.get(), raw.get() + total);
    // Over what stays, only what changed is stored.
    if (disposal == 1 && keyed)
        for (std::size_t i = 0; i < total; ++i)
            if (next[i] == shown[i])
                indices[i] = std::uint8_t(t);
    // After a clearing this frame stands alone. Otherwise next is 0 only where shown is 0 too, so
    // skipping zeros still leaves shown equal to next.
    if (disposal == 2) {
        m->shown = std::move(now);
    } else {
        for (std::size_t i = 0; i < total; ++i)
            if (next[i] != 0)
                shown[i] = next[i];
    }
    bool const ok = PostNewMap(m, std::move(indices), local ? pal.get() : nullptr, keyed, disposal);
    ++m->frames;
    return ok && !m->failed ? 1 : 0;
}

// Frees the movie; null does nothing, and without an output object there is no file to give up.
void GifAbandonWriteMovie(void* movie)
{
    std::unique_ptr<cGifWriter> m(static_cast<cGifWriter*>(movie));
    if (m && m->out)
        m->out->Abandon();
}

int GifCloseWriteMovie(void* movie)
{
    std::unique_ptr<cGifWriter> m(static_cast<cGifWriter*>(movie));
    // Without an output object there is nothing to commit: 1 for a movie, 0 for null.
    if (!m || !m->out)
        return m ? 1 : 0;
    // Flushes the last image; disposal 2 clears it, so the next loop starts on an empty screen.
    PostNewMap(m.get(), {}, nullptr, true, 2);
    bool const ok = !m->failed && m->out->Write(";", 1) && m->out->Commit();
    if (!ok && !m->failed && !m->out->Told())
        WarnFileErreur(GetLocalString(2365));
    return ok ? 1 : 0;
}
