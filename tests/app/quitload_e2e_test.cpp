// A load under a pending quit: headless, SIGTERM during the load of a project of
// some tens of megabytes stops it at once without asking (the question is never
// put), the project that was current stays, and the program ends promptly.
#include "tests/app/headlessrun.h"

#include <gtest/gtest.h>

#include <string>

using namespace nHeadlessRun;

TEST(QuitDuringLoad, SIGTERMStopsTheLoadAtOnceAndKeepsTheCurrentProject)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    TempFolder home;
    int const frames = 8;
    for (int i = 0; i < frames; ++i)
        home.WriteFile("noise" + std::to_string(i) + ".bmp", NoiseBmp(1000, 1000, unsigned(i)));
    std::string const project = home / "big.vlm";
    // The program's own writer makes the project: frames of noise, 4 MB each.
    Configuration(home, "vl_projectnew 'big' 1000 1000\n"
                        "vl_layeranim\n"
                        "i = 0\n"
                        "while i < " + std::to_string(frames) + "\n"
                        "vl_loadimage '" + (home / "noise") + "'i'.bmp'\n"
                        "vl_layerinsertimage 1\n"
                        "i = i + 1\n"
                        "end\n"
                        "vl_saveproject '" + project + "'\n"
                        "vl_quit\n");
    Finished const made = RunHeadless(home);
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_GT(std::filesystem::file_size(project), std::uintmax_t(28) << 20) << made.err;

    // The page the run starts with is written back at the quit as the current project's.
    std::string const folder = Configuration(home, "print 'loading'\n"
                                                   "vl_loadproject '" + project + "'\n"
                                                   "print 'loaded [' result ']'\n"
                                                   "vl_quit\n");
    std::ofstream(folder + "/config.ini") << "[Main]\nLockPageSize=On\n[Config]\nPageWidth=64\nPageHeight=48\n";
    Finished const f = RunHeadless(home, "loading");
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_GE(f.afterSignal, 0.0) << f.err;
    EXPECT_LT(f.cpuAfterSignal, 1.5 * kSanitizerSlowdown) << f.err;
    EXPECT_EQ(f.err.find("Stop loading the project?"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("Loading stopped"), std::string::npos) << f.err;
    EXPECT_EQ(f.err.find("loaded [  ]"), std::string::npos) << f.err;
    RecordProperty("secondsAfterSignal", std::to_string(f.afterSignal));
    std::string const config = Read(folder + "/config.ini");
    EXPECT_NE(config.find("pagewidth=64\n"), std::string::npos) << config;
    EXPECT_NE(config.find("pageheight=48\n"), std::string::npos) << config;
}
