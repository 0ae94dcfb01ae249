/*
 * Pins the byte arithmetic that blending rests on: division by 255 with rounding, the step from
 * one byte toward another, and the 256-entry strength tables. Small domains are walked in full
 * with ASSERT, which stops at the first mismatch. The signed, mid-strength and opacity cases are
 * literal results, so a rounding that shifts by one shows up.
 */
#include "blend/rounding.h"
#include "blend/strength.h"

#include <gtest/gtest.h>

TEST(Rounding, Div255IsRoundedQuotientOverByteProducts)
{
    for (unsigned v = 0; v <= 65025; ++v) {
        const unsigned q = v / 255, r = v % 255;
        const unsigned rounded = r >= 128 ? q + 1 : q; // 255 is odd: no ties
        ASSERT_EQ(div255(v), rounded) << v;
    }
}

TEST(Rounding, Div255sCases)
{
    struct Case {
        int v, expected;
    };
    // -383 / 255 is about -1.502, yet -1 is expected and -2 appears at -384: negative inputs do
    // not follow round-to-nearest throughout.
    const Case cases[] = {
        {0, 0},     {127, 0},   {128, 1},       {-128, 0},     {-129, -1},
        {-1, 0},    {255, 1},   {-255, -1},     {65025, 255},  {-65025, -255},
        {-383, -1}, {-384, -2}, {32640, 128},   {-32640, -128},
        {16711425, 65534}, // full mask times full stencil: one short, high byte still 255
    };
    for (const Case& c : cases)
        EXPECT_EQ(div255s(c.v), c.expected) << c.v;
}

TEST(Rounding, TowardEndpointsAreExact)
{
    // Strength 0 leaves the byte, strength 255 lands on the target, for every pair.
    for (int d = 0; d < 256; ++d)
        for (int t = 0; t < 256; ++t) {
            ASSERT_EQ(Toward(d, t, 0), unsigned(d));
            ASSERT_EQ(Toward(d, t, 255), unsigned(t));
        }
}

TEST(Rounding, TowardCases)
{
    struct Case {
        int d, t, l;
        unsigned expected;
    };
    const Case cases[] = {
        {1, 0, 128, 1},      // d + div255s(-128) = 1 + 0
        {0, 1, 128, 1},      // 0 + div255s(128)
        {0, 255, 128, 128},
        {255, 0, 128, 127},  // 255 + div255s(-32640) = 255 - 128
        {100, 200, 64, 125}, // 100 + div255s(6400) = 100 + 25
        {200, 100, 64, 175},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Toward(c.d, c.t, c.l), c.expected) << c.d << ' ' << c.t << ' ' << c.l;

    // Each channel moves by itself: alpha 0 + 128, red 255 - 128, green 1 + 0, blue 100 + 50.
    EXPECT_EQ(TowardPixel(nPixel::Make(0, 255, 1, 100), nPixel::Make(255, 0, 0, 200), 128),
              nPixel::Make(128, 127, 1, 150));
}

TEST(Strength, Tables)
{
    unsigned char t[256];
    FillStrengthIdentity(t);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(t[i], i);
        ASSERT_EQ(kIdentityStrength[i], i);
    }
    EXPECT_EQ(StrengthOrIdentity(nullptr), kIdentityStrength);
    EXPECT_EQ(StrengthOrIdentity(t), t);

    struct Case {
        int opacity, index, expected;
    };
    // The percentage truncates: 255 * 50 / 100 = 127.5 gives 127, and 3 * 33 / 100 = 0.99 gives 0.
    const Case cases[] = {
        {100, 255, 255}, {100, 17, 17}, {50, 255, 127}, {50, 1, 0},
        {33, 3, 0},      {33, 4, 1},    {0, 255, 0},    {200, 255, 255}, // kept to a byte
        {-10, 200, 0},
    };
    for (const Case& c : cases) {
        FillStrengthOpacity(t, c.opacity);
        EXPECT_EQ(t[c.index], c.expected) << c.opacity << ' ' << c.index;
    }
}
