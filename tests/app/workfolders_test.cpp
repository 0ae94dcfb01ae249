/*
 * Checks where the plug-ins and brush folders come from and how the startup script's path is
 * turned into a script line. The folder getters return what the last load call stored, so each
 * check loads first and then reads.
 */
#include "app/startupscript.h"
#include "app/workfolders.h"
#include "app/prefs.h"

#include "configfixture.h"
#include "tests/support/freshprocess.h"

using WorkFolders = ConfigTreeTest;

// The plug-ins folder is the manager's until first read, then the process keeps it:
// the first reading is checked where nothing read it before.
TEST_F(WorkFolders, PluginsAndBrushes)
{
    // Start sets up the configuration tree that the preferences and the manager work on, so it
    // comes before any load.
    cConfigManager* manager = Start();
    EXPECT_IN_FRESH_PROCESS({
        manager->SetPluginsDir(cFileSystemPath(cWString(L"/opt/velmora/Plugins")));
        LoadPluginsDir();
        EXPECT_STREQ(PluginsDir(), "/opt/velmora/Plugins");
        SavePrefString(L"Main", L"PluginsDir", L"/home/me/plug-ins");
        LoadPluginsDir();
        EXPECT_STREQ(PluginsDir(), "/home/me/plug-ins");
    });

    LoadBrushDir();
    EXPECT_EQ(std::string(BrushDir()), Root() + "/default/brushes");
    // The brush folder belongs to the current configuration, so after a switch it is loaded again
    // and must follow from default to other.
    manager->UseConfig(L"other");
    LoadBrushDir();
    EXPECT_EQ(std::string(BrushDir()), Root() + "/other/brushes");
}

TEST(StartupScript, LineCarriesThePathUnchanged)
{
    struct Case {
        char const* path;
        char const* line;
    };
    // Blanks and UTF-8 bytes pass unchanged between the quotes. A path with a quote, line feed or
    // tab gives an empty line instead: in the third case the quote would end the string early and
    // leave vl_quit standing as a command.
    const Case cases[] = {
        {"/home/me/.config/velmora/default/startup.qrv", "\"/home/me/.config/velmora/default/startup.qrv\""},
        {"/with blanks/and \xc3\xa9/startup.qrv", "\"/with blanks/and \xc3\xa9/startup.qrv\""},
        {"/a\"; vl_quit \"/startup.qrv", ""},
        {"/line\nbreak/startup.qrv", ""},
        {"/tab\there/startup.qrv", ""},
    };
    for (Case const& c : cases)
        EXPECT_EQ(StartupScriptLine(c.path), c.line) << c.path;
}

TEST_F(WorkFolders, NoStartupScriptRunsNothing)
{
    Start();
    // The fresh tree holds no script, which is reported as a result of its own.
    EXPECT_EQ(StartupDosRexx(), eStartupScript::kNone);
}
