// What the classic filter panel tests share: a preference store behind the
// platform hooks and small images of given pixels.
#pragma once

#include "core/pixel.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "raster/rgbablock.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace nClassicTest {

inline std::map<std::string, std::string> sgPrefs;

inline std::string Narrow(cWString const& s)
{
    std::string out;
    for (int i = 0; i < s.Length(); ++i)
        out += static_cast<char>(s[i]);
    return out;
}

inline int LoadPref(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size)
{
    auto it = sgPrefs.find(Narrow(section) + "/" + Narrow(key));
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s",
                  it != sgPrefs.end() ? it->second.c_str() : Narrow(def).c_str());
    return static_cast<int>(std::strlen(buffer));
}

inline int SavePref(cWString const& section, cWString const& key, cWString const& value)
{
    sgPrefs[Narrow(section) + "/" + Narrow(key)] = Narrow(value);
    return 1;
}

// The store emptied and installed for the length of a scope.
struct cPrefStore {
    cPrefStore()
    {
        sgPrefs.clear();
        cPlatformHooks hooks;
        hooks.loadPrefString = LoadPref;
        hooks.savePrefString = SavePref;
        SetPlatformHooks(hooks);
    }
    ~cPrefStore() { SetPlatformHooks(cPlatformHooks()); }
    std::string& operator[](std::string const& key) { return sgPrefs[key]; }
};

inline Pixel Opaque(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

// A w x h block holding the pixels row after row.
inline RGBABlock PixelBlock(int w, int h, std::vector<Pixel> const& pixels)
{
    RGBABlock b(w, h, true);
    for (std::size_t i = 0; i < pixels.size() && i < std::size_t(w * h); ++i)
        b.pixels[i] = pixels[i];
    return b;
}

inline std::vector<Pixel> Pixels(RGBABlock const& b)
{
    return {b.pixels, b.pixels + b.width * b.height};
}

} // namespace nClassicTest
