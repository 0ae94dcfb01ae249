// The program's own transforms of the brush, the page and the spare, run through
// the script command table, and the filters of the program's own registry run on
// the page, under an imposed memory limit: each either is made within the block
// budget or is refused once, with the size asked and what is free, leaving
// everything as it was; no block is taken beside the budget.
#include "app/frameflip.h"
#include "core/cpuinfo.h"
#include "core/error.h"
#include "core/loadrefusal.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/filters/stylize/bevelmaps.h"
#include "filterstack/registeredfilters.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "formats/pngfile.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/projecthooks.h"
#include "raster/field.h"
#include "raster/blockbudget.h"
#include "raster/blocklimits.h"
#include "raster/heldmemory.h"
#include "raster/rgbablock.h"
#include "requester/gaugelock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"

#include "tests/app/saidfixture.h"
#include "tests/support/saidrefusal.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/playback/flcbuilder.h"
#include "tests/support/peakmemory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    TransformBudget() : SaidTest(cHeard::kWarnings | cHeard::kQuestions) {}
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
        Refusals().clear();
        Script(line);
        SetOutsideMemoryLimit(0);
        if (c.makesBlock) {
            ASSERT_EQ(Said().size(), 1u) << c.line;
            EXPECT_TRUE(SaidRefusal(Heard(), eLoadRefusal::kMemory)) << c.line;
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

namespace nFilterBudget {

using namespace nFilterStack;

// Whether the resident size tells what a render takes: not under the address
// sanitizer, whose allocator keeps what is freed a while.
#ifdef VELMORA_TEST_SANITIZED
constexpr bool kResidentTells = false;
#else
constexpr bool kResidentTells = true;
#endif
// Where it does, a page large enough that a plane of it (one byte a pixel) stands
// far above what a render takes beside its blocks: lines of scratch for each
// thread, tiles of scratch of a cache's size, records. Where it does not, what
// the budget counts is all there is to see, and a smaller page shows it as well
// in a sixteenth of the time every filter's renders take under the sanitizer.
constexpr int kW = kResidentTells ? 1600 : 400, kH = kResidentTells ? 1000 : 250;
constexpr std::uint64_t kSlackKb = 768;
// What a first render may make once beside: the heaps of the threads, tables, fonts.
constexpr std::uint64_t kFirstSlackKb = 3 << 10;
// Buffers from this size on are mapped apart: below a plane of the page of one
// byte a pixel, above a tile of scratch and a column of 128 pixels.
constexpr int kMapped = 1 << 20;
static_assert(!kResidentTells || (kMapped < kW * kH && kMapped > 4 * 128 * kH && kSlackKb * 1024 < kW * kH / 2));

using tBlock = std::unique_ptr<RGBABlock, void (*)(RGBABlock*)>;

// A limit that leaves no room for any new block: the blocks alive and what is
// held beside blocks (what the project holds in blocks stands for blocks alive
// or still to be made, room that a new block would take).
std::uint64_t NoRoom()
{
    return LiveBlockBytes() + HeldMemoryBytes(eHeldKind::kOther);
}

// Written through, so that what a render writes into it takes no fresh pages.
tBlock NewBlock()
{
    tBlock b(AllocBlock(kW, kH), rgbablock_free);
    if (b)
        std::memset(b->pixels, 0x5a, std::size_t(kW) * kH * sizeof(Pixel));
    return b;
}

bool Same(RGBABlock const* a, RGBABlock const* b)
{
    return std::memcmp(a->pixels, b->pixels, std::size_t(kW) * kH * sizeof(Pixel)) == 0;
}

// One render of the stack: whether it was refused, what the resident size grew
// by at its peak and what the blocks alive grew by at theirs.
struct cRender {
    bool refused = false;
    std::uint64_t grownKb = 0;
    std::uint64_t countedBytes = 0;
};

class FilterBudget : public SaidTest {
protected:
    FilterBudget() : SaidTest(cHeard::kWarnings | cHeard::kQuestions) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        // Every buffer of a plane of the page or more comes from the system and
        // goes back to it when freed, so that the resident size shows what a render
        // takes wherever it is taken; the scratch of a line stays with the threads.
        mallopt(M_MMAP_THRESHOLD, kMapped);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        // Two processors, as a small machine has: the scratch of lines each takes
        // stays far below a plane of the page.
        nOS::nCPUInfo::SetFakeProcessorCount(2);
        mPanel = OpenStackPanelProject(kW, kH, "filters");
        ASSERT_NE(mPanel, nullptr);
        ASSERT_NE(HImage.page, nullptr);
        ASSERT_NE(HImage.undo, nullptr);
        // An opaque disc of colours over a clear page, with a soft edge.
        ASSERT_NE(mOriginal, nullptr);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                double const dx = (x - kW / 2) / double(kW / 3), dy = (y - kH / 2) / double(kH / 3);
                double const d = dx * dx + dy * dy;
                unsigned const a = d < 0.8 ? 255u : d < 1.0 ? unsigned((1.0 - d) * 5 * 255) : 0u;
                mOriginal->rows[y][x] =
                    nPixel::Make(a, unsigned(x) % 256 * a / 255, unsigned(y) % 256 * a / 255, unsigned(x ^ y) % 256 * a / 255);
            }
    }
    void TearDown() override
    {
        SetOutsideMemoryLimit(0);
        nOS::nCPUInfo::SetFakeProcessorCount(0);
        // What the bevel keeps for the next render goes with the test.
        nBevel::DropKeptMaps();
        mOriginal.reset();
        CloseStackPanelProject();
        SaidTest::TearDown();
    }
    // The page and its untouched copy as the original.
    void Put()
    {
        std::memcpy(HImage.page->pixels, mOriginal->pixels, std::size_t(kW) * kH * sizeof(Pixel));
        std::memcpy(HImage.undo->pixels, mOriginal->pixels, std::size_t(kW) * kH * sizeof(Pixel));
    }
    // Renders the original into dst as the panel's apply does, with room bytes
    // beside what the budget counts (the machine's memory for UINT64_MAX).
    cRender Render(RGBABlock* dst, std::uint64_t room)
    {
        cStack* stack = mPanel->Stack();
        stack->ReleaseWorkBlocks();
        cMultiProject const* p = cMultiProject::Current();
        cRenderContext context(p->mWidth, p->mHeight, p->mFrameRate, p->mPixelRatio,
                               nField::eFieldOrder(p->mFieldOrder), 0, 0, 0, 1.0, false);
        std::srand(1);
        cRender r;
        SetOutsideMemoryLimit(room == UINT64_MAX ? 0 : room == 0 ? NoRoom() : BudgetUsedBytes() + room);
        std::uint64_t const live = LiveBlockBytes();
        ResetPeakBlockBytes();
        {
            nPeakMemory::cPeak const peak;
            cError* error = stack->Render(mOriginal.get(), dst, context);
            r.grownKb = peak.GrownKb();
            r.refused = error && std::strcmp(error->Message(), "NOMEM") == 0;
            EXPECT_TRUE(!error || r.refused) << error->Message();
            cError::Delete(error);
        }
        r.countedBytes = PeakBlockBytes() - live;
        SetOutsideMemoryLimit(0);
        stack->ReleaseWorkBlocks();
        return r;
    }

    ShippedTexts mTexts;
    cStackGUI* mPanel = nullptr;
    tBlock mOriginal = NewBlock();
};

} // namespace nFilterBudget

using namespace nFilterBudget;

// Every filter of the registry on the page. With no room beside what the budget
// counts, it is refused (the frame as it was) or needs no block (the frame as
// with room); either way nothing of the image's size is taken beside the budget.
// Applied from the panel with no room, a refusal is said once with the size asked
// and what is free, and the page is as it was. With room, what a render takes
// at its peak (and keeps for the next) the budget counts. A filter whose picture
// differs from render to render (a grain drawn anew) is held to all but the picture.
TEST_F(FilterBudget, EachRegisteredFilterIsRefusedOnceOrTakesItsBlocksWithinTheBudget)
{
    ASSERT_TRUE(mTexts.Loaded());
    std::uint64_t const alive = LiveBlockBytes();
    tBlock reference = NewBlock(), out = NewBlock(), applied = NewBlock();
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(applied, nullptr);
    std::size_t const bytes = std::size_t(kW) * kH * sizeof(Pixel);
    for (cRegisteredFilter const& line : kRegisteredFilters) {
        SCOPED_TRACE(line.name);
        cAuid const classId(line.classId, line.name);
        ASSERT_TRUE(cFilterRegistry::Has(classId));
        mPanel->DeleteAllFilters();
        cFilter* filter = cFilterRegistry::New(classId, cAuid(true, "<AUTO>"), mPanel->Stack(), nullptr);
        ASSERT_NE(filter, nullptr);
        mPanel->AddFilter(filter, -1);
        ASSERT_EQ(mPanel->Stack()->FilterCount(), 1);

        // The machine's memory: what the first render takes, and keeps, the budget
        // counts (beside what a first render makes once: the threads' heaps, tables).
        cRender const first = Render(reference.get(), UINT64_MAX);
        ASSERT_FALSE(first.refused);
        if (kResidentTells) {
            EXPECT_LE(first.grownKb, first.countedBytes / 1024 + kFirstSlackKb) << "counted " << first.countedBytes;
        }
        cRender const again = Render(out.get(), UINT64_MAX);
        ASSERT_FALSE(again.refused);
        bool const steady = Same(out.get(), reference.get());

        cRender const none = Render(out.get(), 0);
        if (none.refused || steady) {
            EXPECT_TRUE(Same(out.get(), none.refused ? mOriginal.get() : reference.get())) << none.refused;
        }
        if (kResidentTells) {
            EXPECT_LE(none.grownKb, kSlackKb) << "taken beside the budget";
        }
        EXPECT_EQ(none.countedBytes, 0u);

        cRender const room = Render(out.get(), std::uint64_t(64) << 20);
        EXPECT_FALSE(room.refused);
        if (steady) {
            EXPECT_TRUE(Same(out.get(), reference.get()));
        }
        if (kResidentTells) {
            EXPECT_LE(room.grownKb, room.countedBytes / 1024 + kSlackKb) << "counted " << room.countedBytes;
        }

        // From the panel: with room (twice, for the picture), then with none.
        bool applySteady = true;
        for (int i = 0; i < 2; ++i) {
            Put();
            Said().clear();
            std::srand(1);
            mPanel->DoApply();
            EXPECT_TRUE(Said().empty()) << Said().front();
            if (i == 1)
                applySteady = Same(HImage.page, applied.get());
            std::memcpy(applied->pixels, HImage.page->pixels, bytes);
        }
        Put();
        Said().clear();
        std::srand(1);
        SetOutsideMemoryLimit(NoRoom());
        Refusals().clear();
        mPanel->DoApply();
        SetOutsideMemoryLimit(0);
        if (none.refused) {
            ASSERT_EQ(Said().size(), 1u);
            EXPECT_TRUE(SaidRefusal(Heard(), eLoadRefusal::kMemory));
            EXPECT_NE(Said()[0].find(" asked, "), std::string::npos) << Said()[0];
            EXPECT_TRUE(Same(HImage.page, mOriginal.get()));
        } else {
            EXPECT_TRUE(Said().empty()) << Said().front();
            if (applySteady) {
                EXPECT_TRUE(Same(HImage.page, applied.get()));
            }
        }
    }
    mPanel->DeleteAllFilters();
    reference.reset();
    out.reset();
    applied.reset();
    nBevel::DropKeptMaps();
    // No block of the page's size stays (the panel's lines keep small icons).
    EXPECT_LE(LiveBlockBytes(), alive + (std::uint64_t(1) << 20));
}

namespace nSequenceBudget {

using namespace nFilterStack;

constexpr int kW = 64, kH = 48, kFrames = 4;

// An interlaced project whose animation layer of four frames, each its own
// picture, is the selection the runs go over.
class SequenceBudget : public SaidTest {
protected:
    SequenceBudget() : SaidTest(cHeard::kWarnings | cHeard::kQuestions) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        mHooks = GetProjectHooks();
        cProjectHooks hooks = mHooks;
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = 0;
            *last = kFrames - 1;
            return 1;
        };
        SetProjectHooks(hooks);
        mPanel = OpenStackPanelProject(kW, kH, "frames");
        ASSERT_NE(mPanel, nullptr);
        cMultiProject* p = cMultiProject::Current();
        p->mFieldOrder = nField::kLowerFirst;
        mLayer = PUNewLayerEx(p, nullptr, 2);
        ASSERT_NE(mLayer, nullptr);
        for (int i = 1; i < kFrames; ++i)
            mLayer->AddImage(mLayer->Stop());
        for (int f = 0; f < kFrames; ++f) {
            Block picture(AllocBlock(kW, kH));
            ASSERT_NE(picture, nullptr);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    picture->rows[y][x] = nPixel::Make(y < kH / 2 ? 255 : 0, unsigned(x * 4) * (y < kH / 2),
                                                       unsigned(y * 5 + f) * (y < kH / 2), 0);
            ASSERT_EQ(mLayer->mAnim->PutImage(picture.get(), f - mLayer->Start(), 0), 1);
            mFrames.push_back(Frame(f));
        }
        p->mCurrentLayer = mLayer;
        EXPECT_TRUE(p->SetCurrentFrame(0));
        ASSERT_EQ(mLayer->Edit(HImage.page, 0), 1);
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);
    }
    void TearDown() override
    {
        SetOutsideMemoryLimit(0);
        mPanel->DeleteAllFilters();
        nBevel::DropKeptMaps();
        CloseStackPanelProject();
        SetProjectHooks(mHooks);
        SaidTest::TearDown();
    }
    std::vector<Pixel> Frame(int f) const
    {
        Block b(AllocBlock(kW, kH));
        EXPECT_EQ(mLayer->DisplayRead(b.get(), f), 1);
        return b ? std::vector<Pixel>(b->pixels, b->pixels + kW * kH) : std::vector<Pixel>();
    }

    ShippedTexts mTexts;
    cProjectHooks mHooks;
    cStackGUI* mPanel = nullptr;
    cLayer* mLayer = nullptr;
    std::vector<std::vector<Pixel>> mFrames;
};

} // namespace nSequenceBudget

using namespace nSequenceBudget;

// A run over a selection of frames whose operation cannot have its blocks: the
// refusal is said once, not once a frame, and every frame keeps its pixels (the
// run's gauge, a window of its own, is not shown).
TEST_F(SequenceBudget, ARunOfFramesThatCannotHaveItsBlocksSaysSoOnceAndChangesNoFrame)
{
    ASSERT_TRUE(mTexts.Loaded());
    struct Case {
        char const* what;
        std::function<void(cStackGUI*)> run;
    } const cases[] = {
        // The turn of an interlaced page, field by field.
        {"flip", [](cStackGUI*) { FrameFlipY(); }},
        // The stack with a filter of a frame-sized map.
        {"stack",
         [](cStackGUI* panel) {
             panel->DeleteAllFilters();
             cRegisteredFilter const* bevel = FindRegisteredFilter("Bevel");
             ASSERT_NE(bevel, nullptr);
             panel->AddFilter(cFilterRegistry::New(cAuid(bevel->classId, bevel->name), cAuid(true, "<AUTO>"),
                                                   panel->Stack(), nullptr),
                              -1);
             panel->DoApply();
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Heard().Clear();
        SetOutsideMemoryLimit(nFilterBudget::NoRoom());
        LockGauge();
        c.run(mPanel);
        UnlockGauge();
        SetOutsideMemoryLimit(0);
        ASSERT_EQ(Said().size(), 1u);
        EXPECT_TRUE(SaidRefusal(Heard(), eLoadRefusal::kMemory));
        EXPECT_NE(Said()[0].find(" asked, "), std::string::npos) << Said()[0];
        for (int f = 0; f < kFrames; ++f)
            EXPECT_EQ(Frame(f), mFrames[std::size_t(f)]) << "frame " << f;
    }
}
