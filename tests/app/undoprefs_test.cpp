#include "app/configmanager.h"
#include "app/prefs.h"
#include "app/undoprefs.h"
#include "core/wstring.h"
#include "project/undolist.h"

#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(UndoPrefs, BudgetReadFromThePreferences)
{
    TempFolder home;
    ScopedEnv env("XDG_CONFIG_HOME", home.Path().c_str());
    cConfigManager::DeleteInstance(); // a manager of another test's tree
    const int saved = MaxUndoSize;
    MaxUndoSize = 1234;
    // Missing key: the current budget stays.
    EXPECT_EQ(LoadUndoPrefs(), 1234);
    SavePrefString(L"Undo", L"MaxSize", L"5000000");
    EXPECT_EQ(LoadUndoPrefs(), 5000000);
    MaxUndoSize = 777;
    SaveUndoPrefs();
    EXPECT_EQ(LoadPrefString(L"Undo", L"MaxSize", cWString()), cWString(L"777"));
    // Text that is no number leaves the budget alone.
    SavePrefString(L"Undo", L"MaxSize", L"lots");
    EXPECT_EQ(LoadUndoPrefs(), 777);
    ForgetConfigPrefs();
    cConfigManager::DeleteInstance();
    MaxUndoSize = saved;
}

} // namespace
