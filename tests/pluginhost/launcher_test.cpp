// The script launcher: running scripts through the script plug-in, and the
// names of the script panel.
#include "hostfixture.h"

#include "pluginhost/agcconfig.h"
#include "pluginhost/plugins.h"
#include "pluginhost/runquorvel.h"
#include "pluginhost/scriptdir.h"

#include <chrono>
#include <fstream>
#include <thread>

using Launcher = HostTest;

// Checks what the launcher does with a path: a script runs inside the host with its arguments,
// while another file goes to the desktop's opener without them. These tests write real files into
// the fixture's temporary folder and read script output from warnings. The name tests need no
// fixture, but the folder and list names they change are kept between calls.
TEST_F(Launcher, ScriptTargetsRunWithTheirPathIntact)
{
    AddBundle("quorvel");
    // The blank in the folder and the capitals in the extension are deliberate: cutting the path
    // at a blank or matching case exactly would fail here.
    std::filesystem::create_directories(mFolder / "my scripts");
    std::string const script = mFolder / "my scripts/Demo.QRV";
    // On entry result holds the arguments; vl_nop then replaces it with its own answer. Each run
    // therefore says two lines, such as "args[a b]" and "done".
    std::ofstream(script) << "print 'args['result']'\nvl_nop done\nprint result\n";
    ExecQuorvelScript(script.c_str(), "");
    ExecQuorvelScript(script.c_str(), "a b");
    EXPECT_EQ(warnings, (std::vector<std::string>{"args[]", "done", "args[a b]", "done"}));

    // The plug-in's result comes back; a script that fails to run answers 0.
    std::string line = "\"" + script + "\"";
    // This line is parsed as a command line, so quotes keep the path with its blank in one piece.
    EXPECT_EQ(RunQuorvel(line.data()), 1);
    std::string const bad = mFolder / "bad.qrv";
    // Dividing by zero makes the script fail while it runs.
    std::ofstream(bad) << "x = 1/0\n";
    line = std::string("\"").append(bad).append("\"");
    EXPECT_EQ(RunQuorvel(line.data()), 0);
    EXPECT_NE(warnings.back().find("Execution ERROR."), std::string::npos);
}

TEST_F(Launcher, OtherTargetsOpenWithoutTheArguments)
{
    // A stand-in for the desktop's opener that notes what it was asked to open.
    std::string const bin = mFolder / "bin";
    std::string const noted = mFolder / "opened.txt";
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << noted << "'\n";
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    char const* path = std::getenv("PATH");
    ScopedEnv env("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str());
    std::string const text = mFolder / "notes.txt";
    std::ofstream(text) << "text";
    ExecQuorvelScript(text.c_str(), "a b");
    std::string opened;
    // The file is written by another process, so it is polled for at most 500 × 10 ms = 5 seconds.
    // A file that is absent or still empty counts as not ready.
    for (int i = 0; i < 500 && opened.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(noted);
        std::getline(in, opened);
    }
    EXPECT_EQ(opened, text);
    EXPECT_TRUE(warnings.empty());
}

TEST(ScriptNames, DisplayNames)
{
    // The name starts after the last slash, backslash or colon and ends before the extension, so
    // "a:b:fill.qrv 10" loses its argument too.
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
    // Four bytes hold three characters and the closing null.
    EXPECT_STREQ(RemoveQuorvelPath(tiny, sizeof tiny, "/a/longname.qrv"), "lon");
}

TEST(ScriptNames, FolderAndListName)
{
    EXPECT_STREQ(QuorvelDir(), "quorvel");
    ChangeQuorvelDir("/res/Devevir");
    // Null leaves the folder set just before in place.
    ChangeQuorvelDir(nullptr);
    EXPECT_EQ(cMBString(GetQuorvelPath(), cWString::eUTF8).Chars(), std::string("/res/Devevir"));
    EXPECT_STREQ(GetAGCConfigName(), "command.agc");
    ChangeAGCConfigName(std::string(300, 'n').c_str());
    // The 300 characters are cut to 255.
    EXPECT_EQ(std::strlen(GetAGCConfigName()), 255u);
    // The name outlives this test, so the default is put back.
    ChangeAGCConfigName("command.agc");
}
