#include "app/configmanager.h"
#include "app/prefs.h"
#include "core/filesystempath.h"
#include "core/wstring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(Prefs, KeysRoundTripThroughTheCurrentConfigurationFile)
{
    // The configuration tree is this test program's (XDG_CONFIG_HOME, set up
    // by its environment).
    std::string const file = (cConfigManager::Instance()->GetCurrentConfigHome() + L"config.ini").Chars();
    std::remove(file.c_str());
    ForgetConfigPrefs();

    char buffer[8];
    // Absent and empty keys give the default.
    EXPECT_EQ(LoadPrefString(L"MacOSXPrefs", L"WindowUserSize", buffer, L"3 50", 8), 4);
    EXPECT_STREQ(buffer, "3 50");
    SavePrefString(L"MacOSXPrefs", L"Empty", L"");
    EXPECT_EQ(LoadPrefString(L"MacOSXPrefs", L"Empty", cWString(L"dflt")), cWString(L"dflt"));
    EXPECT_EQ(LoadPrefString(L"MacOSXPrefs", L"Empty", nullptr, L"dflt", 8), 0);

    // A stored value, cut to the buffer with its terminator.
    EXPECT_EQ(SavePrefString(L"MacOSXPrefs", L"WindowUserSize", L"100 120 900 720"), 1);
    EXPECT_EQ(LoadPrefString(L"MacOSXPrefs", L"WindowUserSize", buffer, L"", 8), 7);
    EXPECT_STREQ(buffer, "100 120");

    // It reaches the disk only when saved.
    ForgetConfigPrefs();
    EXPECT_EQ(LoadPrefString(L"MacOSXPrefs", L"WindowUserSize", cWString(L"none")), cWString(L"none"));
    SavePrefString(L"MacOSXPrefs", L"WindowUserSize", L"100 120 900 720");
    EXPECT_EQ(SaveConfigPrefs(), 1);
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("windowusersize=100 120 900 720"), std::string::npos);
    ForgetConfigPrefs();
    EXPECT_EQ(LoadPrefString(L"macosxprefs", L"windowusersize", cWString()), cWString(L"100 120 900 720"));
}

} // namespace
