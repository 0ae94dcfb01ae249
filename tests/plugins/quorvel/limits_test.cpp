// The bounds of a running script: the longest text, the memory of every script
// running at once, the depth of their calls, and the user break polled inside a
// line whose values are long.
#include "fakehost.h"

#include "core/limits.h"
#include "plugins/quorvel/qrvbudget.h"
#include "plugins/quorvel/qrvdepth.h"
#include "plugins/quorvel/qrvprogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>
#include <pthread.h>

namespace {

// The text of a run's failure at a line.
std::string LineFailure(std::string const& path, int line, char const* why, std::string const& text)
{
    return path + "\nLINE " + std::to_string(line) + "\n" + why + "\n" + text + "\n";
}

// Takes most of the budget, as scripts running around a run would, so that
// a script reaches the limit after `spare` bytes (and the allocator's
// overhead of the block taken).
class BudgetTaken {
public:
    explicit BudgetTaken(std::size_t spare) : mTaken(nLimits::kScriptHeldBytes - QRVHeld() - spare - 24)
    {
        QRVHold(mTaken);
    }
    ~BudgetTaken() { QRVRelease(mTaken); }
    BudgetTaken(BudgetTaken const&) = delete;
    BudgetTaken& operator=(BudgetTaken const&) = delete;

private:
    std::size_t mTaken;
};

} // namespace

// The ways a text grows (joining, the texts of a line, the name of an array
// element, in a function too) stop at the longest text with an error at the
// main-program line that made it; what the script held is given back and the
// next script runs.
TEST(Limits, TextsPastTheLongestLengthStopTheScript)
{
    // The argument text, which the script receives as result, is over half
    // the longest text.
    std::string const half(nLimits::kScriptTextLength / 2 + 1, 'x');
    struct Case {
        char const* script;
        int line;
        char const* text;
    } const cases[] = {
        {"s = result''result\nprint 'not reached'\n", 1, "s = result''result"},
        {"print 'twice' result result\nprint 'not reached'\n", 1, "print 'twice' result result"},
        {"a[result, result] = 1\nprint 'not reached'\n", 1, "a[result, result] = 1"},
        {"y = twice(result)\nprint 'not reached'\nfunction twice(t)\nreturn concat(t,t)\nend\n", 1,
         "y = twice(result)"},
    };
    ScriptFolder folder;
    std::string const path = folder / "grow.qrv";
    std::string const line = "\"" + path + "\" " + half;
    std::size_t const held = QRVHeld();
    for (Case const& c : cases) {
        FakeHost host;
        folder.Script("grow.qrv", c.script);
        EXPECT_EQ(QuorvelMain(line.c_str()), 0) << c.script;
        EXPECT_EQ(host.Shown(), LineFailure(path, c.line, QRVTextTooLong(), c.text)) << c.script;
        EXPECT_EQ(QRVHeld(), held) << c.script;
    }
    FakeHost host;
    folder.Script("grow.qrv", "print len(result)==" + std::to_string(half.size()) + "\n");
    EXPECT_EQ(QuorvelMain(line.c_str()), 1);
    EXPECT_EQ(host.Shown(), "1\n");
}

// The memory of the scripts running at once is one budget: arrays, reading
// and the values of a script stop at it with an error that names it.
TEST(Limits, ScriptsStopAtTheMemoryOfEveryScriptRunning)
{
    ScriptFolder folder;
    std::size_t const held = QRVHeld();
    std::string const grows = folder.Script("grows.qrv", "x = 1\nfor i = 1 to 1000000\na[i] = i\nend\nprint 'all'\n");
    std::string const many = folder.Script("many.qrv", "s = 'abcdefgh'\nfor i = 1 to 100\ns = s''s\nt[i] = s\nend\n");
    std::string const large = folder.Script("large.qrv", std::string(20000, '\n') + "print 'read'\n");
    {
        FakeHost host;
        BudgetTaken taken(1 << 20);
        EXPECT_EQ(QuorvelMain(("\"" + grows + "\"").c_str()), 0);
        EXPECT_EQ(host.Shown(), LineFailure(grows, 3, QRVMemoryLimit(), "a[i] = i"));
        host.warnings.clear();
        EXPECT_EQ(QuorvelMain(("\"" + many + "\"").c_str()), 0);
        EXPECT_EQ(host.Shown(), LineFailure(many, 3, QRVMemoryLimit(), "s = s''s"));
        // A script whose lines take more than the budget has left is refused
        // while it is read.
        host.warnings.clear();
        EXPECT_EQ(QuorvelMain(("\"" + large + "\"").c_str()), 0);
        EXPECT_EQ(host.Shown(), std::string(QRVMemoryLimit()) + " : " + large + "\n");
    }
    {
        // With nothing left, a script is refused as it starts.
        FakeHost host;
        BudgetTaken taken(0);
        EXPECT_EQ(QuorvelMain(("\"" + grows + "\"").c_str()), 0);
        EXPECT_EQ(host.Shown(), std::string(QRVMemoryLimit()) + " : " + grows + "\n");
    }
    EXPECT_EQ(QRVHeld(), held);
    FakeHost host;
    EXPECT_EQ(QuorvelMain(("\"" + large + "\"").c_str()), 1);
    EXPECT_EQ(host.Shown(), "read\n");
}

// A line whose values are long polls the user break as it works, not only
// before the next line.
TEST(Limits, ALineOfLongValuesPollsTheUserBreak)
{
    FakeHost host;
    SetUserBreakPoll(0);
    int polls = 0;
    host.onBreak = [&] { return ++polls == 2 ? 1 : 0; };
    ScriptFolder folder;
    std::string const path =
        folder.Script("long.qrv", "n = len(result) + len(result) + len(result) + len(result)\nprint 'next'\n");
    EXPECT_EQ(QuorvelMain(("\"" + path + "\" " + std::string(std::size_t(1) << 20, 'x')).c_str()), 0);
    SetUserBreakPoll(50);
    EXPECT_EQ(host.Shown(),
              LineFailure(path, 1, "User break.", "n = len(result) + len(result) + len(result) + len(result)"));
}

// While a run's failure is shown, a run the host starts meanwhile keeps the
// memory limit: the limit is lifted only for the run whose message is made.
TEST(Limits, ARunStartedWhileAnotherReportsKeepsTheMemoryLimit)
{
    ScriptFolder folder;
    std::string const fails = folder.Script("fails.qrv", "x = 1/0\n");
    std::string const grows =
        folder.Script("grows.qrv", "s = 'abcdefgh'\nfor i = 1 to 20\ns = s''s\nend\nprint 'grew' len(s)\n");
    FakeHost host;
    BudgetTaken taken(1 << 20);
    int started = 0;
    host.onWarning = [&](std::string const&) {
        if (started++ == 0) {
            EXPECT_EQ(QuorvelMain(("\"" + grows + "\"").c_str()), 0);
        }
    };
    EXPECT_EQ(QuorvelMain(("\"" + fails + "\"").c_str()), 0);
    EXPECT_EQ(host.Shown(), LineFailure(fails, 1, "Execution ERROR.", "x = 1/0") +
                                LineFailure(grows, 3, QRVMemoryLimit(), "s = s''s"));
}

// The calls of every script running and the runs nested in their host
// commands (each counting as nLimits::kScriptRunLevels) share one depth: past it the run
// stops at its main-program line naming the bound, a nested run that cannot
// start is refused naming it, and the runs around go on.
TEST(Limits, TheCallsOfEveryScriptRunningShareOneDepth)
{
    constexpr int B = nLimits::kScriptCallLevels, R = nLimits::kScriptRunLevels;
    static_assert(B % 2 == 0 && B / 2 > R);
    ScriptFolder folder;
    // Recurses to the depth given as its argument, telling the host each
    // level, then asks the host for a nested run of itself.
    std::string const path = folder.Script("deep.qrv", "limit = result\n"
                                                       "n = f(1)\n"
                                                       "print 'back' result\n"
                                                       "function f(k)\n"
                                                       "vl_level k\n"
                                                       "if k < limit\n"
                                                       "return f(k+1)\n"
                                                       "end\n"
                                                       "vl_nest\n"
                                                       "return k\n"
                                                       "end\n");
    std::string const callPast = LineFailure(path, 2, QRVDepthLimit(), "n = f(1)");
    std::string const runRefused = std::string(QRVDepthLimit()) + " : " + path + "\n";
    struct Case {
        char const* what;
        int depth;      // of each run's calls
        int deepest;    // call level reached in a run
        std::string shown;
    } const cases[] = {
        {"one run without end", 1000000000, B - R, callPast},
        {"two runs to the bound, a third refused", B / 2 - R, B / 2 - R, runRefused + "back 0\nback 1\n"},
        {"the second run's last call past the bound", B / 2 - R + 1, B / 2 - R + 1, callPast + "back 0\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHost host;
        std::string const line = "\"" + path + "\" " + std::to_string(c.depth);
        int deepest = 0;
        host.onCommand = [&](std::string const& command, std::string& reply) {
            if (command.rfind("vl_level ", 0) == 0)
                deepest = std::max(deepest, std::stoi(command.substr(9)));
            else
                reply = std::to_string(QuorvelMain(line.c_str()));
            return true;
        };
        EXPECT_EQ(QuorvelMain(line.c_str()), c.depth > B ? 0 : 1);
        EXPECT_EQ(deepest, c.deepest);
        EXPECT_EQ(host.Shown(), c.shown);
        EXPECT_EQ(QRVDepth(), 0);
    }
}

// On a thread whose stack cannot hold the bound, the calls stop while the
// reserve is left, naming the full stack.
TEST(Limits, AThreadOfASmallStackStopsItsScriptsBeforeTheStackEnds)
{
    ScriptFolder folder;
    std::string const path = folder.Script("deep.qrv", "n = f(1)\nfunction f(k)\nreturn f(k+1)\nend\n");
    FakeHost host;
    struct Run {
        std::string line;
        int result = -1;
        static void* Entry(void* data)
        {
            auto* run = static_cast<Run*>(data);
            run->result = QuorvelMain(run->line.c_str());
            return nullptr;
        }
    } run{"\"" + path + "\""};
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, std::size_t(nLimits::kScriptStackReserve) * 3 / 2), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, &Run::Entry, &run), 0);
    pthread_attr_destroy(&attr);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(host.Shown(), LineFailure(path, 1, kQRVStackLimit, "n = f(1)"));
}

// The texts of the bounds state the numbers of core/limits.h.
TEST(Limits, TheTextsOfTheBoundsShowTheNumbersOfTheHeader)
{
    auto MiB = [](long long bytes) { return std::to_string(bytes >> 20) + " MiB"; };
    struct Case {
        char const* text;
        std::vector<std::string> numbers;
    } const cases[] = {
        {QRVDepthLimit(),
         {std::to_string(nLimits::kScriptCallLevels) + " levels",
          "counting as " + std::to_string(nLimits::kScriptRunLevels) + ")"}},
        {QRVNestingLimit(), {"than " + std::to_string(nLimits::kScriptNestedRuns) + " scripts"}},
        {QRVTextTooLong(), {MiB(nLimits::kScriptTextLength)}},
        {QRVMemoryLimit(), {MiB(nLimits::kScriptHeldBytes)}},
        {QRVScriptTooLarge(), {MiB(nLimits::kScriptBytes)}},
        {QRVScriptsTooLarge(), {MiB(nLimits::kScriptBytes)}},
    };
    // Each number a whole one: not the end of a larger one.
    auto states = [](std::string const& text, std::string const& number) {
        std::size_t const at = text.find(number);
        return at != std::string::npos && (at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1])));
    };
    for (Case const& c : cases)
        for (std::string const& number : c.numbers)
            EXPECT_TRUE(states(c.text, number)) << c.text << " (" << number << ")";
}
