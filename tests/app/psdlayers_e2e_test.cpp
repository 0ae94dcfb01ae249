// A Photoshop document of 32,767 one-pixel layers on a page of 2000 x 2000, read
// by the program run headless: a quit stops its reading at once, and a machine
// whose memory does not hold its layers, each counted as a layer of the page's
// size, refuses it once before any layer is made.
#include "tests/app/headlessrun.h"
#include "tests/support/psdlayers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace nHeadlessRun;

class PsdLayersRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram;
        mHome.WriteFile("layers.psd", nPsdLayers::OnePixelLayers(2000, 2000, 32767));
    }
    std::string Script() const
    {
        return "vl_projectnew 'kept' 64 48\n"
               "print 'begin'\n"
               "vl_loadproject '" + (mHome / "layers.psd") + "'\n"
               "print 'loaded [' result ']'\n"
               "vl_getprojectname\n"
               "print 'name' result\n"
               "vl_quit\n";
    }

    TempFolder mHome;
};

} // namespace

TEST_F(PsdLayersRun, AQuitStopsTheReadingAtOnce)
{
    Configuration(mHome, Script());
    Finished const f = RunHeadless(mHome, "begin", 120);
    EXPECT_EQ(f.status, 0) << f.err;
    ASSERT_GE(f.afterSignal, 0.0) << f.err;
    EXPECT_LT(f.cpuAfterSignal, 5.0 * kSanitizerSlowdown) << f.err;
    EXPECT_EQ(Count(f.err, "Loading stopped: the program is quitting. The project is not opened."), 1u) << f.err;
}

TEST_F(PsdLayersRun, AMachineThatCannotHoldTheLayersRefusesTheDocumentOnce)
{
    ASSERT_EQ(::access(VELMORA_SMALLMACHINE, R_OK), 0) << VELMORA_SMALLMACHINE;
    ScopedEnv preload{"LD_PRELOAD", VELMORA_SMALLMACHINE};
    ScopedEnv machine{"VELMORA_TEST_MACHINE_MIB", "384"};
    Configuration(mHome, Script());
    Finished const f = RunHeadless(mHome, "", 120);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(Count(f.err, "Not enough memory"), 1u) << f.err;
    EXPECT_NE(f.err.find("loaded [ -1 ]"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("name kept"), std::string::npos) << f.err;
    // Nothing of the layers was made: the peak stays far below the program's
    // own without the document plus what the layers would hold (747 MB).
    Configuration(mHome, "vl_projectnew 'kept' 64 48\nvl_quit\n");
    Finished const bare = RunHeadless(mHome, "", 120);
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_LT(f.maxRssKb - bare.maxRssKb, 200L << 10) << f.err;
}
