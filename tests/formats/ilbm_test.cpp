// IFF ILBM and PBM pictures: the reader on small hand-made files, the writers read back.
#include "formats/alphamode.h"
#include "formats/bytepack.h"
#include "formats/filereader.h"
#include "formats/ilbm.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

std::string U16(unsigned v)
{
    return std::string{char(v >> 8), char(v & 255)};
}
std::string U32(std::uint32_t v)
{
    return U16(v >> 16) + U16(v & 0xffff);
}
std::string ChunkOf(char const* id, std::string const& data)
{
    std::string s = std::string(id, 4) + U32(std::uint32_t(data.size())) + data;
    if (data.size() & 1)
        s.push_back(0);
    return s;
}
std::string Bmhd(unsigned w, unsigned h, unsigned planes, unsigned masking = 0, unsigned compression = 0)
{
    return ChunkOf("BMHD", U16(w) + U16(h) + U16(0) + U16(0) + char(planes) + char(masking) + char(compression)
                               + std::string(1, 0) + U16(0) + "\x01\x01" + U16(w) + U16(h));
}
std::string Ilbm(std::string const& chunks, char const* type = "ILBM")
{
    return "FORM" + U32(std::uint32_t(chunks.size() + 4)) + type + chunks;
}

// Decodes a file held in memory into a w x h block.
Block Decode(std::string bytes, int w, int h, int* result)
{
    Block b(AllocBlock(w, h));
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    data.resize(data.size() + 256);
    *result = decompacte(data.data(), int(bytes.size()), b.get()) ? -1 : 0;
    return b;
}

Pixel Opaque(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

} // namespace

TEST(IlbmReader, PalettesAndDisplayModes)
{
    int r;
    // One plane, no CMAP: black and grey 128 (pixel 1 set).
    Block b = Decode(Ilbm(Bmhd(2, 1, 1) + ChunkOf("BODY", std::string("\x40\x00", 2))), 2, 1, &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b->pixels[0], Opaque(0, 0, 0));
    EXPECT_EQ(b->pixels[1], Opaque(128, 128, 128));

    // A 32-entry CMAP of 0xF0 is widened to 0xFF; a 256-entry one is kept.
    b = Decode(Ilbm(Bmhd(1, 1, 1) + ChunkOf("CMAP", std::string(96, '\xf0')) + ChunkOf("BODY", std::string(2, 0))), 1,
               1, &r);
    EXPECT_EQ(b->pixels[0], Opaque(255, 255, 255));
    b = Decode(Ilbm(Bmhd(1, 1, 1) + ChunkOf("CMAP", std::string(768, '\xf0')) + ChunkOf("BODY", std::string(2, 0))),
               1, 1, &r);
    EXPECT_EQ(b->pixels[0], Opaque(0xf0, 0xf0, 0xf0));

    // Six planes, extra half-brite: index 33 is entry 1 at half brightness; an index past a
    // short CMAP is black.
    std::string cmap = std::string(3, 0) + "\xcc\x66\x22";
    std::string planes;
    for (int p = 0; p < 6; ++p) // pixel 0 index 33 (bits 0 and 5), pixel 1 index 2 (bit 1)
        planes += std::string(1, char(((p == 0 || p == 5) ? 0x80 : 0) | (p == 1 ? 0x40 : 0))) + std::string(1, 0);
    b = Decode(Ilbm(Bmhd(2, 1, 6) + ChunkOf("CAMG", U32(0x80)) + ChunkOf("CMAP", cmap) + ChunkOf("BODY", planes)), 2, 1,
               &r);
    EXPECT_EQ(b->pixels[0], Opaque(0x66, 0x33, 0x11));
    EXPECT_EQ(b->pixels[1], Opaque(0, 0, 0));

    // HAM6: 0x00, 0x2F, 0x1F: entry 0, then red 0xF0, then blue 0xF0.
    std::string ham;
    unsigned const v[3] = {0x00, 0x2f, 0x1f};
    for (int p = 0; p < 6; ++p) {
        unsigned byte = 0;
        for (int x = 0; x < 3; ++x)
            if (v[x] & (1u << p))
                byte |= 0x80u >> x;
        ham += std::string(1, char(byte)) + std::string(1, 0);
    }
    b = Decode(Ilbm(Bmhd(3, 1, 6) + ChunkOf("CAMG", U32(0x800)) + ChunkOf("CMAP", std::string("\x10\x20\x30", 3))
                    + ChunkOf("BODY", ham)),
               3, 1, &r);
    EXPECT_EQ(b->pixels[0], Opaque(0x11, 0x22, 0x33));
    EXPECT_EQ(b->pixels[1], Opaque(0xf0, 0x22, 0x33));
    EXPECT_EQ(b->pixels[2], Opaque(0xf0, 0x22, 0xf0));

    // PBM: one byte a pixel, packed in eight parts of a row, with a -128 filler.
    b = Decode(Ilbm(Bmhd(2, 1, 8, 0, 1) + ChunkOf("CMAP", std::string("\x00\x00\x00\x11\x22\x33", 6))
                        + ChunkOf("BODY", std::string("\x80\x01\x01\x00", 4) + [] {
                              std::string parts;
                              for (int i = 0; i < 7; ++i)
                                  parts += std::string("\xff\x00", 2);
                              return parts;
                          }()),
                    "PBM "),
               2, 1, &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b->pixels[0], Opaque(0x11, 0x22, 0x33));
    EXPECT_EQ(b->pixels[1], Opaque(0, 0, 0));
}

TEST(IlbmReader, DeepPlanesMaskAndDamage)
{
    int r;
    // 12 planes keep 4 bits a channel in the high bits; a mask plane is consumed and ignored.
    std::string body;
    for (int p = 0; p < 13; ++p)
        body += std::string(1, char(p == 0 || p == 4 || p == 12 ? 0x80 : 0)) + std::string(1, 0);
    body += body;
    Block b = Decode(Ilbm(Bmhd(1, 2, 12, 1) + ChunkOf("BODY", body)), 1, 2, &r);
    EXPECT_EQ(b->pixels[0], Opaque(0x10, 0x10, 0));
    EXPECT_EQ(b->pixels[1], Opaque(0x10, 0x10, 0));

    // A body shorter than its rows could be at the densest packing is refused; so is one
    // that can hold them but ends early.
    std::string row24(48, 0);
    Block c = Decode(Ilbm(Bmhd(1, 3, 24) + ChunkOf("BODY", row24 + row24.substr(0, 10))), 1, 3, &r);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(c->pixels[0], 0u);
    std::string packed24;
    for (int p = 0; p < 24; ++p)
        packed24 += std::string("\xff\x00", 2);
    Decode(Ilbm(Bmhd(1, 4, 24, 0, 1) + ChunkOf("BODY", packed24 + packed24 + packed24.substr(0, 10))), 1, 4, &r);
    EXPECT_EQ(r, -1);

    struct Case {
        std::string file;
        int result;
    } const bad[] = {
        {"FORX", -1},
        {Ilbm(Bmhd(1, 1, 1), "RGBX") + ChunkOf("BODY", "x"), -1},
        {Ilbm(ChunkOf("BODY", "xx")), -1},
        {Ilbm(Bmhd(1, 1, 0) + ChunkOf("BODY", "xx")), -1},
        {Ilbm(Bmhd(1, 1, 33) + ChunkOf("BODY", "xx")), -1},
        {Ilbm(Bmhd(1, 1, 4) + ChunkOf("BODY", "xx"), "PBM "), -1},
        {Ilbm(Bmhd(1, 1, 1) + "CMAP" + U32(5000) + "abc"), -1},
    };
    for (auto const& k : bad) {
        Decode(k.file, 1, 1, &r);
        EXPECT_EQ(r, k.result);
    }
}

TEST(IlbmWriters, ReadBackAndLayout)
{
    TempFolder folder;
    Block image(AllocBlock(21, 5));
    for (int i = 0; i < 21 * 5; ++i)
        image->pixels[i] = Opaque(unsigned(i * 7 % 256), unsigned(i * 13 % 256), unsigned(i % 3 * 100));
    image->pixels[3] = nPixel::Make(128, 128, 0, 0);
    auto load = [&](std::string const& name, int* result) {
        return Decode(folder.ReadFile(name), 21, 5, result);
    };
    ASSERT_EQ(SauveIFF24((folder / "a.iff").c_str(), image.get()), 0);
    int r;
    Block b = load("a.iff", &r);
    ASSERT_EQ(r, 0);
    for (int i = 0; i < 21 * 5; ++i)
        EXPECT_EQ(b->pixels[i], image->pixels[i] | 255u) << i;

    eAlphaMode const old = SetAlphaLoadMode(PreMultiply);
    ASSERT_TRUE(SaveILBM32((folder / "b.iff").c_str(), image.get()));
    b = load("b.iff", &r);
    SetAlphaLoadMode(old);
    for (int i = 0; i < 21 * 5; ++i)
        EXPECT_EQ(b->pixels[i], image->pixels[i]) << i;
    std::string const f = folder.ReadFile("b.iff");
    EXPECT_EQ(f.size() % 2, 0u);
    EXPECT_EQ(GetBE32(reinterpret_cast<std::uint8_t const*>(f.data() + 4)), f.size() - 8);
    std::size_t const anno = f.find("ANNO");
    ASSERT_NE(anno, std::string::npos);
    EXPECT_EQ(GetBE32(reinterpret_cast<std::uint8_t const*>(f.data() + anno + 4)) % 4, 0u);
    EXPECT_NE(f.find("XS24"), std::string::npos);
    std::size_t const body = f.find("BODY");
    EXPECT_EQ(body + 8 + GetBE32(reinterpret_cast<std::uint8_t const*>(f.data() + body + 4)), f.size());
    // Page width 32 for a width of 21.
    EXPECT_EQ(GetBE16(reinterpret_cast<std::uint8_t const*>(f.data() + 20 + 16)), 32u);

    // 8 planes from indices: a full CMAP, no thumbnail.
    std::vector<unsigned char> idx(21 * 5);
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = (unsigned char)(i % 16);
    Pixel pal[16];
    for (int i = 0; i < 16; ++i)
        pal[i] = Opaque(unsigned(i * 16), 0, 255);
    ASSERT_EQ(SaveILBM8((folder / "c.iff").c_str(), idx.data(), 21, 5, pal, 16), 1);
    std::string const g = folder.ReadFile("c.iff");
    EXPECT_EQ(g.find("XS24"), std::string::npos);
    std::size_t const cmap = g.find("CMAP");
    EXPECT_EQ(GetBE32(reinterpret_cast<std::uint8_t const*>(g.data() + cmap + 4)), 768u);
    b = load("c.iff", &r);
    for (int i = 0; i < 21 * 5; ++i)
        EXPECT_EQ(b->pixels[i], pal[i % 16]) << i;

    EXPECT_EQ(SauveIFF24((folder / "no/such.iff").c_str(), image.get()), -1);
}
