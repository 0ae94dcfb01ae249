// Sequences refused for their frames. Every place that asks whether a sequence
// of so many frames may be made (footage opened, a picture file opened as a
// project, a brush of footage timed to the project, the import panel's brush, a
// layer stretched) says once, of the count it refused, how many frames memory
// allows at that size.
#include "core/loadrefusal.h"
#include "core/panelloads.h"
#include "pluginhost/rexxmsg.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/outsidesizes.h"
#include "raster/blocklimits.h"
#include "raster/byteblock.h"
#include "raster/heldmemory.h"

#include "tests/app/saidfixture.h"
#include "tests/support/saidrefusal.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/playback/flcbuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nSequenceRefusals {

std::string Script(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

// An FLC of 8 x 8 at 25 frames a second whose frames change nothing.
std::string Flc(int frames)
{
    using namespace nFlcBuilder;
    std::string f = Header(0xAF12, frames, 8, 8, 8, 40);
    for (int i = 0; i < frames; ++i)
        f += Frame({});
    return f;
}

// The smallest memory limit at which a sequence of w x h may have `frames` frames.
std::uint64_t LimitFor(int w, int h, long long frames)
{
    std::uint64_t low = HeldMemoryBytes(), high = low + (std::uint64_t(1) << 30);
    while (low < high) {
        std::uint64_t const mid = low + (high - low) / 2;
        SetOutsideMemoryLimit(mid);
        if (SequenceFramesAllowed(w, h) >= frames)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// The most frames allowed at w x h, held there: the limit half-way between
// that count and one more, so that what the program holds may change by a few
// bytes meanwhile.
void HoldFrames(int w, int h, long long most)
{
    std::uint64_t const at = LimitFor(w, h, most), next = LimitFor(w, h, most + 1);
    SetOutsideMemoryLimit(at + (next - at) / 2);
}

class SequenceRefusals : public SaidTest {
protected:
    SequenceRefusals() : SaidTest(cHeard::kWarnings | cHeard::kQuestions) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        SetOutsideMemoryLimit(std::uint64_t(1) << 30);
        // The project runs at four times the footage's rate: footage timed to it
        // takes four images a frame.
        ASSERT_NE(OpenStackPanelProject(6, 4, "frames", 100.0), nullptr);
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        SetOutsideMemoryLimit(0);
        SaidTest::TearDown();
    }

    ShippedTexts mTexts;
};

// The most frames each case is held to; the footage holds fewer (short) or more (long).
constexpr long long kMost = 1000;
constexpr int kShort = 400, kLong = 4000;

TEST_F(SequenceRefusals, EachRefusalNamesTheFramesAndTheMostMemoryAllows)
{
    ASSERT_TRUE(mTexts.Loaded());
    std::string const shortFile = mFolder / "short.flc", longFile = mFolder / "long.flc";
    mFolder.WriteFile("short.flc", Flc(kShort));
    mFolder.WriteFile("long.flc", Flc(kLong));
    // A layer of the short footage, made while memory is plenty, to be stretched.
    ASSERT_EQ(Script("vl_loadsequence " + shortFile), std::to_string(kShort));
    cLayer const* layer = cMultiProject::Current()->mCurrentLayer;
    ASSERT_NE(layer, nullptr);
    int const layerId = layer->mID;
    ASSERT_TRUE(Said().empty()) << Said().front();

    auto panelLoad = [](char const* name) -> int (*)(char const*) {
        for (cPanelLoad const& p : PanelLoads())
            if (std::strcmp(p.name, name) == 0)
                return p.load;
        return nullptr;
    };
    auto importBrush = panelLoad("import footage as the brush");
    ASSERT_NE(importBrush, nullptr);

    struct Case {
        char const* where;            // the place that asks, and how it is reached
        std::function<void()> run;
        int w, h;                     // the frames' size
        long long frames;             // the count refused
        std::string name;             // the file named, if any
        bool readerOpen = false;      // asks while the footage's reader holds its frame (a byte block)
    };
    Case const cases[] = {
        {"footage opened (vl_loadsequence)", [&] { Script("vl_loadsequence " + longFile); }, 8, 8, kLong, longFile},
        {"a picture file opened as a project (vl_loadproject)", [&] { Script("vl_loadproject " + longFile); }, 8, 8,
         kLong, longFile},
        {"a brush of footage timed to the project (vl_loadbrushanim time)",
         [&] { Script("vl_loadbrushanim " + shortFile + " time"); }, 8, 8, 4 * kShort, shortFile},
        {"the import panel's brush, timed to the project", [&] { importBrush(shortFile.c_str()); }, 8, 8, 4 * kShort,
         shortFile, true},
        {"a layer stretched (vl_layerstretch)",
         [&] { Script("vl_layerstretch " + std::to_string(layerId) + " end " + std::to_string(kLong - kShort)); }, 6, 4,
         kLong, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.where);
        Heard().Clear();
        {
            // The memory held when the count is asked, as the block budget counts it.
            std::unique_ptr<ByteBlock, void (*)(ByteBlock*)> frame(c.readerOpen ? AllocByteBlock(c.w, c.h) : nullptr,
                                                                   FreeByteBlock);
            HoldFrames(c.w, c.h, kMost);
        }
        c.run();
        SetOutsideMemoryLimit(std::uint64_t(1) << 30);
        std::string all;
        for (std::string const& s : Said())
            all += s + "\n";
        ASSERT_EQ(Said().size(), 1u) << all;
        std::string const& said = Said().front();
        EXPECT_TRUE(SaidRefusal(Heard(), eLoadRefusal::kMemory));
        std::string const frames = std::to_string(c.frames) + " frames of " + std::to_string(c.w) + " × " +
                                   std::to_string(c.h) + " pixels: " + std::to_string(kMost) + " at most";
        EXPECT_NE(said.find(frames), std::string::npos) << said;
        EXPECT_EQ(said.find(frames, said.find(frames) + 1), std::string::npos) << said;
        if (!c.name.empty()) {
            EXPECT_NE(said.find(c.name), std::string::npos) << said;
        }
    }
    // The layer kept its frames.
    EXPECT_EQ(layer->Stop() - layer->Start() + 1, kShort);
}

} // namespace nSequenceRefusals
