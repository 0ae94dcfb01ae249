// A plug-in that takes the pointer on the canvas: the shapes it is sent, the
// refreshes and keys it asks for, and its overlay commands.
#include "hostfixture.h"

#include "platform/pointerstate.h"
#include "pluginhost/metaplugin.h"
#include "pluginhost/plugins.h"
#include "project/multiproject.h"
#include "project/refreshscreen.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"

namespace {

// Plays pointer strokes to the MetaA and MetaB bundles and compares the messages they report in
// warnings with those expected. Run makes a bundle install or close itself as the meta plug-in;
// Event then sets the global pointer state and calls the installed function, so an install has to
// come first. Coordinates in the messages are in units of 1/65536 pixel. Since this state is
// global, TearDown ends the meta plug-in and resets the pointer before the host fixture goes.
class MetaPlugIns : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        AddBundle("MetaA");
        AddBundle("MetaB");
        // The shape in use before a plug-in takes the pointer; closing the plug-in has to bring it
        // back.
        HImage.CurrentShape = &mUser;
    }
    void TearDown() override
    {
        CloseMetaFonctionNoDry();
        // mUser goes with the fixture, so the global must not keep its address.
        HImage.CurrentShape = nullptr;
        HImage.SetAsideShape = nullptr;
        BoutonG = BoutonD = shift = ctrl = 0;
        FX = FY = 0;
        Pression = 0;
        HostTest::TearDown();
    }
    int Run(char const* plugin, std::string line) { return RunDLL(plugin, 0, 0, W - 1, H - 1, line.data()); }
    // One pointer event at (x, y) pixels.
    void Event(int x, int y, int left, int pressure = 255)
    {
        // One pixel is 65536 units: x = 10 becomes 655360, and y = -3 becomes -196608.
        FX = x * 65536;
        FY = y * 65536;
        BoutonG = left;
        Pression = pressure;
        // A failed assertion leaves this function before the null call below, but the calling test
        // goes on.
        ASSERT_NE(GetMeta(), nullptr);
        GetMeta()();
    }
    NewFoncDraw mUser;
};

TEST_F(MetaPlugIns, ShapesAreSentOnRelease)
{
    struct Case {
        int kind;
        std::vector<std::vector<int>> samples; // x, y, left, shift
        std::string sent;
    };
    // The message number is 1001 plus the kind. With shift, kind 3 stretches the shorter side to
    // the longer and keeps its sign: (10, -3) is sent as (10, -10). Without shift it ignores the
    // release at (12, 12) and keeps the last pressed point. Kind 4 does use the release: (3, 4)
    // gives a distance of 5, or 327680. Kind 5 sends the start and the distances 3 and 4; kind 0
    // sends just the point of the press.
    for (Case const& c : {
             Case{3, {{0, 0, 1, 0}, {10, -3, 1, 1}, {10, -3, 0, 1}}, "1004 0 0 655360 -655360 1"},
             Case{3, {{0, 0, 1, 0}, {10, -3, 1, 0}, {12, 12, 0, 0}}, "1004 0 0 655360 -196608 1"},
             Case{4, {{0, 0, 1, 0}, {1, 1, 1, 0}, {3, 4, 0, 0}}, "1005 0 0 327680 1"},
             Case{5, {{2, 2, 1, 0}, {5, -2, 1, 0}, {5, -2, 0, 0}}, "1006 131072 131072 196608 262144 1"},
             Case{2, {{1, 2, 1, 0}, {7, 9, 1, 0}, {7, 9, 0, 0}}, "1003 65536 131072 458752 589824 1"},
             Case{0, {{4, 5, 1, 0}, {6, 6, 1, 0}, {6, 6, 0, 0}}, "1001 262144 327680 1"},
         }) {
        ASSERT_EQ(Run("MetaA.bundle", "install " + std::to_string(c.kind)), 0) << "the dispatcher answers 0";
        ASSERT_EQ(GetMeta(), GereMetaPlugIn);
        // Cleared after the install, so that the comparison sees the stroke alone.
        warnings.clear();
        for (std::vector<int> const& s : c.samples) {
            shift = s[3];
            Event(s[0], s[1], s[2]);
        }
        EXPECT_EQ(warnings, std::vector<std::string>{c.sent}) << c.kind;
    }
}

TEST_F(MetaPlugIns, FreehandStrokesAreInterpolated)
{
    Run("MetaA.bundle", "install 1");
    warnings.clear();
    Event(0, 0, 1, 100);
    // Nothing is sent for this sample yet: the curve waits for a third point, whose midpoint with
    // this one is (10 + 20) / 2 = 15, or 983040 units.
    Event(10, 0, 1, 120);
    EXPECT_EQ(warnings, std::vector<std::string>{"1002 0 0 1 100"}); // the press only
    Event(20, 0, 1, 140);
    // Straight: not split; midway between the last two, the curve start's pressure.
    EXPECT_EQ(warnings.back(), "1002 983040 0 1 100");
    // The release sends the last position, 20 × 65536 = 1310720, with -1 and no pressure.
    Event(20, 0, 0, 0);
    EXPECT_EQ(warnings.back(), "1002 1310720 0 -1");

    // Without interpolation every sample goes out as it comes.
    Run("MetaA.bundle", "install 0x20001");
    warnings.clear();
    // The install word is kind 1 with bit 0x20000 set. Three events now give three messages, and
    // the pressed ones carry their own pressure, 9 and 8.
    Event(1, 1, 1, 9);
    Event(2, 2, 1, 8);
    Event(2, 2, 0);
    EXPECT_EQ(warnings, (std::vector<std::string>{"1002 65536 65536 1 9", "1002 131072 131072 1 8",
                                                  "1002 131072 131072 -1"}));
}

TEST_F(MetaPlugIns, CurvesSettleOnBadSamplesAndDeepSplits)
{
    Run("MetaA.bundle", "install 1");
    BoutonG = 1;
    Event(0, 0, 1);
    warnings.clear();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // A single coordinate that is not finite, here a NaN and then an infinity, drops the whole
    // curve: nothing is sent.
    ReqMetaDrawPression(0, 0, nan, 1, 2, 2, 100, 100, 100);
    ReqMetaDrawPression(0, 0, 1, 1, std::numeric_limits<double>::infinity(), 2, 100, 100, 100);
    EXPECT_TRUE(warnings.empty());
    // Far too curved to flatten: the splitting stops 12 levels down.
    ReqMetaDrawPression(0, 0, 30000, 30000, 0, 1e-9, 100, 100, 100);
    // Twelve levels of halving give at most 2 to the power 12 = 4096 pieces. More than one message
    // shows that the curve was split at all.
    EXPECT_GT(warnings.size(), 1u);
    EXPECT_LE(warnings.size(), 4096u);
}

TEST_F(MetaPlugIns, OnlyTheMetaPlugInEndsItself)
{
    Run("MetaA.bundle", "install 4");
    warnings.clear();
    // MetaB does not hold the pointer, so its close changes nothing and MetaA is sent no end
    // message.
    Run("MetaB.bundle", "close");
    EXPECT_EQ(MetaPlugIn(), PIFindPlugIn("MetaA.bundle"));
    EXPECT_TRUE(warnings.empty());
    Run("MetaA.bundle", "close");
    EXPECT_EQ(warnings, std::vector<std::string>{"1000"});
    EXPECT_EQ(MetaPlugIn(), nullptr);
    EXPECT_EQ(GetMeta(), nullptr);
    EXPECT_EQ(HImage.CurrentShape, &mUser);

    // A new meta plug-in ends the one before.
    Run("MetaA.bundle", "install 0");
    warnings.clear();
    Run("MetaB.bundle", "install 0");
    // Message 1000 tells a plug-in that its turn is over. It appears exactly once, although nobody
    // asked MetaA to close.
    EXPECT_EQ(warnings, std::vector<std::string>{"1000"});
    EXPECT_EQ(MetaPlugIn(), PIFindPlugIn("MetaB.bundle"));
}

TEST_F(MetaPlugIns, RefreshesAndKeysGoToThePlugIn)
{
    cMultiProject project(40, 30, "meta", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(&project);
    // Builds "install 524295", which is kind 7 with bit 19 set: 524288 + 7.
    Run("MetaA.bundle", std::to_string(7 | (1 << 19)).insert(0, "install "));
    warnings.clear();
    Event(3, 3, 1); // no shapes
    project.RefreshDisplay();
    ASSERT_NE(HImage.keyboardHook, nullptr);
    EXPECT_EQ(HImage.keyboardHook(36, "x", 2, 1), 5);
    // The refresh carries the project's 40 × 30 size, not the fixture's 100 × 100 page. The
    // pointer event before it left no message.
    EXPECT_EQ(warnings, (std::vector<std::string>{"1007 0 0 40 30 1", "1008 36 0 2 1 'x'"}));
    // Closing must clear both the refresh function and the key hook, or the host would go on
    // calling a plug-in that has ended.
    Run("MetaA.bundle", "close");
    EXPECT_EQ(RefreshScreenFonc, nullptr);
    EXPECT_EQ(HImage.keyboardHook, nullptr);
    // The project is local to the test, so the global pointer is cleared before it is destroyed.
    MultiProject_SetCurrentDirect(nullptr);
}

// Compares the answers that come back through RunDLL and not what is drawn, with one number below
// zero among the commands.
TEST_F(MetaPlugIns, OverlayCommandsCheckTheirData)
{
    cMultiProject project(40, 30, "hud", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(&project);
    struct Case {
        int sub;
        int answer;
    };
    // Texts and images are null here: those commands draw nothing and answer 0.
    for (Case c : {Case{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 1}, {5, 0}, {6, 0}, {-1, 0}})
        EXPECT_EQ(Run("MetaA.bundle", "hud " + std::to_string(c.sub)), c.answer) << c.sub;
    MultiProject_SetCurrentDirect(nullptr);
}

} // namespace
