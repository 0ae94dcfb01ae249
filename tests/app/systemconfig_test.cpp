#include "app/configmanager.h"
#include "app/systemconfig.h"

#include "tests/core/stringprint.h"
#include "tests/core/tempfolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// The configuration tree of this test program, whose system.ini names the
// configuration "studio"; set up before the configuration manager is first used.
class ConfigTree : public ::testing::Environment {
public:
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", mFolder.Path().c_str(), 1);
        std::filesystem::create_directories(mFolder / "velmora");
        mFolder.WriteFile("velmora/system.ini", "[System]\nConfig=studio\n\n");
    }
    std::string Root() const { return mFolder / "velmora"; }

private:
    TempFolder mFolder;
};

ConfigTree* const gTree = static_cast<ConfigTree*>(::testing::AddGlobalTestEnvironment(new ConfigTree));

std::string Text(cFileSystemPath const& path)
{
    return path.Chars();
}

} // namespace

TEST(ConfigManager, Folders)
{
    const cConfigManager* manager = cConfigManager::Instance();
    EXPECT_EQ(manager, cConfigManager::Instance());
    EXPECT_EQ(Text(manager->GetResourceDir()), std::string(VELMORA_BUILD_DIR) + "/bin/../Resources");
    EXPECT_EQ(Text(manager->GetPluginsDir()), Text(manager->GetResourceDir()) + "/Plugins");
    EXPECT_EQ(Text(manager->GetCurrentConfigHome()), gTree->Root() + "/studio");
}

TEST(SystemConfig, ReadsAndWritesOneKey)
{
    std::filesystem::remove_all(gTree->Root() + "/studio");
    char buffer[512];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(ReadSystemConfigString(L"Startup", L"language", L"english", buffer, 511), 7);
    EXPECT_STREQ(buffer, "english");

    // Writing creates the configuration's folder and its file.
    EXPECT_EQ(WriteSystemConfigString(L"Startup", L"language", L"fran\xE7" L"ais"), 1);
    EXPECT_EQ(ReadSystemConfigString(L"startup", L"LANGUAGE", L"english", buffer, 511), 8);
    EXPECT_STREQ(buffer, "fran\xE7" "ais");

    // An empty stored value reads as empty, not as the default.
    std::ofstream(gTree->Root() + "/studio/system.ini") << "[Startup]\nlocfile=\n";
    EXPECT_EQ(ReadSystemConfigString(L"Startup", L"locfile", L"x.loc", buffer, 511), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(SystemConfig, LongValuesAreCutAndTerminated)
{
    std::wstring wide(600, L'a');
    WriteSystemConfigString(L"Startup", L"locfile", wide.c_str());
    char buffer[512];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(ReadSystemConfigString(L"Startup", L"locfile", L"", buffer, 511), 511);
    EXPECT_EQ(buffer[511], 0);
    EXPECT_EQ(std::strlen(buffer), 511u);
}
