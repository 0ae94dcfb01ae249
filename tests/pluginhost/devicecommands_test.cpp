// Script commands on the video devices and the recorder.
#include "hostfixture.h"

#include "core/localstring.h"
#include "display/navzoom.h"
#include "platform/videoinputs.h"
#include "pluginhost/rexxmsg.h"
#include "project/multiproject.h"

namespace {

// Each test sends a script line through Run and reads the effect from the global video settings,
// the project or the captured opacity. The video settings outlive a test, so TearDown puts them
// back to zero before the base fixture closes down.
class DeviceCommands : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        cHostHooks hooks = HostHooks();
        // Only this hook is replaced, in a copy of the current set, so the others keep working as
        // the base fixture left them.
        hooks.videoOpacity = [](int percent) { sOpacity = percent; };
        SetHostHooks(hooks);
        // -1 lies outside the percent range, so a hook that was not called can be told from an
        // opacity of 0.
        sOpacity = -1;
    }
    void TearDown() override
    {
        // The toggle flips the state, so calling it with the video already off would switch it on.
        if (NavZoomIsVideoOn())
            ToggleZoomVideo();
        SetCurrentVideoDeviceNum(0);
        SetCurrentVideoDeviceInput(0);
        SetCurrentVideoDeviceMode(0);
        SetCurrentVideoOverlayMode(0);
        HostTest::TearDown();
    }
    static std::string Run(std::string const& line)
    {
        // The message only borrows the text of the line, which must live until GereRexxMsg
        // returns; the reply is copied out before the message goes.
        RexxMsg msg;
        msg.line = line.c_str();
        GereRexxMsg(&msg);
        return msg.reply.Text();
    }
    static inline int sOpacity = -1;
};

TEST_F(DeviceCommands, TheTableHoldsEveryRow)
{
    int rows = 0;
    // The table ends at a row whose word is null, and that row is not counted.
    for (RexxCommand const* r = rcl; r->word; ++r)
        ++rows;
    EXPECT_EQ(rows, 328);
}

TEST_F(DeviceCommands, GrabsWithoutADeviceWarn)
{
    std::string const text = GetLocalString(30625);
    struct Case {
        char const* line;
        bool warns;
    };
    for (Case c : {Case{"vl_grab new", true}, {"vl_grab Current 3", true}, {"vl_grab NEWER", true},
                   {"vl_grab other 3", false}, {"vl_grab", false}}) {
        warnings.clear();
        EXPECT_EQ(Run(c.line), "");
        // The emptiness check must stand first, since it guards the index.
        EXPECT_EQ(!warnings.empty() && warnings[0] == text, c.warns) << c.line;
    }
    // A mode word longer than its area is cut, never overrun.
    warnings.clear();
    Run("[vl_grab " + std::string(5000, 'c') + " 2]");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DeviceCommands, TheVideoOutputTakesItsDeviceAndSwitches)
{
    // In order: on, device 1, input 0, mode 2, overlay 1, opacity 70.
    Run("vl_videodevice 1 1 0 2 1 70");
    EXPECT_EQ(GetCurrentVideoDeviceNum(), 1);
    EXPECT_EQ(GetCurrentVideoDeviceInput(), 0);
    EXPECT_EQ(GetCurrentVideoDeviceMode(), 2);
    EXPECT_EQ(GetCurrentVideoOverlayMode(), 1);
    EXPECT_EQ(sOpacity, 70);
    Run("vl_videodevice 0");
    EXPECT_EQ(NavZoomIsVideoOn(), 0);
    EXPECT_EQ(GetCurrentVideoDeviceNum(), 1); // only switched off
    // An opacity of 250 is held at 100.
    Run("vl_videodevice 1 0 0 0 0 250");
    EXPECT_EQ(sOpacity, 100);
    EXPECT_EQ(GetCurrentVideoDeviceNum(), 0);
}

TEST_F(DeviceCommands, RecordingsGoBesideThePathAsDeepMovies)
{
    SetCacheMemSize(std::int64_t(1) << 28);
    ASSERT_EQ(InitCaches(), 1);
    auto* project = new cMultiProject(8, 6, "rec", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(project);
    std::string const path = mFolder / "a.mov";
    Run("vl_recorder start \"" + path + "\" layer");
    EXPECT_TRUE(project->IsRecording()) << (warnings.empty() ? "" : warnings[0]);
    EXPECT_EQ(project->mRecordSource, 0);
    Run("vl_recorder mode display");
    EXPECT_EQ(project->mRecordSource, 1);
    Run("vl_recorder PAUSE");
    EXPECT_EQ(project->mRecordPaused, 1);
    Run("vl_recorder continue");
    EXPECT_EQ(project->mRecordPaused, 0);
    Run("vl_recorder stop");
    EXPECT_FALSE(project->IsRecording());
    // The extension is replaced, so a.mov is recorded as a.dip and no file appears under the given
    // name.
    EXPECT_TRUE(std::filesystem::exists(mFolder / "a.dip"));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Over-long words are cut to their areas.
    Run("vl_recorder " + std::string(3000, 's') + " x y");
    EXPECT_FALSE(project->IsRecording());
    // The global project pointer is cleared before the delete, so it never points at a freed
    // project.
    MultiProject_SetCurrentDirect(nullptr);
    delete project;
}

} // namespace
