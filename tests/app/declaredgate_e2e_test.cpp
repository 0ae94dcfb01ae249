// Files of a few hundred bytes declaring pictures of 20000 x 20000 and more, read
// through every kind of entry the scripts have (sequence, brush, brush animation,
// File > Open of a picture): each is refused at its header, saying one true reason
// once, in a moment and without the memory of its declared size; a quit during
// such a load is answered at once; a movie's frame count is what its bytes hold.
#include "core/loadrefusal.h"
#include "formats/deep.h"
#include "formats/jpegfile.h"
#include "formats/pcx.h"
#include "formats/sun.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"

#include "tests/app/headlessrun.h"
#include "tests/app/shippedtexts.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nDeclaredGateTest {

using namespace nHeadlessRun;

using Block = RGBABlockPtr;

std::string Le16(unsigned v)
{
    return {char(v), char(v >> 8)};
}
std::string Le32(std::uint32_t v)
{
    return Le16(v & 0xffff) + Le16(v >> 16);
}
std::string Be16(unsigned v)
{
    return {char(v >> 8), char(v)};
}
std::string Be32(std::uint32_t v)
{
    return Be16(v >> 16) + Be16(v & 0xffff);
}

// A GIF whose screen and one image are side x side, with a few codes.
std::string Gif(unsigned side)
{
    std::string g = "GIF89a" + Le16(side) + Le16(side) + std::string{0, 0, 0};
    g += "\x2c" + Le16(0) + Le16(0) + Le16(side) + Le16(side) + std::string(1, '\0');
    g += char(8);
    for (int block = 0; block < 3; ++block)
        g += char(120) + std::string(120, '\x55');
    return g + std::string(1, '\0') + ";";
}

// A grey TIFF of side x side in one LZW strip of a hundred bytes.
std::string Tiff(std::uint32_t side)
{
    struct Tag {
        unsigned id, type;
        std::uint32_t value;
    };
    std::vector<Tag> const tags = {{256, 4, side}, {257, 4, side}, {258, 3, 8},   {259, 3, 5},
                                   {262, 3, 1},    {273, 4, 0},    {277, 3, 1},   {278, 4, side},
                                   {279, 4, 100}};
    std::uint32_t const data = 8 + 2 + 12 * std::uint32_t(tags.size()) + 4;
    std::string t = "II*" + std::string(1, '\0') + Le32(8) + Le16(unsigned(tags.size()));
    for (Tag const& tag : tags) {
        std::uint32_t const value = tag.id == 273 ? data : tag.value;
        t += Le16(tag.id) + Le16(tag.type) + Le32(1) + (tag.type == 3 ? Le16(value) + Le16(0) : Le32(value));
    }
    return t + Le32(0) + std::string(100, '\x80');
}

// A file the program's writer makes of a small picture, its header then declaring w x h.
std::string Written(TempFolder const& folder, char const* name, int (*write)(char const*, RGBABlock const*))
{
    Block small(AllocBlock(16, 16));
    EXPECT_TRUE(write((folder / name).c_str(), small.get()) >= 0);
    return folder.ReadFile(name);
}

std::string Deep(TempFolder const& folder, unsigned side)
{
    std::string d = Written(folder, "w.dip", SauveDeep);
    for (char const* chunk : {"DGBL", "DLOC"}) {
        std::size_t const at = d.find(chunk);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            d.replace(at + 8, 4, Be16(side) + Be16(side));
    }
    return d;
}

std::string Jpeg(TempFolder const& folder, unsigned side)
{
    std::string j = Written(folder, "w.jpg", [](char const* p, RGBABlock const* b) { return JPegcMain(90, p, b) - 1; });
    std::size_t const sof = j.find("\xff\xc0");
    EXPECT_NE(sof, std::string::npos);
    if (sof != std::string::npos)
        j.replace(sof + 5, 4, Be16(side) + Be16(side));
    return j;
}

std::string Pcx(TempFolder const& folder, unsigned side)
{
    std::string p = Written(folder, "w.pcx", [](char const* n, RGBABlock const* b) { return SavePCX24(n, b) - 1; });
    p.replace(8, 4, Le16(side - 1) + Le16(side - 1));
    p.replace(66, 2, Le16(side));
    return p;
}

std::string Sun(TempFolder const& folder, std::uint32_t side)
{
    std::string s = Written(folder, "w.ras", [](char const* n, RGBABlock const* b) { return SaveSun24(n, b) - 1; });
    s.replace(4, 8, Be32(side) + Be32(side));
    return s;
}

std::string Tga(unsigned side)
{
    std::string t(18, '\0');
    t[2] = 2;
    t.replace(12, 4, Le16(side) + Le16(side));
    t[16] = 24;
    return t + std::string(64, '\0');
}

// An FLC of 8 x 8 declaring `declared` frames and holding `held` frames that change nothing.
std::string Flc(unsigned declared, int held)
{
    std::string f = Le32(0) + Le16(0xAF12) + Le16(declared) + Le16(8) + Le16(8) + Le16(8) + Le16(0) + Le32(40);
    f.resize(128, '\0');
    for (int i = 0; i < held; ++i)
        f += Le32(16) + Le16(0xF1FA) + Le16(0) + std::string(8, '\0');
    return f;
}

struct Row {
    char const* command;
    char const* file;
    cLoadRefusal refusal;
};

// The peak resident size of the children waited for so far, in kilobytes.
long ChildrenPeakKb()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

TEST(DeclaredGate, FewBytesDeclaringHugePicturesAreRefusedAtTheirHeaderOnEveryEntry)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    TempFolder home;
    home.WriteFile("big.gif", Gif(20000));
    home.WriteFile("big.tif", Tiff(20000));
    home.WriteFile("big.dip", Deep(home, 20000));
    home.WriteFile("largest.dip", Deep(home, 32767));
    home.WriteFile("big.jpg", Jpeg(home, 32767));
    home.WriteFile("big.pcx", Pcx(home, 32767));
    home.WriteFile("big.tga", Tga(32767));
    home.WriteFile("big.ras", Sun(home, 32767));
    home.WriteFile("long.flc", Flc(65535, 4));
    Row const rows[] = {
        {"vl_loadsequence", "big.gif", RefuseBeyondFile()},
        {"vl_loadsequence", "big.dip", RefuseBeyondFile()},
        {"vl_loadsequence", "big.tif", RefuseBeyondFile()},
        {"vl_loadbrush", "big.gif", RefuseBeyondFile()},
        {"vl_loadbrush", "big.tif", RefuseBeyondFile()},
        {"vl_loadbrushanim", "big.gif", RefuseBeyondFile()},
        {"vl_loadbrushanim", "largest.dip", RefuseBeyondFile()},
        {"vl_loadproject", "big.jpg", RefuseBeyondFile()},
        {"vl_loadproject", "big.gif", RefuseBeyondFile()},
        {"vl_loadproject", "big.pcx", RefuseBeyondFile()},
        {"vl_loadproject", "big.tga", RefuseBeyondFile()},
        {"vl_loadproject", "big.ras", RefuseBeyondFile()},
    };
    std::string script = "vl_projectnew 'p' 64 48\nprint 'row -1'\n";
    int n = 0;
    for (Row const& r : rows)
        script += std::string(r.command) + " '" + (home / r.file) + "'\nprint 'row " + std::to_string(n++) + "'\n";
    script += "vl_loadsequence '" + (home / "long.flc") + "'\nprint 'frames [' result ']'\nvl_quit\n";
    Configuration(home, script);
    long const peakBefore = ChildrenPeakKb();
    Finished const f = RunHeadless(home, "", 120);
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_LT(f.cpuSeconds, 10.0 * kSanitizerSlowdown) << f.err;
    // Far below the gigabytes of the sizes declared (the program itself, under the
    // sanitizers, takes some hundreds of megabytes).
    long const peak = ChildrenPeakKb();
    if (peak > peakBefore) {
        EXPECT_LT(peak, 1500L * 1024) << f.err;
    }
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(std::string(rows[i].command) + " " + rows[i].file);
        std::string const start = "row " + std::to_string(i - 1) + "\n", stop = "row " + std::to_string(i) + "\n";
        std::size_t const from = f.err.find(start), to = f.err.find(stop);
        ASSERT_NE(from, std::string::npos) << f.err;
        ASSERT_NE(to, std::string::npos) << f.err;
        std::string const said = f.err.substr(from + start.size(), to - from - start.size());
        // Once, in the words of the refusal (after the file's name where it is given).
        std::string const words = LoadRefusalText(rows[i].refusal);
        int reasons = 0;
        for (std::size_t at = 0; at < said.size();) {
            std::size_t const end = said.find('\n', at);
            std::string const line = said.substr(at, end == std::string::npos ? std::string::npos : end - at);
            reasons += line == words ? 1 : 0;
            at = end == std::string::npos ? said.size() : end + 1;
        }
        EXPECT_EQ(reasons, 1) << said;
    }
    // 65535 frames declared, 4 held.
    EXPECT_NE(f.err.find("frames [ 4 ]"), std::string::npos) << f.err;
}

TEST(DeclaredGate, AQuitDuringASequenceLoadIsAnsweredAtOnce)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    TempFolder home;
    home.WriteFile("big.gif", Gif(20000));
    home.WriteFile("big.tif", Tiff(20000));
    // The loads again and again, so that the quit comes during one of them.
    Configuration(home, "vl_projectnew 'p' 64 48\n"
                        "print 'loading'\n"
                        "for i = 1 to 100000\n"
                        "vl_loadsequence '" + (home / "big.gif") + "'\n"
                        "vl_loadsequence '" + (home / "big.tif") + "'\n"
                        "end\n"
                        "print 'all loaded'\n"
                        "vl_quit\n");
    Finished const f = RunHeadless(home, "loading\n", 120);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_GE(f.afterSignal, 0.0) << f.err;
    EXPECT_LT(f.cpuAfterSignal, 1.0 * kSanitizerSlowdown) << f.err;
    EXPECT_EQ(f.err.find("all loaded"), std::string::npos) << f.err;
}

} // namespace nDeclaredGateTest
