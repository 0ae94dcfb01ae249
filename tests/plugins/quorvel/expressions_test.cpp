// Expressions: binding, the number and text views, the text functions, calls
// and compound variables, seen through print lines of small scripts.
#include "fakehost.h"

#include "plugins/quorvel/qrvprogram.h"

#include <gtest/gtest.h>

namespace {

// Runs a script; answers QuorvelMain's result and leaves the shown texts in host.
int RunScript(FakeHost& host, ScriptFolder const& folder, std::string const& text)
{
    std::string const path = folder.Script("t.qrv", text);
    std::string const line = "\"" + path + "\"";
    (void)host;
    // The host is not used directly, but taking it as a parameter makes the caller keep one alive:
    // QuorvelMain's warnings arrive there through GlobalPiFilter.
    return QuorvelMain(line.c_str());
}

// The text that "print <expression>" shows, or "<fails>" when the line fails.
std::string Print(std::string const& prelude, std::string const& expression)
{
    FakeHost host;
    ScriptFolder folder;
    // The prelude runs in the same script, so a failure there also yields "<fails>".
    int const r = RunScript(host, folder, prelude + "print " + expression + "\n");
    if (r != 1)
        return "<fails>";
    // Only the last warning counts, so anything the prelude prints is ignored.
    return host.warnings.empty() ? "<nothing>" : host.warnings.back();
}

} // namespace

TEST(Expressions, BindingAndArithmetic)
{
    struct Case {
        char const* expression;
        char const* shown;
    } const cases[] = {
        {"1+2*3", "7"}, {"2*3+1", "7"}, {"8/2/2", "2"}, {"2**3**2", "64"}, {"-2**2", "4"},
        {"2**2.5", "8"}, {"2**-1", "<fails>"}, {"pow(2,3)+1", "9"}, {"2*pow(3,2)", "18"},
        {"log10(100)*2", "4"}, {"sin(90)", "1"}, {"atan(1)", "45"}, {"1/3", "0.333333"}, {"1/0", "<fails>"},
        {"(1+2)*3", "9"}, {"[1+2)*3", "9"}, {"5&3", "1"}, {"5|3", "7"}, {"0&&1", "0"}, {"2||0", "1"},
        {"3>2", "1"}, {"3<=2", "0"}, {"3<>2", "1"}, {"!1", "<fails>"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Print("", c.expression), c.shown) << c.expression;
}

TEST(Expressions, PowerStopsWhereTheProductCannotChange)
{
    // These looped for days: now at once, with the sign by parity.
    struct Case {
        // The product of -2 reaches infinity after 1024 factors, and from there only the parity of
        // the exponent matters: 1e12 is even and gives inf, 1e12+1 is odd and gives -inf. All
        // these exponents are below 2**53, so the added 1 is not lost in a double.
        char const* expression;
        char const* shown;
    } const cases[] = {
        {"2**1e12", "inf"}, {"(-2)**1e12", "inf"}, {"(-2)**(1e12+1)", "-inf"}, {"0.5**1e12", "0"},
        {"1**1e15", "1"}, {"(-1)**1e15", "1"}, {"(-1)**(1e15+1)", "-1"}, {"0**1e12", "0"},
        {"1.0001**1e12", "inf"}, {"3**0", "1"}, {"3**0.2", "3"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Print("", c.expression), c.shown) << c.expression;
}

// The == operator compares numbers, so two equal words fail, while compare works on text and
// ignores case. An empty text stored in a variable counts as 0 for == and still as empty for cmp,
// but the bare literal '' has no number, so x=='' fails. Copying with y=x takes the number view
// and shows 0. len measures the printed form: 12.50 becomes 12.5, four characters.
TEST(Expressions, NumberAndTextViews)
{
    struct Case {
        char const* prelude;
        char const* expression;
        char const* shown;
    } const cases[] = {
        {"", "1=='1'", "1"},
        {"", "'abc'=='abc'", "<fails>"},
        {"", "compare('ABC','abc')", "1"},
        {"x=''\n", "x==0", "1"},
        {"x=''\n", "x==''", "<fails>"},
        {"x=''\n", "cmp(x,'')", "1"},
        {"x='007'\n", "x+1", "8"},
        {"x='7a'\n", "x", "7a"},
        {"x=''\ny=x\n", "y", "0"},
        {"x='1234567'\n", "x", "1.23457e+06"},
        {"", "'a'1", "a1"},
        {"", "1'a'", "1a"},
        {"", "concat(1,2)", "12"},
        {"", "len(12.50)", "4"},
        {"", "hello", "hello"},
        {"", "version", "2.5"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Print(c.prelude, c.expression), c.shown) << c.prelude << c.expression;
}

// Positions count from 1 and both ends are included, so cut('hello',2,4) gives ell; a range
// outside the text or running backwards fails instead of being clipped. trunc does limit its
// digits, to between 0 and 9. For 1e300 with nine digits the length is 301 + 1 + 9 = 311, which
// needs a buffer sized for such values.
TEST(Expressions, TextFunctions)
{
    struct Case {
        char const* expression;
        char const* shown;
    } const cases[] = {
        {"cut('hello',2,4)", "ell"}, {"cut('hello',0,2)", "<fails>"}, {"cut('hello',4,2)", "<fails>"},
        {"cut('hello',1,6)", "<fails>"}, {"char('hello',1)", "h"}, {"char('hello',6)", "<fails>"},
        {"trunc(3.14159,2)", "3.14"}, {"trunc(1,20)", "1.000000000"}, {"trunc(2.5,-3)", "2"},
        {"len(trunc(1e300,9))", "311"}, {"cut('a,b',1,len('xy'))", "a,"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Print("", c.expression), c.shown) << c.expression;
}

// Nesting is not uniform, and these cases pin it down. cut inside concat works and gives hez, but
// pow inside concat fails, although the same 8 written as 2**3 gives 8z. The first two cases hand
// cut the text aa as its end position, which is no number.
TEST(Expressions, SeparatorCountIsOneForTheWholeExpression)
{
    struct Case {
        char const* prelude;
        char const* expression;
        char const* shown;
    } const cases[] = {
        {"s='hello'\nx='a'\n", "cut(s,1,'a'x)", "<fails>"},
        {"s='hello'\nx='a'\n", "cut(s,1,concat('a',x))", "<fails>"},
        {"s='hello'\nx='z'\n", "concat(cut(s,1,2),x)", "hez"},
        {"s='hello'\nt='abc'\n", "cut(s,1,len(t))", "hel"},
        {"x='z'\n", "concat(pow(2,3),x)", "<fails>"},
        {"x='z'\n", "concat(2**3,x)", "8z"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Print(c.prelude, c.expression), c.shown) << c.expression;
}

// Brackets and dots name the same variable, and each index is evaluated first, so a[1,1+1] is
// a.1.2. An unset compound prints its own name. Operands are read late: in x + (x = 5) both sides
// see 5, giving 10. Dividing by zero through /= gives inf, unlike the plain division, which fails.
// Indexes cannot use the printed form, or 1000000 and 1000001 would both become 1e+06 and share
// one variable.
TEST(Expressions, AssignmentsAndCompoundVariables)
{
    struct Case {
        char const* prelude;
        char const* expression;
        char const* shown;
    } const cases[] = {
        {"a[1,2] = 5\n", "a.1.2", "5"},
        {"a[1,2] = 5\n", "a[1,1+1]", "5"},
        {"", "b[7]", "b.7"},
        {"i=0.5\nc[i]=3\n", "c.0.5", "3"},
        // Indexes are whole numbers, however many digits they have.
        {"a[1000000]=1\na[1000001]=2\n", "a[1000000] a[1000001]", "1 2"},
        {"", "b[1234567,0.1234567]", "b.1234567.0.1234567"},
        {"x=1\ny = x + (x = 5)\n", "y", "10"},
        {"", "(x=1,2) x", "2 1"},
        {"x=5\n", "2x", "5"},
        {"x=3\nx += 2\n", "x", "5"},
        {"x=3\nx /= 0\n", "x", "inf"},
        {"x=6\nx &= 3\n", "x", "2"},
        {"", "dates", "dates"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Print(c.prelude, c.expression), c.shown) << c.prelude << c.expression;
    // Names of the functions without parenthesis cannot take a value.
    EXPECT_EQ(Print("date = 1\n", "1"), "<fails>");
    // The printed expression is a plain 1, so the failure can only come from the prelude.
    EXPECT_EQ(Print("x ++\n", "1"), "<fails>");
}

// Two functions share the name f and the number of arguments picks one. With three arguments
// neither fits, so the text is taken as an unset compound variable and prints as f.1.2.3.
TEST(Expressions, CallsMatchByArgumentCount)
{
    std::string const functions = "function f(a)\nreturn 'one'a\nend\nfunction f(a,b)\nreturn 'two'a'-'b\nend\n";
    auto print = [&](std::string const& expression) {
        FakeHost host;
        ScriptFolder folder;
        // The definitions go after the PRINT line, which therefore stays in the main program;
        // Print cannot be used here because it puts its prelude first.
        if (RunScript(host, folder, "print " + expression + "\n" + functions) != 1)
            return std::string("<fails>");
        return host.warnings.empty() ? std::string() : host.warnings.back();
    };
    EXPECT_EQ(print("f(1)"), "one1");
    EXPECT_EQ(print("f(1,2)"), "two1-2");
    EXPECT_EQ(print("f(1,2,3)"), "f.1.2.3");
    // A comma inside a quoted argument is no separator of the call.
    EXPECT_EQ(print("f('a,b')"), "onea,b");
    // Built-in functions still resolve when the script defines its own.
    EXPECT_EQ(print("sin(90)"), "1");
}

// Each bad line is refused while the script is loaded, so nothing runs and no command reaches the
// host, not even for the vl_dot line.
TEST(Expressions, TokeniserMessagesFailTheLoad)
{
    struct Case {
        char const* line;
        char const* message;
    } const cases[] = {
        {"x = 'abc", "ERROR: end of string unreachable."},
        {"x = a(b]", "ERROR: unmatched parenthesis."},
        {"vl_dot a:b", "ERROR: unexpected char in an expression."},
        {"x = (1", "ERROR: illegal mathematical expression."},
    };
    for (Case const& c : cases) {
        FakeHost host;
        ScriptFolder folder;
        EXPECT_EQ(RunScript(host, folder, std::string(c.line) + "\n"), 0) << c.line;
        // This has to be an ASSERT: calling front on an empty vector is undefined.
        ASSERT_FALSE(host.warnings.empty()) << c.line;
        // The specific message comes first and the general one about the object's nature is shown
        // as well, so the order of the warnings matters.
        EXPECT_EQ(host.warnings.front(), c.message) << c.line;
        EXPECT_NE(host.Shown().find("ERROR: undeterminated nature of an object."), std::string::npos);
        EXPECT_TRUE(host.commands.empty());
    }
}
