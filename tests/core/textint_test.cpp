// Integers read from a command's text in every form a script writes numbers.
#include "core/textint.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

// A fraction is dropped toward zero, so "-2.5" gives -2, and a value past either end of int
// becomes that end. An exponent counts only with digits after it: "3e+" reads 3 and stops after
// one character.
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
    // The end pointer is checked as well as the value, since 0 alone cannot tell "0x10" (one
    // character read) from "x" (none read).
    for (Case const& c : cases) {
        char const* end = nullptr;
        EXPECT_EQ(TextInt(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.length) << c.text;
    }
    EXPECT_EQ(TextInt(nullptr), 0);
}
