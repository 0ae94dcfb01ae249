#include "formats/thumbnail.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "formats/filereader.h"
#include "formats/formatshooks.h"
#include "formats/layericonratio.h"
#include "core/safesave.h"
#include "raster/rgbablock.h"

#include <cstring>
#include <memory>
#include <vector>

RGBABlock* GetXS24(char const* path)
{
    cFileReader file(4096);
    std::uint8_t head[12];
    if (!file.Open(path) || !file.Read(head, sizeof head) || std::memcmp(head, "FORM", 4) != 0)
        return nullptr;
    char const* type = reinterpret_cast<char const*>(head + 8);
    if (std::memcmp(type, "DEEP", 4) != 0 && std::memcmp(type, "VLMP", 4) != 0 && std::memcmp(type, "ILBM", 4) != 0
        && std::memcmp(type, "PBM ", 4) != 0)
        return nullptr;
    for (;;) {
        std::uint8_t chunk[8];
        if (!file.Read(chunk, sizeof chunk) || std::memcmp(chunk, "BODY", 4) == 0 || std::memcmp(chunk, "DBOD", 4) == 0)
            return nullptr;
        std::uint32_t const size = GetBE32(chunk + 4);
        if (std::memcmp(chunk, "XS24", 4) != 0) {
            if (!file.Skip((std::uint64_t(size) + 1) / 2 * 2))
                return nullptr;
            continue;
        }
        std::uint8_t dims[6];
        if (size < 6 || !file.Read(dims, sizeof dims))
            return nullptr;
        int const w = int(GetBE16(dims)), h = int(GetBE16(dims + 2));
        std::uint64_t const bytes = 3ull * std::uint64_t(w) * std::uint64_t(h);
        if (w < 1 || h < 1 || bytes > size - 6u)
            return nullptr;
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(bytes));
        if (!file.Read(rgb.data(), rgb.size()))
            return nullptr;
        RGBABlock* block = AllocBlockFast(w, h);
        if (!block)
            return nullptr;
        std::size_t const n = std::size_t(w) * std::size_t(h);
        for (std::size_t i = 0; i < n; ++i)
            block->pixels[i] = nPixel::Make(255, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
        return block;
    }
}

bool SaveXLChunk(cSafeSave& out, RGBABlock const* image)
{
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> icon(FaitLayerIconSizeRatio(image, 128, 1.0, true),
                                                         rgbablock_free);
    if (!icon) {
        HWarn(GetLocalString(1000));
        return false;
    }
    if (auto flatten = FormatsHooks().flattenThumbnail)
        flatten(icon.get());
    std::size_t const n = std::size_t(icon->width) * std::size_t(icon->height);
    std::vector<std::uint8_t> chunk;
    try {
        chunk.resize(14 + 3 * n + (3 * n) % 2);
    } catch (std::bad_alloc const&) {
        HWarn(GetLocalString(1000));
        return false;
    }
    std::memcpy(chunk.data(), "XS24", 4);
    PutBE32(chunk.data() + 4, std::uint32_t(chunk.size() - 8));
    PutBE16(chunk.data() + 8, unsigned(icon->width));
    PutBE16(chunk.data() + 10, unsigned(icon->height));
    std::uint8_t* p = chunk.data() + 14;
    for (std::size_t i = 0; i < n; ++i) {
        Pixel const c = icon->pixels[i];
        *p++ = std::uint8_t(nPixel::Red(c));
        *p++ = std::uint8_t(nPixel::Green(c));
        *p++ = std::uint8_t(nPixel::Blue(c));
    }
    return out.Write(chunk.data(), chunk.size());
}
