// Numbers of the preferences read as the one reader reads them (TextInt,
// TextReal): each value of the table, written under a setting's key, reads as
// that reader reads it and stays in the setting's bounds; text that holds no
// number leaves the setting as it was where the setting says so.
#include "app/configmanager.h"
#include "app/formatshooks.h"
#include "app/prefs.h"
#include "app/systemprefs.h"
#include "app/undoprefs.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "formats/formatshooks.h"
#include "formats/tga.h"
#include "requester/helpbubble.h"

#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace {

char const* const kValues[] = {"12", "1e3", "inf", "nan", "-2147483649", "abc", "2.5"};

struct cPrefNumber {
    wchar_t const* section;
    wchar_t const* key;
    // Reads the preferences as the program does, answering the setting.
    std::function<int()> load;
    // The setting before, for the readers that keep it.
    std::function<void(int)> set;
    // What the setting is after reading text, held before.
    std::function<int(char const* text, int before)> expected;
};

std::vector<cPrefNumber> Table()
{
    return {
        {L"Undo", L"MaxSize", [] { return LoadUndoPrefs(); }, [](int v) { MaxUndoSize = v; },
         [](char const* text, int before) {
             char const* end = nullptr;
             double const v = TextReal(text, &end);
             return end != text && v >= INT_MIN && v <= INT_MAX ? int(v) : before;
         }},
        {L"System", L"CustomBrush",
         [] {
             LoadSystemPrefs();
             return MaxSurface;
         },
         [](int v) { MaxSurface = v; }, [](char const* text, int) { return TextInt(text); }},
        {L"System", L"Bulle",
         [] {
             LoadSystemPrefs();
             return GetBulleMode();
         },
         [](int v) { ChangeBulleMode(v); }, [](char const* text, int) { return std::clamp(TextInt(text), 0, 2); }},
        {L"IO", L"TGACompression", [] { return LoadTGAPrefs(); }, [](int v) { SetTGACompression(v); },
         [](char const* text, int) { return TextInt(text); }},
    };
}

TEST(PrefNumbers, EachValueReadsAsTheOneReaderReadsIt)
{
    TempFolder home;
    ScopedEnv env("XDG_CONFIG_HOME", home.Path().c_str());
    cConfigManager::DeleteInstance(); // a manager of another test's tree
    InstallFormatsHooks();
    int const undo = MaxUndoSize;
    int const surface = MaxSurface;
    int const bulle = GetBulleMode();
    int const tga = GetTGACompression();
    for (cPrefNumber const& row : Table()) {
        for (char const* value : kValues) {
            row.set(1);
            SavePrefString(row.section, row.key, cWString(value, cWString::eDefault));
            EXPECT_EQ(row.load(), row.expected(value, 1))
                << cMBString(cWString(row.section)).Chars() << "/" << cMBString(cWString(row.key)).Chars() << " = " << value;
        }
    }
    ForgetConfigPrefs();
    cConfigManager::DeleteInstance();
    MaxUndoSize = undo;
    MaxSurface = surface;
    ChangeBulleMode(bulle);
    SetTGACompression(tga);
}

} // namespace
