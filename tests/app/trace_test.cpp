// One step of the current draw function: the tablet pen's own tool comes back
// when the pen changes, and a painting mode runs only on an editable image.
#include "app/configprefs.h"
#include "app/maitre.h"
#include "app/prefs.h"
#include "app/tabletid.h"
#include "blend/toolcontext.h"
#include "platform/pointerstate.h"
#include "project/himage.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/tooltype.h"

#include "configfixture.h"

#include <string>
#include <vector>

namespace {

// The callbacks are plain functions, so they leave their records at file scope; SetUp empties
// these before each test.
std::vector<std::string> sgSaved, sgLoaded;
int sgEvents = 0;
cPointDevice const* sgEventDevice = nullptr;

int SaveParam(NewTool*, cConfigPrefs*, char const* section)
{
    sgSaved.emplace_back(section);
    return 1;
}

int LoadParam(NewTool*, cConfigPrefs*, char const* section)
{
    sgLoaded.emplace_back(section);
    return 1;
}

void Event(NewFoncDraw* mode, cPointDevice* device)
{
    ++sgEvents;
    sgEventDevice = device;
    // Checked from inside the callback, because trace() must have set the mode's context and the
    // context's tool before the event runs.
    EXPECT_EQ(mode->Context, &HImage.ToolCtx);
    EXPECT_EQ(HImage.ToolCtx.Tool, HImage.CurrentTool);
}

class Trace : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        sgSaved.clear();
        sgLoaded.clear();
        sgEvents = 0;
        sgEventDevice = nullptr;
        FillDefaultTool(&mTool);
        mTool.Type = FindToolType(3);
        mTool.SaveParam = SaveParam;
        mTool.LoadParam = LoadParam;
        mMode.Event = Event;
        HImage.CurrentTool = &mTool;
        HImage.CurrentShape = &mMode;
        HImage.device = cPointDevice();
        // Only pen 2 9 gets a stored tool; the test with pen 11 relies on that one having none.
        SavePrefString(L"[ToolID 2 9]", L"tooltype", L"3");
        SavePrefString(L"[ToolID 2 9]", L"color", L"1 2 3");
    }
    void TearDown() override
    {
        // The tool and the mode are members of the fixture, so the globals must let go of them
        // before it is destroyed.
        HImage.CurrentTool = nullptr;
        HImage.CurrentShape = nullptr;
        HImage.device = cPointDevice();
        HImage.ToolCtx.Tool = nullptr;
        CurrentTabletID = -1;
        CurrentTabletType = 0;
        shift = ctrl = 0;
        NewBoutonG = 0;
        FreeAllToolType(); // the pens made their tool types, one of them current
        ConfigTreeTest::TearDown();
    }
    void Pen(int type, int id)
    {
        // Changes the device only; the new pen is noticed at the next trace().
        HImage.device.Kind = type;
        HImage.device.Device = id;
    }
    NewTool mTool;
    NewFoncDraw mMode;
};

TEST_F(Trace, FirstPenIsNotedWithoutSwitchingTools)
{
    Pen(2, 9);
    trace();
    EXPECT_EQ(CurrentTabletID, 9);
    EXPECT_EQ(CurrentTabletType, 2);
    // The id was still -1, so there was no earlier pen to store a tool for.
    EXPECT_TRUE(sgSaved.empty());
    EXPECT_TRUE(sgLoaded.empty());
    EXPECT_EQ(sgEvents, 1);
    EXPECT_EQ(sgEventDevice, &HImage.device);
}

TEST_F(Trace, AnotherPenStoresTheOldToolAndRestoresItsOwn)
{
    CurrentTabletType = 2;
    CurrentTabletID = 7;
    Pen(2, 9);
    trace();
    // The section carries the ids from before the change, so the save has to come before the
    // current ids are replaced.
    EXPECT_EQ(sgSaved, std::vector<std::string>{"[ToolID 2 7]"});
    EXPECT_EQ(sgLoaded, std::vector<std::string>{"[ToolID 2 9]"});
    EXPECT_EQ(CurrentTabletID, 9);

    // The same pen again switches nothing.
    trace();
    EXPECT_EQ(sgLoaded.size(), 1u);
    EXPECT_EQ(sgEvents, 2);
}

TEST_F(Trace, PenIsNotSwitchedWithAQualifierHeldForAnUnknownPenOrANonDrawingTool)
{
    CurrentTabletType = 2;
    CurrentTabletID = 7;
    shift = 1;
    Pen(2, 9);
    trace();
    EXPECT_TRUE(sgLoaded.empty());
    // The pen is noted although the held qualifier kept its tool from being loaded.
    EXPECT_EQ(CurrentTabletID, 9);
    shift = 0;

    Pen(2, 11); // nothing stored for this pen: a warning, no switch
    trace();
    EXPECT_TRUE(sgLoaded.empty());
    EXPECT_EQ(CurrentTabletID, 11);

    mTool.Type = FindToolType(1000);
    Pen(2, 9);
    trace();
    EXPECT_TRUE(sgLoaded.empty());
    // With a tool of type 1000 the new pen is not even noted: the id stays 11, unlike in the two
    // cases above.
    EXPECT_EQ(CurrentTabletID, 11);
}

TEST_F(Trace, PaintingModeWaitsForAnEditableImage)
{
    mMode.DrawsOnImage = 1; // no project: nothing is editable
    NewBoutonG = 1;
    trace();
    EXPECT_EQ(sgEvents, 0);
    // Only this flag changes while the button stays down, so the flag is what held the event back.
    mMode.DrawsOnImage = 0;
    trace();
    EXPECT_EQ(sgEvents, 1);
}

} // namespace
