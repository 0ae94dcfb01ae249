// A Photoshop document of many layers read into a project: each layer counted
// at what it becomes, a layer of the project's size, and held at that.
#include "../project/editfixture.h"

#include "core/warn.h"
#include "formats/psd.h"
#include "project/layerfind.h"
#include "project/outsidesizes.h"
#include "projectfile/psdload.h"
#include "raster/blocklimits.h"
#include "raster/heldmemory.h"
#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"
#include "tests/support/peakmemory.h"
#include "tests/support/psdlayers.h"
#include "tests/support/savebreakpoll.h"
#include "tests/tools/shippedtexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PsdLayers : public EditTest {
protected:
    // The current project, of w x h, with its page buffers.
    void Page(int w, int h)
    {
        DropProject();
        mProject = new cMultiProject(w, h, "psd", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        mPage.reset(AllocBlock(w, h));
        mUndo.reset(AllocBlock(w, h));
        HImage.page = mPage.get();
        HImage.undo = mUndo.get();
    }
    void TearDown() override
    {
        SetOutsideMemoryLimit(0);
        EditTest::TearDown();
    }
    // The layers named as the document names them, by their number.
    std::vector<cLayer*> Read()
    {
        std::vector<cLayer*> read;
        for (cLayer* l = PUGetFirstLayer(mProject); l; l = cMultiProject::NextLayer(l))
            if (l->mName[0] == 'L') {
                std::size_t const i = std::stoul(l->mName + 1);
                read.resize(std::max(read.size(), i + 1), nullptr);
                read[i] = l;
            }
        return read;
    }

    TempFolder mFolder;
};

// A document whose layers would not fit beside what is held is refused once,
// for memory, before any layer is made; with room, every layer holds its pixel
// at its place and nothing else.
TEST_F(PsdLayers, LayersAreCountedAtWhatTheyBecome)
{
    int const w = 1000, h = 1000, count = 300;
    Page(w, h);
    std::string const path = mFolder / "layers.psd";
    mFolder.WriteFile("layers.psd", nPsdLayers::OnePixelLayers(w, h, count));
    ShippedTexts texts;
    cHeard heard(cHeard::kWarnings | cHeard::kNotices);
    std::vector<std::string> const& said = heard.Said();
    // Room for half the layers as project layers, for all of them as pixels.
    SetOutsideMemoryLimit(HeldMemoryBytes() + count * LayerHoldBytes(w, h) / 2);
    EXPECT_EQ(LoadPhotoshopProject(path.c_str(), 0), -1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Not enough memory", 0), 0u) << said[0];
    EXPECT_EQ(mProject->mLayerCount, 1);

    SetOutsideMemoryLimit(0);
    ASSERT_EQ(LoadPhotoshopProject(path.c_str(), 0), 0);
    EXPECT_EQ(said.size(), 1u);
    std::vector<cLayer*> const read = Read();
    ASSERT_EQ(int(read.size()), count);
    Block b(AllocBlock(w, h));
    for (int i : {0, 1, 63, 64, 150, count - 1}) {
        SCOPED_TRACE(i);
        ASSERT_NE(read[std::size_t(i)], nullptr);
        ASSERT_EQ(read[std::size_t(i)]->DisplayRead(b.get(), read[std::size_t(i)]->Start()), 1);
        std::uint32_t const c = nPsdLayers::PsdLayerColour(i);
        Pixel const dot = nPixel::Make(255, (c >> 16) & 255, (c >> 8) & 255, c & 255);
        int const at = (i / w) % h * w + i % w;
        int others = 0;
        for (int p = 0; p < w * h; ++p)
            others += p != at && b->pixels[p] != 0 ? 1 : 0;
        EXPECT_EQ(b->pixels[at], dot);
        EXPECT_EQ(others, 0);
    }
}

// What the layers hold grows by no more than they are counted at.
TEST_F(PsdLayers, EachLayerHoldsNoMoreThanItIsCountedAt)
{
#ifdef VELMORA_TEST_SANITIZED
    GTEST_SKIP() << "the sanitizers pad every block and keep freed ones: what a layer holds is measured unsanitized";
#endif
    int const w = 1000, h = 1000;
    mFolder.WriteFile("few.psd", nPsdLayers::OnePixelLayers(w, h, 200));
    mFolder.WriteFile("many.psd", nPsdLayers::OnePixelLayers(w, h, 600));
    auto const grown = [&](char const* name) {
        std::string const path = mFolder / name;
        return nPeakMemory::InChild<int>([&] { Page(w, h); }, [&] { return LoadPhotoshopProject(path.c_str(), 0); });
    };
    auto const few = grown("few.psd");
    auto const many = grown("many.psd");
    ASSERT_TRUE(few.ran && many.ran);
    EXPECT_EQ(few.result, 0);
    EXPECT_EQ(many.result, 0);
    double const each = double(many.grownKb - std::min(many.grownKb, few.grownKb)) * 1024.0 / 400.0;
    EXPECT_LE(each, double(LayerHoldBytes(w, h))) << few.grownKb << " KB for 200 layers, " << many.grownKb
                                                  << " KB for 600";
}

// A pending quit stops the reading between layers: the project built aside goes,
// the current one stays as it was, and the stop is said once.
TEST_F(PsdLayers, AQuitStopsTheReadingBetweenLayers)
{
    int const w = 200, h = 100, count = 3000;
    Page(w, h);
    std::string const path = mFolder / "layers.psd";
    mFolder.WriteFile("layers.psd", nPsdLayers::OnePixelLayers(w, h, count));
    ShippedTexts texts;
    int handed = 0;
    {
        cScopedSaveBreak raised(20);
        EXPECT_NE(ReadPhotoshopLayers(path.c_str(), nullptr, [&](cPsdLayer&) { return ++handed > 0; }), cLoadRefusal());
        EXPECT_TRUE(raised.Warnings().empty());
    }
    EXPECT_GT(handed, 0);
    EXPECT_LT(handed, count);

    cMultiProject* const before = cMultiProject::Current();
    int const projects = cMultiProject::ProjectCount();
    {
        cScopedSaveBreak raised(20);
        EXPECT_EQ(LoadPhotoshopProject(path.c_str(), 1), -1);
        ASSERT_EQ(raised.Warnings().size(), 1u);
        EXPECT_EQ(raised.Warnings()[0], "Loading stopped: the program is quitting. The project is not opened.");
    }
    EXPECT_EQ(cMultiProject::Current(), before);
    EXPECT_EQ(cMultiProject::ProjectCount(), projects);
    EXPECT_EQ(mProject->mLayerCount, 1);
}

} // namespace
