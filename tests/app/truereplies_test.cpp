// Replies and refusals that say what is true: a save that writes nothing
// answers a failure and says why, once; a name that holds no regular file is
// no stem for a file written beside it; a refused number is named as the
// script gave it; a memory refusal names the bound that refused it; a damaged
// movie is named as a movie, with why it cannot be read.
#include "colour/palette.h"
#include "core/filltext.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "formats/filemode.h"
#include "core/limits.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxmsg.h"
#include "project/multiproject.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/outsidesizes.h"
#include "raster/blockbudget.h"
#include "raster/blocklimits.h"
#include "tests/app/saidfixture.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/support/specialfiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nTrueReplies {

std::string Script(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

std::string Le(std::uint32_t v, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char((v >> (8 * i)) & 0xff);
    return s;
}

// An 8-bit BMP of w x h of some hundred bytes, its runs ending at once: every
// pixel the first colour.
std::string Rle8Bmp(int w, int h)
{
    std::string const palette = Le(0x00336699, 4) + std::string(255 * 4, '\0');
    std::string const data("\x00\x01", 2);
    std::uint32_t const offset = 14 + 40 + std::uint32_t(palette.size());
    return "BM" + Le(offset + std::uint32_t(data.size()), 4) + Le(0, 4) + Le(offset, 4) + Le(40, 4) +
           Le(std::uint32_t(w), 4) + Le(std::uint32_t(h), 4) + Le(1, 2) + Le(8, 2) + Le(1, 4) +
           Le(std::uint32_t(data.size()), 4) + Le(2835, 4) + Le(2835, 4) + Le(256, 4) + Le(0, 4) + palette + data;
}

class TrueReplies : public SaidTest {
protected:
    TrueReplies() : SaidTest(cHeard::kWarnings | cHeard::kQuestions) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        mMode = GetFileMode();
        ASSERT_NE(OpenStackPanelProject(64, 48, "replies"), nullptr);
        FillDefaultPaletteGlobal();
    }
    void TearDown() override
    {
        FreeAllPalettes();
        SetFileMode(mMode);
        CloseStackPanelProject();
        SetOutsideMemoryLimit(0);
        SaidTest::TearDown();
    }

    // The one thing said since the last call, "" when none; fails on more.
    std::string Heard()
    {
        std::vector<std::string> said;
        said.swap(Said());
        EXPECT_LE(said.size(), 1u) << said.back();
        return said.empty() ? std::string() : said.front();
    }

    bool Exists(std::string const& name) const { return std::filesystem::exists(mFolder / name); }

    ShippedTexts mTexts;
    int mMode = 0;
};

// A brush the save cannot copy is not written: the save answers a failure
// and says why, once.
TEST_F(TrueReplies, ABrushSaveThatWritesNothingAnswersAFailureAndSaysWhy)
{
    ASSERT_TRUE(mTexts.Loaded());
    std::string const png = mFolder / "b.png";
    Script("vl_savemode png");
    // A brush of 1200 x 1000 pixels of a file of 1 KB, and memory for it alone.
    mFolder.WriteFile("wide.bmp", Rle8Bmp(1200, 1000));
    Script("vl_loadbrush " + (mFolder / "wide.bmp"));
    ASSERT_EQ(Script("vl_brushinfo").rfind("1200 1000 ", 0), 0u) << Script("vl_brushinfo");
    ASSERT_EQ(Heard(), "");
    SetOutsideMemoryLimit(BudgetUsedBytes() + BlockBytes(1200, 1000) / 2);
    EXPECT_EQ(Script("vl_savebrush " + png), "ERROR -1");
    EXPECT_EQ(Heard(), LoadRefusalText(MemoryRefusal(BlockBytes(1200, 1000), 1200, 1000)));
    EXPECT_FALSE(Exists("b.png"));

    // With memory, it is written.
    SetOutsideMemoryLimit(0);
    EXPECT_EQ(Script("vl_savebrush " + png), "");
    EXPECT_EQ(Heard(), "");
    EXPECT_TRUE(Exists("b.png"));
}

// A name that holds a device, a FIFO or a folder is what the user named: no
// save writes <name> with its extension beside it.
TEST_F(TrueReplies, ANameThatHoldsNoRegularFileIsNoStemForASave)
{
    ASSERT_TRUE(mTexts.Loaded());
    std::filesystem::create_symlink("/dev/full", mFolder / "full");
    std::filesystem::create_directory(mFolder / "folder");
    ASSERT_TRUE(nSpecialFiles::Make(nSpecialFiles::eKind::kFifo, mFolder / "fifo"));
    Script("vl_brushcut 0 0 8 8");
    for (char const* mode : {"png", "deep"}) {
        Script(std::string("vl_savemode ") + mode);
        for (char const* command : {"vl_saveimage", "vl_savedisplay", "vl_savesequence", "vl_savebrush", "vl_savepalette"})
            for (char const* name : {"full", "fifo", "folder"}) {
                std::string const line = std::string(command) + " " + (mFolder / name);
                EXPECT_EQ(Script(line), "ERROR -1") << line << " in " << mode;
                std::string const said = Heard();
                EXPECT_EQ(said.rfind(FillText(GetLocalString(70660), {}, {mFolder / name}), 0), 0u) << said;
                std::vector<std::string> beside;
                for (auto const& e : std::filesystem::directory_iterator(mFolder.Path()))
                    if (e.path().filename().string().rfind(name, 0) == 0 && e.path().filename() != name)
                        beside.push_back(e.path().filename().string());
                EXPECT_TRUE(beside.empty()) << line << " wrote " << beside.front();
            }
    }
}

// A side that the page's refusal could not say as its number is refused in
// the word the script gave, whichever command takes it; one it can say goes
// on to the page's own words.
TEST_F(TrueReplies, ARefusedSideIsNamedAsTheScriptGaveIt)
{
    ASSERT_TRUE(mTexts.Loaded());
    constexpr int kNoNumber = 70206, kBeyond = 70207, kBelow = 70208;
    struct Case {
        char const* word;
        int text; // 0: the page's own refusal of the size read
    } const cases[] = {
        {"abc", kNoNumber}, {"nan", kNoNumber}, {"1e300", kBeyond}, {"inf", kBeyond},
        {"2147483648", kBeyond}, {"16777215.5", kBeyond}, {"-1e300", kBelow}, {"-0.5", kBelow},
        {"40000", 0}, {"0", 0}, {"-2147483648", 0},
    };
    for (Case const& c : cases)
        for (std::string const& line : {"vl_resizepage " + std::string(c.word) + " 30",
                                        "vl_resizepage 30 " + std::string(c.word),
                                        "vl_projectnew p " + std::string(c.word) + " 30"}) {
            bool const first = line.find(" 30 ") == std::string::npos;
            std::string const reply = Script(line);
            EXPECT_TRUE(reply == "ERROR -1" || reply.empty()) << line << ": " << reply;
            std::string const said = Heard();
            if (c.text) {
                EXPECT_EQ(said, FillText(GetLocalString(c.text), {nLimits::kPageSide}, {c.word})) << line;
                continue;
            }
            long long const side = std::stoll(c.word);
            EXPECT_EQ(said, LoadRefusalText(PageRefusal(side < 1 ? eSizeRefusal::kSideBelowOne
                                                                 : eSizeRefusal::kSideBeyondLargest,
                                                        first ? side : 30, first ? 30 : side)))
                << line;
        }
    // A long word is said cut, its start kept.
    std::string const longWord(600, 'w');
    EXPECT_EQ(Script("vl_resizepage " + longWord), "ERROR -1");
    EXPECT_EQ(Heard(), FillText(GetLocalString(kNoNumber), {}, {std::string(kRexxNumberWordBytes, 'w') + "\u2026"}));
    EXPECT_EQ(cMultiProject::Current()->mWidth, 64);
}

// A picture whose pixels the image cache cannot hold, though the memory could:
// the refusal names the cache and what it holds, not the memory free.
TEST_F(TrueReplies, AMemoryRefusalNamesTheBoundThatRefused)
{
    ASSERT_TRUE(mTexts.Loaded());
    // The cache of its memory part alone (no file beside it): 64 MiB; memory for 16 GiB.
    FreeCacheFile();
    SetCacheMemSize(std::int64_t(64) << 20);
    ResizeCache();
    SetOutsideMemoryLimit(std::uint64_t(16) << 30);
    std::uint64_t const capacity = CacheCapacityBytes();
    ASSERT_LT(capacity, std::uint64_t(5000) * 5000 * 4);
    mFolder.WriteFile("big.bmp", Rle8Bmp(5000, 5000));
    std::uint64_t const asked = std::uint64_t(5000) * 5000 * 4;
    std::string const cache = LoadRefusalText(RefuseCacheRoom(1, 5000, 5000, asked, capacity));
    // The brush is made of the frames left where they lie.
    EXPECT_EQ(Script("vl_loadbrushanim " + (mFolder / "big.bmp") + " preload"), "1");
    EXPECT_EQ(Heard(), cache);
    // A page of that size: the same bound.
    EXPECT_EQ(Script("vl_projectnew big 5000 5000"), "");
    EXPECT_EQ(Heard(), cache);
    // Frames: their count and the bytes of them all.
    mFolder.WriteFile("frames.bmp", Rle8Bmp(2000, 2000));
    EXPECT_EQ(LoadRefusalText(SequenceStoreRefusal(2000, 2000, 5)),
              LoadRefusalText(RefuseCacheRoom(5, 2000, 2000, std::uint64_t(5) * 2000 * 2000 * 4, capacity)));
    EXPECT_NE(LoadRefusalText(RefuseCacheRoom(5, 2000, 2000, 1, 1)).find("5 frames"), std::string::npos);
}

// A QuickTime movie made by ffmpeg (16 x 16, 10 frames) whose counts are
// damaged is said to be a QuickTime movie that cannot be read, and why, by
// every load that takes a movie; the file's description stays that of a file
// that cannot be described.
TEST_F(TrueReplies, ADamagedMovieIsNamedAsAMovieAndWhy)
{
    ASSERT_TRUE(mTexts.Loaded());
    std::ifstream in(VELMORA_TEST_DATA "/movies/qtrle16x16.mov", std::ios::binary);
    std::string const movie((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(movie.size(), 1000u);
    mFolder.WriteFile("whole.mov", movie);
    EXPECT_EQ(Script("vl_fileinfo " + (mFolder / "whole.mov")), "16 16 10");
    // A 32-bit count at a place after an atom's name.
    auto damaged = [&](char const* atom, std::size_t after, std::uint32_t count) {
        std::string bytes = movie;
        std::size_t const at = bytes.find(atom);
        EXPECT_NE(at, std::string::npos) << atom;
        for (int i = 0; i < 4; ++i)
            bytes[at + after + std::size_t(i)] = char(count >> (24 - 8 * i));
        return bytes;
    };
    std::string const tables = GetLocalString(70108);
    struct Case {
        char const* name;
        std::string bytes;
        std::string why;
    } const cases[] = {
        {"sizes.mov", damaged("stsz", 12, 1000000), tables},        // the sample sizes' count
        {"chunks.mov", damaged("stco", 8, 0x7fffffff), tables},     // the chunk offsets' count
        {"nocodec.mov", damaged("stsd", 8, 0), "invalid data found when processing input"}, // no sample description
    };
    for (Case const& c : cases) {
        mFolder.WriteFile(c.name, c.bytes);
        std::string const path = mFolder / c.name;
        std::string const words = LoadRefusalText(RefuseMovie("QuickTime", c.why));
        for (char const* load : {"vl_loadimage", "vl_loadsequence", "vl_loadproject", "vl_loadbrushanim"}) {
            Script(std::string(load) + " " + path);
            std::string const said = Heard();
            EXPECT_NE(said.find(words), std::string::npos) << load << " " << c.name << ": " << said;
        }
        EXPECT_EQ(Script("vl_fileinfo " + path), "0 0 0") << c.name;
        EXPECT_EQ(Heard(), "") << c.name;
    }
}

} // namespace nTrueReplies
