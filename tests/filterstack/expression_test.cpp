// The expression language: values of compiled texts, their messages, and texts
// that overrun the program, the token buffers or the nesting.
#include "core/limits.h"
#include "filterstack/expressioncompiler.h"
#include "filterstack/simpleexpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace nExpressionTest {

using namespace n666BAD57;
using nSimpleExpressionVLM::cEnvironment;
using nSimpleExpressionVLM::cProgram;

// Compiles short texts of the expression language, runs them and checks the variables, the printed
// messages and the instruction count. Evaluate does one such round and returns a cResult; the
// variables live in its environment, while messages are caught from standard output. Later tests
// print a program's listing, overrun the limits for program length, nesting and token text, and
// drive the lexer on its own. A text with an error still yields a program that runs, and the tests
// count on the effects of what was compiled before the error.
struct cResult {
    cEnvironment env;
    std::string output;
    int count = 0;
};

// Compiles and runs the text once against env, with what it printed.
cResult Evaluate(std::string const& text, cEnvironment env = cEnvironment())
{
    cResult r;
    r.env = env;
    // The capture spans compiling and running, so output from either lands in r.output.
    testing::internal::CaptureStdout();
    cProgram* program = fSimpleExpressionVLM::Compile(text.c_str(), nullptr);
    // Run has to report 1 even for a text whose compilation printed an error.
    EXPECT_EQ(fSimpleExpressionVLM::Run(program, &r.env), 1);
    r.output = testing::internal::GetCapturedStdout();
    // The count is read before the program is deleted.
    r.count = program->Count();
    fSimpleExpressionVLM::DeleteProgram(program);
    return r;
}

TEST(Expression, Values)
{
    // Several values pin down grouping from the right: 9 - 4 - 2 is 9 - (4 - 2) = 7, and 12 / 3 *
    // 2 is 12 / (3 * 2) = 2. Dividing by zero or by something as small as 1e-11 gives 0. Bit
    // operators work on 32-bit integers: 5.9 counts as 5, a value too large stops at 2147483647,
    // and a shift by 33 acts as a shift by 1. A longer name stands for its first letter, with case
    // kept.
    struct Case {
        char const* text;
        char var;
        double want;
    } const cases[] = {
        {"x = 9 - 4 - 2;", 'x', 7},   {"x = 12 / 3 * 2;", 'x', 2},   {"x = 5 % -3;", 'x', 2},
        {"x = 2 > 1 == 1;", 'x', 1},  {"a = 3; a ^= 5;", 'a', 6},    {"x = 1 ? 7 : 8;", 'x', 7},
        {"x = 0 ? 7 : 8;", 'x', 8},   {"x = 10 - 4 - 3;", 'x', 9},   {"x = 2 * 3 + 4;", 'x', 10},
        {"x = 7 / 0;", 'x', 0},       {"x = 7 / 0.00000000001;", 'x', 0},       {"x = -7 % 3;", 'x', -1},
        {"x = 5.9 & 3;", 'x', 1},     {"x = ~0;", 'x', -1},          {"x = -8 >> 1;", 'x', -4},
        {"x = 1 << 33;", 'x', 2},     {"x = -2 * 3;", 'x', -6},      {"x = !0 + !5;", 'x', 1},
        {"x = 1 < 2 && 0 || 3;", 'x', 1}, {"x = 3 | 4 ^ 1;", 'x', 7}, {"red = 1; R = r;", 'R', 1},
        {"a = 3; a <<= 2;", 'a', 12}, {"a = 7; a -= 2 + 1;", 'a', 4}, {"x = _y;", 'x', 0},
        {"a = 1;;; b = a + 2;", 'b', 3}, {"x = +-+4;", 'x', -4},     {"x = (1 + 2) * 3;", 'x', 9},
        {"x = 1000000000000 | 0;", 'x', 2147483647}, {"x = 4", 'x', 4},
    };
    for (Case const& c : cases)
        EXPECT_DOUBLE_EQ(Evaluate(c.text).env.Variable(c.var), c.want) << c.text;
    // The condition reads a variable.
    cEnvironment half;
    // 0.5 must count as true; cut to an integer first it would be 0 and choose 2. In the second
    // run a is unset and reads as 0.
    half.Variable('a', 0.5);
    EXPECT_EQ(Evaluate("x = a ? 1 : 2;", half).env.Variable('x'), 1);
    EXPECT_EQ(Evaluate("x = a ? 1 : 2;").env.Variable('x'), 2);
}

TEST(Expression, NotANumberInTheMachine)
{
    cEnvironment env;
    env.Variable('n', std::nan(""));
    // Not a number is true as a condition, yet !n is 0. As an integer it becomes 0, hence ~n is
    // -1.
    cResult const r = Evaluate("a = n == n; b = n != n; c = !n; d = n ? 1 : 2; e = n | 0; f = ~n; g = n << 1;",
                               env);
    for (auto [name, want] : {std::pair{'a', 0.0}, {'b', 1.0}, {'c', 0.0}, {'d', 1.0}, {'e', 0.0}, {'f', -1.0},
                              {'g', 0.0}})
        EXPECT_EQ(r.env.Variable(name), want) << name;
}

TEST(Expression, Messages)
{
    // Stray semicolons are accepted after a statement but not at the start of the text, and a
    // number has to begin with a digit.
    struct Case {
        char const* text;
        char const* output;
    } const cases[] = {
        {"", ""},
        {"a = 1;", ""},
        {"a = 1", "EXPECTED ';', FOUND ''\nSYNTAX ERROR\n"},
        {"; a = 1;", "ERROR : EXPECTED VARIABLE, FOUND ';'\n"},
        {"x = .5;", "ERROR : EXPECTED literal, integer OR '('\n"},
        {"x 5;", "ERROR : EXPECTED ASSIGNMENT, FOUND '5'\n"},
        {"x = (1;", "EXPECTED ')', FOUND ';'\n"},
        {"x = 1 ? 2;", "EXPECTED ':', FOUND ';'\n"},
        {"x = [1];", "ERROR : EXPECTED literal, integer OR '('\n"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Evaluate(c.text).output, c.output) << c.text;
    // "x = 4" still sets x before the error.
    cResult const r = Evaluate("x = 4");
    EXPECT_EQ(r.env.Variable('x'), 4);
    EXPECT_NE(r.output.find("SYNTAX ERROR"), std::string::npos);
}

TEST(Expression, ProgramListing)
{
    testing::internal::CaptureStdout();
    cProgram* program = fSimpleExpressionVLM::Compile("a = b ? 1.5 : 2;", nullptr);
    program->DebugPrint();
    std::string const listing = testing::internal::GetCapturedStdout();
    fSimpleExpressionVLM::DeleteProgram(program);
    // The target's address is pushed first and waits for STORE at 7. BRNE leads to the second
    // value at 6 when the condition fails; otherwise JMP skips that value, so both ways meet at
    // STORE with one value pushed.
    EXPECT_EQ(listing, "  0 : VAR    a\n  1 : VAR    b\n  2 : FETCH\n  3 : BRNE   6\n  4 : PUSH   1.500000\n"
                       "  5 : JMP    7\n  6 : PUSH   2.000000\n  7 : STORE\n  8 : STOP\n");
}

TEST(Expression, OversizedTextsStopCleanly)
{
    // 3000 terms: more than the program holds.
    std::string terms = "x = 1";
    for (int i = 1; i < 3000; ++i)
        terms += " + 1";
    terms += ";";
    cResult const many = Evaluate(terms);
    EXPECT_LE(many.count, nLimits::kExpressionInstructions);
    EXPECT_NE(many.output.find("ERROR"), std::string::npos);

    // Statements that fill the program exactly to its end.
    std::string statements;
    // Each statement takes six instructions: VAR, VAR, FETCH, PUSH, the addition and STORE. 166 of
    // them fill 996 places, and the 167th is cut off before its STORE, so it leaves a alone.
    for (int i = 0; i < 400; ++i)
        statements += "a = a + 1;";
    cResult const full = Evaluate(statements);
    EXPECT_EQ(full.count, nLimits::kExpressionInstructions);
    EXPECT_EQ(full.output, "ERROR : PROGRAM TOO LONG\n");
    // The run still did what was compiled: 999 / 6 whole statements.
    EXPECT_EQ(full.env.Variable('a'), 166);

    // A million parentheses or signs: nesting limited.
    for (char c : {'(', '+', '-', '!'}) {
        std::string deep = "x = " + std::string(1000000, c) + "1;";
        cResult const r = Evaluate(deep);
        // The exact text also shows that the error is told once, with no further messages from the
        // levels being left.
        EXPECT_EQ(r.output, "ERROR : EXPRESSION TOO DEEP\n") << c;
    }
    // 255 levels are still fine.
    cResult const nested = Evaluate("x = " + std::string(255, '(') + "2" + std::string(255, ')') + ";");
    EXPECT_EQ(nested.output, "");
    EXPECT_EQ(nested.env.Variable('x'), 2);

    // A 1000-digit number and a 1000-letter name keep what fits of their text.
    std::string const digits(1000, '9');
    cResult const big = Evaluate("x = " + digits + ";");
    // The value is built from all 1000 digits: 254 nines alone would still be a finite double.
    EXPECT_TRUE(std::isinf(big.env.Variable('x')));
    std::string const long_tokens = "q" + std::string(1000, 'z') + " " + digits;
    nSimpleExpressionVLM::cLexicalAnalyser lexer(long_tokens.c_str());
    EXPECT_EQ(lexer.Token(), nSimpleExpressionVLM::cLexicalAnalyser::kLiteral);
    // The literal keeps 255 characters and the token text 254. What does not fit is skipped, not
    // returned as another token, since the number comes next.
    EXPECT_EQ(std::string(lexer.Literal()), "q" + std::string(254, 'z'));
    EXPECT_EQ(std::string(lexer.TokenText()).size(), 254u);
    EXPECT_EQ(lexer.Token(), nSimpleExpressionVLM::cLexicalAnalyser::kNumber);
    EXPECT_EQ(std::string(lexer.TokenText()), std::string(254, '9'));
    EXPECT_EQ(lexer.Token(), nSimpleExpressionVLM::cLexicalAnalyser::kEOI);
    // Reading past the end of input gives an error token, not a second end.
    EXPECT_EQ(lexer.Token(), nSimpleExpressionVLM::cLexicalAnalyser::kError);
}

} // namespace nExpressionTest
