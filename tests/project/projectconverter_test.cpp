/*
 * Runs ConvertProject, and in one test cProjectConverter directly, on the fixture's small project
 * and compares the outcome with the source: names, settings, frame ranges, pixels and sound. A
 * test shapes mProject through Anim and mFirst, converts it, then walks the result with Layer,
 * Frames, Picture or SameFrames. A result is a further open project that does not become the
 * current one, and the test that asked for it deletes it with MultiProject_Delete. The last two
 * tests cover conversions that stop or cannot start, and how the time grows with the number of
 * layers.
 */
#include "project/convertproject.h"
#include "project/intern/projectconverter.h"

#include "core/localstring.h"
#include "core/localtable.h"
#include "platform/soundsequence.h"
#include "project/layeredit.h"
#include "project/layerchange.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "project/sourceclip.h"
#include "project/workgauge.h"
#include "tests/core/scopedtable.h"
#include "tests/platform/wavfile.h"
#include "tests/project/timingfixture.h"
#include "tests/support/growthtime.h"
#include "tests/project/namedlayers.h"

#include <string>

namespace {

constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);

// Adds to the timing fixture the helpers that convert a range of frames and look into the layers
// of a result. The source pictures are 8 x 4, which the expected sizes and the picture strings
// below rely on.
class ConvertTest : public TimingTest {
protected:
    // A project of the source's own settings over a range.
    cMultiProject* Range(int first, int last)
    {
        // Both ends of the range count: 3 to 7 gives five frames. Page size, rate and picture
        // scale are kept, so that a difference in the result comes from the range alone.
        return ConvertProject(mProject, kW, kH, nField::kNoFieldOrder, 25.0, false, false, 1.0, false, 0, false,
                              first, last);
    }
    static cLayer* Layer(cMultiProject* p, int pos)
    {
        // Position 0 is the first layer in the list. A position past the end gives null, since the
        // walk stops when the layers run out.
        cLayer* l = p->FirstLayer();
        while (l && pos-- > 0)
            l = cMultiProject::NextLayer(l);
        return l;
    }
    // Frame f of a layer as one letter per pixel: r red (give or take rounding), .
    // cleared, ? anything else.
    static std::string Picture(cLayer* l, int f)
    {
        Block b(AllocBlock(l->mWidth, l->mHeight));
        l->DisplayRead(b.get(), f);
        std::string s;
        for (int y = 0; y < b->height; ++y) {
            for (int x = 0; x < b->width; ++x) {
                const Pixel q = b->rows[y][x];
                // Allows each channel to be off by 3, because scaling may round: (255, 253, 1, 0)
                // still reads as r, while a red of 250 turns into a question mark.
                const bool red = nPixel::Alpha(q) >= 252 && nPixel::Red(q) >= 252 && nPixel::Green(q) <= 3 &&
                                 nPixel::Blue(q) <= 3;
                s += red ? 'r' : q == 0 ? '.' : '?';
            }
            // The slash closes a row, so row n of a picture w wide starts at n * (w + 1) in the
            // string.
            s += '/';
        }
        return s;
    }
    static bool SameFrames(cLayer* a, cLayer* b)
    {
        // Each block has the size of its own layer; SamePixels then turns down layers of different
        // sizes.
        Block x(AllocBlock(a->mWidth, a->mHeight)), y(AllocBlock(b->mWidth, b->mHeight));
        // Only the range of a is walked, so a longer b would still pass. The caller compares Start
        // and Stop itself. A frame that either layer fails to read counts as a difference.
        for (int f = a->Start(); f <= a->Stop(); ++f) {
            if (a->DisplayRead(x.get(), f) != 1 || b->DisplayRead(y.get(), f) != 1 || !SamePixels(x.get(), y.get()))
                return false;
        }
        return true;
    }
};

} // namespace

TEST_F(ConvertTest, CopyKeepsEveryLayerImageAndSettingUnderANumberedName)
{
    // Supplies the word "Copy" that the expected project names below contain, so the test does not
    // depend on a language table loaded elsewhere.
    ScopedTable table("$22140 \"Copy\"\n");
    // Anim puts its layer ahead of the still one: position 0 is "a" and position 1 is mFirst, in
    // the source and in the copy.
    cLayer* a = Anim("a", 2, 5);
    a->mDensity = 100;
    // A hidden and locked layer has to be copied too, with its pictures, and has to come out
    // hidden and locked.
    a->mFlags = kLayerHidden | kLayerLocked;
    a->mBefore = kLayerRepeat;
    a->mAfter = kLayerHold;
    a->mMode = 3;
    a->mReal = 0.25;
    a->mWord10 = 7;
    a->mCollapsed = 1;
    std::strcpy(mFirst->mName, "still");
    ASSERT_TRUE(mFirst->SetRange(mFirst->Start(), 9));
    ASSERT_EQ(mFirst->Compress(NoiseBlock(kW, kH, 5).get(), 0, nullptr), 1);
    mProject->mBackgroundFlags = cMultiProject::kBackgroundChecker;
    mProject->mBackground1 = kRed;
    mProject->mFieldOrder = 1;
    mProject->mPixelRatio = 0.75;
    ASSERT_TRUE(mProject->mFrameRate.Set(24.0));
    TempFolder folder;
    const std::string wav = folder / "s.wav";
    // 80 samples at 8000 a second make 10 ms of sound; 128 is the silent level of 8 bit samples.
    // The folder object lives until the test ends, so the file is still there for both
    // conversions.
    ASSERT_TRUE(WriteWav(wav, 1, 8000, 8, std::vector<int>(80, 128)));
    ASSERT_EQ(nProjectHooks::LPFastLoadSound(mProject, wav.c_str(), 1.5), 1);
    mProject->mSoundToggle = 1;
    const int open = cMultiProject::ProjectCount();

    cMultiProject* c = ConvertProject(mProject);
    ASSERT_NE(c, nullptr);
    // Converting must not switch projects: the source stays current although one more project is
    // open.
    EXPECT_EQ(cMultiProject::Current(), mProject);
    EXPECT_EQ(cMultiProject::ProjectCount(), open + 1);
    EXPECT_STREQ(c->mName, "edit - Copy -  1");
    EXPECT_EQ(c->mWidth, kW);
    EXPECT_EQ(c->mHeight, kH);
    EXPECT_EQ(c->mFieldOrder, 1);
    EXPECT_EQ(c->mPixelRatio, 0.75);
    EXPECT_EQ(c->mFrameRate, 24.0);
    EXPECT_EQ(c->mBackgroundFlags, cMultiProject::kBackgroundChecker);
    EXPECT_EQ(c->mBackground1, kRed);
    ASSERT_EQ(c->mLayerCount, 2);
    EXPECT_EQ(c->mCurrentLayer, c->FirstLayer());
    for (int i = 0; i < 2; ++i) {
        cLayer* from = Layer(mProject, i);
        cLayer* to = Layer(c, i);
        SCOPED_TRACE(from->mName);
        EXPECT_STREQ(to->mName, from->mName);
        EXPECT_EQ(to->mType, from->mType);
        EXPECT_EQ(to->Start(), from->Start());
        EXPECT_EQ(to->Stop(), from->Stop());
        EXPECT_EQ(to->mDensity, from->mDensity);
        EXPECT_EQ(to->mFlags, from->mFlags);
        EXPECT_EQ(to->mBefore, from->mBefore);
        EXPECT_EQ(to->mAfter, from->mAfter);
        EXPECT_EQ(to->mMode, from->mMode);
        EXPECT_EQ(to->mReal, from->mReal);
        EXPECT_EQ(to->mWord10, from->mWord10);
        EXPECT_EQ(to->mCollapsed, from->mCollapsed);
        // The copy is a layer in its own right, so its ID must differ while the settings above
        // agree.
        EXPECT_NE(to->mID, from->mID);
        EXPECT_TRUE(SameFrames(from, to));
    }
    EXPECT_EQ(Frames(c->FirstLayer()), (std::vector<int>{2, 3, 4, 5}));
    // The sound track comes along from the same file and start.
    ASSERT_NE(c->mSound, nullptr);
    // The same file, but a separate sound object: the two projects must not share one pointer.
    EXPECT_NE(c->mSound, mProject->mSound);
    EXPECT_STREQ(c->mSound->fileName, wav.c_str());
    EXPECT_EQ(c->mSoundStart, 1.5);
    EXPECT_EQ(c->mSoundToggle, 1);

    // A copy of the copy takes the next number instead of a second suffix.
    cMultiProject* again = ConvertProject(c);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->mName, "edit - Copy -  2");
    EXPECT_EQ(MultiProject_Delete(again), 1);
    EXPECT_EQ(MultiProject_Delete(c), 1);
}

TEST_F(ConvertTest, FittedSizeFollowsStretchAspectAndRotation)
{
    struct Case {
        bool stretch, correct;
        int rotation, w, h;
        double ratio;
        int fw, fh;
    };
    // With stretch off the page size plays no part and only a quarter turn swaps the sides. With
    // stretch and correct on, the largest size of the right shape is taken: on a 16 x 4 page the 8
    // x 4 source could grow by 2 across but only by 1 down, so it stays 8 x 4. At ratio 0.5 the
    // shape 8:4 needs as many rows as columns, which gives 8 x 8 on a 16 x 8 page.
    const Case cases[] = {
        {false, false, 0, 16, 8, 1.0, 8, 4},  // keeps its pixel size
        {false, false, 90, 16, 8, 1.0, 4, 8}, // turned
        {false, false, 180, 16, 8, 1.0, 8, 4},
        {false, false, -180, 16, 8, 1.0, 8, 4},
        {false, false, 270, 16, 8, 1.0, 4, 8},
        {true, false, 0, 12, 12, 1.0, 12, 12}, // fills the page
        {true, true, 0, 16, 4, 1.0, 8, 4},     // page wider: full height, bands left and right
        {true, true, 0, 8, 8, 1.0, 8, 4},      // page taller: full width
        {true, true, 0, 16, 8, 0.5, 8, 8},     // the new pixels are half as tall
        {true, true, 90, 8, 8, 1.0, 4, 8},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stretch << c.correct << " rotation " << c.rotation << " page " << c.w
                                        << "x" << c.h << " ratio " << c.ratio);
        // The constructor does the whole conversion, so mDone, the fitted size and mResult can be
        // read right after it.
        cProjectConverter conv(mProject, c.w, c.h, nField::kNoFieldOrder, 25.0, false, false, c.ratio, c.correct,
                               c.rotation, c.stretch, 0, 0, "W");
        EXPECT_TRUE(conv.mDone);
        EXPECT_EQ(conv.mFittedWidth, c.fw);
        EXPECT_EQ(conv.mFittedHeight, c.fh);
        ASSERT_NE(conv.mResult, nullptr);
        EXPECT_EQ(conv.mResult->mWidth, c.w);
        MultiProject_Delete(conv.mResult);
    }
}

TEST_F(ConvertTest, ResizeScalesThePictureOrKeepsItsPixelSize)
{
    ASSERT_EQ(mFirst->Compress(SolidBlock(kW, kH, kRed).get(), 0, nullptr), 1);
    struct Case {
        bool stretch;
        char const* top;
        char const* middle;
    };
    // Unscaled, the 8 x 4 source lies centred on the 16 x 8 page, in columns 4 to 11 and rows 2 to
    // 5. Row 0 is therefore cleared and row 4 has four cleared pixels on either side.
    const Case cases[] = {
        {true, "rrrrrrrrrrrrrrrr/", "rrrrrrrrrrrrrrrr/"},
        {false, "................/", "....rrrrrrrr..../"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stretch);
        cMultiProject* n = ConvertProject(mProject, 16, 8, nField::kNoFieldOrder, 25.0, false, false, 1.0, false, 0,
                                          c.stretch);
        ASSERT_NE(n, nullptr);
        ASSERT_EQ(n->mLayerCount, 1);
        cLayer* l = n->FirstLayer();
        EXPECT_EQ(l->mWidth, 16);
        const std::string picture = Picture(l, 0);
        // A row takes 17 characters, 16 pixels and the slash, so the second check starts at 17 *
        // 4, which is row 4.
        EXPECT_EQ(picture.substr(0, 17), c.top) << picture;
        EXPECT_EQ(picture.substr(17 * 4, 17), c.middle) << picture;
        MultiProject_Delete(n);
    }
}

TEST_F(ConvertTest, RangeHoldsOnlyThoseFramesOfEveryLayer)
{
    // Frames 0 to 2 do not meet the range 3 to 7, so this layer must be missing from the result.
    Anim("c", 0, 2);
    Anim("b", 6, 8);
    Anim("a", 0, 9);
    ASSERT_TRUE(mFirst->SetRange(mFirst->Start(), 9));
    ASSERT_EQ(mFirst->Compress(NoiseBlock(kW, kH, 3).get(), 0, nullptr), 1);

    cMultiProject* n = Range(3, 7);
    ASSERT_NE(n, nullptr);
    TimingProjectState s;
    for (cLayer* l = n->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        s.layers.push_back({l->mName, l->mType, l->Start(), l->Stop(), l->mType == 2 ? Frames(l) : std::vector<int>{}});
    // Layers are cut to the range but keep their frame numbers: "b" goes from 6-8 to 6-7 and is
    // not moved to start at 0. The frame list of the still layer is left empty because the loop
    // above calls Frames for type 2 only.
    const TimingProjectState want{{{"a", 2, 3, 7, {3, 4, 5, 6, 7}}, {"b", 2, 6, 7, {6, 7}}, {mFirst->mName, 1, 3, 7, {}}},
                                  {}};
    EXPECT_EQ(s, want);
    // The still layer starts before the range and keeps its image.
    Block x(AllocBlock(kW, kH)), y(AllocBlock(kW, kH));
    mFirst->DisplayRead(x.get(), 0);
    Layer(n, 2)->DisplayRead(y.get(), 3);
    EXPECT_TRUE(SamePixels(x.get(), y.get()));
    MultiProject_Delete(n);

    // Nothing in the range: one empty layer.
    n = Range(20, 30);
    // An empty range is no failure: a project still comes back.
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->mLayerCount, 1);
    MultiProject_Delete(n);
}

TEST_F(ConvertTest, NewRateStretchesTheTimeAxisOnlyWhenAsked)
{
    // The animation becomes the project's one layer, current before the still goes.
    cLayer* b = Anim("b", 5, 7);
    pu_ChangeCurrentLayer(b, 5);
    ASSERT_EQ(mProject->mCurrentLayer, b);
    PURemoveLayer(mProject, mFirst);
    PUFreeLayer(mFirst);
    // The layer is freed, so the fixture's pointer must not keep its address.
    mFirst = nullptr;
    for (bool stretch : {true, false}) {
        SCOPED_TRACE(stretch);
        cMultiProject* n =
            ConvertProject(mProject, kW, kH, nField::kNoFieldOrder, 50.0, stretch, false, 1.0, false, 0, false);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->mFrameRate, 50.0);
        cLayer* l = n->FirstLayer();
        if (stretch) {
            // From 25 to 50 frames a second each source frame fills two: 5 starts at 5 * 2 = 10,
            // and 7 ends at (7 + 1) * 2 - 1 = 15. Without stretching the numbers stay and the
            // layer simply plays twice as fast.
            EXPECT_EQ(l->Start(), 10);
            EXPECT_EQ(l->Stop(), 15);
            EXPECT_EQ(Frames(l), (std::vector<int>{5, 5, 6, 6, 7, 7}));
        } else {
            EXPECT_EQ(l->Start(), 5);
            EXPECT_EQ(l->Stop(), 7);
            EXPECT_EQ(Frames(l), (std::vector<int>{5, 6, 7}));
        }
        MultiProject_Delete(n);
    }
}

namespace {

// Kept outside the test because the hook lambdas capture nothing. gOpen counts gauges switched on
// and not yet off, gTraces counts progress calls, and gStopAt is the call that asks for the stop.
int gTraces = 0, gStopAt = 0, gOpen = 0;

} // namespace

TEST_F(ConvertTest, AStopDuringTheSecondLayerLeavesNoProjectBehind)
{
    Anim("b", 0, 3);
    Anim("a", 0, 3);
    cWorkGaugeHooks hooks;
    hooks.isOn = [] { return gOpen > 0; };
    hooks.on = [](char const*) { ++gOpen; };
    hooks.off = [] { --gOpen; };
    hooks.trace = [](int, int) { return ++gTraces >= gStopAt ? 1 : 0; };
    SetWorkGaugeHooks(hooks);
    gTraces = 0;
    // Calls 1 to 4 belong to the four frames of the first layer, so call 6 falls in the second,
    // when the new project already holds a finished layer.
    gStopAt = 6; // the first animation layer takes four
    const int open = cMultiProject::ProjectCount();

    EXPECT_EQ(ConvertProject(mProject, 16, 8, nField::kNoFieldOrder, 25.0, false, false, 1.0, false, 0, true),
              nullptr);
    // Exactly 6 means that no progress call followed the one that returned 1; the gauge must also
    // be switched off on this path.
    EXPECT_EQ(gTraces, 6);
    EXPECT_EQ(gOpen, 0);
    EXPECT_EQ(cMultiProject::ProjectCount(), open);
    EXPECT_EQ(cMultiProject::Current(), mProject);
    EXPECT_EQ(ParentRefCount(nullptr), 0);
    // Takes the counting hooks out again before the next conversions. The checks above are
    // EXPECTs, which do not leave the test, so this line is reached even when one fails.
    SetWorkGaugeHooks(cWorkGaugeHooks{});

    // A project that cannot be made fails the same way.
    EXPECT_EQ(ConvertProject(mProject, 0, 8, nField::kNoFieldOrder, 25.0, false, false, 1.0, false, 0, true),
              nullptr);
    EXPECT_EQ(cMultiProject::ProjectCount(), open);
    EXPECT_EQ(ConvertProject(nullptr), nullptr);
}

// Each converted layer takes its source layer's name when it is made: a project of
// 8n layers named as new layers are is copied in about eight times the time of one
// of n (a search for a free name for each layer took the square of that, or more).
TEST_F(ConvertTest, AProjectOfManyLayersIsCopiedInLinearTime)
{
    constexpr int n = 150;
    cMultiProject* small = ProjectOfNamedLayers("small", kW, kH, n);
    cMultiProject* large = ProjectOfNamedLayers("large", kW, kH, 8 * n);
    ASSERT_TRUE(small && large);
    // Builds the job to be timed: one conversion and the deletion of its result, so projects do
    // not pile up over repeated runs. The inner lambda returns nothing, as ASSERT needs.
    auto copy = [](cMultiProject* p) {
        return [p] {
            cMultiProject* made = ConvertProject(p);
            ASSERT_NE(made, nullptr);
            ASSERT_EQ(made->mLayerCount, p->mLayerCount);
            EXPECT_STREQ(Layer(made, 3)->mName, Layer(p, 3)->mName);
            MultiProject_Delete(made);
        };
    };
    double tSmall = 0, tLarge = 0;
    nGrowthTime::LeastTimes(copy(small), copy(large), tSmall, tLarge);
    // An ASSERT inside the timed lambda leaves only that lambda, so the test has to stop here
    // before it judges times from a failed copy.
    ASSERT_FALSE(HasFailure());
    // Linear growth gives a factor of about 8 and quadratic growth 8 * 8 = 64. The limit of 24
    // leaves room for uneven timing and still tells the two apart.
    EXPECT_LT(tLarge, 24 * tSmall) << tSmall << " s for " << n << " layers, " << tLarge << " s for " << 8 * n;
}
