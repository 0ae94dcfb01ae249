// The spin blur: what it leaves alone, what it keeps, and that it ends.
#include "stackfixture.h"

#include "filterstack/filters/blur/radialblur.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"

#include "tests/support/cpuclock.h"
#include "tests/support/threadwaits.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace nFilterStack;

namespace nRadialblurTest {

// Noise gives its pixels a first component of 255 and this one has 1, so a destination pixel that
// still equals it was not overwritten with source noise.
Pixel const kSentinel = nPixel::Make(1, 1, 1, 1);

std::unique_ptr<RGBABlock> Filled(int w, int h, Pixel p)
{
    auto b = std::make_unique<RGBABlock>(w, h, false);
    for (int i = 0; i < w * h; ++i)
        b->pixels[i] = p;
    return b;
}

std::unique_ptr<RGBABlock> Noise(int w, int h)
{
    auto b = std::make_unique<RGBABlock>(w, h, false);
    // The seed is fixed and the standard defines the numbers this generator yields, so the picture
    // is the same in every run. The digests further down rest on it: another seed, or another
    // number of draws per pixel, would invalidate them all.
    std::mt19937 random(4);
    for (int i = 0; i < w * h; ++i) {
        // One draw makes the whole pixel: 200 gives the components 200, 55 and 100. Taking the
        // remainder avoids the standard distributions, whose results may differ between libraries.
        unsigned const v = random() % 256;
        b->pixels[i] = nPixel::Make(255, v, 255 - v, v / 2);
    }
    return b;
}

// Renders one frame with a new filter and returns a copy of the pixels, since the destination is
// freed on return. The destination starts full of the sentinel, so a pixel the filter skips shows
// up in the comparison.
std::vector<Pixel> Blur(RGBABlock const& src, double amount, double cx, double cy, bool preview,
                        double aspect = 1.0)
{
    cFSFRadialBlur blur(nullptr);
    blur.amount->Value(amount);
    blur.centre->Value(cPathPoint2D{cx, cy, 0});
    auto dst = Filled(src.width, src.height, kSentinel);
    cRenderContext context(src.width, src.height, 25.0, aspect, nField::kNoFieldOrder, 0, 0, 0, 1.0, preview);
    blur.Render(&src, dst.get(), context);
    return std::vector<Pixel>(dst->pixels, dst->pixels + src.width * src.height);
}

// A blur of one flat colour must give that colour back, wherever the samples fall and however many
// there are. That makes it a check for weights that do not add up, rounding drift and pixels left
// unwritten, even with extreme centres or a zero aspect.
TEST(RadialBlur, WhatItKeeps)
{
    auto const noise = Noise(21, 15);
    std::vector<Pixel> const original(noise->pixels, noise->pixels + 21 * 15);
    Pixel const grey = nPixel::Make(200, 90, 60, 30);
    auto const uniform = Filled(21, 15, grey);
    struct {
        char const* name;
        bool preview;
        double cx, cy, amount, aspect;
    } const cases[] = {
        {"careful, centre inside", false, 10, 7, 80, 1},
        {"fast, centre inside", true, 10, 7, 80, 1},
        {"careful, long arcs", false, -200, 7, 200, 1},
        {"fast, aspect 2", true, 3, 30, 150, 2},
        {"careful, a damaged aspect", false, 3, 3, 50, 0},
        {"careful, centre 2e7 away", false, 2e7, -2e7, 20, 1},
        {"fast, centre 2e7 away", true, 2e7, -2e7, 20, 1},
        {"careful, centre beyond floats", false, 1e300, 5, 20, 1},
    };
    for (auto const& c : cases) {
        auto const out = Blur(*uniform, c.amount, c.cx, c.cy, c.preview, c.aspect);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], grey) << c.name << " pixel " << i;
    }
    // The preview otherwise gives both pixels of a column pair one value, so getting the noise
    // back exactly shows that a tiny amount is copied in that mode too.
    for (bool preview : {false, true})
        EXPECT_EQ(Blur(*noise, 0.5, 10, 7, preview), original) << "amount 0.5 copies, preview " << preview;
    EXPECT_NE(Blur(*noise, 80, 10, 7, false), original) << "the blur does blur";
}

// FNV-1a over the pixels.
std::uint64_t Digest(std::vector<Pixel> const& pixels)
{
    // The hash takes a whole pixel at each step and not a byte, so its values differ from those of
    // a bytewise FNV-1a. Each pixel is mixed in before the multiplication, which makes the result
    // depend on the order of the pixels. The product wraps at 64 bits.
    std::uint64_t h = 1469598103934665603ull;
    for (Pixel p : pixels) {
        h ^= p;
        h *= 1099511628211ull;
    }
    return h;
}

// The first half demands exactly the same pixels for each centre, amount, mode and aspect; a
// change of one unit in one component, even from different rounding, is enough to fail it. The
// second half compares running times.
TEST(RadialBlur, AFarCentreCostsAboutWhatACornerDoesAndNearOnesKeepTheirPicture)
{
    // Digests of the pictures made before the cost of a pixel was bounded:
    // centre, amount, preview, pixel aspect. A 61 x 43 image; the last three
    // centres lie up to 100 pixels outside it.
    struct {
        double cx, cy, amount;
        int preview;
        double aspect;
        std::uint64_t digest;
    } const cases[] = {
        {30, 20, 20, 0, 1, 0xce72c25815bc3bceull},
        {30, 20, 20, 0, 2, 0x626616618286afceull},
        {30, 20, 20, 1, 1, 0x5b76b6ac4cfd13ceull},
        {0, 0, 20, 0, 1, 0x405935ddf181c5ceull},
        {0, 0, 20, 0, 2, 0x2d025e5bdbfdc4ceull},
        {0, 0, 20, 1, 1, 0xc619a2dc46c2a1ceull},
        {61, 43, 20, 0, 1, 0xc9a882cb7c4a1eceull},
        {61, 43, 20, 0, 2, 0xa220d443acf8bfceull},
        {61, 43, 20, 1, 1, 0xc961097e33c221ceull},
        {-40, -30, 20, 0, 1, 0x74b6e7f92537a4ceull},
        {-40, -30, 20, 0, 2, 0x3a95f423517034ceull},
        {-40, -30, 20, 1, 1, 0xdef2496707421fceull},
        {141, 20, 20, 0, 1, 0x3a989bd6d9ffe3ceull},
        {141, 20, 20, 0, 2, 0x08ade198c1dd45ceull},
        {141, 20, 20, 1, 1, 0x8bf68f59f2db3dceull},
        {30, -100, 20, 0, 1, 0xf4234c37ce0a79ceull},
        {30, -100, 20, 0, 2, 0xe78f64535f2a56ceull},
        {30, -100, 20, 1, 1, 0xff57ea0e650557ceull},
        {30, 20, 200, 0, 1, 0xb1df95dbc8d735ceull},
        {30, 20, 200, 0, 2, 0xf9cfd97677c75fceull},
        {30, 20, 200, 1, 1, 0x81bdf8f39aac75ceull},
        {0, 0, 200, 0, 1, 0x1e62f583b56528ceull},
        {0, 0, 200, 0, 2, 0xe78576b753b471ceull},
        {0, 0, 200, 1, 1, 0xef6b3240699137ceull},
        {61, 43, 200, 0, 1, 0xe36fe73dc7800eceull},
        {61, 43, 200, 0, 2, 0x170b93dfa01451ceull},
        {61, 43, 200, 1, 1, 0x254220ae0c8227ceull},
        {-40, -30, 200, 0, 1, 0x025ab97329e3d0ceull},
        {-40, -30, 200, 0, 2, 0xd100d648c113e6ceull},
        {-40, -30, 200, 1, 1, 0x3595a78562b647ceull},
        {141, 20, 200, 0, 1, 0x1f1389dad2c8a0ceull},
        {141, 20, 200, 0, 2, 0xda4fb00fd34842ceull},
        {141, 20, 200, 1, 1, 0x025aa06375c0d7ceull},
        {30, -100, 200, 0, 1, 0x6eaefdae561dfbceull},
        {30, -100, 200, 0, 2, 0x5a26e85337d6a0ceull},
        {30, -100, 200, 1, 1, 0x5461c26ea958a5ceull},
    };
    auto const noise = Noise(61, 43);
    for (auto const& c : cases)
        EXPECT_EQ(Digest(Blur(*noise, c.amount, c.cx, c.cy, c.preview != 0, c.aspect)), c.digest)
            << "centre " << c.cx << "," << c.cy << " amount " << c.amount << " preview " << c.preview << " aspect "
            << c.aspect;

    // A centre a million pixels away once took a hundred times longer than one
    // on the image's corner; now it costs a few times as much at most.
    auto const wide = Noise(160, 120);
    // Takes the fastest of three runs, because other work on the machine can only make a run
    // slower. The argument serves as both coordinates, so 0 is the image's first corner and 1e6
    // lies far out along the diagonal.
    auto seconds = [&](double c) {
        double best = 1e9;
        for (int i = 0; i < 3; ++i) {
            auto const start = std::chrono::steady_clock::now();
            Blur(*wide, 20, c, c, false);
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    };
    double const corner = seconds(0.0);
    double const far = seconds(1e6);
    // The limit is relative, so it holds on slow and fast machines, and the added hundredth of a
    // second absorbs timer noise when the runs are short. A corner time of 5 ms allows 70 ms for
    // the far centre.
    EXPECT_LT(far, 12.0 * corner + 0.01) << "corner " << corner << " s, far " << far << " s";
}

// Nine columns make the pairs 0-1, 2-3, 4-5 and 6-7 and leave column 8 without a partner. An image
// one pixel wide has no pair at all, so it must come back unchanged.
TEST(RadialBlur, PreviewGivesOneResultPerColumnPair)
{
    auto const noise = Noise(9, 4);
    auto const out = Blur(*noise, 100, 4, 2, true);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x + 1 < 9; x += 2)
            EXPECT_EQ(out[y * 9 + x], out[y * 9 + x + 1]) << x << "," << y;
        EXPECT_EQ(out[y * 9 + 8], noise->pixels[y * 9 + 8]) << "the odd last column keeps the source";
    }
    auto const one = Noise(1, 3);
    auto const column = Blur(*one, 100, 0, 0, true);
    EXPECT_EQ(column, std::vector<Pixel>(one->pixels, one->pixels + 3));
}

TEST(RadialBlur, AnAbortLeavesTheDestination)
{
    auto const noise = Noise(12, 8);
    cFSFRadialBlur blur(nullptr);
    blur.amount->Value(100);
    auto dst = Filled(12, 8, kSentinel);
    cRenderContext context(12, 8, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    // The stop is raised before Render begins, so not even a plain copy of the source may reach
    // the destination.
    context.abort = true;
    blur.Render(noise.get(), dst.get(), context);
    for (int i = 0; i < 12 * 8; ++i)
        ASSERT_EQ(dst->pixels[i], kSentinel) << i;
}

// With a single row, a filter that looked for the stop between rows would notice it too late; the
// last pixel keeps the sentinel if the check is made inside the row.
TEST(RadialBlur, AStopIsSeenWithinARow)
{
    // One row of 6000 pixels about a far centre: thousands of samples a
    // pixel, a tenth of a second or more of processor time for the row. A stop
    // raised 20 ms of work in leaves the row's end unwritten.
    auto const noise = Noise(6000, 1);
    cFSFRadialBlur blur(nullptr);
    blur.amount->Value(200);
    blur.centre->Value(cPathPoint2D{1e6, 1e6, 0});
    auto dst = Filled(6000, 1, kSentinel);
    cRenderContext context(6000, 1, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    std::atomic<bool> rendered{false};
    auto const before = cCpuClock::now();
    std::thread stopper([&] {
        // The wait counts processor time, so a busy machine that holds the render back does not
        // bring the stop forward. It also ends when the render is done, and after 60 seconds at
        // the latest, so the thread cannot hang the test.
        nThreadWaits::WaitFor([&] { return rendered || cCpuClock::now() - before > std::chrono::milliseconds(20); },
                              std::chrono::seconds(60));
        context.abort = true;
    });
    blur.Render(noise.get(), dst.get(), context);
    // Must be set before the join, since it releases a stopper that is still waiting when the
    // render ends early.
    rendered = true;
    stopper.join();
    EXPECT_EQ(dst->pixels[5999], kSentinel);
}

TEST(RadialBlur, FieldsBlurTheirOwnRows)
{
    // Odd rows white, even rows clear, blurred by fields: each field is
    // rebuilt from its own rows, so the odd rows stay white and the even clear.
    RGBABlock src(10, 8, true);
    // Only the odd rows are written; the even ones rely on the block starting out clear.
    for (int y = 1; y < 8; y += 2)
        for (int x = 0; x < 10; ++x)
            src.pixels[y * 10 + x] = nPixel::Make(255, 255, 255, 255);
    cFSFRadialBlur blur(nullptr);
    blur.amount->Value(150);
    blur.centre->Value(cPathPoint2D{5, 4, 0});
    RGBABlock dst(10, 8, true);
    cRenderContext context(10, 8, 25.0, 1.0, nField::kLowerFirst, 0, 0, 0, 1.0, false);
    blur.Render(&src, &dst, context);
    // A sample taken from a row of the other field would mix white with clear and give a value
    // between them, so comparing with the source exposes it.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(dst.pixels[y * 10 + x], src.pixels[y * 10 + x]) << x << "," << y;
}

TEST(RadialBlur, CentreDefaultsAndHandle)
{
    cFSFRadialBlur blur(nullptr);
    EXPECT_DOUBLE_EQ(blur.centre->Value().x, 360.0);
    EXPECT_DOUBLE_EQ(blur.centre->Value().y, 288.0);
    blur.centre->Value(cPathPoint2D{3, 4, 0});
    blur.amount->Value(70);
    // Resetting one parameter must leave the others alone: the centre returns to its default while
    // the amount stays at 70. The amount goes back to 20 when everything is reset.
    blur.ResetParameter(blur.centre);
    EXPECT_DOUBLE_EQ(blur.centre->Value().x, 360.0);
    EXPECT_DOUBLE_EQ(blur.amount->Value(), 70.0);
    blur.ResetAllValues();
    EXPECT_DOUBLE_EQ(blur.amount->Value(), 20.0);
    // The caller owns the context that InstallMeta returns, hence the smart pointer. The path
    // taken from it below is borrowed and is not deleted here.
    std::unique_ptr<cMetaContext> meta(blur.InstallMeta());
    auto* hud = dynamic_cast<cMetaHudContext*>(meta.get());
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->ObjectCount(), 1);
    auto* path = dynamic_cast<cMetaPath*>(hud->Object(0));
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->GlobalDrag());
}

} // namespace
