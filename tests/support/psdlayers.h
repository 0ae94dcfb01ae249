// A Photoshop document of many one-pixel layers, as its bytes: an 8-bit RGB
// page of w x h, layer i a pixel of colour PsdLayerColour(i) at
// (i % w, (i / w) % h) named "L<i>", its channels stored raw; the merged image
// clear, packed.
#pragma once

#include <cstdint>
#include <string>

namespace nPsdLayers {

inline void PutBE(std::string& out, std::uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += char((v >> (8 * i)) & 0xff);
}

// Red, green and blue of layer i.
inline std::uint32_t PsdLayerColour(int i)
{
    return (std::uint32_t((i * 37) & 255) << 16) | (std::uint32_t((i * 37 + 80) & 255) << 8) |
           std::uint32_t((i * 37 + 160) & 255);
}

inline std::string OnePixelLayers(int w, int h, int count)
{
    std::string out = "8BPS";
    PutBE(out, 1, 2);
    out += std::string(6, '\0');
    PutBE(out, 3, 2);
    PutBE(out, std::uint32_t(h), 4);
    PutBE(out, std::uint32_t(w), 4);
    PutBE(out, 8, 2);
    PutBE(out, 3, 2);
    PutBE(out, 0, 4); // colour mode data
    PutBE(out, 0, 4); // image resources
    std::string records, channels;
    for (int i = 0; i < count; ++i) {
        int const x = i % w, y = (i / w) % h;
        PutBE(records, std::uint32_t(y), 4);
        PutBE(records, std::uint32_t(x), 4);
        PutBE(records, std::uint32_t(y + 1), 4);
        PutBE(records, std::uint32_t(x + 1), 4);
        PutBE(records, 3, 2);
        for (int c = 0; c < 3; ++c) {
            PutBE(records, std::uint32_t(c), 2);
            PutBE(records, 3, 4);
        }
        std::string const name = "L" + std::to_string(i);
        std::string pascal = char(name.size()) + name;
        pascal += std::string((4 - pascal.size() % 4) % 4, '\0');
        records += "8BIMnorm";
        records += std::string("\xff\0\0\0", 4);
        PutBE(records, std::uint32_t(8 + pascal.size()), 4);
        PutBE(records, 0, 4); // mask
        PutBE(records, 0, 4); // blending ranges
        records += pascal;
        std::uint32_t const colour = PsdLayerColour(i);
        for (int c = 0; c < 3; ++c) {
            PutBE(channels, 0, 2);
            channels += char((colour >> (16 - 8 * c)) & 0xff);
        }
    }
    std::string info;
    PutBE(info, std::uint32_t(count), 2);
    info += records + channels;
    if (info.size() % 2)
        info += '\0';
    std::string section;
    PutBE(section, std::uint32_t(info.size()), 4);
    section += info;
    PutBE(section, 0, 4); // global mask
    PutBE(out, std::uint32_t(section.size()), 4);
    out += section;
    // The merged image: rows of PackBits runs of zeros.
    std::string row;
    for (int left = w; left > 0; left -= 128) {
        int const n = left < 128 ? left : 128;
        row += n > 1 ? char(257 - n) : '\0';
        row += '\0';
    }
    PutBE(out, 1, 2);
    for (int i = 0; i < 3 * h; ++i)
        PutBE(out, std::uint32_t(row.size()), 2);
    for (int i = 0; i < 3 * h; ++i)
        out += row;
    return out;
}

} // namespace nPsdLayers
