// Script structures as large as a script may hold: deep nesting, long lines,
// many functions and locals. Reading them costs about their size, and a
// reading polls the user break.
#include "fakehost.h"

#include "plugins/quorvel/qrvprogram.h"
#include "tests/support/cpuclock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

std::string Repeat(std::string const& text, int times)
{
    std::string out;
    out.reserve(text.size() * std::size_t(times));
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Lines made from a pattern where '#' stands for the line's number.
std::string Numbered(std::string const& pattern, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        for (char c : pattern)
            out += c == '#' ? std::to_string(i) : std::string(1, c);
    return out;
}

// Reads and checks the script (and runs it when asked), the best time of the
// trials (the program freed outside the time); the script must load and run.
// The trials end at one faster than `bound`, or at one slower than a second
// and than it.
double Seconds(ScriptFolder const& folder, std::string const& text, bool run, int trials, double bound)
{
    std::string const path = folder.Script("shape.qrv", text);
    double best = 1e9;
    for (int i = 0; i < trials; ++i) {
        FakeHost host;
        auto const start = cCpuClock::now();
        std::unique_ptr<QRVProgram> program;
        bool ok = true;
        if (run)
            ok = QuorvelMain(("\"" + path + "\"").c_str()) == 1;
        else
            program = std::make_unique<QRVProgram>(QRVString(path));
        double const seconds = CpuSecondsSince(start);
        best = std::min(best, seconds);
        EXPECT_TRUE(ok && (run || !program->Failed())) << host.Shown();
        if (seconds < bound || (seconds > 1 && seconds > bound))
            break;
    }
    return best;
}

// Puts the user break's poll back as it was, whatever the test asserts.
struct PollEveryLine {
    PollEveryLine() { SetUserBreakPoll(0); }
    ~PollEveryLine() { SetUserBreakPoll(50); }
};

} // namespace

// Each structure read at n and at 8n: a cost linear in the size grows about
// eight times (up to twice that where the larger no longer fits the
// processor's caches), one that scans the script again for every block, call,
// text or name sixty-four times.
TEST(Structures, ReadingTimeGrowsWithTheScriptsSize)
{
    struct Shape {
        char const* what;
        int n;
        std::function<std::string(int)> script;
        bool run = false; // the script run as well as read
    } const shapes[] = {
        {"nested IF blocks", 2500, [](int n) { return Repeat("if 1\n", n) + "x = 1\n" + Repeat("end\n", n); }},
        {"nested IF ELSE blocks", 2500,
         [](int n) { return Repeat("if x\n", n) + "x = 1\n" + Repeat("else\nend\n", n); }},
        {"nested WHILE, DO and FOR blocks", 1000,
         [](int n) {
             return Repeat("while 0\ndo\nfor i = 1 to 2\n", n) + "x = 1\n" + Repeat("end\nuntil 1\nend\n", n);
         }},
        {"nested calls on one line", 2500,
         [](int n) { return "x = " + Repeat("a(", n) + "1" + Repeat(")", n) + "\n"; }},
        {"joined texts on one line", 2000, [](int n) { return "x = " + Repeat("'a'", n) + "\n"; }},
        {"functions", 2500, [](int n) { return "x = 1\n" + Numbered("function f#\nend\n", n); }},
        {"calls of as many functions", 2000,
         [](int n) { return Numbered("x = f#()\n", n) + Numbered("function f#\nend\n", n); }},
        {"locals of one function, each used", 2500,
         [](int n) {
             std::string locals;
             for (int i = 0; i < n; ++i)
                 locals += std::string(i % 500 ? "" : i ? "\nlocal" : "local") + " a" + std::to_string(i);
             return "x = 1\nfunction f\n" + locals + "\n" + Numbered("a# = a#\n", n) + "end\n";
         }},
        {"a call of a function of as many locals", 2500,
         [](int n) {
             std::string locals;
             for (int i = 0; i < n; ++i)
                 locals += std::string(i % 500 ? "" : "\nlocal") + " a" + std::to_string(i);
             return "x = f()\nfunction f" + locals + "\nend\n";
         },
         true},
    };
    ScriptFolder folder;
    for (Shape const& s : shapes) {
        // The smaller's best of three, the larger's first within the bound of
        // three: a busy machine slows a trial, never speeds one.
        double const small = Seconds(folder, s.script(s.n), s.run, 3, 0);
        double const large = Seconds(folder, s.script(8 * s.n), s.run, 3, 32 * small);
        EXPECT_LT(large, 32 * small) << s.what << ": " << small << " s, then " << large << " s";
    }
}

// Reading a large script polls the user break: stopped, it says so with the
// script's name, and nothing of it runs.
TEST(Structures, ReadingStopsAtAUserBreak)
{
    PollEveryLine poll;
    FakeHost host;
    int polls = 0;
    host.onBreak = [&] {
        ++polls;
        return 1;
    };
    ScriptFolder folder;
    std::string const path =
        folder.Script("deep.qrv", "vl_first\n" + Repeat("if 1\n", 20000) + Repeat("end\n", 20000));
    EXPECT_EQ(QuorvelMain(("\"" + path + "\"").c_str()), 0);
    EXPECT_EQ(polls, 1);
    EXPECT_TRUE(host.commands.empty());
    EXPECT_EQ(host.Shown(), std::string(kQRVUserBreak) + " : " + path + "\n");
}
