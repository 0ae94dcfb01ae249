/*
 * Converts pixels between the premultiplied form and the alpha conventions of image files, and
 * holds the load and save modes that callers pick a conversion by. The modes are shared atomics,
 * with a per-thread override for loading, and travel to and from the preferences through the
 * formats hooks. Conversion works in layers: an image is taken row by row, a row in runs of
 * pixels, and a run reaches the per-mode loops only if some pixel in it is not opaque. AlphaOnly
 * goes past the run layer.
 */
#include "formats/alphamode.h"

#include "core/parallelprocess.h"
#include "core/textnumber.h"
#include "formats/formatshooks.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<std::int32_t> sgLoadMode{Guess};
std::atomic<std::int32_t> sgSaveMode{NoPreMultiply};
// The load mode of the innermost cAlphaLoadScope of this thread; -1 for none.
thread_local std::int32_t tLoadMode = -1;

// Without a hook the current mode comes back, so the setting stays as it was; with one, the
// current mode is passed as decimal text for the default.
int LoadModePref(char const* key, int current)
{
    cFormatsHooks const& hooks = FormatsHooks();
    if (!hooks.loadPrefString)
        return current;
    char def[16], value[256] = {0};
    std::snprintf(def, sizeof def, "%d", current);
    hooks.loadPrefString("IO", key, value, def, int(sizeof value));
    // Ends the text inside the buffer even if the hook filled all of it.
    value[sizeof value - 1] = 0;
    return TextInt(value);
}

void SaveModePref(char const* key, int mode)
{
    if (auto save = FormatsHooks().savePrefString) {
        char value[16];
        std::snprintf(value, sizeof value, "%d", mode);
        save("IO", key, value);
    }
}
} // namespace

eAlphaMode SetAlphaLoadMode(eAlphaMode mode)
{
    // One atomic step, so the mode returned is exactly the one replaced and a caller can set it
    // back.
    return eAlphaMode(sgLoadMode.exchange(mode));
}

eAlphaMode GetAlphaLoadMode()
{
    // A scope on this thread wins over the shared mode, even one set while the scope is open.
    // Another thread does not see this scope.
    return eAlphaMode(tLoadMode >= 0 ? tLoadMode : sgLoadMode.load());
}

cAlphaLoadScope::cAlphaLoadScope(eAlphaMode mode) : mOuter(tLoadMode)
{
    tLoadMode = mode;
}

cAlphaLoadScope::~cAlphaLoadScope()
{
    // Each scope puts back what it replaced, so nested scopes must end in reverse order, on the
    // thread that opened them.
    tLoadMode = mOuter;
}

eAlphaMode SetAlphaSaveMode(eAlphaMode mode)
{
    return eAlphaMode(sgSaveMode.exchange(mode));
}

eAlphaMode GetAlphaSaveMode()
{
    return eAlphaMode(sgSaveMode.load());
}

eAlphaMode FileAlphaMode(eAlphaMode load, eAlphaMode stated, eAlphaMode usual)
{
    // A load mode that is more than a choice between the two colour forms wins outright. Otherwise
    // what the file states wins, even over an explicit choice: PreMultiply with a stated
    // NoPreMultiply gives NoPreMultiply. With nothing stated, Guess takes the usual mode.
    if (load != Guess && load != PreMultiply && load != NoPreMultiply)
        return load;
    if (stated == PreMultiply || stated == NoPreMultiply)
        return stated;
    return load == Guess ? usual : load;
}

namespace {

// Pixels looked at together for the opaque shortcut.
constexpr int kRun = 128;

// Every mode but AlphaOnly leaves opaque pixels as they are both ways: runs
// are copied while their alpha is checked, and converted by
// convert(src, dst, count, mode) only when not all opaque.
template <class Convert>
void ByRuns(Pixel const* src, Pixel* dst, int count, eAlphaMode mode, Convert convert)
{
    // AlphaOnly turns an opaque pixel white, so copying it would be wrong.
    if (mode == AlphaOnly) {
        convert(src, dst, count, mode);
        return;
    }
    for (int i = 0; i < count; i += kRun) {
        int const n = count - i < kRun ? count - i : kRun;
        Pixel const* __restrict from = src + i;
        Pixel all = 0xff;
        // In place there is nothing to copy, only alpha to check. Otherwise the two rows must not
        // overlap, as the __restrict pointers promise.
        if (src == dst) {
            for (int j = 0; j < n; ++j)
                all &= from[j];
        } else {
            Pixel* __restrict to = dst + i;
            for (int j = 0; j < n; ++j) {
                Pixel const p = from[j];
                all &= p;
                to[j] = p;
            }
        }
        // Alpha is the low byte, and the AND keeps it at 0xff only if every pixel has 255. Of 300
        // pixels, in runs of 128, 128 and 44, one translucent pixel has just its own run
        // converted, from src again.
        if ((all & 0xff) != 0xff)
            convert(src + i, dst + i, n, mode);
    }
}

void ToFile(Pixel const* src, Pixel* dst, int count, eAlphaMode mode)
{
    for (int i = 0; i < count; ++i) {
        Pixel const p = src[i];
        unsigned const a = nPixel::Alpha(p), r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
        switch (mode) {
        case NoPreMultiply:
            // Alpha 0 would divide by zero, and a colour above alpha would pass 255: 200 at alpha
            // 100 gives 510. Such pixels are kept whole. Otherwise 64 at alpha 128 becomes 64 *
            // 255 / 128 = 127.
            if (a == 0 || a == 255 || r > a || g > a || b > a)
                dst[i] = p;
            else
                dst[i] = nPixel::Make(a, r * 255 / a, g * 255 / a, b * 255 / a);
            break;
        case NoAlpha:
            dst[i] = (p & ~Pixel(0xff)) | 0xff;
            break;
        case AlphaOnly:
            dst[i] = nPixel::Make(a, a, a, a);
            break;
        case BinaryAlpha:
            dst[i] = a == 0 ? 0 : ((p & ~Pixel(0xff)) | 0xff);
            break;
        default:
            dst[i] = p;
            break;
        }
    }
}

void FromFile(Pixel const* src, Pixel* dst, int count, eAlphaMode mode)
{
    // One loop a mode, so that each runs on vectors.
    switch (mode) {
    case PreMultiply:
        for (int i = 0; i < count; ++i) {
            Pixel const p = src[i];
            unsigned const a = nPixel::Alpha(p), r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
            // Caps colours at alpha, the most a premultiplied pixel can hold: 200 at alpha 100
            // becomes 100.
            dst[i] = nPixel::Make(a, r < a ? r : a, g < a ? g : a, b < a ? b : a);
        }
        break;
    case NoPreMultiply:
        for (int i = 0; i < count; ++i) {
            Pixel const p = src[i];
            unsigned const a = nPixel::Alpha(p), r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
            dst[i] = nPixel::Make(a, div255(r * a), div255(g * a), div255(b * a));
        }
        break;
    case NoAlpha:
        for (int i = 0; i < count; ++i)
            dst[i] = (src[i] & ~Pixel(0xff)) | 0xff;
        break;
    case AlphaOnly:
        for (int i = 0; i < count; ++i) {
            unsigned const a = nPixel::Alpha(src[i]);
            dst[i] = nPixel::Make(a, a, a, a);
        }
        break;
    default:
        for (int i = 0; i < count; ++i) {
            Pixel const p = src[i];
            // Raises alpha to the largest colour instead of cutting colours down: alpha 10 with
            // colours 200, 50 and 0 becomes alpha 200. An opaque pixel is unchanged, as ByRuns
            // needs.
            unsigned m = nPixel::Alpha(p);
            unsigned const r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
            m = r > m ? r : m;
            m = g > m ? g : m;
            m = b > m ? b : m;
            dst[i] = (p & ~Pixel(0xff)) | m;
        }
        break;
    }
}

} // namespace

void AlphaChannelModeToFile(Pixel const* src, Pixel* dst, int count, eAlphaMode mode)
{
    ByRuns(src, dst, count, mode, ToFile);
}

void AlphaChannelModeFromFile(Pixel const* src, Pixel* dst, int count, eAlphaMode mode)
{
    ByRuns(src, dst, count, mode, FromFile);
}

namespace {

// Below this many pixels rows are converted on the calling thread.
constexpr long long kParallelPixels = 256 * 1024;

class cAlphaRows final : public nOS::cParallelProcess {
public:
    using Rows = void (*)(Pixel const*, Pixel*, int, eAlphaMode);
    cAlphaRows(Rows rows, Pixel const* src, std::ptrdiff_t srcStride, Pixel* dst, std::ptrdiff_t dstStride, int width,
               int height, eAlphaMode mode)
        : mRows(rows), mSrc(src), mDst(dst), mSrcStride(srcStride), mDstStride(dstStride), mWidth(width),
          mHeight(height), mMode(mode)
    {
    }

    void Apply() override
    {
        if (mWidth < 1 || mHeight < 1)
            return;
        // Widened before multiplying, so that a huge image cannot overflow int. 500 x 500 stays on
        // this thread; 512 x 512 reaches the limit exactly and is split.
        if ((long long)mWidth * mHeight < kParallelPixels)
            Run(0, mHeight - 1);
        else
            RunMulti(0, mHeight - 1);
    }

    using nOS::cParallelProcess::Run;
    // Takes rows first to last, both included. Strides count pixels, not bytes, and a negative one
    // walks the image upwards.
    void Run(int first, int last) override
    {
        for (int y = first; y <= last; ++y)
            mRows(mSrc + y * mSrcStride, mDst + y * mDstStride, mWidth, mMode);
    }

private:
    Rows mRows;
    Pixel const* mSrc;
    Pixel* mDst;
    std::ptrdiff_t mSrcStride, mDstStride;
    int mWidth, mHeight;
    eAlphaMode mMode;
};

} // namespace

void AlphaRowsToFile(Pixel const* src, std::ptrdiff_t srcStride, Pixel* dst, std::ptrdiff_t dstStride, int width,
                     int height, eAlphaMode mode)
{
    cAlphaRows(AlphaChannelModeToFile, src, srcStride, dst, dstStride, width, height, mode).Apply();
}

void AlphaRowsFromFile(Pixel const* src, std::ptrdiff_t srcStride, Pixel* dst, std::ptrdiff_t dstStride, int width,
                       int height, eAlphaMode mode)
{
    cAlphaRows(AlphaChannelModeFromFile, src, srcStride, dst, dstStride, width, height, mode).Apply();
}

void LoadAlphaModePrefs()
{
    SetAlphaSaveMode(eAlphaMode(LoadModePref("AlphaSaveMode", GetAlphaSaveMode())));
    SetAlphaLoadMode(eAlphaMode(LoadModePref("AlphaLoadMode", GetAlphaLoadMode())));
}

void SaveAlphaModePrefs()
{
    SaveModePref("AlphaSaveMode", GetAlphaSaveMode());
    SaveModePref("AlphaLoadMode", GetAlphaLoadMode());
}
