// Footage into layers: ranges, rate conversion, names, read-only layers of older files.
#include "core/limits.h"
#include "projectfile/sequenceload.h"

#include "formats/tga.h"
#include "playback/moviesequence.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/projecthooks.h"

#include "tests/playback/flcbuilder.h"
#include "tests/project/packfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Each test gets a fresh 4 x 2 project at 12.5 images a second, with ten stills and a four-frame
// FLC in its folder. The tests load these as layers and check image counts, and a still's red
// value tells which frame an image came from.
class SequenceLoad : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        cProjectHooks hooks;
        // Process-wide state: the opener must be set before a test loads footage, and TearDown
        // puts default hooks back.
        hooks.openMovieSource = OpenMovieSource;
        SetProjectHooks(hooks);
        mProject = new cMultiProject(4, 2, "seq", 12.5, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        // Ten 4 x 2 stills, red = the number.
        for (int n = 1; n <= 10; ++n) {
            RGBABlock image(4, 2, true);
            image.Fill(nPixel::Make(255, unsigned(n), 0, 0));
            // Pads to four digits, so 1 gives take0001 and 10 gives take0010, one unbroken run.
            std::string const number = (n < 10 ? "000" : "00") + std::to_string(n);
            std::string const name = mFolder / ("take" + number + ".tga");
            ASSERT_NE(SaveTGA24(name.c_str(), &image, 0), 0);
        }
        // Four FLC frames at 25 frames a second.
        using namespace nFlcBuilder;
        mFolder.WriteFile("m.flc", Header(0xAF12, 4, 4, 2, 8, 40) + Frame({Sub(13, "")}) + Frame({}) + Frame({})
                                       + Frame({}));
    }
    void TearDown() override
    {
        // The current project is cleared before the delete, so that the global pointer never
        // refers to a freed project.
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
        SetProjectHooks(cProjectHooks());
        PackTest::TearDown();
    }

    cLayer* Layer(int id) { return PUFindLayerFromID(mProject, id); }
    // Draws one image of the layer into a block of its own and reads the first pixel, which is
    // enough because each still is filled with a single colour.
    int Red(cLayer* layer, int frame)
    {
        RGBABlock block(4, 2, true);
        layer->Edit(&block, frame);
        return int(nPixel::Red(block.pixels[0]));
    }
    std::string Path(char const* name) { return mFolder / name; }

    // Owned by the fixture: made in SetUp, deleted in TearDown.
    cMultiProject* mProject = nullptr;
};

} // namespace

TEST(SequenceCounts, RatesConvertAndStayBounded)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int c;
        double rate, projectRate;
        int images;
    } const cases[] = {
        {48, 24.0, 12.0, 24}, {1, 60.0, 12.0, 1}, {3, 29.97, 29.97, 3}, {10, 0.0, 25.0, 10}, {10, nan, 25.0, 10},
        {10, 25.0, nan, 10},  {10, -5.0, 25.0, 10}, {10, 1e-300, 25.0, 4000}, {10, 0.01, 200.0, 4000},
        {1000, 1e-9, 25.0, nLimits::kSequenceImages},
    };
    for (Case const& c : cases)
        EXPECT_EQ(SequenceImageCount(c.c, c.rate, c.projectRate), c.images) << c.c << " " << c.rate;
}

// The extension and the digits before it go, while the folders stay, even one named 2024. A long
// name is cut to 127 characters, leaving room in the buffer for the terminating null.
TEST(SequenceCounts, LayerNames)
{
    char name[128];
    SequenceLayerName("/shots/take0012.tga", name, sizeof name);
    EXPECT_STREQ(name, "/shots/take");
    SequenceLayerName("/shots/2024/clip.flc", name, sizeof name);
    EXPECT_STREQ(name, "/shots/2024/clip");
    std::string const longPath = "/" + std::string(300, 'x') + "0001.tga";
    SequenceLayerName(longPath.c_str(), name, sizeof name);
    EXPECT_EQ(std::string(name), longPath.substr(0, 127));
}

TEST_F(SequenceLoad, RangesAndLayerPlace)
{
    // Taken before the load, to compare with the layer that was current then.
    cLayer* below = mProject->mCurrentLayer;
    // Frames 3 to 6 (0-based) of the stills, above the current layer.
    int const id = RexxLoadSequence(Path("take0001.tga").c_str(), nField::eFieldOrder(0), 0, 0, 0, 3, 4, 0);
    ASSERT_NE(id, 0);
    cLayer* layer = Layer(id);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(PUGetNextLayer(mProject, layer), below);
    ASSERT_NE(layer->Anim(), nullptr);
    EXPECT_EQ(layer->Anim()->Count(), 4);
    // Frames count from 0 but stills from 1, so frame 3 is take0004 with red 4, and the fourth
    // image is take0007.
    EXPECT_EQ(Red(layer, 0), 4);
    EXPECT_EQ(Red(layer, 3), 7);
    EXPECT_EQ(std::string(layer->mName), mFolder / "take");

    // A first frame past the end gives the last frame alone.
    cLayer* last = Layer(RexxLoadSequence(Path("take0001.tga").c_str(), nField::eFieldOrder(0), 0, 0, 0, 40, 5, 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Anim()->Count(), 1);
    EXPECT_EQ(Red(last, 0), 10);

    // Count 0 takes every frame from frame 0, whatever first was.
    cLayer* all = Layer(NewLayerReadOnly(mProject, Path("take0004.tga").c_str(), nField::eFieldOrder(0), 0, 7, 0));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->Anim()->Count(), 10);
    // Red 1 although take0004 was named: any still of the run opens the whole run from its first
    // number.
    EXPECT_EQ(Red(all, 0), 1);

    // Footage that cannot be found gives id 0.
    EXPECT_EQ(RexxLoadSequence(Path("none0001.tga").c_str(), nField::eFieldOrder(0), 0, 0, 0, 0, 0, 0), 0);
}

TEST_F(SequenceLoad, TimeConvertsFromTheFootageRate)
{
    // 4 frames at 25 in a project at 12.5: 2 images.
    int const id = RexxLoadSequence(Path("m.flc").c_str(), nField::eFieldOrder(0), 0, 0, 1, 0, 0, 0);
    ASSERT_NE(id, 0);
    // 4 * 12.5 / 25 = 2.
    EXPECT_EQ(Layer(id)->Anim()->Count(), 2);
    // A project holds no rate of 0; at the footage's own rate the count stays.
    EXPECT_FALSE(mProject->mFrameRate.Set(0.0));
    ASSERT_TRUE(mProject->mFrameRate.Set(25.0));
    int const same = RexxLoadSequence(Path("m.flc").c_str(), nField::eFieldOrder(0), 0, 0, 1, 0, 0, 0);
    ASSERT_NE(same, 0);
    EXPECT_EQ(Layer(same)->Anim()->Count(), 4);
}

TEST_F(SequenceLoad, ReadOnlyLayersOfOlderFiles)
{
    cLayer* layer = LoadLayerReadOnly(mProject, Path("take0001.tga").c_str(), nField::eFieldOrder(1), 0, 2, 3, 0,
                                      PreMultiply);
    ASSERT_NE(layer, nullptr);
    // Two field images per frame, at the bottom of the layers.
    EXPECT_EQ(layer->Anim()->Count(), 6);
    EXPECT_EQ(PUGetLastLayer(mProject), layer);
    // Unlike the layers loaded above, this one is named by the full path, with number and
    // extension.
    EXPECT_EQ(std::string(layer->mName), Path("take0001.tga"));

    cLayer* whole = LoadLayerReadOnly(mProject, Path("take0001.tga").c_str(), nField::eFieldOrder(0), 0, 5, 0, 2,
                                      PreMultiply);
    ASSERT_NE(whole, nullptr);
    // A count of 0 takes all ten frames here too, and the first frame of 5 is ignored.
    EXPECT_EQ(whole->Anim()->Count(), 10);
    EXPECT_EQ(Red(whole, 9), 10);

    // Damaged ranges of a project file stay within the footage.
    cLayer* huge = LoadLayerReadOnly(mProject, Path("take0001.tga").c_str(), nField::eFieldOrder(1), 0, -7,
                                     std::numeric_limits<int>::max(), 0, PreMultiply);
    ASSERT_NE(huge, nullptr);
    // The start of -7 becomes 0 and the count is held to the ten frames, then doubled for the
    // fields: 20.
    EXPECT_EQ(huge->Anim()->Count(), 20);
    cLayer* past = LoadLayerReadOnly(mProject, Path("take0001.tga").c_str(), nField::eFieldOrder(0), 0, 1000, 5, 0,
                                     PreMultiply);
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(past->Anim()->Count(), 1);
    // A start of 1000 falls back to the last still.
    EXPECT_EQ(Red(past, 0), 10);
    EXPECT_EQ(LoadLayerReadOnly(mProject, Path("gone.tga").c_str(), nField::eFieldOrder(0), 0, 0, 0, 0, PreMultiply),
              nullptr);
}
