// A test that hears what the program says to the user (tests/support/heard.h),
// over a configuration folder of its own: the tools' configuration home is
// "config" in the test's folder (made at SetUp). What is heard is in Said();
// the warning hooks found go back when the test goes, the tool hooks at
// TearDown, however the test ends.
#pragma once

#include "tools/toolhooks.h"

#include "tests/project/packfixture.h"
#include "tests/support/heard.h"

#include <string>
#include <vector>

class SaidTest : public PackTest {
public:
    // What was said since the test began (or since it last cleared it), in order.
    static std::vector<std::string>& Said();
    // The refusals said as values beside their words (cHeard::Refusals).
    static std::vector<cHeard::cRefusal>& Refusals();
    // The configuration home.
    static std::string const& Home();

protected:
    // Hears what (cHeard::eWhat); notices but for the one that the test program
    // has no interface font.
    explicit SaidTest(unsigned what);
    ~SaidTest() override;

    void SetUp() override;
    void TearDown() override;

    // The questions asked and how they are answered.
    cHeard& Heard() { return mHeard; }

private:
    static SaidTest* sCurrent;
    static std::string sHome;

    cHeard mHeard;
    SaidTest* const mOuter;
    cToolHooks mToolHooks;
};
