// An image save under a pending quit: headless, SIGTERM while a large PNG is
// written stops the save within about a second; the file that was there stays
// as it was, no temporary file is left, and the message says so.
#include "tests/app/headlessrun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace nHeadlessRun;

TEST(QuitDuringSave, SIGTERMStopsAnImageSaveAndKeepsTheFileThatWasThere)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    TempFolder home;
    int const side = 1600;
    home.WriteFile("noise.bmp", NoiseBmp(side, side, 7));
    home.WriteFile("picture.png", "the picture that was there");
    // An interlaced RGBA PNG of noise takes seconds to pack.
    Configuration(home, "vl_projectnew 'big' " + std::to_string(side) + " " + std::to_string(side) + "\n"
                        "vl_loadimage '" + (home / "noise.bmp") + "'\n"
                        "vl_savemode 'png'\n"
                        "print 'saving'\n"
                        "vl_saveimage '" + (home / "picture.png") + "'\n"
                        "print 'saved [' result ']'\n"
                        "vl_quit\n");
    Finished const f = RunHeadless(home, "saving");
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_GE(f.afterSignal, 0.0) << f.err;
    EXPECT_LT(f.cpuAfterSignal, 1.5 * kSanitizerSlowdown) << f.err;
    RecordProperty("secondsAfterSignal", std::to_string(f.afterSignal));
    EXPECT_NE(f.err.find("Saving stopped: the program is quitting. The file was not written; the file that was "
                         "there is kept."),
              std::string::npos)
        << f.err;
    // The save answers a failure (when the script gets to the next line at all).
    EXPECT_EQ(f.err.find("\nsaved [  ]"), std::string::npos) << f.err;
    EXPECT_TRUE(home.ReadFile("picture.png") == "the picture that was there") << "the file was replaced";
    for (auto const& entry : std::filesystem::directory_iterator(home.Path()))
        EXPECT_EQ(entry.path().filename().string().find("velmora-save"), std::string::npos) << entry.path();
}

// A save killed part way (kill -9) leaves its temporary file; the next save into
// that folder, of another file, removes it, and the file that was there stays.
TEST(QuitDuringSave, AKilledSavesTemporaryFileGoesAtTheNextSaveIntoItsFolder)
{
    TempFolder home;
    int const side = 1600;
    home.WriteFile("noise.bmp", NoiseBmp(side, side, 7));
    std::string const out = home / "out";
    std::filesystem::create_directories(out);
    home.WriteFile("out/picture.png", "the picture that was there");
    auto leftover = [&out] {
        for (auto const& entry : std::filesystem::directory_iterator(out))
            if (entry.path().filename().string().find(".velmora-save-") != std::string::npos)
                return entry.path().filename().string();
        return std::string();
    };
    Configuration(home, "vl_projectnew 'big' " + std::to_string(side) + " " + std::to_string(side) + "\n"
                        "vl_loadimage '" + (home / "noise.bmp") + "'\n"
                        "vl_savemode 'png'\n"
                        "vl_saveimage '" + out + "/picture.png'\n"
                        "vl_quit\n");
    Finished const killed = RunHeadlessUntil(home, [&](std::string const&) { return !leftover().empty(); }, SIGKILL);
    EXPECT_EQ(killed.status, -1) << killed.err;
    ASSERT_FALSE(leftover().empty()) << "the save was not under way when it was killed";

    Configuration(home, "vl_projectnew 'small' 8 8\n"
                        "vl_savemode 'bmp'\n"
                        "vl_saveimage '" + out + "/small.bmp'\n"
                        "vl_quit\n");
    Finished const next = RunHeadless(home);
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(leftover(), "");
    EXPECT_TRUE(home.ReadFile("out/picture.png") == "the picture that was there");
    EXPECT_TRUE(std::filesystem::exists(out + "/small.bmp"));
}
