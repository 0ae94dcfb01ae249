#include "colour/quantize.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

Pixel Rgb(unsigned r, unsigned g, unsigned b, unsigned a = 255)
{
    return nPixel::Make(a, r, g, b);
}

struct cFreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using cOwned = std::unique_ptr<T, cFreeDeleter>;

// A smooth image of many colours.
RGBABlock Gradient(int w, int h)
{
    RGBABlock image(w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixels[y * w + x] = Rgb(unsigned(x * 255 / (w - 1)), unsigned(y * 255 / (h - 1)),
                                          unsigned((x + y) * 255 / (w + h - 2)));
    return image;
}

int Distance(Pixel a, Pixel b)
{
    int const dr = int(nPixel::Red(a)) - int(nPixel::Red(b));
    int const dg = int(nPixel::Green(a)) - int(nPixel::Green(b));
    int const db = int(nPixel::Blue(a)) - int(nPixel::Blue(b));
    return dr * dr + dg * dg + db * db;
}

} // namespace

TEST(Quantize, ColoursNoMoreThanTheEntriesComeBackAsTheyAre)
{
    // One colour at every precision; the alpha byte is never read.
    for (Pixel const colour : {Rgb(200, 100, 50), Rgb(128, 128, 128), Rgb(0, 255, 0), Rgb(201, 99, 51, 0)})
        for (int bits : {5, 6, 8}) {
            RGBABlock image(4, 3, false);
            image.Fill(colour);
            Pixel palette[4] = {1, 1, 1, 1};
            ASSERT_EQ(Quantize(&image, 4, bits, 0, 0, palette, 0), palette);
            EXPECT_EQ(palette[0], colour | 0xffu) << bits;
            EXPECT_EQ(palette[1], Pixel(1)) << "entries past the colours made keep their contents";
        }
    // 256 colours, pairs of them a level apart in one cell of the histogram:
    // every one its own entry, in order of red, green, blue, and every pixel
    // mapped to it, with and without dithering.
    RGBABlock image(64, 8, false);
    for (int i = 0; i < 512; ++i) {
        int const k = i % 256;
        image.pixels[i] = Rgb(unsigned(k / 64 * 80 + (k & 1)), unsigned((k / 8) % 8 * 36), unsigned(k % 8 / 2 * 85));
    }
    for (int dither : {0, 1}) {
        Pixel* palette = nullptr;
        cOwned<unsigned char> indices(GetQuantize(&image, 256, &palette, dither));
        cOwned<Pixel> owner(palette);
        ASSERT_TRUE(indices && palette);
        for (int i = 1; i < 256; ++i) {
            auto key = [](Pixel c) { return nPixel::Red(c) << 16 | nPixel::Green(c) << 8 | nPixel::Blue(c); };
            ASSERT_LT(key(palette[i - 1]), key(palette[i])) << i;
        }
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ(palette[indices.get()[i]], image.pixels[i]) << i << " dither " << dither;
    }
    // An entry fewer than the colours: the means of boxes of the 6-bit
    // histogram, where the pairs share a cell, each within its cell's width.
    Pixel* palette = nullptr;
    cOwned<unsigned char> indices(GetQuantize(&image, 255, &palette, 0));
    cOwned<Pixel> owner(palette);
    ASSERT_TRUE(indices && palette);
    for (int i = 0; i < 512; ++i) {
        Pixel const a = image.pixels[i], b = palette[indices.get()[i]];
        for (int shift : {8, 16, 24})
            ASSERT_LE(std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)), 3) << i;
    }
}

TEST(Quantize, BlackAndWhiteHalvesGiveTwoEntries)
{
    RGBABlock image(16, 16, false);
    for (int i = 0; i < 256; ++i)
        image.pixels[i] = i < 128 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    cOwned<Pixel> palette(GetQuantizePalette(&image, 256));
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette.get()[0], Rgb(0, 0, 0));
    EXPECT_EQ(palette.get()[1], Rgb(255, 255, 255));
    for (int i = 2; i < 256; ++i)
        ASSERT_EQ(palette.get()[i], Pixel(0)) << i;

    Pixel* entries = nullptr;
    cOwned<unsigned char> indices(GetQuantize(&image, 255, &entries, 0));
    cOwned<Pixel> owner(entries);
    ASSERT_TRUE(indices && entries);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(indices.get()[i], i < 128 ? 0 : 1) << i;
}

TEST(Quantize, ColourCountsAreClamped)
{
    RGBABlock image = Gradient(64, 64);
    struct Case {
        int asked, made;
    } const cases[] = {{0, 2}, {1, 2}, {16, 16}, {1000, 256}};
    for (Case const& c : cases) {
        cOwned<Pixel> palette(GetQuantizePalette(&image, c.asked));
        ASSERT_TRUE(palette);
        int made = 0;
        for (int i = 0; i < 256; ++i)
            made += nPixel::Alpha(palette.get()[i]) == 255;
        EXPECT_EQ(made, c.made) << c.asked;
    }
    // Asked for one colour: the whole image's mean, without a split.
    RGBABlock halves(2, 1, false);
    halves.pixels[0] = Rgb(0, 0, 0);
    halves.pixels[1] = Rgb(248, 248, 248);
    Pixel one[2] = {0, 0};
    Quantize(&halves, 1, 6, 0, 0, one, 0);
    EXPECT_EQ(one[0], Rgb(125, 125, 125));
    EXPECT_EQ(one[1], Pixel(0));
}

TEST(Quantize, IndexImagesPointAtNearbyEntries)
{
    RGBABlock image = Gradient(97, 61);
    for (int dither : {0, 1}) {
        Pixel* palette = nullptr;
        cOwned<unsigned char> indices(GetQuantize(&image, 32, &palette, dither));
        cOwned<Pixel> owner(palette);
        ASSERT_TRUE(indices && palette);
        long long total = 0;
        int worst = 0;
        for (int i = 0; i < 97 * 61; ++i) {
            int const d = Distance(image.pixels[i], palette[indices.get()[i]]);
            ASSERT_LT(indices.get()[i], 32);
            total += d;
            worst = std::max(worst, d);
        }
        // 32 colours over a smooth cube of colours: every pixel lies near its entry.
        EXPECT_LT(total / (97 * 61), dither ? 900 : 600) << dither;
        if (!dither) {
            EXPECT_LT(worst, 3 * 48 * 48);
        }
    }
    // Box membership instead of the nearest mean: still indices of made entries.
    Pixel palette[64] = {};
    cOwned<unsigned char> boxes(static_cast<unsigned char*>(Quantize(&image, 64, 5, 0, 0, palette, 1)));
    ASSERT_TRUE(boxes);
    for (int i = 0; i < 97 * 61; ++i)
        ASSERT_EQ(nPixel::Alpha(palette[boxes.get()[i]]), 255u);
}

TEST(Quantize, OverlappingCallsGiveTheSameResults)
{
    std::vector<RGBABlock> images;
    for (int k = 0; k < 4; ++k)
        images.push_back(Gradient(120 + 17 * k, 80 + 9 * k));
    std::vector<std::vector<Pixel>> alone(4), together(4);
    auto run = [&](int k, std::vector<Pixel>& out) {
        cOwned<Pixel> palette(GetQuantizePalette(&images[std::size_t(k)], 64 + k));
        if (palette)
            out.assign(palette.get(), palette.get() + 256);
    };
    for (int k = 0; k < 4; ++k)
        run(k, alone[std::size_t(k)]);
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> threads;
        for (int k = 0; k < 4; ++k)
            threads.emplace_back(run, k, std::ref(together[std::size_t(k)]));
        for (std::thread& t : threads)
            t.join();
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(together[std::size_t(k)], alone[std::size_t(k)]) << k;
    }
}

TEST(Mapping, NearestEntryAndTies)
{
    Pixel const palette[3] = {Rgb(0, 0, 0), Rgb(100, 0, 0), Rgb(100, 0, 0)};
    RGBABlock image(4, 1, false);
    image.pixels[0] = Rgb(50, 0, 0);   // halfway: the lower index
    image.pixels[1] = Rgb(100, 0, 0);  // on two equal entries: the first
    image.pixels[2] = Rgb(90, 10, 0, 0);
    image.pixels[3] = Rgb(10, 0, 0);
    for (int dither : {0, 1}) {
        unsigned char out[4 * 2] = {};
        ASSERT_EQ(DoFloyd(&image, out, 3, palette, dither), 1);
        EXPECT_EQ(out[1], 1) << dither;
        if (!dither) {
            EXPECT_EQ(out[0], 0);
            EXPECT_EQ(out[2], 1);
            EXPECT_EQ(out[3], 0);
        }
        // No palette: every pixel maps to 0.
        unsigned char none[8] = {9, 9, 9, 9};
        ASSERT_EQ(DoFloyd(&image, none, 0, palette, dither), 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(none[i], 0);
    }
}

TEST(Mapping, DitheringAPaletteColourAddsNoError)
{
    Pixel const palette[4] = {Rgb(0, 0, 0), Rgb(37, 141, 203), Rgb(255, 255, 255), Rgb(90, 90, 90)};
    RGBABlock image(13, 7, false);
    image.Fill(Rgb(37, 141, 203));
    cOwned<unsigned char> out(FastFloyd(&image, 4, palette, 1));
    ASSERT_TRUE(out);
    for (int i = 0; i < 13 * 7; ++i)
        ASSERT_EQ(out.get()[i], 1) << i;
    // A single pixel takes its nearest entry.
    RGBABlock one(1, 1, false);
    one.pixels[0] = Rgb(80, 95, 85);
    cOwned<unsigned char> single(FastFloyd(&one, 4, palette, 1));
    ASSERT_TRUE(single);
    EXPECT_EQ(single.get()[0], 3);
}

TEST(Mapping, OddRowsAreDitheredRightToLeft)
{
    Pixel const palette[2] = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
    Pixel const grey = Rgb(100, 100, 100);
    // One grey row alone, scanned left to right.
    RGBABlock row(4, 1, false);
    row.Fill(grey);
    cOwned<unsigned char> forward(FastFloyd(&row, 2, palette, 1));
    ASSERT_TRUE(forward);
    std::vector<unsigned char> const ltr(forward.get(), forward.get() + 4);
    ASSERT_NE(ltr, std::vector<unsigned char>(ltr.rbegin(), ltr.rend())) << "the pattern must show the direction";
    // The same row under a black row (which adds no error) comes out mirrored.
    RGBABlock two(4, 2, false);
    for (int x = 0; x < 4; ++x) {
        two.pixels[x] = Rgb(0, 0, 0);
        two.pixels[4 + x] = grey;
    }
    cOwned<unsigned char> out(FastFloyd(&two, 2, palette, 1));
    ASSERT_TRUE(out);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(out.get()[4 + x], ltr[std::size_t(3 - x)]) << x;
}

TEST(Mapping, EveryPixelGetsTheLowestOfItsNearestEntries)
{
    // Palettes of random colours (with repeats), of one shade of red, and of
    // colours spread along one channel; pixels of random colours, each
    // followed by the colour one level redder (one 4 x 4 x 4 cell), and the
    // palettes' own colours among them.
    std::srand(11);
    auto random = [] { return unsigned(std::rand() % 256); };
    std::vector<std::vector<Pixel>> palettes(3);
    for (int k = 0; k < 200; ++k)
        palettes[0].push_back(Rgb(random() & 0xf0, random() & 0xf0, random() & 0xf0));
    for (int k = 0; k < 40; ++k)
        palettes[1].push_back(Rgb(128, random(), random()));
    for (int k = 0; k < 256; ++k)
        palettes[2].push_back(Rgb(unsigned(k), 77, unsigned(255 - k) & 0xfc));
    int const w = 97, h = 61;
    for (auto const& palette : palettes) {
        RGBABlock image(w, h, false);
        for (int i = 0; i < w * h; i += 2) {
            image.pixels[i] = i % 6 == 0 ? palette[std::size_t(random()) % palette.size()]
                                         : Rgb(random() & 0xfe, random(), random(), random());
            if (i + 1 < w * h)
                image.pixels[i + 1] = image.pixels[i] + (1u << 8);
        }
        int const count = int(palette.size());
        auto nearest = [&](Pixel p) {
            int best = 0;
            for (int k = 1; k < count; ++k)
                if (Distance(p, palette[std::size_t(k)]) < Distance(p, palette[std::size_t(best)]))
                    best = k;
            return best;
        };
        std::vector<unsigned char> out(std::size_t(w * (h + 1)));
        ASSERT_EQ(NoDitherImage(&image, count, palette.data(), out.data()), 1);
        // A palette's own colour gets its entry; the other colours of one
        // 4 x 4 x 4 cell share the entry of the first of them.
        std::vector<int> cell(1 << 18, -1);
        for (int i = 0; i < w * h; ++i) {
            Pixel const p = image.pixels[i];
            int want = -1;
            for (int k = 0; k < count && want < 0; ++k)
                if (Distance(p, palette[std::size_t(k)]) == 0)
                    want = k;
            if (want < 0) {
                int& shared = cell[std::size_t((nPixel::Red(p) >> 2) << 12 | (nPixel::Green(p) >> 2) << 6 |
                                               nPixel::Blue(p) >> 2)];
                if (shared < 0)
                    shared = nearest(p);
                want = shared;
            }
            ASSERT_EQ(out[std::size_t(i)], want) << i << " of a palette of " << count;
        }
        // Dithered, a picture of the palette's own colours takes their entries
        // and adds no error.
        for (int i = 0; i < w * h; ++i)
            image.pixels[i] = palette[std::size_t(i * 7) % palette.size()];
        ASSERT_EQ(DitherImage(&image, count, palette.data(), out.data()), 1);
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(palette[out[std::size_t(i)]], image.pixels[i]) << i << " of a palette of " << count;
    }
}
