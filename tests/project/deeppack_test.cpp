/*
 * Checks the row packers and their readers against streams written out by hand, and against each
 * other on random rows. Pack turns a row into bytes and Stream builds the bytes expected from
 * control values and pixels: 0 to 127 stands for a literal of one pixel more, a negative value v
 * for a repeat of 1 - v pixels. Delta rows use 0x80 and a count for pixels taken from the previous
 * row or the one above, while DecompressPixel skips 0x80 as a filler. The check of packed
 * rectangles is held to an oracle that unpacks the bytes and packs them again. Tests that switch
 * the instruction set ask for AVX2 again at their end, as the setting is shared.
 */
#include "formats/deep.h"
#include "formats/deeppack.h"
#include "formats/deeppackisa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using nPixel::Make;
using Bytes = std::vector<unsigned char>;
using Row = std::vector<Pixel>;

// The four bytes of A all differ, so a wrong byte order shows; it is stored as ff 01 02 03, alpha
// first. B and C are see-through, which the opacity checks rely on.
const Pixel A = Make(255, 1, 2, 3), B = Make(128, 64, 32, 16), C = Make(7, 7, 7, 7);

// Shifting puts the lowest byte first whatever the byte order of the machine: alpha, red, green,
// blue.
void Push(Bytes& b, Pixel p)
{
    for (int c = 0; c < 4; ++c)
        b.push_back((unsigned char)(p >> (8 * c)));
}

// Starting at byte 1 leaves out alpha, as the 24-bit form does.
void Push24(Bytes& b, Pixel p)
{
    for (int c = 1; c < 4; ++c)
        b.push_back((unsigned char)(p >> (8 * c)));
}

Bytes Pack(const Row& row)
{
    // The extra byte keeps the buffer from being empty for a row of no pixels, whatever its bound.
    // Since the size is checked here, each test that packs through this helper checks the bound as
    // well.
    std::vector<signed char> out(DeepPackBound(int(row.size())) + 1);
    const int n = DeepPack(row.data(), out.data(), int(row.size()));
    EXPECT_LE(n, DeepPackBound(int(row.size())));
    return Bytes(out.begin(), out.begin() + n);
}

Row Distinct(int n, unsigned seed = 0)
{
    Row r(n);
    // Red counts up and green takes the carry: pixel 255 has red 255 and green 0, pixel 256 red 0
    // and green 1. Neighbours thus always differ, and the row packs into literals alone.
    for (int i = 0; i < n; ++i)
        r[i] = Make(255, unsigned(i & 0xff), unsigned((i >> 8) + seed), 9);
    return r;
}

// Expected stream: a list of (control byte, pixels stored after it).
Bytes Stream(std::initializer_list<std::pair<int, Row>> runs, bool bits24 = false)
{
    Bytes b;
    for (const auto& [control, pixels] : runs) {
        // The cast makes -2 and 0xfe the same control. An entry with no pixels writes a lone byte,
        // which is how the delta tests spell the count after 0x80.
        b.push_back((unsigned char)control);
        for (Pixel p : pixels)
            bits24 ? Push24(b, p) : Push(b, p);
    }
    return b;
}

TEST(DeepPack, ExactStreams)
{
    struct Case {
        const char* what;
        Row row;
        Bytes expected;
    };
    const Row d300 = Distinct(300);
    // Runs end at 124 pixels. 130 equal ones give 0x85 (-123, so 124) and 0xfb (-5, so 6); 125
    // leave a single pixel, which is written as a literal. A literal stops before a pixel that
    // equals its successor, so A B B is a literal of A and a repeat of two. 300 distinct pixels
    // split into 124, 124 and 52, with controls 0x7b, 0x7b and 0x33.
    const Case cases[] = {
        {"empty", {}, {}},
        {"one pixel", {A}, Stream({{0, {A}}})},
        {"A B B", {A, B, B}, Stream({{0x00, {A}}, {0xff, {B}}})},
        {"A A", {A, A}, Stream({{0xff, {A}}})},
        {"A B", {A, B}, Stream({{0x01, {A, B}}})},
        {"124 equal", Row(124, A), Stream({{0x85, {A}}})},
        {"125 equal", Row(125, A), Stream({{0x85, {A}}, {0x00, {A}}})},
        {"130 equal", Row(130, A), Stream({{0x85, {A}}, {0xfb, {A}}})},
        {"A B C C A", {A, B, C, C, A}, Stream({{0x01, {A, B}}, {0xff, {C}}, {0x00, {A}}})},
        {"300 distinct",
         d300,
         Stream({{0x7b, Row(d300.begin(), d300.begin() + 124)},
                 {0x7b, Row(d300.begin() + 124, d300.begin() + 248)},
                 {0x33, Row(d300.begin() + 248, d300.end())}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pack(c.row), c.expected) << c.what;
}

TEST(DeepPack, TwentyFourBitDropsAlpha)
{
    const Pixel a2 = Make(0, 1, 2, 3); // A without alpha
    std::vector<signed char> out(64);
    const Row one{A};
    ASSERT_EQ(DeepPack24(one.data(), out.data(), 1), 4);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), Stream({{0, {A}}}, true));
    // The first three pixels differ in alpha alone, so they form one repeat (0xfe is -2, so 3)
    // followed by a literal B: two runs of four bytes.
    const Row row{A, a2, a2, B};
    const int n = DeepPack24(row.data(), out.data(), 4);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + n), Stream({{0xfe, {A}}, {0x00, {B}}}, true));
    EXPECT_EQ(DeepPack24(row.data(), out.data(), 0), 0);
}

TEST(DeepPack, RectRowsPackApartAndEqualTilesGiveEqualBytes)
{
    // A 3x2 tile inside two different 6-wide images: the neighbours never leak into its runs.
    const Row img1{A, A, B, B, B, C, //
                   C, C, A, A, A, C};
    const Row img2{C, C, C, A, A, B, //
                   B, B, B, C, C, C};
    std::vector<signed char> o1(64), o2(64);
    // Starting at column 2 with width 3 and skip 3, the tile reads columns 2 to 4 of each row of
    // six. The A before it and the C after it must not show in the bytes.
    const int n1 = DeepPackRect(img1.data() + 2, o1.data(), 3, 2, 3); // B B B / A A A
    // A rectangle without width packs to nothing, whatever its height and skip.
    const int n2 = DeepPackRect(img2.data() + 4, o2.data(), 0, 2, 6);
    EXPECT_EQ(n2, 0);
    // The same tile laid out with no gap between its rows. Equal bytes show that neither the
    // stride nor the surroundings get into the stream.
    const Row t{B, B, B, A, A, A};
    const int n3 = DeepPackRect(t.data(), o2.data(), 3, 2, 0);
    ASSERT_EQ(n1, n3);
    EXPECT_EQ(Bytes(o1.begin(), o1.begin() + n1), Stream({{0xfe, {B}}, {0xfe, {A}}}));
    EXPECT_EQ(Bytes(o1.begin(), o1.begin() + n1), Bytes(o2.begin(), o2.begin() + n3));
}

TEST(DeepPack, DeltaStreams)
{
    const Row prev125(125, A);
    struct Case {
        const char* what;
        Row cur, prev, above;
        Bytes expected;
    };
    // After 124 unchanged pixels one is left, and a last single pixel is stored as a literal even
    // when unchanged. In "from above" the three B's are compared with the B above the first of
    // them, so the A's further along don't matter; 0xfd is -3, the negated count. In "mixed" the
    // literal B C A runs through the unchanged A and stops only before the pair C C.
    const Case cases[] = {
        {"125 unchanged", prev125, prev125, {}, Bytes{0x80, 0x7c, 0x00, 0xff, 1, 2, 3}},
        {"248 unchanged", Row(248, A), Row(248, A), {}, Bytes{0x80, 0x7c, 0x80, 0x7c}},
        {"from above", {B, B, B, C}, {A, A, A, A}, {B, A, A, A}, Stream({{0x80, {}}, {0xfd, {}}, {0x00, {C}}})},
        // unchanged wins over above; literal does not stop at unchanged pixels
        {"mixed",
         {A, B, C, A, C, C},
         {A, A, A, A, B, A},
         {},
         Stream({{0x80, {}}, {0x01, {}}, {0x02, {B, C, A}}, {0xff, {C}}})},
        {"no row above for the first row", {B, B, C}, {A, A, A}, {}, Stream({{0xff, {B}}, {0x00, {C}}})},
    };
    for (const Case& c : cases) {
        const int n = int(c.cur.size());
        std::vector<signed char> out(DeepPackBound(n) + 8);
        // The previous row is input only; the copy lets the test see that packing leaves it as it
        // was.
        const Row prevCopy = c.prev;
        const int size = DeepPackAnim(c.cur.data(), c.prev.data(), out.data(), n,
                                      c.above.empty() ? nullptr : c.above.data());
        EXPECT_EQ(Bytes(out.begin(), out.begin() + size), c.expected) << c.what;
        EXPECT_LE(size, DeepPackBound(n)) << c.what;
        EXPECT_EQ(c.prev, prevCopy) << c.what;
    }
}

TEST(DeepPack, DeltaSize24MatchesDelta24)
{
    std::mt19937 rng(3);
    for (int trial = 0; trial < 50; ++trial) {
        // Up to 400 pixels, so that runs also meet the limit of 124.
        const int n = 1 + int(rng() % 400);
        Row cur(n), prev(n), above(n);
        for (int i = 0; i < n; ++i) {
            // few colours so that all rules fire; alpha noise must not matter in 24 bits
            cur[i] = Make(rng() % 256, rng() % 3, 0, 0);
            // Half the pixels are copied whole. The rest have alpha 0 and one of three reds, so in
            // 24 bits about a third of those are unchanged too.
            prev[i] = rng() % 2 ? cur[i] : Make(0, rng() % 3, 0, 0);
            above[i] = Make(rng() % 256, rng() % 3, 0, 0);
        }
        std::vector<signed char> out(DeepPack24Bound(n) + 8);
        // Odd trials have a row above, even ones pack as a first row.
        const Pixel* up = trial % 2 ? above.data() : nullptr;
        const int written = DeepPackAnim24(cur.data(), prev.data(), out.data(), n, up);
        EXPECT_EQ(DeepPackAnimSize24(cur.data(), prev.data(), n, up), written);
        // The 24-bit bound has to hold for delta rows as well as plain ones.
        EXPECT_LE(written, DeepPack24Bound(n));
    }
}

TEST(DeepUnpack, RoundTripAndFiller)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 30; ++trial) {
        const int n = 1 + int(rng() % 700);
        Row row(n);
        // At least three quarters of the pixels are A, which gives repeats of many lengths with
        // short literals between them.
        for (Pixel& p : row)
            p = rng() % 4 ? A : Make(255, rng() % 4, 0, 0);
        const Bytes b = Pack(row);
        Row out(n + 1, 0xdeadbeef);
        // The returned position must be the end of the data, so the last run is neither cut nor
        // overread.
        EXPECT_EQ(DeepUnpack(out.data(), b.data(), b.size(), n), b.data() + b.size());
        EXPECT_EQ(Row(out.begin(), out.begin() + n), row);
        EXPECT_EQ(out[n], 0xdeadbeefu);
    }
    // 0x80: a repeat of 129 for DeepUnpack, a skipped filler for DecompressPixel
    Bytes b{0x80};
    Push(b, A);
    b.push_back(0x00);
    Push(b, B);
    Row out(131, 0);
    // As a signed byte 0x80 is -128, and 1 + 128 gives 129 copies of A; the literal B makes it
    // 130.
    EXPECT_EQ(DeepUnpack(out.data(), b.data(), b.size(), 130), b.data() + b.size());
    EXPECT_EQ(Row(out.begin(), out.begin() + 129), Row(129, A));
    EXPECT_EQ(out[129], B);
    // The two fillers take one byte each and give no pixels. 0xfe is then a repeat of three, and
    // the fourth pixel has to stay 0.
    Bytes f{0x80, 0x80, 0xfe};
    Push(f, C);
    Row three(4, 0);
    EXPECT_EQ(DecompressPixel(three.data(), f.data(), f.size(), 3), f.data() + f.size());
    EXPECT_EQ(three, (Row{C, C, C, 0}));
}

TEST(DeepUnpack, DamagedStreamsStayInBounds)
{
    struct Case {
        const char* what;
        Bytes data;
        int n;
        bool ok;
        // Zero means that no pixel is compared, not that nothing was written before the failure.
        int written; // pixels written that must match C
    };
    Bytes lit3{0x02};
    for (int i = 0; i < 3; ++i)
        Push(lit3, C);
    Bytes rep{0xfb};
    Push(rep, C);
    // The literal needs 13 bytes and is refused with 12. A run longer than n is not damage: 0xfb
    // gives six pixels, of which two are written, and the whole run is consumed. Two bytes of 0x80
    // fail both readers: one finds a repeat without its pixel, the other runs out of data after
    // skipping both.
    const Case cases[] = {
        {"empty source", {}, 4, false, 0},
        {"literal cut short", Bytes(lit3.begin(), lit3.end() - 1), 3, false, 0},
        {"repeat without its pixel", {0xfb, 1, 2}, 2, false, 0},
        {"runs pass n", rep, 2, true, 2},         // 6 pixels asked only 2: cut at n, read whole
        {"literal passes n", lit3, 1, true, 1},
        {"only fillers", {0x80, 0x80}, 1, false, 0},
    };
    for (const Case& c : cases) {
        for (int filler = 0; filler < 2; ++filler) {
            Row out(c.n + 8, 0xdeadbeef);
            const unsigned char* r = filler ? DecompressPixel(out.data(), c.data.data(), c.data.size(), c.n)
                                            : DeepUnpack(out.data(), c.data.data(), c.data.size(), c.n);
            EXPECT_EQ(r != nullptr, c.ok) << c.what << " " << filler;
            // Skipping is compared with DecompressPixel alone, as DeepUnpack gives 0x80 another
            // meaning.
            if (filler) {
                EXPECT_EQ(DecompressPixelSkip(c.data.data(), c.data.size(), c.n), r) << c.what;
            }
            if (c.ok) {
                EXPECT_EQ(r, c.data.data() + c.data.size()) << c.what;
            }
            for (int i = 0; i < c.written; ++i)
                EXPECT_EQ(out[i], C) << c.what;
            // This holds for refused streams too: a failure must not leave anything written past
            // n.
            for (int i = c.n; i < c.n + 8; ++i)
                EXPECT_EQ(out[i], 0xdeadbeefu) << c.what << " wrote past n";
        }
    }
    Row none(1, 5);
    // Zero or a negative count returns the start of the data and writes nothing.
    EXPECT_EQ(DeepUnpack(none.data(), lit3.data(), lit3.size(), 0), lit3.data());
    EXPECT_EQ(DecompressPixel(none.data(), lit3.data(), lit3.size(), -3), lit3.data());
    EXPECT_EQ(none[0], 5u);
}


// Decoding with the colours limited to the alpha gives what decoding and then limiting
// each pixel by the plain rule does (as TestLimiteAlpha limits them), with either copy,
// for runs of every length, cut runs and fillers, and stops at the same byte, as stepping
// over the runs does.
TEST(DeepUnpack, LimitedToAlphaAsDecodedThenLimited)
{
    // The plain rule caps each colour at alpha and keeps alpha itself: alpha 128 with 200, 100,
    // 130 becomes 128, 100, 128.
    auto limit = [](Pixel p) {
        unsigned const a = p & 0xffu;
        return Make(a, std::min(nPixel::Red(p), a), std::min(nPixel::Green(p), a), std::min(nPixel::Blue(p), a));
    };
    std::mt19937 rng(11);
    for (const bool avx2 : {false, true}) {
        if (!nDeepPackIsa::UseAVX2(avx2))
            continue;
        for (int trial = 0; trial < 60; ++trial) {
            const int n = 1 + int(rng() % 400);
            Row row(n);
            // The inner loop moves i on. Its count is at least 1, so the outer loop always ends.
            for (int i = 0; i < n;) {
                const Pixel p = Make(rng() % 3 ? rng() & 0xff : 255, rng() & 0xff, rng() & 0xff, rng() & 0xff);
                // Odd trials repeat one pixel up to 140 times, past the longest run; even ones
                // draw a new pixel each time, which gives long literals.
                for (int k = int(rng() % 3 ? 1 : 1 + rng() % 140); k > 0 && i < n; --k)
                    row[i++] = trial % 2 ? p : Make(rng() & 0xff, rng() & 0xff, rng() & 0xff, rng() & 0xff);
            }
            Bytes b = Pack(row);
            if (trial % 5 == 0)
                b.insert(b.begin(), 0x80); // a filler first
            // Asking for one pixel less than was packed ends inside the last run, or just before
            // it if that run is a single pixel.
            const int ask = trial % 7 == 0 ? n - 1 : n; // a run cut at the end
            Row expected(n + 1, 0xdeadbeef), got(n + 1, 0xdeadbeef);
            // Decoding without the limit sets the position that the limited reader and the skip
            // must both return.
            unsigned char const* const stop = DecompressPixel(expected.data(), b.data(), b.size(), ask);
            Row limitedApart(expected.begin(), expected.begin() + ask);
            // Limiting in place, with source and target the same, must agree with the plain rule
            // applied pixel by pixel below.
            TestLimiteAlpha(limitedApart.data(), limitedApart.data(), ask);
            for (int i = 0; i < ask; ++i)
                expected[i] = limit(expected[i]);
            EXPECT_EQ(Row(expected.begin(), expected.begin() + ask), limitedApart) << avx2 << trial;
            EXPECT_EQ(DecompressPixelLimited(got.data(), b.data(), b.size(), ask), stop) << avx2 << trial;
            EXPECT_EQ(DecompressPixelSkip(b.data(), b.size(), ask), stop) << trial;
            // Comparing the whole rows includes the sentinels after the pixels asked for.
            EXPECT_EQ(got, expected) << avx2 << trial;
        }
        // Twenty distinct pixels make one literal of 81 bytes; with the last byte gone it must be
        // refused.
        Bytes cut(Pack(Distinct(20)));
        cut.pop_back();
        Row out(20);
        EXPECT_EQ(DecompressPixelLimited(out.data(), cut.data(), cut.size(), 20), nullptr);
    }
    nDeepPackIsa::UseAVX2(true);
}

// Bytes are taken as they are exactly when packing what they unpack to gives them back
// (with either scan).
TEST(DeepPackedAsRect, AcceptsOnlyThePackersOwnForm)
{
    for (bool avx2 : {true, false}) {
        if (!nDeepPackIsa::UseAVX2(avx2))
            continue;
        SCOPED_TRACE(avx2 ? "AVX2" : "SSE2");
        // Seeded afresh in each pass, so both scans judge the same 4000 streams.
        std::mt19937 rng(11);
        const Pixel palette[] = {A, B, C, Make(0, 0, 0, 0)};
        // Mostly four colours; sometimes any, for long literal runs; half the time all opaque.
        bool anyColour = false, solid = false;
        // The lambda reads both flags by reference, so changing them at each trial changes what it
        // draws. Solid forces alpha to 255.
        auto randomPixel = [&] { return (anyColour ? Pixel(rng()) : palette[rng() % 4]) | (solid ? 0xffu : 0u); };
        int opaqueTaken = 0;
        int accepted = 0, refused = 0;
        for (int trial = 0; trial < 4000; ++trial) {
            const int w = 1 + int(rng() % 300), h = 1 + int(rng() % 4);
            anyColour = rng() % 4 == 0;
            solid = rng() % 2 == 0;
            Bytes b;
            if (trial % 2 == 0) {
                // A packed rectangle, its rows often the same, often with one byte changed,
                // added or taken away.
                Row rect(std::size_t(w) * std::size_t(h));
                // Drawn once for each rectangle, so some are almost all noise and others almost
                // one colour.
                const int flat = int(rng() % 300);
                for (std::size_t i = 0; i < rect.size(); ++i)
                    rect[i] = i > 0 && int(rng() % 300) < flat ? rect[i - 1] : randomPixel();
                if (rng() % 2)
                    for (std::size_t i = std::size_t(w); i < rect.size(); ++i)
                        rect[i] = rect[i - std::size_t(w)];
                std::vector<signed char> out(std::size_t(DeepPackBound(w)) * std::size_t(h));
                const int n = DeepPackRect(rect.data(), out.data(), w, h, 0);
                b.assign(out.begin(), out.begin() + n);
                // A flipped bit may land in a control byte or in a colour, and in a colour it
                // often leaves a stream the packer would write itself. The added 0x00 is a literal
                // without its pixel. The oracle decides each case.
                switch (rng() % 4) {
                case 0: b[rng() % b.size()] ^= (unsigned char)(1u << (rng() % 8)); break;
                case 1: b.push_back(0x00); break;
                case 2: b.pop_back(); break;
                default: break;
                }
            } else {
                // Runs of any length and kind, fillers among them, up to past the rows' end.
                const int total = w * h;
                for (int done = 0; done < total + 4 && b.size() < 4000;) {
                    // Mostly short runs, with one in eight from 120 to 129 pixels to lie around
                    // the limits of 124 and 128.
                    const int r = rng() % 8 ? 1 + int(rng() % 8) : 120 + int(rng() % 10);
                    if (rng() % 40 == 0) {
                        b.push_back(0x80);
                    } else if (rng() % 2) {
                        b.push_back((unsigned char)(std::min(r, 128) - 1));
                        for (int k = 0; k < std::min(r, 128); ++k)
                            Push(b, randomPixel());
                    } else {
                        // A repeat of one would get control 0, which is a literal, so the least is
                        // two. At 129 the control becomes 0x80, which this form reads as a filler,
                        // and the bytes of the pixel are then taken as controls.
                        b.push_back((unsigned char)(1 - std::max(r, 2)));
                        Push(b, randomPixel());
                    }
                    done += r;
                    // Stopping half the time once the rows are full leaves some streams exact and
                    // others with runs to spare.
                    if (done >= total && rng() % 2)
                        break;
                }
            }
            // The oracle: unpack row by row, pack again, compare.
            Row rows(std::size_t(w) * std::size_t(h));
            bool expected = true;
            const unsigned char* q = b.data();
            std::size_t left = b.size();
            for (int y = 0; y < h && expected; ++y) {
                // A run that passes the row end is cut by the reader and not refused here; packing
                // again then gives other bytes, and so exposes it.
                const unsigned char* r = DecompressPixel(rows.data() + std::size_t(y) * std::size_t(w), q, left, w);
                if (!r)
                    expected = false;
                else
                    left -= std::size_t(r - q), q = r;
            }
            if (expected) {
                std::vector<signed char> again(std::size_t(DeepPackBound(w)) * std::size_t(h) + 1);
                const int n = DeepPackRect(rows.data(), again.data(), w, h, 0);
                // The sizes are compared first, which catches bytes left over after the last row
                // and keeps memcmp within what was packed.
                expected = std::size_t(n) == b.size() && std::memcmp(again.data(), b.data(), b.size()) == 0;
            }
            ASSERT_EQ(DeepPackedAsRect(b.data(), b.size(), w, h), expected) << "trial " << trial << " w " << w << " h " << h;
            (expected ? accepted : refused)++;
            // Taken bytes also tell whether every pixel is opaque.
            if (expected) {
                // Starting from the answer that is less likely for this trial shows that the call
                // really sets it.
                bool opaque = !solid;
                ASSERT_TRUE(DeepPackedAsRect(b.data(), b.size(), w, h, &opaque));
                bool want = true;
                for (Pixel p : rows)
                    want &= nPixel::Alpha(p) == 255;
                ASSERT_EQ(opaque, want) << "trial " << trial;
                opaqueTaken += want;
            }
        }
        // These floors make sure the random streams reach both outcomes often enough, so that
        // agreement with the oracle means something.
        EXPECT_GT(accepted, 500);
        EXPECT_GT(refused, 1000);
        EXPECT_GT(opaqueTaken, 200);
    }
    nDeepPackIsa::UseAVX2(true);
    // Runs at the longest, and near misses that unpack to the same row: a split repeat, a
    // repeat written as a literal, a run past the row, a filler.
    Row distinct = Distinct(124);
    // The packer ends a literal before a pixel equal to the next one, even at its limit. With the
    // last pixel doubled it writes 123 distinct pixels and a repeat of two, so a literal of 124
    // followed by that pixel is not its form.
    const Pixel last = distinct.back();
    struct Case {
        const char* what;
        Bytes bytes;
        int w;
        bool taken;
    } const cases[] = {
        {"packed", Stream({{-2, {A}}, {0, {B}}}), 4, true},
        {"split repeat", Stream({{-1, {A}}, {0, {A}}, {0, {B}}}), 4, false},
        {"repeat in a literal", Stream({{-1, {A}}, {1, {A, B}}}), 4, false},
        {"run past the row", Stream({{-2, {A}}, {-1, {B}}}), 4, false},
        {"filler", Stream({{int(0x80), {}}, {-2, {A}}, {0, {B}}}), 4, false},
        {"longest repeat, then the same pixel", Stream({{-123, {A}}, {0, {A}}}), 125, true},
        {"longest repeat, then a repeat of it", Stream({{-123, {A}}, {-1, {A}}}), 126, true},
        {"shorter repeat, then the same pixel", Stream({{-122, {A}}, {0, {A}}}), 124, false},
        {"longest literal, then a repeat", Stream({{123, distinct}, {-1, {A}}}), 126, true},
        {"longest literal, then its last pixel", Stream({{123, distinct}, {0, {last}}}), 125, false},
        {"longest literal, then a repeat of its last", Stream({{123, distinct}, {-1, {last}}}), 126, false},
        {"shorter literal, then a literal", Stream({{0, {A}}, {0, {B}}}), 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeepPackedAsRect(c.bytes.data(), c.bytes.size(), c.w, 1), c.taken) << c.what;
    // No width means no bytes, just as DeepPackRect returns 0 for such a rectangle.
    EXPECT_TRUE(DeepPackedAsRect(nullptr, 0, 0, 3));
}


// Rectangles of one colour (taken at a glance) and the near misses that must go the long way.
TEST(DeepPackedAsRect, RectanglesOfOneColour)
{
    // Width 2 is the shortest repeat and 124 the longest. At 125 each row needs a repeat and a
    // literal, 10 bytes instead of 5.
    for (const int w : {2, 64, 124, 125})
        for (const int h : {1, 64})
            for (const Pixel colour : {A | 0xffu, Pixel(0), Make(128, 10, 20, 30)}) {
                SCOPED_TRACE("w " + std::to_string(w) + " h " + std::to_string(h) + " colour " + std::to_string(colour));
                Row rect(std::size_t(w) * std::size_t(h), colour);
                std::vector<signed char> out(std::size_t(DeepPackBound(w)) * std::size_t(h));
                const int n = DeepPackRect(rect.data(), out.data(), w, h, 0);
                const Bytes flat(out.begin(), out.begin() + n);
                bool opaque = false;
                ASSERT_TRUE(DeepPackedAsRect(flat.data(), flat.size(), w, h, &opaque));
                EXPECT_EQ(opaque, nPixel::Alpha(colour) == 255);
                // The last row of another colour (half see-through): still the packers' form.
                Row other = rect;
                // B has alpha 128, so one row of it is enough to make the whole rectangle count as
                // not opaque.
                std::fill(other.end() - w, other.end(), B);
                const int m = DeepPackRect(other.data(), out.data(), w, h, 0);
                EXPECT_TRUE(DeepPackedAsRect(reinterpret_cast<unsigned char const*>(out.data()), std::size_t(m), w, h, &opaque));
                EXPECT_FALSE(opaque);
                // The edits below rely on each row being one control byte and one pixel.
                if (n != 5 * h)
                    continue; // rows of more than one run
                // A row's repeat one pixel short, a byte more, a byte less.
                Bytes shorter = flat;
                // Picks the control byte of the middle row: with 64 rows that is row 32, at byte
                // 160. For width 64 the control goes from -63 to -62, a repeat of 63 that leaves
                // the row one pixel short.
                shorter[std::size_t(h / 2) * 5] = (unsigned char)(2 - w);
                EXPECT_FALSE(DeepPackedAsRect(shorter.data(), shorter.size(), w, h));
                Bytes longer = flat;
                longer.push_back(0);
                EXPECT_FALSE(DeepPackedAsRect(longer.data(), longer.size(), w, h));
                EXPECT_FALSE(DeepPackedAsRect(flat.data(), flat.size() - 1, w, h));
            }
}

} // namespace
