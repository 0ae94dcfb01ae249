// Numbers read from a command's or a field's text in every form a script writes
// them, with one treatment of infinity and of what is no number.
#include "core/textnumber.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

// Text is read as a decimal number first and narrowed to int afterwards. That is why "1.23457e+06"
// gives 1234570 over all 11 characters, where a reader of plain digits would stop at 1.
TEST(TextInt, ReadsEveryFormAScriptWritesThenHoldsToTheIntRange)
{
    struct Case {
        char const* text;
        int value;
        int length; // characters read, blanks before the number included
    } const cases[] = {
        {"12", 12, 2},
        {"  -12x", -12, 5},
        {"+7", 7, 2},
        {"2.5", 2, 3},
        {"-2.5", -2, 4},
        {".5", 0, 2},
        {"12.", 12, 3},
        {"1.23457e+06", 1234570, 11},
        {"1.23457E+06 10", 1234570, 11},
        {"2.14748e+09", 2147480000, 11},
        {"3e", 3, 1},
        {"3e+", 3, 1},
        {"1e999", INT_MAX, 5},
        {"-1e999", INT_MIN, 6},
        {"99999999999999999999", INT_MAX, 20},
        {"-99999999999999999999", INT_MIN, 21},
        {"x", 0, 0},
        {"e5", 0, 0},
        {".", 0, 0},
        {"-", 0, 0},
        {"inf", INT_MAX, 3},
        {" -INF 5", INT_MIN, 5},
        {"infinity", INT_MAX, 8},
        {"nan", 0, 0},
        {"0x10", 0, 1},
        {"", 0, 0},
    };
    // The length includes leading blanks only when a number follows: "  -12x" counts two blanks
    // and three characters, so 5, and the x is left unread.
    for (Case const& c : cases) {
        char const* end = nullptr;
        EXPECT_EQ(TextInt(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.length) << c.text;
    }
    EXPECT_EQ(TextInt(nullptr), 0);
}

// Both readers must stop at the same character, whatever they make of the value. "99999999999"
// passes 11 characters in each, yet the integer is held to INT_MAX while the double keeps the full
// value.
TEST(TextNumber, TheIntegerAndTheDecimalReaderReadTheSameNumber)
{
    struct Case {
        char const* text;
        int integer;
        double real;
        int length; // characters read
    } const cases[] = {
        {"12", 12, 12, 2},
        {"2.5", 2, 2.5, 3},
        {"-2.5", -2, -2.5, 4},
        {"1e+06", 1000000, 1e6, 5},
        {"inf", INT_MAX, DBL_MAX, 3},
        {"-inf", INT_MIN, -DBL_MAX, 4},
        {"1e999", INT_MAX, DBL_MAX, 5},
        {"-1e999", INT_MIN, -DBL_MAX, 6},
        {"1e-999", 0, 0, 6},
        {"nan", 0, 0, 0},
        {"-NaN", 0, 0, 0},
        {"", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"99999999999", INT_MAX, 99999999999.0, 11},
        {" 7", 7, 7, 2},
        {"7x", 7, 7, 1},
        {"0x10", 0, 0, 1},
        {"0x1p3", 0, 0, 1},
    };
    for (Case const& c : cases) {
        char const* end = nullptr;
        EXPECT_EQ(TextInt(c.text, &end), c.integer) << c.text;
        EXPECT_EQ(end - c.text, c.length) << c.text;
        double const real = TextReal(c.text, &end);
        // With the default range, infinity comes back as DBL_MAX or -DBL_MAX, so a caller that
        // gives no range gets a finite number for these texts.
        EXPECT_TRUE(std::isfinite(real)) << c.text;
        EXPECT_EQ(real, c.real) << c.text;
        EXPECT_EQ(end - c.text, c.length) << c.text;
    }
    EXPECT_EQ(TextReal(nullptr), 0);
    // Held to the range the receiver gives; the infinite range keeps infinity itself.
    EXPECT_EQ(TextReal("1e999", nullptr, 1, 100), 100);
    // The limits also apply to what is no number: "abc" reads as 0, which is below 1, so the
    // result is 1 and not 0.
    EXPECT_EQ(TextReal("-inf", nullptr, 1, 100), 1);
    EXPECT_EQ(TextReal("abc", nullptr, 1, 100), 1);
    EXPECT_EQ(TextReal("50.5", nullptr, 1, 100), 50.5);
    // With infinite limits there is nothing to hold infinity to, so it passes through unchanged;
    // nan still reads as 0.
    EXPECT_EQ(TextReal("-Infinity", nullptr, -HUGE_VAL, HUGE_VAL), -HUGE_VAL);
    EXPECT_EQ(TextReal("1e999", nullptr, -HUGE_VAL, HUGE_VAL), HUGE_VAL);
    EXPECT_EQ(TextReal("nan", nullptr, -HUGE_VAL, HUGE_VAL), 0);
}

// Whole numbers must not go through a double on the way. 9007199254740993 is 2^53 + 1, which a
// double rounds to 9007199254740992, so the first case fails if they do. Forms such as "1e3" or
// "2.5" still give 1000 and 2.
TEST(TextLong, ReadsAWholeNumberExactlyAndTheOtherFormsAsTextIntThenHoldsToItsRange)
{
    struct Case {
        char const* text;
        long long value;
        int length;
    } const cases[] = {
        {"9007199254740993", 9007199254740993LL, 16}, // past a double's 53 bits
        {" -9223372036854775808", LLONG_MIN, 21},
        {"9223372036854775807", LLONG_MAX, 19},
        {"9223372036854775808", LLONG_MAX, 19},
        {"-99999999999999999999", LLONG_MIN, 21},
        {"12x", 12, 2},
        {"2.5", 2, 3},
        {"1e3", 1000, 3},
        {"1e999", LLONG_MAX, 5},
        {"-inf", LLONG_MIN, 4},
        {"nan", 0, 0},
        {"abc", 0, 0},
        {"-", 0, 0},
    };
    for (Case const& c : cases) {
        char const* end = nullptr;
        EXPECT_EQ(TextLong(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.length) << c.text;
    }
    EXPECT_EQ(TextLong(nullptr), 0);
}

// This form reports success separately from the value, so a real 0 can be told from no number. On
// failure neither the variable nor the text pointer changes, not even past leading blanks: "  "
// leaves the pointer at its start.
TEST(TextNumber, TakesTheNumberAndMovesPastItOrLeavesBothAsTheyWere)
{
    struct Case {
        char const* text;
        bool taken;
        int integer;
        long long whole;
        double real;
        int length; // characters passed
    } const cases[] = {
        {" 12 x", true, 12, 12, 12, 3},
        {"+2.5", true, 2, 2, 2.5, 4},
        {"9007199254740993", true, INT_MAX, 9007199254740993LL, 9007199254740993.0, 16},
        {"-1e999", true, INT_MIN, LLONG_MIN, -DBL_MAX, 6},
        {"inf", true, INT_MAX, LLONG_MAX, DBL_MAX, 3},
        {"nan", false, 7, 7, 7, 0},
        {"+-3", false, 7, 7, 7, 0},
        {"  ", false, 7, 7, 7, 0},
        {"", false, 7, 7, 7, 0},
    };
    for (Case const& c : cases) {
        char const* at = c.text;
        // 7 marks an untouched variable; the rows that fail expect it back.
        int integer = 7;
        EXPECT_EQ(TextNumber(at, integer), c.taken) << c.text;
        EXPECT_EQ(integer, c.integer) << c.text;
        EXPECT_EQ(at - c.text, c.length) << c.text;
        // A successful read moved the pointer, so it is set back before the next type reads the
        // same text.
        at = c.text;
        long long whole = 7;
        EXPECT_EQ(TextNumber(at, whole), c.taken) << c.text;
        EXPECT_EQ(whole, c.whole) << c.text;
        EXPECT_EQ(at - c.text, c.length) << c.text;
        at = c.text;
        double real = 7;
        EXPECT_EQ(TextNumber(at, real), c.taken) << c.text;
        EXPECT_EQ(real, c.real) << c.text;
        EXPECT_EQ(at - c.text, c.length) << c.text;
    }
    // The range given, the infinite one keeping infinity.
    char const* text = "-inf 3";
    double v = 0;
    EXPECT_TRUE(TextNumber(text, v, -HUGE_VAL, HUGE_VAL));
    EXPECT_EQ(v, -HUGE_VAL);
    // The first call left the pointer at " 3". This one reads 3, raises it to the lower limit 5
    // and ends at the terminator, which shows that calls can be chained on one pointer.
    EXPECT_TRUE(TextNumber(text, v, 5, 10));
    EXPECT_EQ(v, 5);
    EXPECT_STREQ(text, "");
    char const* none = nullptr;
    int n = 7;
    // A null text pointer counts as no number and leaves the variable alone.
    EXPECT_FALSE(TextNumber(none, n));
    EXPECT_EQ(n, 7);
}

// Separator 0 means blanks alone divide the numbers. With a comma given, the comma is required
// between numbers, so "1,2 3" stops after 2, while a blank after the comma is accepted as part of
// the next number's lead.
TEST(TextInts, ReadsNumbersUpToTheFirstMissingAndLeavesTheRest)
{
    struct Case {
        char const* text;
        char separator;
        int read;
        int values[4];
    } const cases[] = {
        {"1 2 3 4", 0, 4, {1, 2, 3, 4}},
        {" 255\t0 1e2", 0, 3, {255, 0, 100, 9}},
        {"1 x 3", 0, 1, {1, 9, 9, 9}},
        {"inf -inf", 0, 2, {INT_MAX, INT_MIN, 9, 9}},
        {"1,2,3,4", ',', 4, {1, 2, 3, 4}},
        {"1,2 3", ',', 2, {1, 2, 9, 9}},
        {"1, 2", ',', 2, {1, 2, 9, 9}},
        {"nan", 0, 0, {9, 9, 9, 9}},
        {"", 0, 0, {9, 9, 9, 9}},
    };
    for (Case const& c : cases) {
        // 9 marks slots that were not written. In "1 x 3" reading stops at x, so the 3 is never
        // reached and three slots keep their 9.
        int v[4] = {9, 9, 9, 9};
        EXPECT_EQ(TextInts(c.text, v, 4, c.separator), c.read) << c.text;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v[i], c.values[i]) << c.text << " #" << i;
    }
    int v[2] = {9, 9};
    EXPECT_EQ(TextInts(nullptr, v, 2), 0);
}
