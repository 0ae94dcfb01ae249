#include "app/configmanager.h"
#include "app/localstring.h"
#include "app/prefs.h"
#include "core/localtable.h"
#include "core/wstring.h"
#include "requester/aiguicolor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The preferences of this test program live in a temporary configuration tree,
// set before the configuration manager is first used.
class ConfigTree : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A death test's child runs in the tree its parent made and removes.
        if (!GTEST_FLAG_GET(internal_run_death_test).empty())
            return;
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-colours-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            mFolder = made;
        ::setenv("XDG_CONFIG_HOME", mFolder.c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code ec;
        if (!mFolder.empty())
            std::filesystem::remove_all(mFolder, ec);
    }
    std::string mFolder;
};

ConfigTree* const gTree = static_cast<ConfigTree*>(::testing::AddGlobalTestEnvironment(new ConfigTree));

Pixel Rgb(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

class GuiColor : public ::testing::Test {
protected:
    // Other tests of this program use configuration trees of their own.
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", gTree->mFolder.c_str(), 1);
        cConfigManager::DeleteInstance();
        ForgetConfigPrefs();
        ASSERT_TRUE(InitSysLocal());
    }
    void TearDown() override
    {
        ForgetConfigPrefs();
        FreeSysLocalTable();
        // The table chose the process's 8-bit encoding: back to the one a start has.
        EXPECT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0));
        cConfigManager::DeleteInstance();
    }
};

} // namespace

TEST_F(GuiColor, DefaultsComeFromTheLocalisationTable)
{
    cAIGUIColor scheme;
    // A few roles against the texts of velmora.loc, including the texts shared by two roles.
    EXPECT_EQ(scheme.mDesktopBackground, Rgb(70, 78, 90));    // 100
    EXPECT_EQ(scheme.mZoomBackground, Rgb(96, 100, 108));     // 101
    EXPECT_EQ(scheme.mReqBackground, Rgb(118, 126, 138));     // 113
    EXPECT_EQ(scheme.mGadgetElementBehavior, Rgb(80, 80, 80)); // 177
    EXPECT_EQ(scheme.mGadgetDefaultOver, Rgb(150, 156, 166));  // 132
    EXPECT_EQ(scheme.mGadgetDefaultInvert, Rgb(150, 156, 166));
    for (int i = 0; i < cAIGUIColor::kRoleCount; ++i)
        EXPECT_EQ(nPixel::Alpha(scheme.Role(i)), 255u) << cAIGUIColor::RoleName(i);

    // Roles sharing a text stay separate values.
    scheme.mGadgetDefaultOver = Rgb(1, 2, 3);
    EXPECT_EQ(scheme.mGadgetDefaultInvert, Rgb(150, 156, 166));
}

TEST_F(GuiColor, BuiltInSchemes)
{
    cAIGUIColor scheme;
    scheme.ResetToPellux();
    EXPECT_EQ(scheme.mReqDragBar, Rgb(10, 36, 106));
    EXPECT_EQ(scheme.mGadgetTextSelectable, Rgb(255, 255, 191));
    // The selected colours are the plain ones lightened by 64.
    EXPECT_EQ(scheme.mGadgetActionSelected, Rgb(220, 220, 232));
    EXPECT_EQ(scheme.mGadgetSliderSelected, scheme.mGadgetDragSelected);
    EXPECT_EQ(scheme.mGadgetElementBehavior, Rgb(80, 80, 80));

    scheme.ResetToIvra();
    EXPECT_EQ(scheme.mDesktopBackground, Rgb(78, 90, 104));
    EXPECT_EQ(scheme.mGadgetElementCurrent, Rgb(74, 98, 140));
    EXPECT_EQ(scheme.mGadgetDialogSelected, Rgb(193, 190, 183));

    cAIGUIColor vlma;
    scheme.ResetToVLMA();
    EXPECT_TRUE(scheme == vlma);
}

TEST_F(GuiColor, EqualityComparesEveryByte)
{
    cAIGUIColor a, b;
    ASSERT_TRUE(a == b);
    b.mGadgetElementBehavior = (b.mGadgetElementBehavior & ~0xffu) | 254u; // alpha only
    EXPECT_FALSE(a == b);
    cAIGUIColor c = a; // copies are how the settings keep a backup
    EXPECT_TRUE(c == a);
}

TEST_F(GuiColor, EmptySectionLoadsTheDefaults)
{
    cAIGUIColor scheme;
    scheme.ResetToPellux();
    scheme.LoadUserConfig();
    cAIGUIColor vlma;
    vlma.ResetToVLMA();
    EXPECT_TRUE(scheme == vlma);
}

TEST_F(GuiColor, SavedSchemeLoadsBackEqual)
{
    cAIGUIColor pellux;
    pellux.ResetToPellux();
    pellux.SaveUserConfig();
    EXPECT_EQ(LoadPrefString(L"SysColors", L"mReqDragBar", L""), cWString(L"10 36 106"));
    EXPECT_EQ(LoadPrefString(L"SysColors", L"mGadgetElementBehavior", L""), cWString(L"80 80 80"));

    cAIGUIColor loaded;
    loaded.LoadUserConfig();
    EXPECT_TRUE(loaded == pellux);
}

TEST_F(GuiColor, StoredValuesKeepTheirLowBits)
{
    SavePrefString(L"SysColors", L"mReqTitle", L"256 -1 300");
    SavePrefString(L"SysColors", L"mReqSystem2", L"1 2 3");
    // Fewer than three numbers: the channels not given keep the default.
    SavePrefString(L"SysColors", L"mMenuShortcut", L"12");
    SavePrefString(L"SysColors", L"mGadgetTabs", L"none");
    cAIGUIColor scheme;
    scheme.LoadUserConfig();
    EXPECT_EQ(scheme.mReqTitle, Rgb(0, 255, 44));
    EXPECT_EQ(scheme.mReqSystem2, Rgb(1, 2, 3));
    EXPECT_EQ(scheme.mMenuShortcut, Rgb(12, 44, 52));
    EXPECT_EQ(scheme.mGadgetTabs, Rgb(150, 158, 170));
}

TEST(GuiColorNoTable, WithoutTextsEveryRoleIsOpaqueBlack)
{
    FreeSysLocalTable();
    cAIGUIColor scheme;
    for (int i = 0; i < cAIGUIColor::kRoleCount; ++i)
        EXPECT_EQ(scheme.Role(i), Rgb(0, 0, 0)) << cAIGUIColor::RoleName(i);
    EXPECT_STREQ(cAIGUIColor::RoleName(0), "mZoomBackground");
    EXPECT_STREQ(cAIGUIColor::RoleName(44), "mGadgetElementBehavior");
    EXPECT_NE(AIGUIColor(), nullptr);
}
