// Reading a script: line kinds, functions, blocks, includes and the messages
// of a script that fails its checks.
#include "fakehost.h"

#include "plugins/quorvel/qrvprogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A script is written to a folder, read by constructing a QRVProgram from its path, and then
// judged by the program's line list, its block links and the messages the host was shown. The
// constructor does the reading and the checks, so a script need not run to be examined. Loaded
// keeps the program together with a copy of the messages, because the host that Load() uses is
// gone once it returns.
struct Loaded {
    std::unique_ptr<QRVProgram> program;
    std::vector<std::string> shown;
};

Loaded Load(ScriptFolder const& folder, std::string const& text, std::string const& name = "main.qrv")
{
    FakeHost host;
    Loaded l;
    l.program = std::make_unique<QRVProgram>(QRVString(folder.Script(name, text)));
    l.shown = host.warnings;
    return l;
}

// The pointers lead into the program's own list, so they hold only as long as the program lives.
// Index 0 is the first line read, and blank and comment lines take an index too.
std::vector<QRVLine const*> Lines(QRVProgram const& p)
{
    std::vector<QRVLine const*> lines;
    for (QRVLineNode* n = p.lines.Head(); n; n = n->next)
        lines.push_back(&n->value);
    return lines;
}

} // namespace

TEST(Reading, LineKinds)
{
    // Blanks decide much: x=1 and x += 1 are expressions, but x, a blank and < make a host command
    // named x, and IF followed by a tab is a command as well. Expressions lose their blanks, while
    // a FOR line blanks out its words: i = 1 to 10 step 2 gives the variable's name, then i=1,
    // four blanks for " to ", 10, six for " step " and 2.
    struct Case {
        char const* line;
        int kind;
        char const* operand;
        char const* command;
    } const cases[] = {
        {"If x", kLineIf, "x", ""},
        {"IF x", kLineIf, "x", ""},
        {"if(x)", kLineExpression, "if(x)", ""},
        {"IF\tx", kLineCommand, "x", "if"},
        {"endif", kLineCommand, "", "endif"},
        {"return", kLineCommand, "", "return"},
        {"print", kLineCommand, "", "print"},
        {"x = 1", kLineExpression, "x=1", ""},
        {"x=1", kLineExpression, "x=1", ""},
        {"f(2)", kLineExpression, "f(2)", ""},
        {"x += 1", kLineExpression, "x+=1", ""},
        {"x ++", kLineExpression, "x++", ""},
        {"x < 1", kLineCommand, "< 1", "x"},
        {"x * 2", kLineCommand, "* 2", "x"},
        {"f (2)", kLineCommand, "(2)", "f"},
        {"VL_Dot 10 'A b'", kLineCommand, "10 'A b'", "vl_dot"},
        {"#x = 1", kLineExpression, "x=1", ""},
        {"#if a", kLineIf, "a", ""},
        {"#", kLineExpression, "", ""},
        {"  // only a comment", kLineEmpty, "", ""},
        {"print 'a // b'", kLinePrint, "'a ", ""},
        {"end\r", kLineEnd, "", ""},
        {"for i = 1 to 10 step 2", kLineFor, "i i=1    10      2", ""},
        {"while x < 3", kLineWhile, "x<3", ""},
        {"param x", kLineParam, "", ""},
    };
    for (Case const& c : cases) {
        ScriptFolder folder;
        // A body that keeps every case loadable on its own.
        Loaded l = Load(folder, std::string(c.line) + "\n");
        // Kinds are checked even where a later check refuses the script: a lone end or an IF
        // without its END fails, yet its line is already in the list with its kind.
        std::vector<QRVLine const*> lines = Lines(*l.program);
        ASSERT_FALSE(lines.empty()) << c.line;
        EXPECT_EQ(lines[0]->kind, c.kind) << c.line;
        EXPECT_EQ(lines[0]->operand.Std(), c.operand) << c.line;
        EXPECT_EQ(lines[0]->command.Std(), c.command) << c.line;
    }
}

TEST(Reading, FirstFailureIsShownWithItsLine)
{
    struct Case {
        char const* script;
        char const* message;
        char const* stage;
        int line;
    } const cases[] = {
        {"x = 1\nfor i = 1 until 10\nend\n", "ERROR: missing TO in a FOR line.", "ERROR: undeterminated nature of a line.", 2},
        {"for 1 to 3\nend\n", "ERROR: missing initialisation in a FOR line.", "ERROR: undeterminated nature of a line.", 1},
        {"else if x\n", "ERROR: illegal instruction after ELSE.", "ERROR: undeterminated nature of a line.", 1},
        {"end x\n", "ERROR: illegal instruction after END.", "ERROR: undeterminated nature of a line.", 1},
        {"x = 1\nreturn 1\n", "ERROR: LOCAL or RETURN outside a function.", "ERROR: undeterminated limits of function elements.", 2},
        {"x=1\nfunction f\nfunction g\nend\nend\n", "ERROR: Function declared inside an other function.", "ERROR: undeterminated limits of function elements.", 3},
        {"x=1\nfunction f\n", "ERROR: Missing END or UNTIL line.", "ERROR: undeterminated limits of function elements.", 2},
        {"x=1\nfunction 9f\nend\n", "ERROR: illegal function name.", "ERROR: undeterminated limits of function elements.", 2},
        {"x=1\nfunction f[a]\nend\n", "ERROR: missing parenthesis around function parameters.", "ERROR: undeterminated limits of function elements.", 2},
        {"x=1\nfunction f(a,9)\nend\n", "ERROR: illegal name of function parameter.", "ERROR: undeterminated limits of function elements.", 2},
        {"x=1\nfunction f(a,a)\nend\n", "ERROR: two names of parameters identical.", "ERROR: undeterminated limits of function elements.", 2},
        {"x=1\nfunction f(a;b)\nend\n", "ERROR: missing comma between Function parameters.", "ERROR: undeterminated limits of function elements.", 2},
        {"x=1\nfunction f(a)\nend\nfunction f(a,b)\nend\nfunction f(x)\nend\n", "ERROR: multiple definition of function.", "ERROR: undeterminated limits of function elements.", 6},
        {"x=1\nfunction f\nlocal \nend\n", "ERROR: missing parameters after LOCAL.", "ERROR: undeterminated limits of function elements.", 3},
        {"x=1\nfunction f\nlocal a,b\nend\n", "ERROR: missing spaces between local variables.", "ERROR: undeterminated limits of function elements.", 3},
        {"x=1\nfunction f\nlocal 1a\nend\n", "ERROR: illegal name of local variable.", "ERROR: undeterminated limits of function elements.", 3},
        {"x=1\nfunction f(a)\nlocal b a\nend\n", "ERROR: multiple declaration of local variable.", "ERROR: undeterminated limits of function elements.", 3},
        {"for x.y+1 = 1 to 2\nend\n", "ERROR in initialization of FOR loop.", "ERROR: undeterminated nature of an object.", 1},
        {"for i to 3 = 1 step 2\nend\n", "ERROR in step of FOR loop.", "ERROR: undeterminated nature of an object.", 1},
        {"parse a a[1]\n", "ERROR: illegal destination expression in PARSE.", "ERROR: undeterminated nature of an object.", 1},
        {"parse a 3\n", "ERROR: PARSE destination must be variable.", "ERROR: undeterminated nature of an object.", 1},
        {"x=1\nwhile x\n", "ERROR: missing end.", "ERROR: undeterminated limits of intructions bloc.", 2},
        {"x=1\nfunction f\nend\ny=2\n", "ERROR: main program can't be truncated.", "ERROR: undeterminated main program limits.", 4},
        {"// a\n\n// b\n", "ERROR: Unable to find start of the program.", "ERROR: undeterminated main program limits.", 3},
        {"x=1\nend\n", "ERROR: unexpected end.", "ERROR: undeterminated limits of intructions bloc.", 2},
        // An ELSE pairs with the end of the block it stands in; one outside an
        // IF, or a second one, leaves that end without its block.
        {"x=1\nwhile x\nelse\nend\n", "ERROR: unexpected end.", "ERROR: undeterminated limits of intructions bloc.", 4},
        {"x=1\nif x\nelse\nelse\nend\n", "ERROR: unexpected end.", "ERROR: undeterminated limits of intructions bloc.", 5},
        {"x=1\nelse\nend\n", "ERROR: unexpected end.", "ERROR: undeterminated limits of intructions bloc.", 3},
        {"x=1\nif x\nwhile x\nend\nelse\n", "ERROR: missing end.", "ERROR: undeterminated limits of intructions bloc.", 5},
        {"x=1\nelse\nwhile x\n", "ERROR: missing end.", "ERROR: undeterminated limits of intructions bloc.", 2},
        {"x=1\nwhile x\nif x\nend\nif x\n", "ERROR: missing end.", "ERROR: undeterminated limits of intructions bloc.", 2},
    };
    for (Case const& c : cases) {
        ScriptFolder folder;
        Loaded l = Load(folder, c.script);
        EXPECT_TRUE(l.program->Failed()) << c.script;
        ASSERT_EQ(l.shown.size(), 2u) << c.script;
        EXPECT_EQ(l.shown[0], c.message) << c.script;
        std::string const expected =
            folder / "main.qrv" + "\nLINE " + std::to_string(c.line) + "\n" + c.stage + "\n";
        EXPECT_EQ(l.shown[1].substr(0, expected.size()), expected) << c.script;
    }
}

TEST(Reading, UnreadableScriptsAndEmptyFiles)
{
    ScriptFolder folder;
    FakeHost host;
    QRVProgram missing(QRVString(folder / "none.qrv"));
    EXPECT_TRUE(missing.Failed());
    ASSERT_EQ(host.warnings.size(), 1u);
    EXPECT_EQ(host.warnings[0], "ERROR: cannot read file. : " + folder / "none.qrv");

    host.warnings.clear();
    // An empty file has no line to point at, so the second message with path, line and stage is
    // not shown; a file of comments alone gets both.
    QRVProgram empty(QRVString(folder.Script("empty.qrv", "")));
    EXPECT_TRUE(empty.Failed());
    EXPECT_EQ(host.warnings, std::vector<std::string>{"ERROR: Unable to find start of the program."});
}

TEST(Reading, BlockLinksAndMainLimits)
{
    ScriptFolder folder;
    Loaded l = Load(folder, "function g\nend\n\nif a\nx=1\nelse\nx=2\nend\n// tail\nfunction f(p)\nlocal q\nend\n");
    ASSERT_FALSE(l.program->Failed());
    std::vector<QRVLine const*> lines = Lines(*l.program);
    QRVLineNode* n = l.program->lines.Head();
    std::vector<QRVLineNode*> nodes;
    for (; n; n = n->next)
        nodes.push_back(n);
    // The main program may stand between functions. It starts at the first line after g that is
    // not blank, index 3, and ends at the line before f, index 8, although that is a comment.
    EXPECT_EQ(l.program->mainStart, nodes[3]);
    EXPECT_EQ(l.program->mainEnd, nodes[8]);
    // The partners of an IF with an ELSE form a ring, 3 to 5 to 7 and back to 3, so the END leads
    // to the IF and not to the ELSE.
    EXPECT_EQ(lines[3]->partner, nodes[5]);  // IF -> ELSE
    EXPECT_EQ(lines[5]->partner, nodes[7]);  // ELSE -> END
    EXPECT_EQ(lines[7]->partner, nodes[3]);  // END -> IF
    EXPECT_EQ(lines[9]->partner, nodes[11]); // FUNCTION -> END
    ASSERT_EQ(l.program->functions.Count(), 2);
    QRVFunction const& f = l.program->functions.Tail()->value;
    EXPECT_EQ(f.name.Std(), "f");
    EXPECT_EQ(f.parameters, 1);
    // Parameters come first in variables and locals follow, so p is at 0 and q at 1; the field
    // parameters tells where the locals begin.
    ASSERT_EQ(f.variables.Count(), 2);
    EXPECT_EQ(f.variables[1].name.Std(), "q");
    EXPECT_EQ(lines[10]->function, l.program->functions.Tail());
    EXPECT_EQ(lines[4]->function, nullptr);
}

TEST(Reading, IncludesAreReadOnceAfterTheirLine)
{
    ScriptFolder folder;
    folder.Script("lib.qrv", "function twice(a)\nreturn a*2\nend\ninclude main.qrv\n");
    std::filesystem::create_directory(folder / "sub");
    folder.Script("sub/other.qrv", "function one\nreturn 1\nend\n");
    FakeHost host;
    // lib.qrv includes main.qrv in turn, and main.qrv names lib.qrv twice. Each file is read once,
    // so the circle ends; a second reading would define twice(a) again and fail as a duplicate.
    // The backslash in the second include works as a folder separator.
    std::string const main = folder.Script("main.qrv",
        "#include lib.qrv\nINCLUDE sub\\other.qrv\nprint twice(4) one()\ninclude lib.qrv\n");
    EXPECT_EQ(QuorvelMain(("\"" + main + "\"").c_str()), 1);
    EXPECT_EQ(host.Shown(), "8 1\n");

    // An include line without a file fails the reading.
    host.warnings.clear();
    std::string const bad = folder.Script("bad.qrv", "x=1\ninclude\n");
    // The braces are needed: with parentheses, QRVProgram p(QRVString(bad)) would declare a
    // function taking a parameter named bad.
    QRVProgram p{QRVString(bad)};
    EXPECT_TRUE(p.Failed());
    EXPECT_EQ(host.warnings, std::vector<std::string>{"ERROR: cannot read file. : " + bad});

    // Only regular files are read: a device would be read without end.
    host.warnings.clear();
    QRVProgram device{QRVString(folder.Script("device.qrv", "x=1\ninclude /dev/zero\n"))};
    EXPECT_TRUE(device.Failed());
    EXPECT_EQ(host.warnings.size(), 1u);
}

TEST(Reading, LongLinesContinueAndCarriageReturnsStay)
{
    ScriptFolder folder;
    // Without its newline the line has 5 + 65534 + 1 = 65540 characters. A piece holds 65534, so 6
    // are left over, five letters and the quote, and they become a line with its own number, 5.
    std::string const longLine = "x = '" + std::string(65534, 'a') + "'\n";
    Loaded l = Load(folder, "x = 1\r\nif x\r\nend\r\n" + longLine);
    std::vector<QRVLine const*> lines = Lines(*l.program);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]->text.Std(), "x = 1\r");
    EXPECT_EQ(lines[2]->kind, kLineEnd);
    EXPECT_EQ(lines[3]->text.Length(), 65534);
    EXPECT_EQ(lines[4]->number, 5);
    EXPECT_EQ(lines[4]->text.Std(), "aaaaa'");
}

// A script and its includes hold at most nLimits::kScriptBytes; past that the
// script is refused with the message naming the file that went past it.
TEST(Reading, ScriptsPastTheLargestSizeAreRefused)
{
    ScriptFolder folder;
    std::size_t const limit = std::size_t(nLimits::kScriptBytes);
    // Long comment lines fill a script cheaply to any size.
    auto filler = [](std::size_t bytes) {
        std::string text;
        while (bytes >= 3) {
            std::size_t const n = std::min<std::size_t>(bytes, 60000);
            text += "//" + std::string(n - 3, 'a') + "\n";
            bytes -= n;
        }
        return text + std::string(bytes, '\n');
    };
    std::string const tail = "x = 1\n";
    std::string const fits = filler(limit - tail.size()) + tail;
    ASSERT_EQ(fits.size(), limit);
    FakeHost host;
    {
        QRVProgram p{QRVString(folder.Script("fits.qrv", fits))};
        EXPECT_FALSE(p.Failed());
        EXPECT_TRUE(host.warnings.empty());
    }
    // Lines longer than a line may be are cut and continued: each byte still
    // counts once, and a script of the largest size is read whole.
    std::string const longLine = "y = '" + std::string(3 * 65534, 'a') + "'\n";
    std::string const fitsCut = filler(limit - longLine.size() - tail.size()) + longLine + tail;
    ASSERT_EQ(fitsCut.size(), limit);
    {
        QRVProgram p{QRVString(folder.Script("fitscut.qrv", fitsCut))};
        // The count meets the limit exactly, so the cuts add nothing to it. Failed() is not asked
        // here: the quoted text is split between lines, and just the absence of the size message
        // matters.
        EXPECT_EQ(p.bytesRead, nLimits::kScriptBytes);
        EXPECT_EQ(std::count_if(host.warnings.begin(), host.warnings.end(),
                                [](std::string const& w) { return w.starts_with(QRVScriptTooLarge()); }),
                  0);
    }
    host.warnings.clear();
    std::string const over = folder.Script("over.qrv", fits + "\n");
    EXPECT_TRUE(QRVProgram{QRVString(over)}.Failed());
    ASSERT_EQ(host.warnings.size(), 1u);
    EXPECT_EQ(host.warnings[0], QRVScriptTooLarge() + over);

    // Includes count with the script that reads them.
    host.warnings.clear();
    std::string const head = "include part.qrv\n";
    // The include line has 17 bytes and the part has limit - 16, so together they are one byte
    // over even without the tail. The message names part.qrv, the file that took the total past
    // the limit, not the script that includes it.
    std::string const part = folder.Script("part.qrv", filler(limit - head.size() + 1));
    QRVProgram withInclude{QRVString(folder.Script("main.qrv", head + tail))};
    EXPECT_TRUE(withInclude.Failed());
    ASSERT_EQ(host.warnings.size(), 1u);
    EXPECT_EQ(host.warnings[0], QRVScriptTooLarge() + part);
}

TEST(Reading, ExtractPathAndName)
{
    QRVString folder, name;
    // The quotes are removed, the backslash becomes a slash and the cut falls after it, so the
    // folder keeps its slash and can be put straight before a name.
    EXPECT_EQ(ExtractPathAndName(QRVString("\"a b\\c d.qrv\""), folder, name), 1);
    EXPECT_EQ(folder.Std(), "a b/");
    EXPECT_EQ(name.Std(), "c d.qrv");
    // The same variables are used again, so folder has to be emptied; otherwise the a b/ of the
    // call before would remain.
    EXPECT_EQ(ExtractPathAndName(QRVString("plain.qrv"), folder, name), 1);
    EXPECT_EQ(folder.Std(), "");
    EXPECT_EQ(ExtractPathAndName(QRVString("''"), folder, name), 0);
}
