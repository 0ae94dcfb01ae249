/*
 * Keeps a static pointer to the test being run, so the static accessors reach its recorder. Each
 * instance remembers the one before it and its destructor restores that one. SetUp swaps in a tool
 * hook naming the test's own folder; TearDown puts the old hooks back.
 */
#include "tests/app/saidfixture.h"

#include <filesystem>

SaidTest* SaidTest::sCurrent = nullptr;
std::string SaidTest::sHome;

std::vector<std::string>& SaidTest::Said()
{
    return sCurrent->mHeard.Said();
}

std::vector<cHeard::cRefusal>& SaidTest::Refusals()
{
    return sCurrent->mHeard.Refusals();
}

std::string const& SaidTest::Home()
{
    return sHome;
}

SaidTest::SaidTest(unsigned what) : mHeard(what), mOuter(sCurrent)
{
    sCurrent = this;
    mHeard.IgnoreNotices("Cannot locate font");
}

SaidTest::~SaidTest()
{
    sCurrent = mOuter;
}

void SaidTest::SetUp()
{
    PackTest::SetUp();
    sHome = mFolder / "config";
    std::filesystem::create_directories(sHome);
    mToolHooks = GetToolHooks();
    cToolHooks tools = mToolHooks;
    // Captures nothing and reads the static sHome when called, so sHome has to be set first.
    tools.configHome = [] { return sHome; };
    SetToolHooks(tools);
}

void SaidTest::TearDown()
{
    SetToolHooks(mToolHooks);
    PackTest::TearDown();
}
