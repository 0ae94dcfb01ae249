// The desktop's file chooser, played by a stand-in zenity script on PATH.
#include "platform/headless.h"
#include "platform/systemfiledialog.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// A zenity that writes its arguments one a line beside itself, prints answer
// and exits with code.
void FakeZenity(TempFolder const& folder, std::string const& answer, int code)
{
    folder.WriteFile("zenity", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + folder.Path() +
                                   "/args\"\nprintf '%s\\n' '" + answer + "'\nexit " + std::to_string(code) + "\n");
    ::chmod((folder / "zenity").c_str(), 0755);
}

} // namespace

TEST(SystemFileDialog, RunsZenityWithAnArgumentListAndReadsItsAnswer)
{
    if (PlatformHeadless())
        GTEST_SKIP() << "the program already runs without a display";
    TempFolder folder;
    ScopedEnv display("DISPLAY", ":77");
    ScopedEnv path("PATH", folder.Path().c_str());
    std::string chosen;

    // Saving: the proposed name goes in as one argument, never through a shell.
    FakeZenity(folder, "/data/shot.tga", 0);
    EXPECT_EQ(RunSystemFileDialog(true, "Save file", "a $(touch x); b.tga", &chosen), 1);
    EXPECT_EQ(chosen, "/data/shot.tga");
    EXPECT_EQ(folder.ReadFile("args"),
              "--file-selection\n--title=Save file\n--save\n--confirm-overwrite\n--filename=a $(touch x); b.tga\n");

    // Loading, and a cancelled dialog.
    FakeZenity(folder, "/data/in.png", 0);
    EXPECT_EQ(RunSystemFileDialog(false, "Open file", "", &chosen), 1);
    EXPECT_EQ(folder.ReadFile("args"), "--file-selection\n--title=Open file\n");
    FakeZenity(folder, "", 1);
    chosen.clear();
    EXPECT_EQ(RunSystemFileDialog(false, "Open file", "", &chosen), 0);
    EXPECT_TRUE(chosen.empty());
    // A failing zenity, no zenity, or no display: the program's own browser runs instead.
    FakeZenity(folder, "", 255);
    EXPECT_EQ(RunSystemFileDialog(false, "Open file", "", &chosen), -1);
    ::unlink((folder / "zenity").c_str());
    EXPECT_EQ(RunSystemFileDialog(false, "Open file", "", &chosen), -1);
    FakeZenity(folder, "/data/in.png", 0);
    ScopedEnv noDisplay("DISPLAY", "");
    ScopedEnv noWayland("WAYLAND_DISPLAY", "");
    EXPECT_EQ(RunSystemFileDialog(false, "Open file", "", &chosen), -1);
}
