// Plug-ins run as filters over the selected images (one undo step), and the
// aliases they publish.
#include "../tools/pagefixture.h"

#include "pluginfolder.h"

#include "pluginhost/filteralias.h"
#include "pluginhost/pifilterinfo.h"
#include "pluginhost/plugins.h"
#include "project/layerchange.h"
#include "project/multidisplay.h"
#include "project/undolist.h"
#include "tests/support/freshprocess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Strings = std::vector<std::string>;

// Runs the Blur bundle as a filter over a range of images and checks, from the words it reports in
// told, which steps it was sent and in what order. Tests choose the images through mFirst and
// mLast, which the selection hook hands to the host, and Run passes the command line on to RunDLL.
// Mounting can add reports of its own, so tests that compare a whole run mount first and then
// clear told.
class FilterRun : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        sCurrent = this;
        cProjectHooks project;
        project.lpGetImageSelection = [](int, int* first, int* last) {
            *first = sCurrent->mFirst, *last = sCurrent->mLast;
            return 1;
        };
        SetProjectHooks(project);
        mDisplay.mRefresh = [](MultiDisplay*, int, int, int, int, unsigned long) { ++sCurrent->refreshes; };
    }
    void TearDown() override
    {
        // mDisplay belongs to this fixture, so the project lets go of it before the page fixture
        // is taken down.
        mProject->mDisplays = nullptr;
        sCurrent = nullptr;
        PageTest::TearDown();
    }
    int Run(char const* words)
    {
        // RunDLL takes a writable buffer, so the words are copied into a string that lives through
        // the call.
        std::string line = words;
        return RunDLL("Blur.bundle", 0, 0, W - 1, H - 1, line.data());
    }

public:
    PlugInFolder mHost{"Blur"};
    // Refers to the list inside mHost, so it must stay declared after it.
    Strings& told = mHost.told;
    int refreshes = 0;
    // Both ends are included: 0 and 4 select five images.
    int mFirst = 0, mLast = 0;
    MultiDisplay mDisplay;
    static inline FilterRun* sCurrent = nullptr;
};

// The plug-in registers its aliases when it is first mounted in the process.
TEST_F(FilterRun, AliasesAreNamedAfterThePlugIn)
{
    // Other tests here mount the same bundle, so a process of its own is needed to be sure of a
    // first mount. It also keeps the shut-down of the plug-ins away from them.
    EXPECT_IN_FRESH_PROCESS({
        ASSERT_EQ(MountDLL("Blur.bundle"), 1);
        EXPECT_EQ(told, Strings{"aliases 1 1 0"}); // a null line is refused
        std::vector<cWString> const names = PluginsAliasNames();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_STREQ(names[0].Chars(), L"Blur/Soft");
        EXPECT_STREQ(names[1].Chars(), L"Blur/Hard");
        EXPECT_STREQ(PluginsAliasCmds()[1].Chars(), L"radius 9");
        EXPECT_EQ(PluginsAliasFiles().size(), 2u);
        // They go with the plug-ins at shut-down.
        FreeAllPlugIn();
        EXPECT_TRUE(PluginsAliasNames().empty());
        EXPECT_TRUE(PluginsAliasCmds().empty());
    });
}

TEST_F(FilterRun, ARunCoversTheSelectedImagesAsOneUndoStep)
{
    cLayer* anim = AnimLayer(nullptr, 5, 10);
    PUChangeCurrentLayer(anim, 0);
    Load(0);
    // Emptied so that the first undo below can take back nothing but the run.
    ULReset();
    mLast = 4;
    ASSERT_EQ(MountDLL("Blur.bundle"), 1);
    told.clear();
    EXPECT_EQ(Run("run"), 5);
    Strings want{"sequence 5"};
    // Image i of five starts at i / 5 and has a share of 1 / 5, so the third reports "start 0.4
    // 0.2".
    for (char const* at : {"0", "0.2", "0.4", "0.6", "0.8"})
        for (std::string s : {std::string("start ") + at + " 0.2", std::string("work"), std::string("finish")})
            want.push_back(s);
    want.push_back("sequence finish");
    EXPECT_EQ(told, want);
    EXPECT_EQ(ULUndo(), 1);
    EXPECT_EQ(ULUndo(), 0); // one step for the whole run
}

TEST_F(FilterRun, RefusedStartsAndFailedWorkEndTheRun)
{
    cLayer* anim = AnimLayer(nullptr, 5, 10);
    PUChangeCurrentLayer(anim, 0);
    Load(0);
    mLast = 4;
    ASSERT_EQ(MountDLL("Blur.bundle"), 1);
    told.clear();
    // The second image refuses its start: it gets neither work nor finish, yet the sequence is
    // still closed.
    Run("run stop=1");
    EXPECT_EQ(told, (Strings{"sequence 5", "start 0 0.2", "work", "finish", "start 0.2 0.2", "sequence finish"}));
    told.clear();
    // Here the start succeeded and the work failed, so the image still gets its finish. The
    // sequence then closes without trying the next image.
    Run("run fail=0");
    EXPECT_EQ(told, (Strings{"sequence 5", "start 0 0.2", "work", "finish", "sequence finish"}));
}

TEST_F(FilterRun, RefreshesAskedDuringARunAreIgnored)
{
    cLayer* anim = AnimLayer(nullptr, 2, 10);
    PUChangeCurrentLayer(anim, 0);
    Load(0);
    mLast = 1;
    ASSERT_EQ(MountDLL("Blur.bundle"), 1);
    mProject->mDisplays = &mDisplay;
    mProject->mDisplays->mRefresh = [](MultiDisplay*, int, int, int, int, unsigned long) {
        // Only the run's own refresh at the end may come; none while working.
        if (!sCurrent->told.empty() && sCurrent->told.back() == "work")
            ++sCurrent->refreshes;
    };
    Run("run refresh");
    EXPECT_EQ(refreshes, 0);
    // Proves that both images were worked on, so the zero above does not come from a run that did
    // nothing.
    EXPECT_EQ(std::count(told.begin(), told.end(), "work"), 2);
}

} // namespace
