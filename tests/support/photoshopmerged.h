// A Photoshop document of a picture with transparency, as its bytes, in the forms
// its merged image takes: an 8-bit RGB page of w x h (rgba: straight RGBA, rows
// from the top), its one layer the picture (channels stored raw), its layer count
// -1 (the merged image has transparency); the merged image of four channels laid
// over white as Photoshop stores it, as it is (ImageMagick's form), or left out
// (Photoshop's version information saying so, a blank white image in its place).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace nPhotoshopMerged {

enum class eMerged {
    kOverWhite, // each colour sample c·a + 255·(1 − a), rounded; with the version information
    kAsItIs,    // the colours as they are; no version information
    kLeftOut,   // version information of no merged image; the image white and opaque
};

inline std::string Be(std::uint32_t v, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((v >> (8 * i)) & 0xff);
    return out;
}

// Image resource id with its data, the name empty, padded to an even size.
inline std::string Resource(unsigned id, std::string const& data)
{
    std::string r = "8BIM" + Be(id, 2) + std::string(2, '\0') + Be(std::uint32_t(data.size()), 4) + data;
    return data.size() % 2 ? r + '\0' : r;
}

// Resource 1057: its version, whether the merged image is there, the writer's and
// reader's names (UTF-16) and the file version.
inline std::string VersionInfo(bool merged)
{
    auto unicode = [](std::string const& ascii) {
        std::string u = Be(std::uint32_t(ascii.size()), 4);
        for (char c : ascii)
            u += std::string(1, '\0') + c;
        return u;
    };
    return Be(1, 4) + char(merged ? 1 : 0) + unicode("Adobe Photoshop") + unicode("Adobe Photoshop CC") + Be(1, 4);
}

inline std::string Document(int w, int h, std::string const& rgba, eMerged merged)
{
    std::size_t const n = std::size_t(w) * std::size_t(h);
    auto sample = [&](std::size_t i, int c) { return static_cast<unsigned char>(rgba[4 * i + std::size_t(c)]); };
    std::string out = "8BPS" + Be(1, 2) + std::string(6, '\0') + Be(4, 2) + Be(std::uint32_t(h), 4)
                      + Be(std::uint32_t(w), 4) + Be(8, 2) + Be(3, 2) + Be(0, 4);
    std::string resources = Resource(1005, Be(72u << 16, 4) + Be(1, 2) + Be(1, 2) + Be(72u << 16, 4) + Be(1, 2) + Be(1, 2));
    if (merged != eMerged::kAsItIs)
        resources += Resource(1057, VersionInfo(merged == eMerged::kOverWhite));
    out += Be(std::uint32_t(resources.size()), 4) + resources;
    // The layer: red, green, blue and transparency (-1), each raw after its compression word.
    int const ids[4] = {0, 1, 2, -1};
    std::string record = Be(0, 4) + Be(0, 4) + Be(std::uint32_t(h), 4) + Be(std::uint32_t(w), 4) + Be(4, 2);
    std::string channels;
    for (int c = 0; c < 4; ++c) {
        record += Be(std::uint32_t(std::uint16_t(ids[c])), 2) + Be(std::uint32_t(2 + n), 4);
        channels += Be(0, 2);
        for (std::size_t i = 0; i < n; ++i)
            channels += char(sample(i, c == 3 ? 3 : c));
    }
    std::string const extra = Be(0, 4) + Be(0, 4) + std::string("\x02L1\0", 4);
    record += "8BIMnorm" + std::string("\xff\0\0\0", 4) + Be(std::uint32_t(extra.size()), 4) + extra;
    std::string info = Be(0xffff, 2) + record + channels;
    if (info.size() % 2)
        info += '\0';
    std::string const section = Be(std::uint32_t(info.size()), 4) + info + Be(0, 4);
    out += Be(std::uint32_t(section.size()), 4) + section;
    // The merged image, its four channels raw.
    out += Be(0, 2);
    for (int c = 0; c < 4; ++c)
        for (std::size_t i = 0; i < n; ++i) {
            unsigned const a = sample(i, 3);
            unsigned v = c == 3 ? a : sample(i, c);
            if (merged == eMerged::kLeftOut)
                v = 255;
            else if (merged == eMerged::kOverWhite && c < 3)
                v = unsigned(std::lround((double(v) * a + 255.0 * (255 - a)) / 255.0));
            out += char(v);
        }
    return out;
}

} // namespace nPhotoshopMerged
