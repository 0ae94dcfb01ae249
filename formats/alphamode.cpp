#include "formats/alphamode.h"

#include "formats/formatshooks.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<std::int32_t> sgLoadMode{Guess};
std::atomic<std::int32_t> sgSaveMode{NoPreMultiply};

int LoadModePref(char const* key, int current)
{
    cFormatsHooks const& hooks = FormatsHooks();
    if (!hooks.loadPrefString)
        return current;
    char def[16], value[256] = {0};
    std::snprintf(def, sizeof def, "%d", current);
    hooks.loadPrefString("IO", key, value, def, int(sizeof value));
    value[sizeof value - 1] = 0;
    return std::atoi(value);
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
    return eAlphaMode(sgLoadMode.exchange(mode));
}

eAlphaMode GetAlphaLoadMode()
{
    return eAlphaMode(sgLoadMode.load());
}

eAlphaMode SetAlphaSaveMode(eAlphaMode mode)
{
    return eAlphaMode(sgSaveMode.exchange(mode));
}

eAlphaMode GetAlphaSaveMode()
{
    return eAlphaMode(sgSaveMode.load());
}

void AlphaChannelModeToFile(Pixel const* src, Pixel* dst, int count, eAlphaMode mode)
{
    for (int i = 0; i < count; ++i) {
        Pixel const p = src[i];
        unsigned const a = nPixel::Alpha(p), r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
        switch (mode) {
        case NoPreMultiply:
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

void AlphaChannelModeFromFile(Pixel const* src, Pixel* dst, int count, eAlphaMode mode)
{
    // One loop a mode, so that each runs on vectors.
    switch (mode) {
    case PreMultiply:
        for (int i = 0; i < count; ++i) {
            Pixel const p = src[i];
            unsigned const a = nPixel::Alpha(p), r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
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
