// The script launcher: running scripts through the script plug-in, and the
// names of the script panel.
#include "hostfixture.h"

#include "pluginhost/agcconfig.h"
#include "pluginhost/plugins.h"
#include "pluginhost/runquorvel.h"
#include "pluginhost/scriptdir.h"

#include <fstream>

using Launcher = HostTest;

TEST_F(Launcher, ScriptTargetsRunWithTheirPathIntact)
{
    AddBundle("quorvel");
    std::filesystem::create_directories(mFolder / "my scripts");
    std::string const script = mFolder / "my scripts/Demo.QRV";
    std::ofstream(script) << "print 'args['result']'\nvl_nop done\nprint result\n";
    ExecQuorvelScript(script.c_str(), "");
    ExecQuorvelScript(script.c_str(), "a b");
    EXPECT_EQ(warnings, (std::vector<std::string>{"args[]", "done", "args[a b]", "done"}));

    // The plug-in's result comes back; a script that fails to run answers 0.
    std::string line = "\"" + script + "\"";
    EXPECT_EQ(RunQuorvel(line.data()), 1);
    std::string const bad = mFolder / "bad.qrv";
    std::ofstream(bad) << "x = 1/0\n";
    line = std::string("\"").append(bad).append("\"");
    EXPECT_EQ(RunQuorvel(line.data()), 0);
    EXPECT_NE(warnings.back().find("Execution ERROR."), std::string::npos);
}

TEST(ScriptNames, DisplayNames)
{
    struct Case {
        char const* path;
        char const* name;
    } const cases[] = {
        {"/Scripts/Demo.QRV", "Demo"}, {"a:b:fill.qrv 10", "fill"}, {"/Scripts/", ""}, {"bare", "bare"},
        {"C:\\x\\y.qrv", "y"}, {".qrv", ""},
    };
    for (Case const& c : cases) {
        char out[64];
        EXPECT_STREQ(RemoveQuorvelPath(out, sizeof out, c.path), c.name) << c.path;
    }
    char tiny[4];
    EXPECT_STREQ(RemoveQuorvelPath(tiny, sizeof tiny, "/a/longname.qrv"), "lon");
}

TEST(ScriptNames, FolderAndListName)
{
    EXPECT_STREQ(QuorvelDir(), "quorvel");
    ChangeQuorvelDir("/res/Devevir");
    ChangeQuorvelDir(nullptr);
    EXPECT_EQ(cMBString(GetQuorvelPath(), cWString::eUTF8).Chars(), std::string("/res/Devevir"));
    EXPECT_STREQ(GetAGCConfigName(), "command.agc");
    ChangeAGCConfigName(std::string(300, 'n').c_str());
    EXPECT_EQ(std::strlen(GetAGCConfigName()), 255u);
    ChangeAGCConfigName("command.agc");
}
