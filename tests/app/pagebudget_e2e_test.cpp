// A page size is one budget whatever brings it: a project file, a script or the
// configuration that declares a page whose blocks do not fit the memory is
// refused before anything of that size is allocated, says so, and keeps the
// page it had (the configuration: a default page). The program runs on a
// machine of 4 GiB whatever the machine's own memory.
#include "tests/app/headlessrun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace nHeadlessRun;

// 30000 x 30000: one block is 3.6 GB, the page's blocks together far more.
constexpr int kHugeSide = 30000;

// The machine the program is told it runs on: its share for pages (a half) far
// below a page of kHugeSide.
constexpr char const* kMachineMib = "4096";

// The peak resident size of a run that made nothing of a huge page's size: far
// below one of its blocks (3.6 GB), the sanitizers' shadow and the program's own
// start included.
constexpr long kNothingHugeKb = 2L << 20;

// Lines the script prints after it: the page it has then.
std::string const kPageLines = "vl_getwidth\nw = result\nvl_getheight\nprint 'page' w result\nvl_quit\n";

class PageBudget : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
        ASSERT_EQ(::access(VELMORA_SMALLMACHINE, R_OK), 0) << VELMORA_SMALLMACHINE;
    }
    // The programs this test starts run on the smaller machine.
    ScopedEnv mPreload{"LD_PRELOAD", VELMORA_SMALLMACHINE};
    ScopedEnv mMachine{"VELMORA_TEST_MACHINE_MIB", kMachineMib};
};

} // namespace

TEST_F(PageBudget, AProjectFileDeclaringAHugePageIsRefusedAndTheCurrentProjectStays)
{
    TempFolder home;
    std::string const file = std::string(VELMORA_TEST_DATA) + "/oversize/page30000.vlm";
    Configuration(home, "vl_projectnew 'kept' 64 48\n"
                        "vl_loadproject '" + file + "'\n"
                        "print 'loaded [' result ']'\n"
                        "vl_getprojectname\n"
                        "print 'name' result\n" + kPageLines);
    Finished const f = RunHeadless(home, "", 60);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_LT(f.maxRssKb, kNothingHugeKb) << f.err;
    EXPECT_NE(f.err.find("Not enough memory for a page of 30000 × 30000 pixels: "), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("loaded [ -1 ]"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("name kept"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("page 64 48"), std::string::npos) << f.err;
}

TEST_F(PageBudget, ANewProjectOfAHugePageIsRefusedAndTheCurrentProjectStays)
{
    TempFolder home;
    Configuration(home, "vl_projectnew 'kept' 64 48\n"
                        "vl_projectnew 'huge' 30000 30000\n"
                        "print 'new [' result ']'\n" + kPageLines);
    Finished const f = RunHeadless(home, "", 60);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_LT(f.maxRssKb, kNothingHugeKb) << f.err;
    EXPECT_NE(f.err.find("Not enough memory for a page of 30000 × 30000 pixels: "), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("new [  ]"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("page 64 48"), std::string::npos) << f.err;
}

// A stored page too large, or numbers past any page, start the default page, say
// one true reason once, of the size stored, and leave the stored size as the
// user wrote it.
TEST_F(PageBudget, AConfigurationOfAHugePageStartsWithTheDefaultPage)
{
    struct Case {
        char const* side;
        char const* why;
    } const cases[] = {
        {"30000", "Not enough memory for a page of 30000 × 30000 pixels: "},
        {"2147483647", "2147483647 × 2147483647 pixels: a side is beyond 32767 pixels, the largest the program allows.\n"},
        {"99999999999",
         "99999999999 × 99999999999 pixels: a side is beyond 32767 pixels, the largest the program allows.\n"},
    };
    for (Case const& c : cases) {
        TempFolder home;
        std::string const folder = Configuration(home, "print 'started'\n" + kPageLines);
        std::ofstream(folder + "/config.ini") << "[Config]\nPageWidth=" << c.side << "\nPageHeight=" << c.side << "\n";
        Finished const f = RunHeadless(home, "", 60);
        EXPECT_EQ(f.status, 0) << c.side << "\n" << f.err;
        EXPECT_LT(f.maxRssKb, kNothingHugeKb) << c.side << "\n" << f.err;
        EXPECT_NE(f.err.find("page 640 480"), std::string::npos) << c.side << "\n" << f.err;
        std::size_t const why = f.err.find(c.why);
        EXPECT_NE(why, std::string::npos) << c.side << "\n" << f.err;
        EXPECT_EQ(f.err.find(c.why, why + 1), std::string::npos) << "said once\n" << f.err;
        // No page but the one stored is named, and no other reason.
        EXPECT_EQ(f.err.find("32767 × 32767"), std::string::npos) << f.err;
        EXPECT_EQ(Count(f.err, "Not enough memory"), std::string(c.side) == "30000" ? 1u : 0u) << f.err;
        EXPECT_NE(f.err.find(std::string("The configuration's page of ") + c.side + " × " + c.side +
                             " pixels cannot be opened: the page opens at 640 × 480, and the configuration keeps "
                             "its size."),
                  std::string::npos)
            << f.err;
        std::string const config = Read(folder + "/config.ini");
        EXPECT_NE(config.find(std::string("pagewidth=") + c.side + "\n"), std::string::npos) << config;
        EXPECT_NE(config.find(std::string("pageheight=") + c.side + "\n"), std::string::npos) << config;
    }
}

// A page resized past the memory is refused with the reason, as a new one is; a
// side beyond the largest says so, not that memory is short (10 x 32768 is 1.3 MB).
TEST_F(PageBudget, ResizedAndNewPagesSayWhyTheyAreRefused)
{
    TempFolder home;
    Configuration(home, "vl_projectnew 'kept' 64 48\n"
                        "vl_resizepage 30000 30000 1\n"
                        "print 'converted [' result ']'\n"
                        "vl_resizepage 30000 30000 0\n"
                        "print 'emptied [' result ']'\n"
                        "vl_projectnew 'wide' 10 32768\n"
                        "print 'wide [' result ']'\n" + kPageLines);
    Finished const f = RunHeadless(home, "", 60);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_LT(f.maxRssKb, kNothingHugeKb) << f.err;
    // The refusal gives the bytes asked and those free, on the line before each reply.
    std::string const memory = "Not enough memory for a page of 30000 × 30000 pixels: ";
    for (char const* reply : {"converted [ ERROR -1 ]", "emptied [ ERROR -1 ]"}) {
        std::size_t const at = f.err.find(reply);
        ASSERT_NE(at, std::string::npos) << f.err;
        ASSERT_GE(at, 2u) << f.err;
        std::size_t const newline = f.err.rfind('\n', at - 2);
        std::size_t const line = newline == std::string::npos ? 0 : newline + 1;
        EXPECT_EQ(f.err.compare(line, memory.size(), memory), 0) << f.err;
        EXPECT_NE(f.err.substr(line, at - line).find(" asked, "), std::string::npos) << f.err;
    }
    EXPECT_NE(f.err.find("10 × 32768 pixels: a side is beyond 32767 pixels, the largest the program allows.\n"
                         "wide [  ]"),
              std::string::npos)
        << f.err;
    EXPECT_EQ(f.err.find("Not enough memory.\n"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("page 64 48"), std::string::npos) << f.err;
}
