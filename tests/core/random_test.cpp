/*
 * Checks the random generator RNG::MLCG and the RNG::Uniform ranges drawn from it. Two seeds are
 * mapped through a table to two state words, and a draw moves both on; Reset goes back to the
 * state that the seeds give. The tests pin exact values, so a change to the mapping or to the
 * arithmetic shows at once.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// Seeds below 32 pick a table word directly, without the XOR that larger seeds get. The word may
// be negative, and so may the starting state.
TEST(Random, SeedsZeroAndOneStartFromTheTable)
{
    RNG::MLCG g(0, 1);
    EXPECT_EQ(g.State1(), RNG::sgSeedTable[0] + 1);
    EXPECT_EQ(g.State2(), RNG::sgSeedTable[1] + 1);
    EXPECT_LT(g.State1(), 0);
}

TEST(Random, KnownSequences)
{
    // Reference values computed independently with explicit 32-bit wrapping.
    const struct {
        int32_t seed1, seed2;
        int32_t values[6];
    } cases[] = {
        {0, 1, {1341853672, 83475514, 936613571, 888739672, 2097844081, 729729529}},
        {32, -1, {2122506042, 1677807502, 572194864, 1436604235, 421005621, 501097074}},
        {12345, INT32_MIN, {4180817, 653142671, 511253979, 1911928778, 1668075734, 623915490}},
        {INT32_MAX, 99, {52271086, 1880089969, 574289255, 268787684, 1642078640, 1261288690}},
    };
    for (const auto& c : cases) {
        RNG::MLCG g(c.seed1, c.seed2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(g.AsLong(), c.values[i]) << "seeds " << c.seed1 << ", " << c.seed2 << " draw " << i;
    }

    // AsDouble is not the first AsLong value scaled: 1341853672 / 2^31 is about 0.625, while the
    // first double from the same seeds is 0.608. It therefore needs reference values of its own.
    RNG::MLCG d(0, 1);
    EXPECT_DOUBLE_EQ(d.AsDouble(), 0.60845404856172);
    EXPECT_DOUBLE_EQ(d.AsDouble(), 0.5681993656848341);
    EXPECT_DOUBLE_EQ(d.AsDouble(), 0.9243101963447453);
}

TEST(Random, SeedMapping)
{
    // 32 is XORed with word 0; -1 becomes 2147483560, which is XORed with word 8.
    const RNG::MLCG a(32, -1);
    EXPECT_EQ(a.State1(), (32 ^ RNG::sgSeedTable[0]) % 2147483561 + 1);
    // The second seed is raised by 2147483561 as well, although its remainder is taken with
    // 2147483397.
    EXPECT_EQ(a.State2(), (2147483560 ^ RNG::sgSeedTable[2147483560 & 31]) % 2147483397 + 1);
    // Still negative after raising: negated (INT32_MIN + 2147483561 = -87 -> 87).
    const RNG::MLCG b(INT32_MIN, 31);
    // 87 & 31 is 23, so the XOR uses word 23. The remainder is taken before 1 is added.
    EXPECT_EQ(b.State1(), (87 ^ RNG::sgSeedTable[87 & 31]) % 2147483561 + 1);
    // 31 is the last seed that takes its word without XOR.
    EXPECT_EQ(b.State2(), RNG::sgSeedTable[31] % 2147483397 + 1);
}

TEST(Random, ResetAndNewSeedsRepeatTheSequence)
{
    RNG::MLCG g(7, 11);
    std::vector<int32_t> first;
    std::vector<double> firstD;
    // Mixing both kinds of draw checks that they share one state, so the sequence repeats only if
    // the calls come in the same order.
    for (int i = 0; i < 50; ++i) {
        first.push_back(g.AsLong());
        firstD.push_back(g.AsDouble());
    }
    g.Reset();
    RNG::MLCG twin(7, 11);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(g.AsLong(), first[i]);
        EXPECT_EQ(g.AsDouble(), firstD[i]);
        EXPECT_EQ(twin.AsLong(), first[i]);
        EXPECT_EQ(twin.AsDouble(), firstD[i]);
    }

    // The seeds can be set directly, but the state is derived from them only in Reset. Seeds 0 and
    // 1 must then give the first value of the table of known sequences.
    g.mSeed1 = 0;
    g.mSeed2 = 1;
    g.AsLong();  // no effect until Reset
    g.Reset();
    EXPECT_EQ(g.AsLong(), 1341853672);
}

TEST(Random, DoublesAndUniformRanges)
{
    RNG::MLCG g(3, 4);
    for (int i = 0; i < 100000; ++i) {
        const double d = g.AsDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }

    RNG::Uniform byte(&g, 0, 256);
    RNG::Uniform symmetric(&g, -2.5, 2.5);
    // With the bounds reversed, a draw d from 0 up to but not including 1 gives 1 - 2d, so 1 can
    // occur and -1 cannot. That is why the checks for r below swap the open and closed ends.
    RNG::Uniform reversed(&g, 1, -1);
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 20000; ++i) {
        const double b = byte();
        ASSERT_GE(b, 0.0);
        ASSERT_LT(b, 256.0);
        const double s = symmetric.Double();
        ASSERT_GE(s, -2.5);
        ASSERT_LT(s, 2.5);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
        const double r = reversed();
        ASSERT_GT(r, -1.0);
        ASSERT_LE(r, 1.0);
    }
    // The outer 0.1 is 2 % of the width of 5, so about 400 of the 20000 draws should fall there at
    // either end.
    EXPECT_LT(lo, -2.4);
    EXPECT_GT(hi, 2.4);

    // Both operations draw the same way from the generator.
    RNG::MLCG g1(5, 6), g2(5, 6);
    // Two generators with equal seeds are needed: on a shared one the two calls would take
    // successive draws and differ.
    RNG::Uniform u1(&g1, -3, 9), u2(&g2, -3, 9);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(u1(), u2.Double());
}

TEST(Random, DiscardMovesOnAsDrawsDo)
{
    // A count of 0 must leave the state alone. Both state words are compared before the next draw,
    // so an error in one of them cannot hide in the combined value.
    for (uint64_t count : {0u, 1u, 2u, 7u, 1000u}) {
        RNG::MLCG drawn(12345, INT32_MIN), skipped(12345, INT32_MIN);
        for (uint64_t i = 0; i < count; ++i)
            drawn.AsLong();
        skipped.Discard(count);
        EXPECT_EQ(skipped.State1(), drawn.State1()) << count;
        EXPECT_EQ(skipped.State2(), drawn.State2()) << count;
        EXPECT_EQ(skipped.AsLong(), drawn.AsLong()) << count;
    }
}
