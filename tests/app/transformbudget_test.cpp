// The program's own transforms of the brush, the page and the spare, run through
// the script command table under an imposed memory limit: each either is made
// within the block budget or is refused once, with the size asked and what is
// free, leaving everything as it was; no block is taken beside the budget.
#include "core/loadrefusal.h"
#include "formats/pngfile.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/field.h"
#include "raster/blockbudget.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"

#include "tests/app/saidfixture.h"
#include "tests/support/saidrefusal.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/playback/flcbuilder.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <string>

namespace nTransformBudget {

std::string Script(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

std::uint64_t Sum(RGBABlock const* b)
{
    if (!b || !b->pixels)
        return 0;
    std::uint64_t h = 1469598103934665603ull ^ std::uint64_t(b->width) ^ (std::uint64_t(b->height) << 32);
    for (std::size_t i = 0, n = std::size_t(b->width) * std::size_t(b->height); i < n; ++i)
        h = (h ^ b->pixels[i]) * 1099511628211ull;
    return h;
}

// Bytes the process's allocator has handed out and not taken back.
std::uint64_t HeapInUse()
{
    struct mallinfo2 const m = mallinfo2();
    return std::uint64_t(m.uordblks) + std::uint64_t(m.hblkhd);
}

// What a transform may change: the brush (its record, settings and pixels),
// the page and the spare.
struct cState {
    std::string info;
    cb_ImageAnim const* changed = nullptr;
    int flipX = 0, flipY = 0, border = 0, width = 0, height = 0;
    double rotation = 0;
    std::uint64_t brush = 0, page = 0, spare = 0;
    bool operator==(cState const&) const = default;
};

cState Now()
{
    cState s;
    s.info = Script("vl_brushinfo");
    if (Custombrush16Tool* t = GetCustombrushRecord()) {
        s.changed = t->ChangedBrush;
        s.flipX = t->FlipX;
        s.flipY = t->FlipY;
        s.border = t->Border;
        s.width = t->Width;
        s.height = t->Height;
        s.rotation = t->Rotation;
        cb_ImageAnim* inUse = t->ChangedBrush ? t->ChangedBrush : t->Brush;
        s.brush = inUse ? Sum(inUse->Image) : 0;
    }
    s.page = Sum(HImage.page);
    s.spare = Sum(HImage.spare);
    return s;
}

std::ostream& operator<<(std::ostream& out, cState const& s)
{
    return out << s.info << " flip " << s.flipX << s.flipY << " border " << s.border << " size " << s.width << "x"
               << s.height << " rotation " << s.rotation << " brush " << s.brush << " page " << s.page << " spare "
               << s.spare;
}

// The page of a project this size, and the brush, of kBrushW x kBrushH: large
// enough that every block of theirs is far beyond what else a command takes.
constexpr int kPageW = 300, kPageH = 200;
constexpr int kBrushW = 400, kBrushH = 300;
// What a command may take beside the blocks it makes, in the heap: records, lists, text.
constexpr std::uint64_t kSlack = 64 << 10;

class TransformBudget : public SaidTest {
protected:
    TransformBudget() : SaidTest(eHeard::kQuestions) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        ASSERT_NE(OpenStackPanelProject(kPageW, kPageH, "budget"), nullptr);
        ASSERT_NE(HImage.page, nullptr);
        for (int y = 0; y < kPageH; ++y)
            for (int x = 0; x < kPageW; ++x)
                HImage.page->rows[y][x] = nPixel::Make(255, unsigned(x), unsigned(y), 7);
        // A brush whose every row and column differs, from a file.
        RGBABlock* picture = AllocBlock(kBrushW, kBrushH);
        ASSERT_NE(picture, nullptr);
        for (int y = 0; y < kBrushH; ++y)
            for (int x = 0; x < kBrushW; ++x)
                picture->rows[y][x] = nPixel::Make(255, unsigned(x * 7), unsigned(y * 3), unsigned(x ^ y));
        mBrushFile = mFolder / "brush.png";
        ASSERT_EQ(SavePNG32(mBrushFile.c_str(), picture), 1);
        rgbablock_free(picture);
        // Footage of kBrushW x kBrushH, three frames that change nothing.
        std::string flc = nFlcBuilder::Header(0xAF12, 3, kBrushW, kBrushH, 8, 40);
        for (int i = 0; i < 3; ++i)
            flc += nFlcBuilder::Frame({});
        mFolder.WriteFile("footage.flc", flc);
    }
    void TearDown() override
    {
        SetOutsideMemoryLimit(0);
        CloseStackPanelProject();
        SaidTest::TearDown();
    }
    // The brush loaded and the spare made, with the limit as the machine's.
    void Start()
    {
        SetOutsideMemoryLimit(0);
        ASSERT_EQ(Script("vl_loadbrush " + mBrushFile), "");
        ASSERT_EQ(Script("vl_sparecopy"), "");
        ASSERT_NE(HImage.spare, nullptr);
        // The spare differs from the page, each time anew.
        HImage.spare->rows[0][0] = 0x12345678u + ++mStarts;
        Said().clear();
    }

    ShippedTexts mTexts;
    std::string mBrushFile;
    unsigned mStarts = 0;
};

// The transforms the command table holds for the brush, the page and the spare.
struct cCommand {
    char const* line;
    bool makesBlock;         // takes a new block of the brush's or the page's size
    bool interlaced = false; // run on an interlaced project (lower field first)
    bool footage = false;    // the footage file follows the command
};
cCommand const kCommands[] = {
    {"vl_flipx", true},
    {"vl_flipy", true},
    {"vl_brushrotate 1 1", true},
    {"vl_brushoutline", true},
    {"vl_brushstretch 500 350", true},
    {"vl_brush 10 10 250 150 0 0", true},
    {"vl_loadbrushanim", true, false, true},
    {"vl_flipimagex", false},
    {"vl_flipimagey", false},
    {"vl_flipimagey", true, true},
    {"vl_sparecopy", false},
    {"vl_spareswap", false},
};

} // namespace nTransformBudget

using namespace nTransformBudget;

TEST_F(TransformBudget, EachTransformIsMadeWithinTheBudgetOrRefusedOnceLeavingAllAsItWas)
{
    ASSERT_TRUE(mTexts.Loaded());
    for (cCommand const& c : kCommands) {
        std::string const line = std::string(c.line) + (c.footage ? " " + (mFolder / "footage.flc") : "");
        cMultiProject::Current()->mFieldOrder = c.interlaced ? nField::kLowerFirst : nField::kNoFieldOrder;
        // No room beside what the budget counts now: a new block is refused.
        Start();
        cState const before = Now();
        std::uint64_t const live = LiveBlockBytes(), heap = HeapInUse();
        SetOutsideMemoryLimit(BudgetUsedBytes());
        cHeardRefusals heard;
        Script(line);
        SetOutsideMemoryLimit(0);
        if (c.makesBlock) {
            ASSERT_EQ(Said().size(), 1u) << c.line;
            EXPECT_TRUE(SaidRefusal(heard, Said(), eLoadRefusal::kMemory)) << c.line;
            EXPECT_NE(Said()[0].find(" × "), std::string::npos) << c.line << ": " << Said()[0];
            EXPECT_NE(Said()[0].find(" asked, "), std::string::npos) << c.line << ": " << Said()[0];
            EXPECT_EQ(Now(), before) << c.line;
        } else {
            EXPECT_TRUE(Said().empty()) << c.line << ": " << Said().front();
        }
        EXPECT_EQ(LiveBlockBytes(), live) << c.line;
        EXPECT_LE(HeapInUse(), heap + kSlack) << c.line;

        // Room for it: it is made, and what it holds more the budget counts.
        Start();
        cState const start = Now();
        std::uint64_t const live2 = LiveBlockBytes(), heap2 = HeapInUse();
        SetOutsideMemoryLimit(BudgetUsedBytes() + (std::uint64_t(64) << 20));
        Script(line);
        SetOutsideMemoryLimit(0);
        EXPECT_TRUE(Said().empty()) << c.line << ": " << Said().front();
        EXPECT_NE(Now(), start) << c.line;
        std::uint64_t const grown = LiveBlockBytes() > live2 ? LiveBlockBytes() - live2 : 0;
        EXPECT_LE(HeapInUse(), heap2 + grown + kSlack) << c.line;
    }
    cMultiProject::Current()->mFieldOrder = nField::kNoFieldOrder;
}
