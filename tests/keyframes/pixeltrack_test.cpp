/*
 * Runs the tracker on generated images whose best match can be worked out by hand, then checks the
 * keys it writes on a path and the settings file it reads and writes. The engine tests share one
 * order: build a cMotionParam from Settings, fill its reference (with CopyRef, or directly), call
 * MotionDo on the next image, then read the centre and LastDifference from the state. The
 * reference must be filled before MotionDo, because that is what the image is compared with. The
 * path tests go through ApplyPixelTrackerEx instead and look only at the resulting keys.
 */
#include "framefixture.h"

#include "keyframes/motionpaths.h"
#include "keyframes/pixeltrackengine.h"
#include "keyframes/trackerfile.h"
#include "raster/rgbablock.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using Block = std::unique_ptr<RGBABlock>;

// Pixels lie row after row without padding, so (x, y) is at y * w + x. The colour is a plain
// function pointer: only lambdas without captures fit, which is why the shifts in the tests are
// written as constants.
Block Image(int w, int h, Pixel (*colour)(int x, int y))
{
    Block b(new RGBABlock(w, h, true));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->pixels[y * w + x] = colour(x, y);
    return b;
}

// A textured pattern: every place differs from its neighbours.
Pixel Texture(int x, int y)
{
    // Shifted images ask for negative coordinates, such as x - 3 at the left edge. The unsigned
    // casts make those products wrap in a defined way, and the remainder keeps v within 0 to 250,
    // so it fits a colour channel.
    unsigned const v = (unsigned(x) * 73u + unsigned(y) * 151u + unsigned(x * y) * 7u) % 251u;
    return nPixel::Make(255, v, (v * 3u) % 256u, (v * 5u) % 256u);
}

// Reference and search window are both square here, centred on (x, y). Steps, channel and the rest
// stay as Tracker's construction leaves them; the engine tests pass those to MotionDo instead.
Tracker Settings(double x, double y, double ref, double search)
{
    Tracker t;
    t.RefX = x;
    t.RefY = y;
    t.RefW = t.RefH = ref;
    t.TrackW = t.TrackH = search;
    return t;
}

TEST(PixelTrackEngine, IdenticalFramesKeepTheCentreWhichWinsTies)
{
    // A uniform image: every candidate matches exactly.
    Block flat = Image(64, 64, [](int, int) { return nPixel::Make(255, 9, 9, 9); });
    cMotionParam state(Settings(30.7, 30.2, 8, 10), 64, 64);
    // CopyRef takes the top left corner, so half the reference size is subtracted from the centre:
    // 30.7 - 4 = 26.7.
    CopyRef(flat.get(), state.reference, 30.7 - 4, 30.2 - 4, 1.0);
    // After the image come the steps per pixel, the channel, the tolerance and whether the
    // reference follows the match. All candidates tie at difference 0, so the result shows only
    // which one is preferred.
    EXPECT_EQ(state.MotionDo(flat.get(), 1, 0, 100, 0), 1);
    // The centre is returned as a whole pixel with its fraction dropped, not rounded: 30.7 gives
    // 30, not 31.
    EXPECT_EQ(state.x, 30.0);
    EXPECT_EQ(state.y, 30.0);
    EXPECT_EQ(state.LastDifference(), 0.0);
}

TEST(PixelTrackEngine, APatternMovingWholePixelsIsFoundThere)
{
    Block a = Image(96, 96, Texture);
    // On a uniform channel every candidate would tie and the centre would stay at 48, so such a
    // channel cannot show that the movement was found.
    for (int channel : {0, 1, 2, 3, 5, 6}) { // the texture's alpha is uniform
        cMotionParam state(Settings(48, 48, 12, 16), 96, 96);
        CopyRef(a.get(), state.reference, 48 - 6, 48 - 6, 1.0);
        // The same texture moved by (+3, -2).
        Block b = Image(96, 96, [](int x, int y) { return Texture(x - 3, y + 2); });
        // The pixel of b at (51, 46) is Texture(51 - 3, 46 + 2) = Texture(48, 48), the centre of
        // the reference, so that is where the match must land.
        ASSERT_EQ(state.MotionDo(b.get(), 1, channel, 100, 0), 1) << channel;
        EXPECT_EQ(state.x, 51.0) << channel;
        EXPECT_EQ(state.y, 46.0) << channel;
    }
    // A window of 40 reaches offsets -20 to +19.
    Block far = Image(160, 160, [](int x, int y) { return Texture(x - 19, y + 20); });
    Block start = Image(160, 160, Texture);
    cMotionParam state(Settings(80, 80, 10, 40), 160, 160);
    CopyRef(start.get(), state.reference, 75, 75, 1.0);
    // In far, Texture(80, 80) lies at (99, 60), which is +19 and -20 from the start: the two
    // outermost offsets of the window. A search one step short at either end would miss it.
    state.MotionDo(far.get(), 1, 0, 100, 0);
    EXPECT_EQ(state.x, 99.0);
    EXPECT_EQ(state.y, 60.0);
}

TEST(PixelTrackEngine, SubPixelStepsOfHalfAPixelAroundTheWholeBest)
{
    // A horizontal ramp (2 per pixel) and the same ramp half a pixel to the left.
    Block a = Image(64, 64, [](int x, int) { return nPixel::Make(255, unsigned(2 * x), 0, 0); });
    Block b = Image(64, 64, [](int x, int) { return nPixel::Make(255, unsigned(2 * x + 1), 0, 0); });
    cMotionParam whole(Settings(32, 32, 8, 6), 64, 64);
    CopyRef(a.get(), whole.reference, 28, 28, 1.0);
    // The reference holds 64 at x = 32. In b the value is 65 there and 63 at x = 31, so both whole
    // places are off by 1 and the tie goes to the centre.
    ASSERT_EQ(whole.MotionDo(b.get(), 1, 1, 100, 0), 1);
    EXPECT_EQ(whole.x, 32.0);
    EXPECT_GT(whole.LastDifference(), 0.0);

    cMotionParam sub(Settings(32, 32, 8, 6), 64, 64);
    CopyRef(a.get(), sub.reference, 28, 28, 1.0);
    // Two steps per pixel also try x = 31.5, where the mean of 63 and 65 is exactly 64. That is
    // why the difference falls to 0.
    ASSERT_EQ(sub.MotionDo(b.get(), 2, 1, 100, 0), 1);
    EXPECT_EQ(sub.x, 31.5);
    // The ramp does not vary with y, so half a pixel up and half a pixel down match equally well;
    // the test leaves open which is taken.
    EXPECT_TRUE(sub.y == 31.5 || sub.y == 32.5) << sub.y;
    EXPECT_EQ(sub.LastDifference(), 0.0);

    // Not strictly better: the whole-pixel place stays.
    Block flat = Image(64, 64, [](int, int) { return nPixel::Make(255, 50, 50, 50); });
    cMotionParam same(Settings(32, 32, 8, 6), 64, 64);
    CopyRef(flat.get(), same.reference, 28, 28, 1.0);
    same.MotionDo(flat.get(), 2, 0, 100, 0);
    EXPECT_EQ(same.x, 32.0);
    EXPECT_EQ(same.y, 32.0);
}

TEST(PixelTrackEngine, ToleranceRejectsAndTheReferenceFollowsByHalves)
{
    Block a = Image(64, 64, [](int, int) { return nPixel::Make(255, 10, 10, 10); });
    Block b = Image(64, 64, [](int, int) { return nPixel::Make(255, 21, 10, 10); });
    cMotionParam state(Settings(20.5, 20.5, 4, 3), 64, 64);
    CopyRef(a.get(), state.reference, 18, 18, 1.0);
    // Red differs by 11 everywhere, too much for tolerance 50. The last argument asks the
    // reference to follow, yet a rejected match must change neither the centre nor the reference.
    EXPECT_EQ(state.MotionDo(b.get(), 1, 1, 50, 1), 0);
    EXPECT_EQ(state.x, 20.5); // rejected: unchanged
    EXPECT_EQ(nPixel::Red(state.reference->pixels[0]), 10u);
    // Only the tolerance differs from the call before, so acceptance is due to that alone, and the
    // reference now moves halfway to the image.
    EXPECT_EQ(state.MotionDo(b.get(), 1, 1, 100, 1), 1);
    // (21 - 10) * 0.5 + 10 = 15.5, rounded down.
    EXPECT_EQ(nPixel::Red(state.reference->pixels[0]), 15u);
    EXPECT_EQ(nPixel::Green(state.reference->pixels[0]), 10u);
}

TEST(PixelTrackEngine, SizesAndStepsOutsideTheirLimitsAreBounded)
{
    Block a = Image(32, 32, Texture);
    struct Case {
        double ref, search, x;
        int subPixel;
    } const cases[] = {
        {0, 0, 10, 1},        {1, -5, 10, 1000},     {1e12, 1e12, 10, 2},
        {NAN, INFINITY, NAN, -3}, {20, 40, 1e300, 64},
    };
    // NaN, infinity and 1e12 cannot be converted to int with a defined result, so such sizes have
    // to be bounded while they are still doubles. The reference must end between 2 and the image's
    // 32 pixels, the search at 1 or more, and the centre must be finite.
    for (Case const& c : cases) {
        cMotionParam state(Settings(c.x, c.x, c.ref, c.search), 32, 32);
        EXPECT_GE(state.refW, 2);
        EXPECT_LE(state.refW, 32);
        EXPECT_GE(state.trackW, 1);
        ASSERT_NE(state.reference, nullptr);
        CopyRef(a.get(), state.reference, 0, 0, 1.0);
        EXPECT_EQ(state.MotionDo(a.get(), c.subPixel, 0, 100, 1), 1);
        EXPECT_TRUE(std::isfinite(state.x));
    }
}

TEST(PixelTrackEngine, WideReferencesSumRowsWithoutOverflow)
{
    // 2000 pixels of the largest luminance difference: 2000 * 1785^2 per row.
    Block white = Image(2100, 2, [](int, int) { return nPixel::Make(255, 255, 255, 255); });
    cMotionParam state(Settings(1050, 1, 2000, 1), 2100, 2);
    state.reference->Fill(nPixel::Make(255, 0, 0, 0));
    state.MotionDo(white.get(), 1, 5, 100, 0);
    // One row sums to 2000 * 3186225 = 6372450000, more than an unsigned 32-bit integer holds
    // (4294967295). The factor 2.0 is the image's two rows: the reference is asked to be 2000
    // high, but no more than those count.
    EXPECT_EQ(state.LastDifference(), 2.0 * 2000.0 * 1785.0 * 1785.0);
}

class TrackRunTest : public FrameTest {
protected:
    KeyFrame* Run(int first, int last, int reverse, Tracker t)
    {
        KeyFrame* path = kfCreateKeyFrame("track");
        // Clearing first means that the keys found afterwards are the ones the tracker wrote.
        kf_clear(path);
        ApplyPixelTrackerEx(path, t, reverse, 1, first, last);
        return path;
    }
    static std::vector<double> Times(KeyFrame* path)
    {
        std::vector<double> out;
        int const n = kl_getnumkeys(path->list, kPathPosition);
        for (int i = 0; i < n; ++i)
            out.push_back(kl_getkeypos(path->list, kPathPosition, i));
        return out;
    }
};

TEST_F(TrackRunTest, KeysOnEveryFrameOfTheRangeAndNoneForAnEmptyRange)
{
    // The last frame lies before the first, so the range holds no frame and no key may appear.
    KeyFrame* none = Run(5, 4, 0, Settings(100.5, 100.5, 20, 40));
    EXPECT_TRUE(Times(none).empty());

    // A range of one frame still gives one key, and it holds the given centre with its fractions.
    KeyFrame* one = Run(0, 0, 0, Settings(100.5, 80.25, 20, 40));
    ASSERT_EQ(Times(one), std::vector<double>({0.0}));
    double v[3] = {0, 0, 0};
    kl_getvalpos(one->list, kPathPosition, 0.0, v);
    EXPECT_EQ(v[0], 100.5);
    EXPECT_EQ(v[1], 80.25);

    // The still layer shows the same image on every frame: the centre stays.
    KeyFrame* still = Run(0, 2, 1, Settings(100, 80, 0, 0));
    EXPECT_EQ(Times(still), std::vector<double>({0.0, 1.0, 2.0}));
    kl_getvalpos(still->list, kPathPosition, 1.0, v);
    EXPECT_EQ(v[0], 100.0);
    EXPECT_EQ(v[1], 80.0);
}

class TrackerFileTest : public ::testing::Test {
protected:
    TempFolder mFolder;
};

TEST_F(TrackerFileTest, SettingsRoundTripAndBadFilesAreRefused)
{
    std::string const file = mFolder.Path() + "/a.trk";
    Tracker t = Settings(12.5, -3.25, 30, 50);
    t.SubPixel = 8;
    t.Channel = 5;
    t.Reference = 1;
    ASSERT_TRUE(WriteTrackerFile(file.c_str(), t));
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("refx=12.500000"), std::string::npos) << text;

    Tracker back;
    ASSERT_TRUE(ReadTrackerFile(file.c_str(), back));
    EXPECT_EQ(back.RefX, 12.5);
    EXPECT_EQ(back.RefY, -3.25);
    EXPECT_EQ(back.TrackH, 50.0);
    EXPECT_EQ(back.SubPixel, 8);
    EXPECT_EQ(back.Channel, 5);
    EXPECT_EQ(back.Reference, 1);

    // Missing keys take their defaults; steps outside 1 to 64 read 1.
    std::ofstream(mFolder.Path() + "/b.trk") << "[PixelTracker]\nRefW=abc\nSubPixel=4096\n";
    // Starting from t instead of a fresh Tracker shows that missing keys are overwritten: RefX
    // must change from 12.5 to 100, not keep its old value.
    Tracker partial = t;
    ASSERT_TRUE(ReadTrackerFile((mFolder.Path() + "/b.trk").c_str(), partial));
    EXPECT_EQ(partial.RefX, 100.0);
    // A key that is present but not a number reads 0; the default is for missing keys only.
    EXPECT_EQ(partial.RefW, 0.0);
    EXPECT_EQ(partial.SubPixel, 1);
    EXPECT_EQ(partial.Channel, 0);

    // A missing file gives the defaults; a file without tracker settings is refused.
    Tracker missing = t;
    EXPECT_TRUE(ReadTrackerFile((mFolder.Path() + "/none.trk").c_str(), missing));
    EXPECT_EQ(missing.RefX, 100.0);
    std::ofstream(mFolder.Path() + "/c.trk") << "\x01\x02 not a tracker\n";
    Tracker kept = t;
    // A refused file must leave the caller's settings as they were, so RefX is still 12.5
    // afterwards.
    EXPECT_FALSE(ReadTrackerFile((mFolder.Path() + "/c.trk").c_str(), kept));
    EXPECT_EQ(kept.RefX, 12.5);

    // A save that cannot be written is reported.
    EXPECT_FALSE(WriteTrackerFile(mFolder.Path().c_str(), t));
}

} // namespace
