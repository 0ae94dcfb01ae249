// The video grab keys, the device panel's key and toggle, and the File menu's
// acquire line reach the device panel, the grab and the scanner.
#include "app/acquiremode.h"
#include "app/devicesetprefs.h"
#include "app/mainmenu.h"
#include "app/menuactions.h"
#include "app/paneltoggles.h"
#include "platform/videoinputs.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "raster/pivideo.h"
#include "requester/aitextbutton.h"
#include "tests/project/fakecamera.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/sanetestbackend.h"

#include "configfixture.h"
#include "panelinput.h"
#include "shippedtexts.h"
#include "tests/tools/toolstate.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class DeviceKeys : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        OpenHeadlessScreen();
        ResetVideoDevices();
        mCamera.deliverOnStart = true; // the grab takes the frame its start gives
        nDeviceSet::VideoINGrabMode = 1;
        nDeviceSet::VideoINGrabDup = 1;
        nDeviceSet::CTabs = 0;
        // Another test's panel went with its screen.
        nDeviceSet::VDeviceReq = nullptr;
        Toggle_Panel_DeviceSet = 0;
    }
    void TearDown() override
    {
        CloseVDeviceMenu();
        ResetVideoDevices();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        // The shared drawing context names the project just deleted.
        ForgetToolState();
        CloseHeadlessScreen();
        ConfigTreeTest::TearDown();
    }
    FakeCamera mCamera;
};

TEST_F(DeviceKeys, GrabKeysChangeTheSettingsOfTheCurrentDevice)
{
    // Without a device the keys change nothing.
    ASSERT_TRUE(RunKeyAction("VideoGrabMode"));
    ASSERT_TRUE(RunKeyAction("VideoGrabIncreaseLenght"));
    EXPECT_EQ(nDeviceSet::VideoINGrabMode, 1);
    EXPECT_EQ(nDeviceSet::VideoINGrabDup, 1);

    AddVideoDevice(&mCamera.record);
    SetCurrentVideoDeviceNum(0);
    RunKeyAction("VideoGrabMode");
    EXPECT_EQ(nDeviceSet::VideoINGrabMode, 0);
    RunKeyAction("VideoGrabMode");
    EXPECT_EQ(nDeviceSet::VideoINGrabMode, 1);
    RunKeyAction("VideoGrabIncreaseLenght");
    RunKeyAction("VideoGrabIncreaseLenght");
    EXPECT_EQ(nDeviceSet::VideoINGrabDup, 3);
    RunKeyAction("VideoGrabDecreaseLenght");
    EXPECT_EQ(nDeviceSet::VideoINGrabDup, 2);
    // The length asked for: typed and accepted.
    nPanelInput::Type("7");
    nPanelInput::Return();
    RunKeyAction("VideoGrabLenght");
    EXPECT_EQ(nDeviceSet::VideoINGrabDup, 7);

    // With the panel open its length field follows.
    ASSERT_TRUE(RunKeyAction("OpenDeviceSetPanel"));
    ASSERT_NE(nDeviceSet::VDeviceReq, nullptr);
    RunKeyAction("VideoGrabDecreaseLenght");
    EXPECT_EQ(AIGetTextButton(nDeviceSet::VDeviceReq, 107), cWString(L"6"));
}

TEST_F(DeviceKeys, GrabKeyPutsThePictureIntoANewLayer)
{
    cMultiProject* project = MultiProject_NewEx(8, 4, "grab", 25.0, 1.0, 0, 0);
    ASSERT_NE(project, nullptr);
    AddVideoDevice(&mCamera.record);
    SetCurrentVideoDeviceNum(0);
    nDeviceSet::VideoINGrabDup = 2;
    int const layers = project->mLayerCount;
    ASSERT_TRUE(RunKeyAction("VideoGrab"));
    EXPECT_EQ(project->mLayerCount, layers + 1);
    cLayer const* layer = project->mCurrentLayer;
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Stop() - layer->Start() + 1, 2);
}

TEST_F(DeviceKeys, PanelOpensByItsKeyAndClosesByItsToggle)
{
    ASSERT_TRUE(RunKeyAction("OpenDeviceSetPanel"));
    ASSERT_NE(nDeviceSet::VDeviceReq, nullptr);
    EXPECT_EQ(Toggle_Panel_DeviceSet, 1);
    ToggleDeviceSetPanel(); // as the display window's menu line does
    EXPECT_EQ(nDeviceSet::VDeviceReq, nullptr);
    EXPECT_EQ(Toggle_Panel_DeviceSet, 0);
}

// The acquire line of the File menu scans through SANE; its configuration
// folder decides which devices there are. SANE reads the folder's place once a
// process, so every test of the program shares one.
class AcquireLine : public DeviceKeys {
protected:
    static std::filesystem::path Sane()
    {
        static std::filesystem::path const dir =
            std::filesystem::temp_directory_path() / ("velmora-sane-app-" + std::to_string(::getpid()));
        return dir;
    }
    static void TearDownTestSuite()
    {
        ::unsetenv("SANE_CONFIG_DIR");
        std::filesystem::remove_all(Sane());
    }
    void SetUp() override
    {
        DeviceKeys::SetUp();
        std::filesystem::create_directories(Sane());
        ::setenv("SANE_CONFIG_DIR", Sane().c_str(), 1);
    }
    void TearDown() override
    {
        sgAcquireMode = kAcquireNewProject;
        DeviceKeys::TearDown();
    }
};

TEST_F(AcquireLine, WithoutADeviceTheMenuLineSaysSo)
{
    std::ofstream(Sane() / "dll.conf") << "\n";
    ShippedTexts texts;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunMenuLine(kTitleFile, 2000), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No scanner or camera was found."), std::string::npos);
}

TEST_F(AcquireLine, TheTestScannerGivesANewLayer)
{
    std::ofstream(Sane() / "dll.conf") << "test\n";
    std::ofstream(Sane() / "test.conf") << "number_of_devices 1\n"; // no device popup
    KeepSaneTestBackendLoaded();
    cMultiProject* project = MultiProject_NewEx(16, 16, "scan", 25.0, 1.0, 0, 0);
    ASSERT_NE(project, nullptr);
    sgAcquireMode = kAcquireNewLayer;
    int const layers = project->mLayerCount;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunMenuLine(kTitleFile, 2000), 1);
    std::string const said = testing::internal::GetCapturedStderr();
    if (said.find("No scanner or camera was found.") != std::string::npos ||
        said.find("30690") != std::string::npos)
        GTEST_SKIP() << "sane-backends' test device is not installed";
    EXPECT_EQ(project->mLayerCount, layers + 1) << said;
}

} // namespace
