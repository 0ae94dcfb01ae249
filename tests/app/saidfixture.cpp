#include "tests/app/saidfixture.h"

#include "app/warnpanels.h"
#include "core/warn.h"

#include <filesystem>

std::vector<std::string> SaidTest::sSaid;
std::string SaidTest::sHome;

std::vector<std::string>& SaidTest::Said()
{
    return sSaid;
}

std::string const& SaidTest::Home()
{
    return sHome;
}

void SaidTest::SetUp()
{
    PackTest::SetUp();
    sHome = mFolder / "config";
    std::filesystem::create_directories(sHome);
    sSaid.clear();
    mToolHooks = GetToolHooks();
    cToolHooks tools = mToolHooks;
    tools.configHome = [] { return sHome; };
    SetToolHooks(tools);
    cWarnHooks warn;
    warn.warn = [](char const* text) {
        sSaid.emplace_back(text);
        return 0;
    };
    if (mHeard != eHeard::kWarnings)
        warn.demande = [](char const* text, char const*, char const*) {
            sSaid.emplace_back(text);
            return false;
        };
    if (mHeard == eHeard::kNotices)
        warn.fastWarn = [](char const* text) {
            // The test program has no interface font; that is said when a panel first draws.
            if (std::string(text).rfind("Cannot locate font", 0) != 0)
                sSaid.emplace_back(text);
        };
    SetWarnHooks(warn);
}

void SaidTest::TearDown()
{
    InstallWarnHooks(); // the shell's, as the run started with them
    SetToolHooks(mToolHooks);
    PackTest::TearDown();
}
