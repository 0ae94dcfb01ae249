// The bounds of scripts in the running program: scripts that run one another
// share one size and one depth of calls, and a value that grows without end
// stops its script while the program goes on.
#include "tests/app/headlessrun.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace nHeadlessRun;

// A script of 1.5 MiB whose first line runs itself again: two levels are read
// (3 MiB) and the third is refused, since the scripts running already hold
// most of the 4 MiB.
TEST(ScriptBudget, ScriptsThatRunOneAnotherShareTheLargestSize)
{
    TempFolder home;
    std::string const folder = Configuration(home, "");
    std::string const self = folder + "/self.qrv";
    std::string text = "vl_plugin quorvel exec '\"" + self + "\"'\nprint 'level' result\n";
    while (text.size() < (std::size_t(3) << 19))
        text += "//" + std::string(59997, 'c') + "\n";
    std::ofstream(self) << text;
    std::ofstream(folder + "/startup.qrv") << "vl_plugin quorvel exec '\"" + self + "\"'\nprint 'top' result\nvl_quit\n";
    Finished const f = RunHeadless(home);
    EXPECT_EQ(f.status, 0) << f.err.substr(0, 2000);
    EXPECT_EQ(Count(f.err, "ERROR: script too large (more than 4 MiB with the scripts running it). : " + self + "\n"), 1u)
        << f.err.substr(0, 2000);
    EXPECT_EQ(Count(f.err, "level 0\n"), 1u) << f.err.substr(0, 2000);
    EXPECT_EQ(Count(f.err, "level 1\n"), 1u) << f.err.substr(0, 2000);
    EXPECT_EQ(Count(f.err, "top 1\n"), 1u) << f.err.substr(0, 2000);
}

// The doubling loop stops at the longest text with the line that made it; the
// script that ran it goes on, and so does the program.
TEST(ScriptBudget, ADoublingTextStopsItsScriptAndTheProgramGoesOn)
{
    TempFolder home;
    std::string const folder = Configuration(home, "");
    std::ofstream(folder + "/double.qrv") << "n = 'ab'\nwhile 1\nn = n''n\nend\n";
    std::ofstream(folder + "/startup.qrv")
        << "vl_plugin quorvel exec '\"" + folder + "/double.qrv\"'\nprint 'after' result\nvl_quit\n";
    Finished const f = RunHeadless(home);
    EXPECT_EQ(f.status, 0) << f.err.substr(0, 2000);
    EXPECT_NE(f.err.find(folder + "/double.qrv\nLINE 3\nERROR: string too long (more than 16 MiB).\nn = n''n\n"),
              std::string::npos)
        << f.err.substr(0, 2000);
    EXPECT_NE(f.err.find("after 0\n"), std::string::npos) << f.err.substr(0, 2000);
}

// A function that recurses 1,000 deep and then runs its own script again:
// the calls of every run count together, so the second run stops at the
// bound, naming it, well within the stack; the run around it goes on and so
// does the program.
TEST(ScriptBudget, RecursionInsideScriptsThatRunOneAnotherStopsAtOneDepth)
{
    TempFolder home;
    std::string const folder = Configuration(home, "");
    std::string const self = folder + "/self.qrv";
    std::ofstream(self) << "level = result\n"
                           "n = f(1000)\n"
                           "print 'back in run' level result\n"
                           "function f(k)\n"
                           "if k > 0\n"
                           "return f(k-1)\n"
                           "end\n"
                           "vl_plugin quorvel exec '\"" + self + "\"' level+1\n"
                           "return 0\n"
                           "end\n";
    std::ofstream(folder + "/startup.qrv")
        << "vl_plugin quorvel exec '\"" + self + "\"' 1\nprint 'top' result\nvl_quit\n";
    Finished const f = RunHeadless(home);
    EXPECT_EQ(f.status, 0) << f.err.substr(0, 2000);
    EXPECT_EQ(f.err, self + "\nLINE 2\nERROR: call depth limit reached (2000 levels for the scripts running, a run "
                            "counting as 20).\nn = f(1000)\nback in run 1 0\ntop 1\n");
}
