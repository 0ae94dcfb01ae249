#include "project/intern/timestretch.h"

#include "packfixture.h"
#include "project/packanim.h"
#include "project/multiproject.h"
#include "project/sourceclip.h"

#include <memory>
#include <vector>

namespace {

constexpr int kW = 8, kH = 4;

// Image i of a sequence is grey level 10 * (i + 1).
Pixel Grey(int v)
{
    return nPixel::Make(255, v, v, v);
}

std::unique_ptr<cPackAnim> Greys(std::vector<int> const& levels)
{
    std::unique_ptr<cPackAnim> seq(AnimInitAnimEx("src", kW, kH));
    for (int v : levels) {
        Block b = SolidBlock(kW, kH, Grey(v));
        EXPECT_NE(seq->PutNewImage(b.get(), seq->Count(), 0), 0);
    }
    return seq;
}

std::unique_ptr<cPackAnim> Ramp(int count)
{
    std::vector<int> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back(10 * (i + 1));
    return Greys(levels);
}

// The red level of pixel (0, 0) of every image.
std::vector<int> Levels(cPackAnim* seq)
{
    std::vector<int> out;
    Block b(AllocBlock(kW, kH));
    for (int i = 0; i < seq->Count(); ++i) {
        EXPECT_EQ(seq->GetImage(b.get(), i), 1);
        out.push_back(nPixel::Red(b->pixels[0]));
    }
    return out;
}

using TimeStretchTest = PackTest;

} // namespace

TEST_F(TimeStretchTest, FastStretchFrameTables)
{
    struct Case {
        int from, to;
        std::vector<int> images;   // source image shown at each frame
        std::vector<bool> repeats; // the frame duplicates the one before
    };
    const Case cases[] = {
        {4, 8, {0, 0, 1, 1, 2, 2, 3, 3}, {false, true, false, true, false, true, false, true}},
        {8, 4, {0, 2, 4, 6}, {false, false, false, false}},
        {3, 4, {0, 0, 1, 2}, {false, true, false, false}},
        {3, 3, {0, 1, 2}, {false, false, false}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        auto src = Ramp(c.from);
        const int tiles = TilesInUse();
        std::unique_ptr<cPackAnim> out(FastStretchAnim(src.get(), c.to));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(TilesInUse(), tiles); // the frames share the source's tiles
        EXPECT_STREQ(out->Name(), "src");
        ASSERT_EQ(out->Count(), c.to);
        std::vector<int> expected;
        for (int k : c.images)
            expected.push_back(10 * (k + 1));
        EXPECT_EQ(Levels(out.get()), expected);
        for (int i = 1; i < c.to; ++i)
            EXPECT_EQ(out->GetImageDataAuid(i) == out->GetImageDataAuid(i - 1), c.repeats[i])
                << "frame " << i;
    }
}

TEST_F(TimeStretchTest, FastStretchEdges)
{
    auto empty = Greys({});
    EXPECT_EQ(FastStretchAnim(empty.get(), 4), nullptr);

    auto src = Ramp(2);
    std::unique_ptr<cPackAnim> none(FastStretchAnim(src.get(), 0));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Count(), 0);

    // Appends after what the destination already holds.
    std::unique_ptr<cPackAnim> dest(AnimInitAnimEx("d", kW, kH));
    Block b = SolidBlock(kW, kH, Grey(99));
    ASSERT_TRUE(dest->PutNewImage(b.get(), 0, 0));
    EXPECT_EQ(FastStretchAnimDest(src.get(), 4, dest.get(), -1, -1), 1);
    EXPECT_EQ(Levels(dest.get()), (std::vector<int>{99, 10, 10, 20, 20}));
    EXPECT_EQ(FastStretchAnimDest(empty.get(), 4, dest.get(), -1, -1), 0);
}

TEST_F(TimeStretchTest, ResampledStretch)
{
    // Without interpolation each frame shows one source image, as the clip maps it.
    auto src = Ramp(4);
    std::unique_ptr<cPackAnim> plain(StretchAnim(nullptr, src.get(), 8, false));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Levels(plain.get()), (std::vector<int>{10, 10, 20, 20, 30, 30, 40, 40}));
    EXPECT_EQ(plain->TouchParent(), 0); // every frame holds packed pixels
    EXPECT_EQ(ParentRefCount(nullptr), 0); // the temporary clip is gone

    // Lengthening with interpolation cross-fades: frames between two images mix them.
    auto two = Greys({0, 200});
    std::unique_ptr<cPackAnim> longer(StretchAnim(nullptr, two.get(), 3, true));
    ASSERT_NE(longer, nullptr);
    std::vector<int> l = Levels(longer.get());
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], 0);
    EXPECT_NEAR(l[1], 100, 2);
    EXPECT_NEAR(l[2], 200, 2);

    // Shortening with interpolation averages the images each frame covers.
    auto four = Greys({40, 80, 120, 200});
    std::unique_ptr<cPackAnim> shorter(StretchAnim(nullptr, four.get(), 2, true));
    ASSERT_NE(shorter, nullptr);
    std::vector<int> s = Levels(shorter.get());
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0], 60, 1);
    EXPECT_NEAR(s[1], 160, 1);
    EXPECT_EQ(ParentRefCount(nullptr), 0);

    EXPECT_EQ(StretchAnim(nullptr, src.get(), 0, true), nullptr);
}

TEST_F(TimeStretchTest, PlainStretchOfAnInterlacedProjectRetimesFields)
{
    // Each source frame has one level in its even rows and another in its odd rows.
    std::unique_ptr<cPackAnim> src(AnimInitAnimEx("src", kW, kH));
    for (int levels : {1020, 3040}) {
        Block b(AllocBlock(kW, kH));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                b->pixels[y * kW + x] = Grey(y % 2 ? levels % 100 : levels / 100);
        ASSERT_TRUE(src->PutNewImage(b.get(), src->Count(), 0));
    }
    cMultiProject project(kW, kH, "fields", 25.0, 1.0, nField::kLowerFirst, 0);
    std::unique_ptr<cPackAnim> out(StretchAnim(&project, src.get(), 4, false));
    ASSERT_NE(out, nullptr);
    // Lower field first: frame n shows field indexes 2n and 2n + 1 of the source at
    // half speed, so frames alternate between the odd and the even rows' levels.
    Block b(AllocBlock(kW, kH));
    std::vector<int> even, odd;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(out->GetImage(b.get(), i), 1);
        even.push_back(nPixel::Red(b->pixels[2 * kW]));
        odd.push_back(nPixel::Red(b->pixels[kW]));
    }
    EXPECT_EQ(odd, (std::vector<int>{20, 10, 40, 30}));
    EXPECT_EQ(even, (std::vector<int>{20, 10, 40, 30}));
}
