#include "stackfixture.h"

#include "core/error.h"

#include "tests/support/sanitizerslowdown.h"

#include <chrono>
#include <cstring>
#include <thread>

using namespace nStackTest;

namespace {

class StackRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLog.calls.clear();
        for (int i = 0; i < 16; ++i)
            src.pixels[i] = 0xff000000u | Pixel(i);
        dst.Fill(0x12345678u);
    }
    std::string Render(cFilter const* stop = nullptr)
    {
        cRenderContext ctx = Context(4, 4);
        cError* error = stack.RenderUpTo(&src, &dst, stop, ctx);
        std::string const message = error ? error->Message() : "";
        cError::Delete(error);
        return message;
    }
    int Red(int i) const { return int((dst.pixels[i] >> 16) & 0xff); }

    cStack stack{cWString(L"test")};
    RGBABlock src{4, 4, true};
    RGBABlock dst{4, 4, true};
};

TEST_F(StackRender, ErrorsLeaveTheDestination)
{
    EXPECT_EQ(Render(), "NOFILTERS");
    auto* first = new cAddFilter(&stack, 1, true);
    first->Active(false);
    stack.AddFilter(first);
    EXPECT_EQ(Render(), "NOTHINGTORENDER");
    first->Active(true);
    stack.AddFilter(new cAddFilter(&stack, 2, true));
    EXPECT_EQ(Render(first), "NOTHINGTORENDER");
    EXPECT_EQ(dst.pixels[0], 0x12345678u);
    EXPECT_TRUE(gLog.calls.empty());
}

TEST_F(StackRender, ChainsInPlaceAndSourceToDestinationFilters)
{
    // (in place flags, expected renders); each filter adds 1 to red.
    struct cCase {
        std::vector<bool> inPlace;
        std::vector<std::pair<int, bool>> calls;
    } const cases[] = {
        {{true, true, true}, {{0, true}, {1, true}, {2, true}}},
        {{false, false}, {{0, false}, {1, false}}},
        {{false, true, false}, {{0, false}, {1, true}, {2, false}}},
        {{true, false, false, false}, {{0, true}, {1, false}, {2, false}, {3, false}}},
    };
    for (auto const& c : cases) {
        cStack s(cWString(L"t"));
        for (size_t i = 0; i < c.inPlace.size(); ++i)
            s.AddFilter(new cAddFilter(&s, int(i), c.inPlace[i]));
        gLog.calls.clear();
        dst.Fill(0);
        cRenderContext ctx = Context(4, 4);
        EXPECT_EQ(s.Render(&src, &dst, ctx), nullptr);
        EXPECT_EQ(gLog.calls, c.calls);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(dst.pixels[i], src.pixels[i] + (Pixel(c.inPlace.size()) << 16));
    }
    EXPECT_EQ(src.pixels[3], 0xff000003u);
}

TEST_F(StackRender, StopsBeforeTheStopFilterAndSkipsInactiveOnes)
{
    auto* a = new cAddFilter(&stack, 0, false);
    auto* b = new cAddFilter(&stack, 1, true);
    auto* c = new cAddFilter(&stack, 2, false);
    auto* d = new cAddFilter(&stack, 3, true);
    stack.AddFilter(a);
    stack.AddFilter(b);
    stack.AddFilter(c);
    stack.AddFilter(d);
    b->Active(false);
    EXPECT_EQ(Render(d), "");
    EXPECT_EQ(gLog.calls, (std::vector<std::pair<int, bool>>{{0, false}, {2, false}}));
    EXPECT_EQ(Red(5), 2);
}

TEST_F(StackRender, CancelLeavesTheSourceAndIsNoError)
{
    auto* first = new cAddFilter(&stack, 0, false);
    first->abortHere = true;
    stack.AddFilter(first);
    stack.AddFilter(new cAddFilter(&stack, 1, true));
    stack.AddFilter(new cAddFilter(&stack, 2, false));
    cRenderContext ctx = Context(4, 4);
    EXPECT_EQ(stack.Render(&src, &dst, ctx), nullptr);
    EXPECT_EQ(gLog.calls.size(), 1u);
    EXPECT_EQ(std::memcmp(dst.pixels, src.pixels, 16 * sizeof(Pixel)), 0);
    EXPECT_TRUE(ctx.abort.load());
}

std::atomic<int> gStopQuestions{0};
bool CountedYes()
{
    ++gStopQuestions;
    return true;
}

// Sleeps through the watchdog's first question.
class cSlowFilter : public cAddFilter {
public:
    using cAddFilter::cAddFilter;
    void Render(RGBABlock* dst, cRenderContext const& context) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
        cAddFilter::Render(dst, context);
    }
};

TEST_F(StackRender, WatchdogAsksOnlyAfterASecond)
{
    SetUserStopQuery(CountedYes);
    stack.AddFilter(new cAddFilter(&stack, 0, true));
    stack.AddFilter(new cAddFilter(&stack, 1, false));
    gStopQuestions = 0;
    EXPECT_EQ(Render(), "");
    EXPECT_EQ(gStopQuestions.load(), 0);
    EXPECT_EQ(Red(0), 2);

    cStack slow(cWString(L"slow"));
    slow.AddFilter(new cSlowFilter(&slow, 0, true));
    slow.AddFilter(new cAddFilter(&slow, 1, true));
    gLog.calls.clear();
    cRenderContext ctx = Context(4, 4);
    auto const start = std::chrono::steady_clock::now();
    EXPECT_EQ(slow.Render(&src, &dst, ctx), nullptr);
    SetUserStopQuery(nullptr);
    EXPECT_EQ(gStopQuestions.load(), 1);
    EXPECT_TRUE(ctx.abort.load());
    EXPECT_EQ(gLog.calls.size(), 1u);
    EXPECT_EQ(std::memcmp(dst.pixels, src.pixels, 16 * sizeof(Pixel)), 0);
    // No wait beyond the slow filter itself: an end, with room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10 * kSanitizerSlowdown));
}

// Notes the block each render writes and the context's scratch image.
class cBlockFilter : public cAddFilter {
public:
    using cAddFilter::cAddFilter;
    void Render(RGBABlock* dst, cRenderContext const& context) override
    {
        Note(dst, context);
        cAddFilter::Render(dst, context);
    }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override
    {
        Note(dst, context);
        cAddFilter::Render(src, dst, context);
    }
    std::vector<RGBABlock const*> written, scratch;

private:
    void Note(RGBABlock const* dst, cRenderContext const& context)
    {
        written.push_back(dst);
        scratch.push_back(context.RenderBlock());
    }
};

TEST_F(StackRender, WorkBlocksAreKeptFromOneRenderToTheNextAndTheLastFilterWritesTheDestination)
{
    // Two filters that swap the blocks, then one: the last one writes dst either way.
    for (int count : {2, 1}) {
        cStack s(cWString(L"t"));
        std::vector<cBlockFilter*> filters;
        for (int i = 0; i <= count; ++i) {
            filters.push_back(new cBlockFilter(&s, i, i == 0));
            s.AddFilter(filters.back());
        }
        for (int round = 0; round < 2; ++round) {
            cRenderContext ctx = Context(4, 4);
            EXPECT_EQ(s.Render(&src, &dst, ctx), nullptr);
            for (int i = 0; i < 16; ++i)
                ASSERT_EQ(dst.pixels[i], src.pixels[i] + (Pixel(count + 1) << 16)) << count;
        }
        EXPECT_EQ(filters.back()->written, (std::vector<RGBABlock const*>{&dst, &dst})) << count;
        // The block between the filters and the scratch image, the same in both renders.
        for (cBlockFilter const* f : filters) {
            std::size_t const half = f->written.size() / 2;
            ASSERT_EQ(f->written.size(), 2 * half);
            for (std::size_t i = 0; i < half; ++i) {
                EXPECT_EQ(f->scratch[i], f->scratch[half + i]) << count;
                EXPECT_EQ(f->written[i], f->written[half + i]) << count;
            }
        }
        EXPECT_EQ(s.WorkBytes(), 2 * 16 * long(sizeof(Pixel))) << count;
        s.ReleaseWorkBlocks();
        EXPECT_EQ(s.WorkBytes(), 0) << count;
    }
    // A context that made its own scratch image keeps it.
    cStack s(cWString(L"t"));
    auto* f = new cBlockFilter(&s, 0, true);
    s.AddFilter(f);
    cRenderContext ctx = Context(4, 4);
    RGBABlock* own = ctx.RenderBlock();
    EXPECT_EQ(s.Render(&src, &dst, ctx), nullptr);
    ASSERT_FALSE(f->scratch.empty());
    for (RGBABlock const* block : f->scratch)
        EXPECT_EQ(block, own);
    EXPECT_EQ(s.WorkBytes(), 0);
}

// Renders its own stack twice at a smaller size from inside the stack's
// render, then reads what the outer render holds.
class cNestingFilter : public cAddFilter {
public:
    cNestingFilter(cStack* stack, int tag) : cAddFilter(stack, tag, false), mStack(stack) {}
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override
    {
        if (mDepth > 0) {
            context.RenderBlock();
            return cAddFilter::Render(src, dst, context);
        }
        RGBABlock* const scratch = context.RenderBlock();
        long long const before = mStack->WorkBytes();
        ++mDepth;
        RGBABlock small{2, 2, true};
        RGBABlock out{2, 2, true};
        for (int round = 0; round < 2; ++round) {
            cRenderContext inner = Context(2, 2);
            cError::Delete(mStack->Render(&small, &out, inner));
        }
        --mDepth;
        workKept = mStack->WorkBytes() == before;
        scratchKept = context.RenderBlock() == scratch && scratch->width == context.width;
        // The outer render's blocks are still its own: these write them.
        scratch->pixels[0] = 0;
        cAddFilter::Render(src, dst, context);
    }
    bool workKept = false;
    bool scratchKept = false;

private:
    cStack* mStack;
    int mDepth = 0;
};

TEST_F(StackRender, ARenderNestedInAnotherLeavesTheOuterRendersKeptBlocks)
{
    // Two filters that render into another block: the outer render works in
    // the kept second block and borrows the kept scratch image.
    cStack s(cWString(L"t"));
    auto* nesting = new cNestingFilter(&s, 0);
    s.AddFilter(nesting);
    s.AddFilter(new cAddFilter(&s, 1, false));
    dst.Fill(0);
    cRenderContext ctx = Context(4, 4);
    EXPECT_EQ(s.Render(&src, &dst, ctx), nullptr);
    EXPECT_TRUE(nesting->workKept);
    EXPECT_TRUE(nesting->scratchKept);
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(dst.pixels[i], src.pixels[i] + (Pixel(2) << 16)) << i;
    EXPECT_EQ(s.WorkBytes(), 2 * 16 * long(sizeof(Pixel)));
}

TEST(RenderContext, ScratchImagesAreMadeOnceOnDemand)
{
    cRenderContext ctx = Context(8, 3);
    RGBABlock* block = ctx.RenderBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block, ctx.RenderBlock());
    EXPECT_EQ(block->width, 8);
    EXPECT_EQ(ctx.RenderMask(), ctx.RenderMask());
}

// Neither render implemented: both defaults leave a copy of the source.
class cNoRenderFilter : public cFilter {
public:
    explicit cNoRenderFilter(bool inPlace) : cFilter(nullptr, cWString(L"N"), cWString(L"N"), true), mInPlace(inPlace) {}
    bool IsInPlace() const override { return mInPlace; }
    cAuid ClassAUID() const override { return kTestClassB; }
    cAuid BinAUID() const override { return kTestBin; }

private:
    bool mInPlace;
};

TEST_F(StackRender, DefaultRendersTurnIntoEachOtherAndEndWithACopy)
{
    for (bool inPlace : {true, false}) {
        cStack s(cWString(L"t"));
        s.AddFilter(new cNoRenderFilter(inPlace));
        s.AddFilter(new cAddFilter(&s, 1, !inPlace));
        dst.Fill(0);
        cRenderContext ctx = Context(4, 4);
        EXPECT_EQ(s.Render(&src, &dst, ctx), nullptr);
        EXPECT_EQ(Red(2), 1);
        EXPECT_EQ(dst.pixels[2] & 0xff, 2u);
    }
    // An in-place filter reached through the source-to-destination default.
    cAddFilter onlyInPlace(nullptr, 7, true);
    cRenderContext ctx = Context(4, 4);
    onlyInPlace.Render(&src, &dst, ctx);
    EXPECT_EQ(Red(4), 1);
}

TEST(StackBin, SharedWhileAUserHoldsIt)
{
    cBin* a = cStack::AcquireBin();
    cBin* b = cStack::AcquireBin();
    EXPECT_EQ(a, b);
    cStack::ReleaseBin(a);
    EXPECT_EQ(cStack::AcquireBin(), a);
    cStack::ReleaseBin(a);
    cStack::ReleaseBin(a);
    cBin* fresh = cStack::AcquireBin();
    ASSERT_NE(fresh, nullptr);
    cStack::ReleaseBin(fresh);
}

} // namespace
