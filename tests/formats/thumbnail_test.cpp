// Previews read from the chunks of IFF files.
#include "formats/bytepack.h"
#include "formats/thumbnail.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;

// High byte first, as IFF stores its numbers. A negative value keeps its two's complement bits, so
// -4 becomes FF FC, which the negative width case relies on.
Bytes BE16(int v)
{
    return Bytes{char((v >> 8) & 0xff), char(v & 0xff)};
}

Bytes BE32(std::uint32_t v)
{
    return BE16(int(v >> 16)) + BE16(int(v & 0xffff));
}

// A chunk with the given size word (the data's length unless told), padded to even.
Bytes Chunk(char const* id, Bytes const& data, long size = -1)
{
    // The size word can be made to disagree with the data, but the bytes written and the padding
    // follow the real length. The pad byte is not counted: 15 bytes of data give a size word of 15
    // and then one zero.
    Bytes c = Bytes(id, 4) + BE32(std::uint32_t(size < 0 ? data.size() : std::size_t(size))) + data;
    if (data.size() % 2)
        c += '\0';
    return c;
}

Bytes Form(char const* type, Bytes const& chunks)
{
    // The size covers the four bytes of the type and the chunks, but not "FORM" or the size word
    // itself.
    return "FORM" + BE32(std::uint32_t(4 + chunks.size())) + Bytes(type, 4) + chunks;
}

// An uncompressed preview whose pixel i has red i % 256, green 7, blue 9.
Bytes XS24(int w, int h, int compression = 0)
{
    Bytes d = BE16(w) + BE16(h) + BE16(compression);
    for (int i = 0; i < w * h; ++i)
        d += Bytes{char(i & 0xff), 7, 9};
    return Chunk("XS24", d);
}

Bytes BMHD(int depth)
{
    // Only the depth, at byte 8 of the 20, is set; the rest stay zero.
    Bytes d(20, '\0');
    d[8] = char(depth);
    return Chunk("BMHD", d);
}

Bytes CMAP()
{
    Bytes d;
    // The three channels run differently, so a swapped channel or a wrong index shows: entry 165
    // is (165, 90, 82).
    for (int i = 0; i < 256; ++i)
        d += Bytes{char(i), char(255 - i), char(i / 2)};
    return Chunk("CMAP", d);
}

// w x h indices (i * 5 % 256), packed.
Bytes TINY(int w, int h)
{
    // The output has room to spare, since packing data without runs can make it longer; only the n
    // bytes that were packed go into the chunk.
    std::vector<unsigned char> idx(std::size_t(w * h)), out(idx.size() * 2 + 16);
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = (unsigned char)(i * 5 % 256);
    int n = BytePack(idx.data(), out.data(), int(idx.size()));
    return Chunk("TINY", BE16(w) + BE16(h) + Bytes(reinterpret_cast<char*>(out.data()), std::size_t(n)));
}

struct Free {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, Free>;

class Thumbnail : public ::testing::Test {
protected:
    // Each call overwrites the same file, and the caller owns the block. A refused preview comes
    // back as an empty pointer.
    Block Read(Bytes const& file)
    {
        mFolder.WriteFile("f.iff", file);
        return Block(GetXS24((mFolder / "f.iff").c_str()));
    }
    TempFolder mFolder;
};

} // namespace

TEST_F(Thumbnail, XS24GivesAnOpaquePreviewAndReadsOn)
{
    Block b = Read(Form("DEEP", XS24(64, 48) + Chunk("DLOC", Bytes(8, '\0')) + Chunk("DBOD", "xx")));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 64);
    EXPECT_EQ(b->height, 48);
    EXPECT_EQ(b->pixels[0], nPixel::Make(255, 0, 7, 9));
    // Pixel 300 lies in the fifth row (4 * 64 + 44), and its red has wrapped to 44.
    EXPECT_EQ(b->pixels[300], nPixel::Make(255, 300 % 256, 7, 9));
    // An odd-sized preview with its pad byte, then more chunks.
    b = Read(Form("VLMP", XS24(3, 1) + Chunk("ABCD", "xyz") + Chunk("BODY", "")));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixels[2], nPixel::Make(255, 2, 7, 9));
}

TEST_F(Thumbnail, TinyOfADepth8PictureUsesThePalette)
{
    Block b = Read(Form("ILBM", BMHD(8) + CMAP() + TINY(10, 6) + Chunk("BODY", "")));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 10);
    EXPECT_EQ(b->height, 6);
    // Index 33 * 5 = 165 stays below 256, while 59 * 5 = 295 wraps to 39; 59 is also the last
    // pixel of the 10 x 6 preview.
    for (int i : {0, 1, 33, 59}) {
        const int k = i * 5 % 256;
        EXPECT_EQ(b->pixels[i], nPixel::Make(255, k, 255 - k, k / 2)) << i;
    }
    // The "TINY" replaces an earlier "XS24".
    b = Read(Form("ILBM", XS24(4, 4) + BMHD(8) + CMAP() + TINY(10, 6)));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 10);
}

TEST_F(Thumbnail, NoPreview)
{
    // Most cases spoil one thing. The negative width comes with 48 bytes, enough for 4 x 4 pixels,
    // so missing data is not what refuses it; 30006 is the 6 header bytes plus 100 * 100 * 3.
    // "\x05" stands apart from "ab" because the escape would otherwise take in those letters as
    // hex digits.
    struct Case {
        char const* what;
        Bytes file;
    } const cases[] = {
        {"depth 24", Form("ILBM", BMHD(24) + CMAP() + TINY(10, 6))},
        {"other form type", Form("ANIM", XS24(4, 4))},
        {"body first", Form("ILBM", Chunk("BODY", "abcd") + XS24(4, 4))},
        {"short header", Bytes("FORM\0\0", 6)},
        {"negative width", Form("DEEP", Chunk("XS24", BE16(-4) + BE16(4) + BE16(0) + Bytes(48, 'a')))},
        {"zero height", Form("DEEP", Chunk("XS24", BE16(4) + BE16(0) + BE16(0)))},
        {"data shorter than the size", Form("DEEP", Chunk("XS24", BE16(100) + BE16(100) + BE16(0) + "abc"))},
        {"size word beyond the file",
         Form("DEEP", Chunk("XS24", BE16(100) + BE16(100) + BE16(0) + "abc", 30006))},
        {"huge size word", Form("DEEP", Chunk("XS24", BE16(32767) + BE16(32767) + BE16(0), 0xfffffff0))},
        {"2-byte TINY", Form("ILBM", BMHD(8) + CMAP() + Chunk("TINY", "ab"))},
        {"TINY short of its pixels", Form("ILBM", BMHD(8) + Chunk("TINY", BE16(200) + BE16(200) + "\x05" "ab"))},
        {"TINY larger than its data can unpack",
         Form("ILBM", BMHD(8) + Chunk("TINY", BE16(32767) + BE16(32767) + "\x81\x01"))},
        {"compressed XS24 alone", Form("DEEP", XS24(2, 2, 1))},
        {"eleventh chunk", Form("DEEP", [] {
             // Ten chunks come first, so a preview that is valid in itself is refused for its
             // position alone.
             Bytes c;
             for (int i = 0; i < 10; ++i)
                 c += Chunk("ABCD", "xy");
             return c + XS24(2, 2);
         }())},
    };
    for (auto const& c : cases)
        EXPECT_EQ(Read(c.file), nullptr) << c.what;
}

TEST_F(Thumbnail, ChunksAreSkippedToTheirEnd)
{
    // A 1029-byte palette is skipped with its pad byte; a packed preview is
    // passed over; the next chunk is found.
    Block b = Read(Form("DEEP", Chunk("CMAP", Bytes(1029, 'c')) + XS24(2, 2, 1) + XS24(5, 2)));
    // The widths tell the previews apart: 2 for the one marked as packed, 5 for the one that must
    // be found.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 5);
    // An accepted palette of 1024 bytes.
    b = Read(Form("ILBM", BMHD(8) + Chunk("CMAP", Bytes(1024, '\x11')) + TINY(3, 3)));
    ASSERT_NE(b, nullptr);
    // Every palette byte is 0x11, so this shows that the longer palette is taken, not which entry
    // was looked up.
    EXPECT_EQ(b->pixels[8], nPixel::Make(255, 0x11, 0x11, 0x11));
}
