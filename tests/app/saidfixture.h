// A test that hears what the program says to the user, over a configuration
// folder of its own: the tools' configuration home is "config" in the test's
// folder (made at SetUp), and the warning hooks collect what is said in Said().
// TearDown puts back the shell's warnings and the tool hooks the test found.
#pragma once

#include "tools/toolhooks.h"

#include "tests/project/packfixture.h"

#include <string>
#include <vector>

class SaidTest : public PackTest {
public:
    // What was said since SetUp (or since the test last cleared it), in order.
    static std::vector<std::string>& Said();
    // The configuration home.
    static std::string const& Home();

protected:
    // What is heard; what is not goes as without a display (standard error, the
    // question's default answer).
    enum class eHeard {
        kWarnings,  // the warnings
        kQuestions, // the warnings and the questions, each answered with its second button
        // Those and the notices given before the interface exists (FastWarn), but
        // for the one that the test program has no interface font.
        kNotices,
    };

    explicit SaidTest(eHeard heard) : mHeard(heard) {}

    void SetUp() override;
    void TearDown() override;

private:
    static std::vector<std::string> sSaid;
    static std::string sHome;

    eHeard const mHeard;
    cToolHooks mToolHooks;
};
