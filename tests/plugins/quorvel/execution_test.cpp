// Running scripts: blocks, loops, functions, PARSE, host command lines and
// their replies, failures and the user break.
#include "fakehost.h"

#include "plugins/quorvel/qrvdepth.h"
#include "plugins/quorvel/qrvprogram.h"

#include <gtest/gtest.h>

namespace {

// What one run leaves behind. The fields are copies, so they can be checked after the host is
// gone; shown is all warnings joined, each followed by a line feed.
struct Outcome {
    int result;
    std::string shown;
    std::vector<std::string> commands;
};

// Drives QuorvelMain as a user would, with one line holding the quoted script path and then the
// arguments. The host must already be alive, because its constructor sets GlobalPiFilter.
Outcome RunWith(FakeHost& host, std::string const& script, std::string const& arguments = "")
{
    ScriptFolder folder;
    // The space in the file name is deliberate: without the quotes added below, the path could not
    // be told from the arguments.
    std::string const path = folder.Script("run me.qrv", script);
    std::string const line = "\"" + path + "\" " + arguments;
    Outcome o;
    o.result = QuorvelMain(line.c_str());
    o.shown = host.Shown();
    o.commands = host.commands;
    return o;
}

// Gives each script a fresh host, so commands and warnings cannot leak between cases. This host
// echoes each command line back as its reply.
Outcome RunScript(std::string const& script, std::string const& arguments = "")
{
    FakeHost host;
    return RunWith(host, script, arguments);
}

} // namespace

// The counter is stepped before it is tested, so 1 to 3 leaves i at 4. A range that is already
// past its end skips the body and leaves i at its start, 3. The limit is read again on each pass:
// n raised from 2 to 4 inside the body gives four passes.
TEST(Execution, ForLoops)
{
    struct Case {
        char const* script;
        char const* shown;
    } const cases[] = {
        {"for i = 1 to 3\nprint i\nend\nprint i\n", "1\n2\n3\n4\n"},
        {"for i = 3 to 1\nprint i\nend\nprint 'done' i\n", "done 3\n"},
        {"for i = 3 to 1 step -1\nprint i\nend\n", "3\n2\n1\n"},
        {"for i = 5 to 5\nprint i\nend\n", "5\n"},
        {"n = 2\nfor i = 1 to n\nprint i\nn = 4\nend\n", "1\n2\n3\n4\n"},
        {"for i = 1 to 2 step 0.5\nprint i\nend\n", "1\n1.5\n2\n"},
    };
    for (Case const& c : cases) {
        Outcome const o = RunScript(c.script);
        EXPECT_EQ(o.result, 1) << c.script;
        EXPECT_EQ(o.shown, c.shown) << c.script;
    }
}

// WHILE tests before its body and DO after it, so starting from 5 the first leaves i at 5 and the
// second makes it 6. EXIT in the main program still counts as success. In the nested case the
// first ELSE belongs to the inner IF, and the search for the outer ELSE has to step over the inner
// WHILE and its END.
TEST(Execution, Blocks)
{
    struct Case {
        char const* script;
        int result;
        char const* shown;
    } const cases[] = {
        {"c = 1\nif c\nprint 'then'\nelse\nprint 'else'\nend\nprint 'after'\n", 1, "then\nafter\n"},
        {"c = 0\nif c\nprint 'then'\nelse\nprint 'else'\nend\n", 1, "else\n"},
        {"c = 0\nif c\nprint 'then'\nend\nprint 'after'\n", 1, "after\n"},
        {"i = 0\nwhile i < 3\ni = i + 1\nend\nprint i\n", 1, "3\n"},
        {"i = 5\nwhile i < 3\ni = i + 1\nend\nprint i\n", 1, "5\n"},
        {"i = 5\ndo\ni = i + 1\nuntil i > 3\nprint i\n", 1, "6\n"},
        {"i = 0\ndo\ni = i + 1\nuntil i == 3\nprint i\n", 1, "3\n"},
        {"print 1\nexit\nprint 2\n", 1, "1\n"},
        {"a = 1\nb = 0\nif a\nif b\nprint 'ab'\nelse\nprint 'a'\nend\nwhile b\nend\nelse\nprint 'none'\nend\n", 1,
         "a\n"},
    };
    for (Case const& c : cases) {
        Outcome const o = RunScript(c.script);
        EXPECT_EQ(o.result, c.result) << c.script;
        EXPECT_EQ(o.shown, c.shown) << c.script;
    }
    // A DO closed by END has no condition: reaching it fails.
    Outcome const o = RunScript("x = 1\ndo\nx = 2\nend\n");
    EXPECT_EQ(o.result, 0);
    EXPECT_NE(o.shown.find("LINE 4\nExecution ERROR.\nend"), std::string::npos) << o.shown;
}

// Functions stand after the main program that calls them. Without a RETURN a call still has a
// value: f(7) gives 7, while g, which assigns nothing, gives an empty text. EXIT inside a function
// ends that call only, since the caller's PRINT still shows "in". LOCAL shields the global of the
// same name; without it the function's x = 2 changes the caller's x.
TEST(Execution, Functions)
{
    struct Case {
        char const* script;
        char const* shown;
    } const cases[] = {
        {"print fib(15)\nfunction fib(n)\nif n < 2\nreturn n\nend\nreturn fib(n-1)+fib(n-2)\nend\n", "610\n"},
        {"print f(7)\nfunction f(a)\nb = a\nend\n", "7\n"},
        {"print '[' g() ']'\nfunction g\nend\n", "[  ]\n"},
        {"print f(1)\nfunction f(a)\na = 'in'\nexit\na = 'after'\nend\n", "in\n"},
        {"a = 'global'\nprint f(1) a\nfunction f(p)\nlocal a\na = 'local'\nreturn a\nend\n", "local global\n"},
        {"x = 1\nf()\nprint x\nfunction f\nx = 2\nend\n", "2\n"},
    };
    for (Case const& c : cases) {
        Outcome const o = RunScript(c.script);
        EXPECT_EQ(o.result, 1) << c.script;
        EXPECT_EQ(o.shown, c.shown) << c.script;
    }
}

// The variable result starts as the argument text and is replaced after each host command. A
// command without a reply empties it instead of leaving the previous reply. Inside f the local
// result keeps "mine", so the reply to vl_inner does not land in a local variable of that name.
TEST(Execution, ResultIsTheArgumentsThenEveryReply)
{
    FakeHost host;
    host.onCommand = [](std::string const& line, std::string& reply) {
        // Answering false makes the dispatcher return 0 and leave the reply buffer untouched.
        if (line == "vl_none")
            return false; // no reply
        reply = "R:" + line;
        return true;
    };
    Outcome const o = RunWith(host,
                              "print result\nparse result x y z\nprint x y z\n"
                              "vl_echo 1\nprint result\nvl_none\nprint '[' result ']'\n"
                              "print f()\nfunction f\nlocal result\nresult = 'mine'\nvl_inner\nreturn result\nend\n",
                              "a b c");
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.shown, "a b c\na b c\nR:vl_echo 1\n[  ]\nmine\n");
    EXPECT_EQ(o.commands, (std::vector<std::string>{"vl_echo 1", "vl_none", "vl_inner"}));
}

// Arguments are evaluated before the line is sent: x y becomes 10 20, 10,20 keeps only its last
// value, and an unset name such as word stands for itself. Quotes are dropped but the case inside
// them stays, while the command name VL_C goes out in lower case.
TEST(Execution, HostCommandLines)
{
    Outcome const o = RunScript("x = 10\ny = 20\nvl_dot x y\nvl_nop\nvl_a 1234567 0.1234567 '1234567'\n"
                          "vl_b 10,20 word 'Mixed Case'\nVL_C \"a b\"\n");
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.commands, (std::vector<std::string>{"vl_dot 10 20", "vl_nop", "vl_a 1234567 0.1234567 1234567",
                                                    "vl_b 20 word Mixed Case", "vl_c a b"}));
    // An unquoted path divides.
    Outcome const bad = RunScript("vl_load /a/b\n");
    EXPECT_EQ(bad.result, 0);
    // A failing argument stops the whole line, so the host does not get a partial command.
    EXPECT_TRUE(bad.commands.empty());
    EXPECT_NE(bad.shown.find("LINE 1\nExecution ERROR.\nvl_load /a/b"), std::string::npos);
}

// A host command gets the value an expression holds, whatever its size or
// digits, while PRINT keeps the printed form.
TEST(Execution, NumbersReachAHostCommandWhole)
{
    // PRINT keeps six significant digits, so 1048575 shows as 1.04858e+06, which reads back as
    // 1048580. A command built from that form would be 5 off, hence the separate expectations for
    // the two paths.
    struct Case {
        char const* value;
        char const* command; // the argument the host receives
        char const* printed;
    } const cases[] = {
        {"1234567", "1234567", "1.23457e+06"},
        {"2147483647", "2147483647", "2.14748e+09"},
        {"1048575", "1048575", "1.04858e+06"},
        {"'1234567'", "1234567", "1.23457e+06"}, // a text that reads as a number is stored as one
        {"2**62", "4611686018427387904", "4.61169e+18"},
        {"-2.5", "-2.5", "-2.5"},
        {"0.1", "0.1", "0.1"},
        {"1/3", "0.3333333333333333", "0.333333"},
        {"1e-7", "1e-07", "1e-07"},
        {"1e20", "1e+20", "1e+20"},
        {"1e309", "inf", "inf"},
        {"0-1e309", "-inf", "-inf"},
        {"'ten'", "ten", "ten"},
    };
    for (Case const& c : cases) {
        // The value passes through a variable first, so storing it must not lose digits either.
        Outcome const o = RunScript(std::string("y = ") + c.value + "\nvl_size 'n' y 100\nprint y\n");
        EXPECT_EQ(o.result, 1) << c.value;
        EXPECT_EQ(o.commands, std::vector<std::string>{std::string("vl_size n ") + c.command + " 100"}) << c.value;
        EXPECT_EQ(o.shown, std::string(c.printed) + "\n") << c.value;
    }
    // A value computed on the line goes whole too, and so does one a function
    // returns, which prints as before.
    Outcome const o = RunScript("f = 1000000\nvl_frame f+48576 f/8\ny = g()\nvl_frame y g()\nprint g() t()\n"
                                "function g\nreturn 1234567\nend\nfunction t\nreturn '007'\nend\n");
    EXPECT_EQ(o.commands, (std::vector<std::string>{"vl_frame 1048576 125000", "vl_frame 1234567 1234567"}));
    // A text returned by a function keeps its form when printed: 007 does not become 7.
    EXPECT_EQ(o.shown, "1.23457e+06 007\n");
}

// Words are split at blanks and the last variable takes the whole rest, trailing blanks included.
// A variable with no word left is set to empty; left unset, b would print its own name. A quoted
// group counts as one word without its quotes, and an empty quoted word reads as 0.
TEST(Execution, Parse)
{
    struct Case {
        char const* source;
        char const* shown; // a, then b, each between brackets
    } const cases[] = {
        {"'one two three'", "[one] [two three]"},
        {"'x'", "[x] []"},
        {"'1 2.5'", "[1] [2.5]"},
        {"'w1 w2   '", "[w1] [w2   ]"},
        {"'\"\" rest'", "[0] [rest]"},
        {"\"'a b' c\"", "[a b] [c]"},
        {"'  lead'", "[lead] []"},
    };
    for (Case const& c : cases) {
        Outcome const o = RunScript(std::string("parse ") + c.source + " a b\nprint '['a'] ['b']'\n");
        EXPECT_EQ(o.result, 1) << c.source;
        EXPECT_EQ(o.shown, std::string(c.shown) + "\n") << c.source;
    }
    // A number goes in as a number.
    EXPECT_EQ(RunScript("parse '1 2.5' a b\nprint a+b\n").shown, "3.5\n");
    // A compound name written with its dot is one destination.
    EXPECT_EQ(RunScript("parse 'v' a.1\nprint a[1]\n").shown, "v\n");
}

TEST(Execution, FailuresAreShownAtTheMainProgramLine)
{
    std::string script = "x = 1\n";
    for (int i = 2; i < 12; ++i)
        script += "// filler\n";
    script += "y = f(0)\nfunction f(a)\nreturn 1/a\nend\n";
    Outcome const o = RunScript(script);
    EXPECT_EQ(o.result, 0);
    EXPECT_NE(o.shown.find("LINE 12\nExecution ERROR.\ny = f(0)"), std::string::npos) << o.shown;

    // Runaway recursion ends at the depth's bound, not as a crash.
    Outcome const deep = RunScript("print r(1)\nfunction r(n)\nreturn r(n+1)\nend\n");
    // r has no stopping case, so only the depth limit can end it. QRVDepthLimit supplies the
    // message text, and the line shown is again the main program's.
    EXPECT_EQ(deep.result, 0);
    EXPECT_NE(deep.shown.find(std::string("LINE 1\n") + QRVDepthLimit()), std::string::npos) << deep.shown;
}

TEST(Execution, UserBreakAndEmptyLines)
{
    FakeHost host;
    int polls = 0;
    // The first poll answers 0, so the endless loop has to go on and ask again before it is
    // stopped.
    host.onBreak = [&] { return ++polls >= 2 ? 1 : 0; };
    // The poll comes at most every 50 ms: the loop runs until the second one.
    Outcome const o = RunWith(host, "i = 0\nwhile 1\ni = i + 1\nend\n");
    EXPECT_EQ(o.result, 0);
    // Exactly two: once the break is reported, the host is not asked again.
    EXPECT_EQ(polls, 2);
    EXPECT_NE(o.shown.find("User break."), std::string::npos);

    // A blank or null line names no script and gives the same 0 as a failed run.
    EXPECT_EQ(QuorvelMain("   "), 0);
    EXPECT_EQ(QuorvelMain(nullptr), 0);
}

TEST(Execution, AScriptThatFailsItsChecksIsAFailure)
{
    // FOR needs TO here; UNTIL belongs to DO.
    Outcome const o = RunScript("x = 1\nfor i = 1 until 10\nprint i\nend\n");
    EXPECT_EQ(o.result, 0);
    EXPECT_NE(o.shown.find("LINE 2"), std::string::npos) << o.shown;
    EXPECT_TRUE(o.commands.empty());
    // A good script run straight afterwards succeeds, so the failed one leaves nothing behind that
    // blocks it.
    EXPECT_EQ(RunScript("print 'fine'\n").result, 1);
}

// The host's constructor resets the clock, so the first call polls at once. The other 999 must
// answer 0 without asking, which relies on the loop finishing within the 50 ms interval.
TEST(Execution, BreakPollIsThrottled)
{
    FakeHost host;
    int polls = 0;
    host.onBreak = [&] {
        ++polls;
        return 0;
    };
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(TestUserBreak(), 0);
    EXPECT_EQ(polls, 1);
    // Resetting the clock lets the very next call poll without waiting for the interval to pass.
    ResetUserBreakClock();
    TestUserBreak();
    EXPECT_EQ(polls, 2);
    // The host keeps a copy of the last block sent with each code, so the words of the second poll
    // can still be read after the call.
    std::vector<intptr_t> const& block = host.blocks[kPIWorkTrace];
    EXPECT_EQ(block[0], -1);
    EXPECT_EQ(block[1], -1);
}
