// Script commands of the table: stored strings, plug-ins and the program.
#include "hostfixture.h"

#include "core/fileconfig.h"
#include "filterstack/gui/stackgui.h"
#include "pluginhost/plugins.h"
#include "pluginhost/rexxmsg.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"

namespace {

std::string Reply(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

} // namespace

using Commands = HostTest;

TEST_F(Commands, UserStrings)
{
    EXPECT_EQ(Reply("vl_writeuserstring MySection Name hello world"), "");
    EXPECT_EQ(Key(L"MySection", L"Name"), "MySection/Name");
    EXPECT_EQ(cMBString(prefs["MySection/Name"], cWString::eUTF8).Chars(), std::string("hello world"));
    EXPECT_EQ(Reply("vl_readuserstring MySection Name"), "hello world");
    EXPECT_EQ(Reply("vl_readuserstring MySection Missing \"the default\" more"), "the default");
    EXPECT_EQ(Reply("vl_readuserstring MySection Missing"), "");
    EXPECT_EQ(Reply("[vl_writeuserstring \"My Section\" \"a key\" v][vl_readuserstring \"My Section\" \"a key\"]"),
              "[][v]");
    // A value comes back as it was written: tabs, line feeds and carriage
    // returns included, while the tabs of other commands are blanks.
    for (std::string const& value : {std::string("a\tb\t c"), std::string("\"two\nlines\r\""), std::string("pre\rcious")}) {
        Reply("vl_writeuserstring s k " + value);
        std::string const unquoted = value[0] == '"' ? value.substr(1, value.size() - 2) : value;
        EXPECT_EQ(Reply("vl_readuserstring s k"), unquoted);
        EXPECT_EQ(Reply("vl_readuserstring\ts\tmissing\t" + value), unquoted);
    }
    EXPECT_EQ(Reply("vl_nop\ta\tb"), "a b");
    // Arguments are cut to 1024 bytes, and what is stored comes back whole.
    std::string const longValue(1500, 'v');
    Reply("vl_writeuserstring s long " + longValue);
    EXPECT_EQ(cMBString(prefs["s/long"], cWString::eUTF8).Length(), 1024);
    EXPECT_EQ(Reply("vl_readuserstring s long"), std::string(1024, 'v'));
}

TEST_F(Commands, ProjectStringsBelongToTheCurrentProject)
{
    SetCacheMemSize(std::int64_t(1) << 28);
    ASSERT_EQ(InitCaches(), 1);
    auto* first = new cMultiProject(16, 8, "one", 25.0, 1.0, 0, 0);
    auto* second = new cMultiProject(16, 8, "two", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(first);
    EXPECT_EQ(Reply("vl_writeprojectstring Sec Key first value"), "");
    EXPECT_EQ(Reply("vl_readprojectstring Sec Key"), "first value");
    MultiProject_SetCurrentDirect(second);
    EXPECT_EQ(Reply("vl_readprojectstring Sec Key none"), "none");
    MultiProject_SetCurrentDirect(nullptr);
    EXPECT_EQ(Reply("vl_readprojectstring Sec Key fallback"), "fallback");
    EXPECT_EQ(Reply("[vl_writeprojectstring Sec Key x]"), "[]");
    MultiProject_SetCurrentDirect(second);
    EXPECT_EQ(Reply("vl_writeprojectstring Sec Tabs a\tb\rc"), "");
    EXPECT_EQ(Reply("vl_readprojectstring Sec Tabs"), "a\tb\rc");
    MultiProject_SetCurrentDirect(nullptr);
    EXPECT_EQ(cMBString(first->mProjectSettings->Get(L"Sec", L"Key", L""), cWString::eUTF8).Chars(),
              std::string("first value"));
    delete second;
    delete first;
    FreeCacheFile();
}

TEST_F(Commands, ProgramCommands)
{
    EXPECT_EQ(Reply("vl_version"), "Velmora Test 1");
    EXPECT_EQ(Reply("[vl_magicnumber 42][vl_quit]"), "[][]");
    EXPECT_EQ(magic, std::vector<int>{42});
    EXPECT_EQ(Final, 1);
    EXPECT_EQ(Reply("vl_plugin nosuch mount"), "error: bad file");
}

TEST_F(Commands, PluginActions)
{
    AddBundle("C");
    EXPECT_EQ(Reply("vl_plugin C mount"), "0");
    ASSERT_NE(PIFindPlugIn("C.bundle"), nullptr);
    warnings.clear();
    EXPECT_EQ(Reply("vl_plugin C cmd one two"), "7");
    EXPECT_EQ(Reply("vl_plugin c EXEC three"), "7");
    EXPECT_EQ(Reply("vl_plugin C open"), "7");
    EXPECT_EQ(Reply("vl_plugin C about"), "1");
    EXPECT_EQ(Reply("vl_plugin C other"), "0");
    EXPECT_EQ(warnings, (std::vector<std::string>{"params [one two] 0 0 99 99", "params [three] 0 0 99 99",
                                                  "params [(null)] 0 0 99 99", "about"}));
}

TEST_F(Commands, FilterRunsABundleOverARectangle)
{
    AddBundle("Probe");
    warnings.clear();
    EXPECT_EQ(Reply("vl_filter Probe.DLL 1 2 30 40 a b"), "7");
    EXPECT_EQ(Reply("vl_filter probe.dll 40 30 2"), "7");
    EXPECT_EQ(Reply("vl_filter Probe.bundle 5 6 7 8"), "7");
    EXPECT_EQ(Reply("vl_filter Probe"), "7");
    EXPECT_EQ(warnings, (std::vector<std::string>{"open Probe.bundle", "params [a b] 1 2 30 40", "params [] 2 0 40 30",
                                                  "params [] 5 6 7 8", "params [] 0 0 0 0"}));
    warnings.clear();
    EXPECT_EQ(Reply("vl_filter Missing.dll 0 0 10 10 x"), "0");
    EXPECT_EQ(Reply("vl_filter Probe 200 200 300 300 off the page"), "0");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Commands, StackCommandsWithoutThePanelDoNothing)
{
    EXPECT_EQ(Reply("[vl_stackopen][vl_stackloadbin any][vl_stacksavebin any][vl_stackapply][vl_stackclear]"
                    "[vl_stackexecutebin any][vl_stackexecute any.stk][vl_stackpreview 1][vl_stackclose]"),
              "[][0][][][][][][][]");
    EXPECT_EQ(nFilterStack::GetCurrentStackGUI(), nullptr);
}
