#include "app/configmanager.h"
#include "app/prefs.h"
#include "core/error.h"
#include "core/fileconfig.h"

#include "configfixture.h"

#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> Names(cConfigManager* manager)
{
    std::vector<std::string> names;
    cArray<cWString> const& list = manager->GetConfigNames();
    for (int i = 0; i < list.Count(); ++i)
        names.emplace_back(cMBString(list[i], cWString::eUTF8).Chars());
    return names;
}

std::string CurrentName(cConfigManager* manager)
{
    return cMBString(manager->GetCurrentConfigName(), cWString::eUTF8).Chars();
}

// The message of an error, which is released; empty for success.
std::string Message(cError* error)
{
    std::string text = error ? error->Message() : "";
    cError::Delete(error);
    return text;
}

using ConfigManager = ConfigTreeTest;

} // namespace

TEST_F(ConfigManager, FirstStartMakesTheTreeFromTheModel)
{
    cConfigManager* manager = Start();
    EXPECT_EQ(Text(manager->GetRoot()), Root());
    EXPECT_EQ(CurrentName(manager), "default");
    EXPECT_EQ(Names(manager), std::vector<std::string>{"default"});
    EXPECT_EQ(Text(manager->GetCurrentConfigHome()), Root() + "/default");
    EXPECT_EQ(Text(manager->GetCurrentConfigHome(L"brushes")), Root() + "/default/brushes");

    // The model's files, sub-folders included, and the tree's own file.
    EXPECT_EQ(Read(Root() + "/default/config.ini"), "[Main]\nModel=1\n\n");
    EXPECT_TRUE(Exists("default/brushes/pen.ini"));
    cFileConfig system(cFileSystemPath(cWString((Root() + "/system.ini").c_str(), cWString::eUTF8)));
    EXPECT_EQ(system.Get(L"System", L"Config", L"?"), cWString(L"default"));

    // The current configuration file is the copy's config.ini.
    EXPECT_EQ(manager->GetCurrentConfigFile()->Get(L"Main", L"Model", 0), 1);
}

TEST_F(ConfigManager, FirstAccessWithoutInitialiseMakesTheTree)
{
    // Nothing may read a preference before a configuration is current: the
    // first access sets the tree up under XDG_CONFIG_HOME.
    char buffer[16];
    EXPECT_EQ(LoadPrefString(L"Main", L"Missing", buffer, L"dflt", sizeof buffer), 4);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_TRUE(Exists("system.ini"));
    EXPECT_TRUE(Exists("default"));
    EXPECT_EQ(CurrentName(cConfigManager::Instance()), "default");
}

TEST_F(ConfigManager, ChoosesTheCurrentConfigurationOfAnExistingTree)
{
    struct Case {
        char const* what;
        std::vector<std::string> folders;
        char const* systemIni; // null: no system.ini
        char const* current;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"no system.ini, no default", {"work"}, nullptr, "work", {"work"}},
        {"no system.ini, default first", {"aaa", "default"}, nullptr, "default", {"aaa", "default"}},
        {"named", {"a", "b"}, "[System]\nConfig=b\n", "b", {"a", "b"}},
        {"empty name means default", {"a"}, "[System]\nConfig=\n", "default", {"a", "default"}},
        {"named but missing: made", {"a"}, "[System]\nConfig=new\n", "new", {"a", "new"}},
        {"no Config key: first folder", {"b", "a"}, "[System]\nOther=1\n", "a", {"a", "b"}},
        {"no Config key, no folder", {}, "[Other]\nx=1\n", "default", {"default"}},
        {"damaged file", {"z"}, "\x01\x02[\xff\n==\n[Sys\n", "z", {"z"}},
        {"name leaving the tree", {"a"}, "[System]\nConfig=../escape\n", "a", {"a"}},
        {"name with a folder", {"a"}, "[System]\nConfig=x/y\n", "a", {"a"}},
        {"name of the tree's file", {"a"}, "[System]\nConfig=system.ini\n", "a", {"a"}},
        {"exact names", {"default"}, "[System]\nConfig=Default\n", "Default", {"default", "Default"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(mTemp / "config");
        std::filesystem::create_directories(Root());
        for (std::string const& folder : c.folders)
            std::filesystem::create_directories(Root() + "/" + folder);
        if (c.systemIni)
            Write(Root() + "/system.ini", c.systemIni);
        // A file at the root is no configuration.
        Write(Root() + "/notes.txt", "x");

        cConfigManager::DeleteInstance();
        cConfigManager* manager = Start();
        EXPECT_EQ(CurrentName(manager), c.current);
        EXPECT_EQ(Names(manager), c.names);
        EXPECT_TRUE(Exists(c.current));
        EXPECT_FALSE(std::filesystem::exists(mTemp / "config/escape"));

        // The tree's file names the configuration in use.
        cConfigManager::DeleteInstance();
        EXPECT_EQ(CurrentName(Start()), c.current);
    }
}

TEST_F(ConfigManager, SwitchingConfigurations)
{
    cConfigManager* manager = Start();
    SavePrefString(L"Main", L"Key", L"unsaved");

    // A configuration without a folder is made from the model and listed.
    EXPECT_EQ(manager->UseConfig(L"studio"), 1);
    EXPECT_EQ(CurrentName(manager), "studio");
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"default", "studio"}));
    EXPECT_TRUE(Exists("studio/brushes/pen.ini"));
    EXPECT_EQ(LoadPrefString(L"Main", L"Model", L""), cWString(L"1"));
    EXPECT_EQ(LoadPrefString(L"Main", L"Key", L"none"), cWString(L"none"));

    // Back: an existing folder leaves the list as it was; the change made to the
    // previous file in memory was dropped.
    EXPECT_EQ(manager->UseConfig(L"default"), 1);
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"default", "studio"}));
    EXPECT_EQ(LoadPrefString(L"Main", L"Key", L"none"), cWString(L"none"));
    EXPECT_EQ(Read(Root() + "/system.ini"), "[System]\nconfig=default\n\n");

    // A configuration whose folder cannot be made is not used.
    Write(Root() + "/afile", "x");
    EXPECT_EQ(manager->UseConfig(L"afile"), 0);
    EXPECT_EQ(CurrentName(manager), "default");

    // Names that are not one plain folder name are refused.
    for (wchar_t const* bad : {L"", L".", L"..", L"../x", L"a/b", L"a\\b"}) {
        EXPECT_EQ(manager->UseConfig(bad), 0);
        EXPECT_EQ(CurrentName(manager), "default");
    }
}

TEST_F(ConfigManager, NewConfiguration)
{
    cConfigManager* manager = Start();
    EXPECT_EQ(Message(manager->NewConfig(L"ink")), "");
    EXPECT_EQ(CurrentName(manager), "ink");
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"default", "ink"}));
    EXPECT_EQ(Read(Root() + "/ink/config.ini"), "[Main]\nModel=1\n\n");
    EXPECT_EQ(Read(Root() + "/ink/brushes/pen.ini"), "[VLM Tool]\nsize=3\n\n");

    EXPECT_EQ(Message(manager->NewConfig(L"ink")), "Config already exists");
    EXPECT_EQ(Message(manager->NewConfig(L"Ink")), "");
    for (wchar_t const* bad : {L"", L"..", L"../../escape", L"a/b"})
        EXPECT_EQ(Message(manager->NewConfig(bad)), "Invalid config name");
    EXPECT_FALSE(std::filesystem::exists(mTemp / "escape"));
    EXPECT_EQ(CurrentName(manager), "Ink");

    // A folder that cannot be made: a file is in its way.
    Write(Root() + "/blocked", "x");
    EXPECT_EQ(Message(manager->NewConfig(L"blocked")), "Copy failed");
    EXPECT_EQ(CurrentName(manager), "Ink");
    EXPECT_EQ(Names(manager).size(), 3u);
}

TEST_F(ConfigManager, NewConfigurationWithoutModelIsEmpty)
{
    std::filesystem::remove_all(Resources() + "/default config");
    cConfigManager* manager = Start();
    EXPECT_EQ(CurrentName(manager), "default");
    EXPECT_TRUE(std::filesystem::is_directory(Root() + "/default"));
    EXPECT_EQ(Message(manager->NewConfig(L"bare")), "");
    EXPECT_TRUE(std::filesystem::is_directory(Root() + "/bare"));
    EXPECT_EQ(LoadPrefString(L"Main", L"Model", L"none"), cWString(L"none"));
}

TEST_F(ConfigManager, DeleteConfiguration)
{
    cConfigManager* manager = Start();
    cError::Delete(manager->NewConfig(L"b"));
    cError::Delete(manager->NewConfig(L"c"));
    // A link inside a configuration is removed, never followed.
    Write(mTemp / "outside/keep.txt", "keep");
    ASSERT_EQ(::symlink((mTemp / "outside").c_str(), (Root() + "/c/link").c_str()), 0);

    // Deleting a configuration that is not current still switches to the first.
    EXPECT_EQ(Message(manager->DeleteConfig(L"b")), "");
    EXPECT_FALSE(Exists("b"));
    EXPECT_EQ(CurrentName(manager), "default");
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"default", "c"}));

    // The folder goes with everything in it (config.ini, sub-folders).
    EXPECT_EQ(Message(manager->DeleteConfig(L"c")), "");
    EXPECT_FALSE(Exists("c"));
    EXPECT_EQ(Read(mTemp / "outside/keep.txt"), "keep");

    EXPECT_EQ(Message(manager->DeleteConfig(L"c")), "Config doesn't exists");
    EXPECT_EQ(Message(manager->DeleteConfig(L"..")), "Config doesn't exists");

    // The last one: "default" is made anew from the model and used.
    SavePrefString(L"Main", L"Model", L"changed");
    EXPECT_EQ(Message(manager->DeleteConfig(L"default")), "");
    EXPECT_EQ(Names(manager), std::vector<std::string>{"default"});
    EXPECT_EQ(CurrentName(manager), "default");
    EXPECT_EQ(LoadPrefString(L"Main", L"Model", L""), cWString(L"1"));
    EXPECT_TRUE(Exists("default/brushes/pen.ini"));
}

TEST_F(ConfigManager, DefaultFolders)
{
    cConfigManager* manager = cConfigManager::Instance();
    EXPECT_EQ(manager, cConfigManager::Instance());
    EXPECT_EQ(Text(manager->GetResourceDir()), std::string(VELMORA_BUILD_DIR) + "/bin/../Resources");
    EXPECT_EQ(Text(manager->GetPluginsDir()), Text(manager->GetResourceDir()) + "/Plugins");
    manager->SetPluginsDir(cFileSystemPath(cWString(L"/opt/plugins")));
    EXPECT_EQ(Text(manager->GetPluginsDir()), "/opt/plugins");

    // An explicit root replaces the default one.
    manager->Initialize(cFileSystemPath(cWString(Resources().c_str(), cWString::eUTF8)),
                        cWString((mTemp / "elsewhere").c_str(), cWString::eUTF8));
    EXPECT_EQ(Text(manager->GetCurrentConfigHome()), mTemp / "elsewhere/default");
    EXPECT_FALSE(std::filesystem::exists(Root()));
}

TEST_F(ConfigManager, ShippedModelIsComplete)
{
    cConfigManager* manager = cConfigManager::Instance();
    manager->Initialize(cFileSystemPath(cWString(VELMORA_SOURCE_DIR "/resources", cWString::eUTF8)), cWString());
    EXPECT_TRUE(Exists("default/config.ini"));
    EXPECT_TRUE(Exists("default/system.ini"));
    EXPECT_EQ(LoadPrefString(L"Main", L"SaveConfig", L""), cWString(L"1"));
}
