// The start of the program with the project template the start panel stored:
// one whose frames go past those a project holds is refused with one message
// that names it, and the program starts as without one, headless, every time.
#include "tests/app/headlessrun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace nHeadlessRun;

TEST(TemplateStart, ATemplateOfDamagedFramesIsSaidOnceAndTheProgramStarts)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    TempFolder home;
    std::string const folder = Configuration(home, "vl_firstimage\n"
                                                   "first = result\n"
                                                   "vl_lastimage\n"
                                                   "print 'started [' first '..' result ']'\n"
                                                   "vl_quit\n");
    // The shipped sprite template with the range of its one animation layer damaged.
    std::string sprite = Read(std::string(VELMORA_SOURCE_DIR) + "/resources/default config/templates/Sprite");
    ASSERT_NE(sprite.find("firstimage=0\nlastimage=0\n"), std::string::npos) << sprite;
    sprite.replace(sprite.find("firstimage=0\nlastimage=0\n"), 24,
                   "firstimage=-2147483647\nlastimage=2147483647\n");
    std::filesystem::create_directories(folder + "/templates");
    std::ofstream(folder + "/templates/Sprite") << sprite;
    std::ofstream(folder + "/config.ini") << "[Config]\ntemplate=Sprite\n";
    for (int start = 0; start < 2; ++start) {
        Finished const f = RunHeadless(home);
        ASSERT_EQ(f.status, 0) << f.err;
        EXPECT_NE(f.err.find("started [ 0 .. 0 ]"), std::string::npos) << f.err;
        EXPECT_EQ(Count(f.err, "This project template is damaged"), 1u) << f.err;
        EXPECT_NE(f.err.find(folder + "/templates/Sprite\n"), std::string::npos) << f.err;
        // The template stays chosen: the next start says it again, and starts.
        EXPECT_NE(Read(folder + "/config.ini").find("template=Sprite"), std::string::npos);
    }
}
