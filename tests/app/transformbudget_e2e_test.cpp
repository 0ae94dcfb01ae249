// The program on a machine of 2 and 2.5 GiB: a brush of 16000 x 16000 (a block of
// 1 GB) loads, and flipping it, which takes two more such blocks, is refused
// once with the size asked and what is free; the brush stays as it was, the
// program goes on and quits, its peak far below the memory it was told of.
#include "tests/app/headlessrun.h"
#include "tests/support/blackpng.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace nHeadlessRun;

constexpr int kSide = 16000;

} // namespace

TEST(TransformBudgetProgram, AFlipOfABrushTooLargeForTheMemoryIsRefusedAndTheProgramGoesOn)
{
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
    ASSERT_EQ(::access(VELMORA_SMALLMACHINE, R_OK), 0) << VELMORA_SMALLMACHINE;
    TempFolder pictures;
    pictures.WriteFile("large.png", nBlackPng::BlackPng(kSide, kSide));
    ScopedEnv preload{"LD_PRELOAD", VELMORA_SMALLMACHINE};
    for (char const* mib : {"2048", "2560"}) {
        ScopedEnv machine{"VELMORA_TEST_MACHINE_MIB", mib};
        TempFolder home;
        Configuration(home, "vl_loadbrush '" + (pictures / "large.png") + "'\n"
                            "print 'load [' result ']'\n"
                            "vl_flipx\n"
                            "vl_brushinfo\n"
                            "print 'brush' result\n"
                            "vl_flipy\n"
                            "print 'after'\n"
                            "vl_quit\n");
        Finished const f = RunHeadless(home, "", 120);
        EXPECT_EQ(f.status, 0) << mib << "\n" << f.err;
        EXPECT_NE(f.err.find("load [  ]"), std::string::npos) << mib << "\n" << f.err;
        // Each flip is refused once, of the brush's size; the brush is as it was.
        std::string const why = "Not enough memory for 16000 × 16000 pixels: ";
        EXPECT_EQ(Count(f.err, why), 2u) << mib << "\n" << f.err;
        EXPECT_EQ(Count(f.err, "Not enough memory"), 2u) << mib << "\n" << f.err;
        EXPECT_NE(f.err.find(" asked, "), std::string::npos) << mib << "\n" << f.err;
        EXPECT_NE(f.err.find("brush 16000 16000 8000 8000 0 0 0\n"), std::string::npos) << mib << "\n" << f.err;
        EXPECT_NE(f.err.find("after\n"), std::string::npos) << mib << "\n" << f.err;
        // The brush and the program, no second block of the brush's size (1 GB).
        EXPECT_LT(f.maxRssKb, 1500L << 10) << mib << "\n" << f.err;
    }
}
