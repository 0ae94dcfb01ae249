// The packers against the reference packer they replaced: the same bytes for every input,
// with AVX2 and without.
#include "formats/deeppack.h"
#include "formats/deeppackisa.h"

#include "deeppack_reference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using nPixel::Make;
using Row = std::vector<Pixel>;
using Out = std::vector<signed char>;

// A row whose pixels repeat the one before with probability `same` / 100, and otherwise
// differ from it (some only in alpha, which the 24-bit packers ignore).
Row Runs(std::mt19937& rng, int n, int same)
{
    Row r(n);
    // Pixel 0 takes the last branch, since the other two need i > 0. The alpha-only branch adds 1
    // to 200 modulo 256, which can't come back to the same value: alpha 250 plus 10 becomes 4. In
    // the last branch about a third of the pixels are the values 0 to 3, which differ in alpha
    // alone and so are equal to one another in the 24-bit form.
    for (int i = 0; i < n; ++i) {
        if (i > 0 && int(rng() % 100) < same)
            r[i] = r[i - 1];
        else if (i > 0 && rng() % 8 == 0)
            r[i] = (r[i - 1] & ~0xffu) | ((r[i - 1] + 1 + rng() % 200) & 0xffu);
        else
            r[i] = Pixel(rng() % 3 == 0 ? rng() % 4 : rng());
    }
    return r;
}

// Failure messages print the kind as its number: 0 is kDrawn, 1 kNoisy, 2 kFlat.
enum eFrame { kDrawn, kNoisy, kFlat };

// 1920 x 1080-like frames cut small: a drawing (paper with strokes), noise, one colour.
Row Frame(eFrame kind, int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    Row f(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Paper stays wherever no branch below replaces it, so kFlat is this colour
            // throughout. The blocks of 37 by 23 take red from x and give literals; the strokes
            // are three pixels wide and partly see-through. At x 53, y 0 the block test gives 1
            // and the stroke test 0, so a stroke is drawn with alpha 128 + 53 = 181.
            Pixel p = Make(255, 240, 236, 220);
            if (kind == kNoisy)
                p = Make(255, rng() & 0xff, rng() & 0xff, rng() & 0xff);
            else if (kind == kDrawn && (x / 37 + y / 23) % 5 == 0)
                p = Make(255, unsigned(x & 0xff), unsigned(y & 0xff), 80);
            else if (kind == kDrawn && (x + 2 * y) % 53 < 3)
                p = Make(unsigned(128 + (x & 63)), 10, 20, unsigned(x & 0x7f));
            f[std::size_t(y) * w + x] = p;
        }
    return f;
}

// Both callables take the output pointer and return the number of bytes written. A failed ASSERT
// leaves only this function, so the calling test carries on with its next case.
template <class Fn, class Ref>
void ExpectSame(const std::string& what, int bound, Fn fn, Ref ref)
{
    // The reference writes nothing past the size it returns, so its buffer keeps 0x11 from there
    // on. Comparing whole buffers therefore also catches a packer that scribbles beyond its
    // returned size, even where it stays within the bound.
    Out a(std::size_t(bound) + 64, 0x11), b(std::size_t(bound) + 64, 0x11);
    const int na = fn(a.data()), nb = ref(b.data());
    ASSERT_EQ(na, nb) << what;
    ASSERT_EQ(a, b) << what; // the bytes past the end untouched too
}

TEST(DeepPackBytes, RowsOfEveryLengthAndMixMatchTheReference)
{
    // A false answer from UseAVX2 means this pass can't run as asked, so it is skipped rather than
    // failed.
    for (bool avx2 : {true, false}) {
        if (!nDeepPackIsa::UseAVX2(avx2))
            continue;
        SCOPED_TRACE(avx2 ? "AVX2" : "SSE2");
        // Seeding inside the loop gives both passes the same rows, so a mismatch in one pass alone
        // points at that way of scanning.
        std::mt19937 rng(17);
        // The range runs from rows that are nearly all literals (0) to one colour throughout
        // (100). Lengths up to 300 pass the longest run of 124 twice: 300 equal pixels pack as
        // 124, 124 and 52.
        for (int same : {0, 5, 30, 70, 97, 100}) {
            for (int n = 0; n <= 300; ++n) {
                // With the largest offset, 3, six pixels still follow the packed part. They often
                // continue its last run, so a scan that looks beyond n would give a longer run
                // than the reference.
                Row row = Runs(rng, n + 9, same);
                // Steps of 4 and 12 bytes start the row at different places relative to the 16 and
                // 32 bytes of a vector.
                for (int offset : {0, 1, 3}) {
                    const Pixel* p = row.data() + offset;
                    const std::string what = "n " + std::to_string(n) + " same " + std::to_string(same) + " offset " +
                        std::to_string(offset);
                    ExpectSame(
                        what + " 32", DeepPackBound(n), [&](signed char* o) { return DeepPack(p, o, n); },
                        [&](signed char* o) { return nDeepPackRef::DeepPack(p, o, n); });
                    ExpectSame(
                        what + " 24", DeepPack24Bound(n), [&](signed char* o) { return DeepPack24(p, o, n); },
                        [&](signed char* o) { return nDeepPackRef::DeepPack24(p, o, n); });
                }
            }
        }
    }
    // The loop ended with false; the setting outlasts the test, so it is put back for those that
    // run later.
    nDeepPackIsa::UseAVX2(true);
}

TEST(DeepPackBytes, DeltaRowsMatchTheReference)
{
    std::mt19937 rng(23);
    for (int same : {0, 40, 90}) {
        for (int n = 0; n <= 260; ++n) {
            const Row cur = Runs(rng, n, same);
            Row prev = cur, above = cur;
            // About a third of the previous row's pixels change by one bit. 0x1 is in alpha, so
            // the pixel is changed for the 32-bit form and unchanged for the 24-bit one; 0x100 is
            // in red and changes it for both.
            for (Pixel& p : prev)
                if (rng() % 3 == 0)
                    p ^= rng() % 2 ? 0x1u : 0x100u;
            // A run from above compares each pixel with the one above its first pixel, not with
            // the one in its own column. X Y Z, all changed, under X Y Z gives 0x80 0xff twice and
            // then Z as a literal. Mixing in left neighbours makes such runs both start and break
            // off.
            for (std::size_t i = 0; i < above.size(); ++i)
                if (rng() % 4 == 0)
                    above[i] = i > 0 ? cur[i - 1] : 0;
            // A null row above turns that rule off, as for the first row of a picture.
            for (const Pixel* up : {static_cast<const Pixel*>(nullptr), static_cast<const Pixel*>(above.data())}) {
                const std::string what =
                    "n " + std::to_string(n) + " same " + std::to_string(same) + (up ? " above" : " first row");
                ExpectSame(
                    what + " 32", DeepPackBound(n),
                    [&](signed char* o) { return DeepPackAnim(cur.data(), prev.data(), o, n, up); },
                    [&](signed char* o) { return nDeepPackRef::DeepPackAnim(cur.data(), prev.data(), o, n, up); });
                ExpectSame(
                    what + " 24", DeepPackBound(n),
                    [&](signed char* o) { return DeepPackAnim24(cur.data(), prev.data(), o, n, up); },
                    [&](signed char* o) { return nDeepPackRef::DeepPackAnim24(cur.data(), prev.data(), o, n, up); });
                // The reference counts by sending the same walk to a Counter instead of a Writer,
                // so this size must equal the 24-bit stream just compared.
                EXPECT_EQ(DeepPackAnimSize24(cur.data(), prev.data(), n, up),
                    nDeepPackRef::DeepPackAnimSize24(cur.data(), prev.data(), n, up))
                    << what;
            }
        }
    }
}

TEST(DeepPackBytes, FramesPackToTheSameTilesAndUnpackBack)
{
    for (bool avx2 : {true, false}) {
        if (!nDeepPackIsa::UseAVX2(avx2))
            continue;
        SCOPED_TRACE(avx2 ? "AVX2" : "SSE2");
        // Neither side is a multiple of 64, so the tiles at the edges are cut: 400 leaves a last
        // column 16 wide and 150 a last row 22 high.
        const int w = 400, h = 150;
        for (eFrame kind : {kDrawn, kNoisy, kFlat}) {
            const Row f = Frame(kind, w, h, 5);
            for (int y = 0; y < h; y += 64)
                for (int x = 0; x < w; x += 64) {
                    const int tw = std::min(64, w - x), th = std::min(64, h - y);
                    const Pixel* top = f.data() + std::size_t(y) * w + x;
                    const std::string what =
                        "frame " + std::to_string(kind) + " tile " + std::to_string(x) + "," + std::to_string(y);
                    Out packed(std::size_t(DeepPackBound(tw)) * th + 64, 0x11);
                    // The skip of w - tw leads from the end of one tile row to the start of the
                    // next, one frame width further on.
                    const int size = DeepPackRect(top, packed.data(), tw, th, w - tw);
                    ExpectSame(
                        what, DeepPackBound(tw) * th,
                        [&](signed char* o) { return DeepPackRect(top, o, tw, th, w - tw); },
                        [&](signed char* o) { return nDeepPackRef::DeepPackRect(top, o, tw, th, w - tw); });

                    // Row by row back, with both readers.
                    const auto* p = reinterpret_cast<const unsigned char*>(packed.data());
                    // The readers differ only over the control byte 0x80, and a packed row never
                    // starts a run with it: the longest repeat, 124, is 1 - 124 = -123, or 0x85.
                    // Both must therefore step through the tile alike.
                    const auto* q = p;
                    const auto* end = p + size;
                    Row back(std::size_t(tw) + 1, 0xdeadbeef), back2(std::size_t(tw) + 1, 0xdeadbeef);
                    for (int row = 0; row < th; ++row) {
                        // Runs never cross a row end, so the position returned for one row is
                        // where the next begins. A null return has to stop the test before it is
                        // used as a source.
                        p = DeepUnpack(back.data(), p, std::size_t(end - p), tw);
                        q = DecompressPixel(back2.data(), q, std::size_t(end - q), tw);
                        ASSERT_TRUE(p && q) << what;
                        const Pixel* want = top + std::size_t(row) * w;
                        ASSERT_EQ(Row(back.begin(), back.begin() + tw), Row(want, want + tw)) << what << " row " << row;
                        ASSERT_EQ(back2, back) << what;
                        ASSERT_EQ(back[tw], 0xdeadbeefu) << what;
                    }
                    EXPECT_EQ(p, end) << what;
                }
        }
    }
    nDeepPackIsa::UseAVX2(true);
}

// Bands of tiles packed side by side give each tile the bytes the reference gives it alone,
// and unpack back in place; a damaged tile fails alone and nothing lands outside the band.
TEST(DeepPackBytes, BandsPackAndUnpackTileByTile)
{
    for (bool avx2 : {true, false}) {
        if (!nDeepPackIsa::UseAVX2(avx2))
            continue;
        SCOPED_TRACE(avx2 ? "AVX2" : "SSE2");
        // The stride leaves three pixels at the right that belong to no tile. Rounding up gives
        // (400 + 63) / 64 = 7 tiles, the last 16 wide.
        const int w = 400, h = 150, stride = w + 3, tw = 64, across = (w + tw - 1) / tw;
        for (eFrame kind : {kDrawn, kNoisy, kFlat}) {
            const Row f = Frame(kind, stride, h, 7);
            for (int y = 0; y < h; y += 64) {
                const int th = std::min(64, h - y);
                const std::string what = "frame " + std::to_string(kind) + " band " + std::to_string(y);
                std::vector<Out> outs(std::size_t(across), Out(std::size_t(DeepPackBound(tw)) * th + 64, 0x11));
                std::vector<signed char*> at(static_cast<std::size_t>(across));
                for (int k = 0; k < across; ++k)
                    at[std::size_t(k)] = k == 3 ? nullptr : outs[std::size_t(k)].data(); // tile 3 left out
                // Starting from -1 shows that the size of the tile left out is really set to 0.
                std::vector<int> sizes(std::size_t(across), -1);
                const Pixel* top = f.data() + std::size_t(y) * stride;
                DeepPackBand(top, stride, w, th, tw, at.data(), sizes.data());
                EXPECT_EQ(sizes[3], 0) << what;
                for (int k = 0; k < across; ++k) {
                    if (k == 3)
                        continue;
                    const int x = k * tw, cw = std::min(tw, w - x);
                    Out want(outs[std::size_t(k)].size(), 0x11);
                    const int n = nDeepPackRef::DeepPackRect(top + x, want.data(), cw, th, stride - cw);
                    ASSERT_EQ(sizes[std::size_t(k)], n) << what << " tile " << k;
                    ASSERT_EQ(outs[std::size_t(k)], want) << what << " tile " << k;
                }

                // Back into a frame of sentinels: tile 1 cut one byte short, tile 5 given
                // a literal longer than its data, tile 3 left out.
                Row back(f.size(), 0xdeadbeef);
                // Tile 3 keeps a default entry, and must come back neither failed nor written.
                std::vector<DeepTileRows> rows(static_cast<std::size_t>(across));
                for (int k = 0; k < across; ++k)
                    if (k != 3)
                        rows[std::size_t(k)] = {reinterpret_cast<const unsigned char*>(outs[std::size_t(k)].data()),
                                                std::size_t(sizes[std::size_t(k)])};
                rows[1].left -= 1;
                // 0x7f asks for 128 pixels, which takes 1 + 512 = 513 bytes. The limit of 200
                // below is what makes the tile fail, as a noisy tile holds more than 513. The byte
                // is changed only after the packed tiles have been compared.
                outs[5][0] = 0x7f;
                rows[5].left = std::min<std::size_t>(rows[5].left, 200);
                Pixel* dst = back.data() + std::size_t(y) * stride;
                DecompressPixelBand(dst, stride, w, th, tw, rows.data());
                for (int k = 0; k < across; ++k)
                    EXPECT_EQ(rows[std::size_t(k)].failed, k == 1 || k == 5) << what << " tile " << k;
                for (int row = 0; row < h; ++row) {
                    for (int x = 0; x < stride; ++x) {
                        const std::size_t i = std::size_t(row) * stride + x;
                        const int k = x / tw;
                        // Columns 400 to 402 also divide to tile 6, so the test of x against w is
                        // needed to count them as outside.
                        const bool inBand = row >= y && row < y + th && x < w;
                        if (!inBand || k == 3) {
                            ASSERT_EQ(back[i], 0xdeadbeefu) << what << " outside " << x << "," << row;
                        } else if (k != 1 && k != 5) {
                            // Tiles 1 and 5 may have been partly written before they failed, so
                            // their pixels are not compared.
                            ASSERT_EQ(back[i], f[i]) << what << " at " << x << "," << row;
                        }
                    }
                }
            }
        }
    }
    nDeepPackIsa::UseAVX2(true);
}

// Streams of runs of every length 1 ... 128 (0x80 included), read with n at, before and past
// the end of each run: the readers stop writing at n and never read past the data.
void UnpackEveryRunLength(std::mt19937& rng)
{
    for (int len = 1; len <= 129; ++len) {
        for (bool literal : {true, false}) {
            if (literal && len > 128)
                continue;
            std::vector<unsigned char> data;
            Row want;
            // A literal stores its length less one, a repeat one less its length. Length 1 gives 0
            // both ways, and a repeat of 129 gives -128, the byte 0x80.
            data.push_back(static_cast<unsigned char>(literal ? len - 1 : 1 - len));
            for (int i = 0; i < (literal ? len : 1); ++i) {
                const Pixel v = Pixel(rng());
                for (int c = 0; c < 4; ++c)
                    data.push_back(static_cast<unsigned char>(v >> (8 * c)));
                want.push_back(v);
            }
            if (!literal)
                want.assign(std::size_t(len), want[0]);
            for (int n : {1, len / 2, len - 1, len}) {
                // For n below 1 the readers return the start of the data, which would not match
                // the end expected below.
                if (n < 1)
                    continue;
                Row out(std::size_t(n) + 40, 0xdeadbeef);
                const auto* r = DeepUnpack(out.data(), data.data(), data.size(), n);
                // A run cut at n is still consumed whole: 50 pixels asked of a literal of 100 move
                // the position on by 401 bytes.
                ASSERT_EQ(r, data.data() + data.size()) << len << " " << literal << " " << n;
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(out[std::size_t(i)], want[std::size_t(i)]) << len << " " << literal << " " << n;
                for (std::size_t i = std::size_t(n); i < out.size(); ++i)
                    ASSERT_EQ(out[i], 0xdeadbeefu) << len << " " << literal << " " << n << " wrote past n";
                // DecompressPixel takes 0x80 as a filler, so the repeat of 129 is left to
                // DeepUnpack.
                if (len <= 128) {
                    std::fill(out.begin(), out.end(), 0xdeadbeef);
                    ASSERT_EQ(DecompressPixel(out.data(), data.data(), data.size(), n), data.data() + data.size());
                    ASSERT_EQ(out[std::size_t(n)], 0xdeadbeefu);
                    ASSERT_EQ(out[std::size_t(n) - 1], want[std::size_t(n) - 1]);
                }
                if (!literal || len == 1)
                    continue;
                // The same literal cut one byte short is refused.
                ASSERT_EQ(DeepUnpack(out.data(), data.data(), data.size() - 1, len), nullptr);
            }
        }
    }
}

TEST(DeepPackBytes, UnpackOfEveryRunLengthAtEveryCut)
{
    // With each way of copying the processor has.
    std::mt19937 rng(29);
    // The generator runs on from one pass to the next, so the colours differ between them while
    // the lengths and cuts stay the same.
    for (bool avx2 : {true, false}) {
        if (!nDeepPackIsa::UseAVX2(avx2))
            continue;
        SCOPED_TRACE(avx2 ? "AVX2" : "SSE2");
        UnpackEveryRunLength(rng);
    }
    nDeepPackIsa::UseAVX2(true);
}

} // namespace
