// Until the start panel exists, the first project takes the [Config] page size.
#include "app/prefs.h"
#include "app/startmenu.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "raster/rgbablock.h"

#include "configfixture.h"

namespace {

class StartMenu : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        ASSERT_EQ(MultiProject_Init(), 1);
    }
    void TearDown() override
    {
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ConfigTreeTest::TearDown();
    }
};

TEST_F(StartMenu, FirstProjectTakesTheConfiguredPageSize)
{
    struct Case {
        wchar_t const* width;
        wchar_t const* height;
        int w, h;
    } const cases[] = {
        {L"320", L"200", 320, 200},
        {L"", L"", 640, 480},       // not set
        {L"0", L"-5", 640, 480},    // not a page side
        {L"abc", L"99999", 640, 480},
    };
    for (auto const& c : cases) {
        SavePrefString(L"Config", L"PageWidth", c.width);
        SavePrefString(L"Config", L"PageHeight", c.height);
        ASSERT_EQ(OpenStartMenu(), 1);
        cMultiProject* project = cMultiProject::Current();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->mWidth, c.w);
        EXPECT_EQ(project->mHeight, c.h);
        EXPECT_EQ(HImage.page->width, c.w);
        // The empty project it replaces is gone.
        EXPECT_EQ(cMultiProject::ProjectCount(), 1);
    }
}

} // namespace
