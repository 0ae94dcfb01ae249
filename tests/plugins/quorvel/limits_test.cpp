// The bounds of a running script: the longest text, the memory of every script
// running at once, and the user break polled inside a line whose values are long.
#include "fakehost.h"

#include "plugins/quorvel/qrvbudget.h"
#include "plugins/quorvel/qrvprogram.h"

#include <gtest/gtest.h>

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
    explicit BudgetTaken(std::size_t spare) : mTaken(kQRVMaxHeldBytes - QRVHeld() - spare - 24) { QRVHold(mTaken); }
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
    std::string const half(kQRVMaxTextLength / 2 + 1, 'x');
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
        EXPECT_EQ(host.Shown(), LineFailure(path, c.line, kQRVTextTooLong, c.text)) << c.script;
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
        EXPECT_EQ(host.Shown(), LineFailure(grows, 3, kQRVMemoryLimit, "a[i] = i"));
        host.warnings.clear();
        EXPECT_EQ(QuorvelMain(("\"" + many + "\"").c_str()), 0);
        EXPECT_EQ(host.Shown(), LineFailure(many, 3, kQRVMemoryLimit, "s = s''s"));
        // A script whose lines take more than the budget has left is refused
        // while it is read.
        host.warnings.clear();
        EXPECT_EQ(QuorvelMain(("\"" + large + "\"").c_str()), 0);
        EXPECT_EQ(host.Shown(), std::string(kQRVMemoryLimit) + " : " + large + "\n");
    }
    {
        // With nothing left, a script is refused as it starts.
        FakeHost host;
        BudgetTaken taken(0);
        EXPECT_EQ(QuorvelMain(("\"" + grows + "\"").c_str()), 0);
        EXPECT_EQ(host.Shown(), std::string(kQRVMemoryLimit) + " : " + grows + "\n");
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
