// Shape buttons and shape ids: every activation shows its button, a button
// pressed again switches variants, and a script's shape id is restored by
// running the buttons.
#include "../requester/headlessscreen.h"
#include "shippedtexts.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/himage.h"
#include "tools/mainpanel.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"
#include "tools/shapeactivate.h"
#include "tools/shapemodes.h"
#include "tools/shapesettings.h"
#include "tools/stencil.h"
#include "tools/tooltype.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, std::string> gPrefs;

// Whether the current mode is the one init makes. The variants of one shape
// share a record, so the record's name and painting flag, taken before init
// rewrites them, tell the variants apart where the pointers cannot.
::testing::AssertionResult IsMode(NewFoncDraw* (*init)())
{
    NewFoncDraw const* current = HImage.CurrentShape;
    const std::string name = current && current->Name ? current->Name : "";
    const int paints = current ? current->DrawsOnImage : -1;
    NewFoncDraw const* made = init();
    const std::string want = made && made->Name ? made->Name : "";
    const int wantPaints = made ? made->DrawsOnImage : -1;
    if (current == made && !want.empty() && name == want && paints == wantPaints)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "current \"" << name << "\" (paints " << paints << "), expected \""
                                         << want << "\" (paints " << wantPaints << ")"
                                         << (current == made ? "" : ", another record");
}

class ShapeButtons : public ::testing::Test {
protected:
    // The modes' names, which tell the variants apart.
    ShippedTexts texts;
    void SetUp() override
    {
        gPrefs.clear();
        cPlatformHooks h;
        h.loadPrefString = [](cWString const& s, cWString const& k, char* b, cWString const& def, int size) {
            const std::string key = std::string(cMBString(s).Chars()) + "/" + cMBString(k).Chars();
            auto it = gPrefs.find(key);
            const std::string v = it != gPrefs.end() ? it->second : std::string(cMBString(def).Chars());
            std::strncpy(b, v.c_str(), std::size_t(size) - 1);
            b[size - 1] = 0;
            return int(std::strlen(b));
        };
        h.savePrefString = [](cWString const& s, cWString const& k, cWString const& v) {
            gPrefs[std::string(cMBString(s).Chars()) + "/" + cMBString(k).Chars()] = cMBString(v).Chars();
            return 1;
        };
        SetPlatformHooks(h);
        Shape_Activate_FreeHand();
        CSelected = 31;
        GerePos = 1;
        ToggleBrushCut = 0;
    }
    void TearDown() override
    {
        CloseMainPanel();
        CloseShapeSettingsPanel();
        FreeAllToolType();
        HImage.CurrentShape = nullptr;
        HImage.SetAsideShape = nullptr;
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx = ToolContext{};
        // The select tool shows the stencil when it becomes current.
        HImage.stencilOn = 0;
        CSelected = 31;
        GerePos = 1;
        GereHiddenPos = -1;
        CircleMode = 0;
        gSplineMode = 0;
        SetPlatformHooks(cPlatformHooks{});
    }
};

TEST_F(ShapeButtons, ShapeIdsSwitchVariantsWhateverWasActive)
{
    EXPECT_EQ(GetCurrentShapeID(), 31);
    EXPECT_EQ(SetCurrentShapeID(-31), 1);
    EXPECT_TRUE(IsMode(InitNewFreeHandFill));
    EXPECT_EQ(GetCurrentShapeID(), -31);
    EXPECT_EQ(SetCurrentShapeID(31), 1);
    EXPECT_TRUE(IsMode(InitNewDraw));
    EXPECT_EQ(GetCurrentShapeID(), 31);

    NewFoncDraw* before = HImage.CurrentShape;
    EXPECT_EQ(SetCurrentShapeID(99), 0);
    EXPECT_EQ(SetCurrentShapeID(44), 0);
    EXPECT_EQ(HImage.CurrentShape, before);
    EXPECT_EQ(GetCurrentShapeID(), 31);

    // Negative ids of one-state buttons; from there back to a two-state one.
    EXPECT_EQ(SetCurrentShapeID(-62), 1);
    EXPECT_TRUE(IsMode(InitNewRectSelect));
    EXPECT_EQ(GetCurrentShapeID(), -62);
    EXPECT_EQ(SetCurrentShapeID(-34), 1);
    EXPECT_TRUE(IsMode(InitNewRectFill));
    EXPECT_EQ(SetCurrentShapeID(35), 1);
    EXPECT_TRUE(IsMode(InitNewEllipse));
    EXPECT_EQ(GetCurrentShapeID(), 35);
}

TEST_F(ShapeButtons, TwoStateButtonsAlternateAndTheirTwinsStartFilled)
{
    Gere_Rectangle();
    EXPECT_TRUE(IsMode(InitNewRectangle));
    Gere_Rectangle();
    EXPECT_TRUE(IsMode(InitNewRectFill));
    Gere_Rectangle();
    EXPECT_TRUE(IsMode(InitNewRectangle));

    Gere_FreeHandLine();
    Gere_RectangleFill();
    EXPECT_TRUE(IsMode(InitNewRectFill));
    EXPECT_EQ(CSelected, 34);
}

TEST_F(ShapeButtons, CutToggleCyclesFourShapes)
{
    NewFoncDraw* (*const cycle[])() = {InitNewCutRectangle, InitNewCutPoly, InitNewFreeHandCut, InitNewMagicWandCut,
                                       InitNewCutRectangle};
    for (auto expected : cycle) {
        Gere_ToggleBrushCut();
        EXPECT_TRUE(IsMode(expected));
    }
    Gere_FreeHandLine();
    Gere_ToggleBrushCut();
    EXPECT_TRUE(IsMode(InitNewCutRectangle));
}

TEST_F(ShapeButtons, CircleKindAppliesToTheSelectedButtonAtOnce)
{
    Gere_Ellipse();
    EXPECT_TRUE(IsMode(InitNewEllipse));
    CircleMode = 1;
    SelectCircleShape();
    EXPECT_TRUE(IsMode(InitNewCircle3P));
    Gere_Select_Ellipse();
    EXPECT_TRUE(IsMode(InitNewCircle3PSelect));
    CircleMode = 0;
    SelectCircleShape();
    EXPECT_TRUE(IsMode(InitNewEllipseSelect));
}

TEST_F(ShapeButtons, ShapeSettingsClampKindsOnLoad)
{
    gPrefs["ShapeSettings/CircleMode"] = "7";
    gPrefs["ShapeSettings/SplineMode"] = "-2";
    gPrefs["ShapeSettings/PantoX"] = "12";
    LoadShapeSettingsPrefs();
    EXPECT_EQ(CircleMode, 0);
    EXPECT_EQ(gSplineMode, 0);
    EXPECT_EQ(PantoX, 12);
    EXPECT_EQ(PantoY, 0);
    gPrefs["ShapeSettings/CircleMode"] = "1";
    LoadShapeSettingsPrefs();
    EXPECT_EQ(CircleMode, 1);
    SaveShapeSettingsPrefs();
    EXPECT_EQ(gPrefs["ShapeSettings/Display"], "OFF");
    EXPECT_EQ(gPrefs["ShapeSettings/PantoX"], "12");
}

class MainPanel : public ShapeButtons {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        ShapeButtons::SetUp();
    }
    void TearDown() override
    {
        ShapeButtons::TearDown();
        CloseHeadlessScreen();
    }
};

TEST_F(MainPanel, PanelFollowsActivationsMadeWhileClosed)
{
    Gere_Line();
    EXPECT_EQ(CSelected, 32);
    LoadMainPanelPrefs(); // "Display" defaults to ON
    ASSERT_TRUE(MainPanelIsOpen());
    Gere_Wrap();
    EXPECT_EQ(CSelected, 57);
    SaveMainPanelPrefs();
    EXPECT_FALSE(MainPanelIsOpen());
    EXPECT_EQ(gPrefs["MainPanel/Display"], "ON");
    EXPECT_EQ(gPrefs["MainPanel/DockingMode"], "2");
}

TEST_F(MainPanel, TheDrawingShapeKeptComesBackWithThePanelsPreferences)
{
    // Kept, the drawing shapes in either variant come back; a shape that does
    // not draw, or a damaged value, leaves freehand in use.
    struct Case {
        int kept;
        char const* stored;
        int shape;
    } const cases[] = {{-34, "-34", -34}, {30, "30", 30}, {-36, "-36", -36}, {35, "35", 35},
                       {-45, "0", 31},    {-62, "0", 31}, {99, "0", 31}};
    gPrefs["MainPanel/Display"] = "OFF";
    for (Case const& c : cases) {
        SaveShapePref(c.kept);
        EXPECT_EQ(gPrefs["MainPanel/Shape"], c.stored) << c.kept;
        EXPECT_EQ(SetCurrentShapeID(31), 1);
        LoadMainPanelPrefs();
        EXPECT_EQ(GetCurrentShapeID(), c.shape) << c.kept;
    }
    for (char const* damaged : {"x", "-99", "45"}) {
        gPrefs["MainPanel/Shape"] = damaged;
        EXPECT_EQ(SetCurrentShapeID(31), 1);
        LoadMainPanelPrefs();
        EXPECT_EQ(GetCurrentShapeID(), 31) << damaged;
    }
}

TEST_F(MainPanel, AShapeSetAsideByATemporaryOneIsStillTheUsersAndComesBackWithItsVariant)
{
    // The keeping at the end asks for the user's shape while, say, a filter's
    // handles have set it aside; the panel shows it again as it was.
    for (int const shape : {34, -34, -36}) {
        ASSERT_EQ(SetCurrentShapeID(shape), 1) << shape;
        Shape_HideSelected();
        EXPECT_EQ(GetUserShapeID(), shape);
        Shape_HideSelected(); // a second temporary shape over the first
        EXPECT_EQ(GetUserShapeID(), shape);
        Shape_ShowSelected();
        EXPECT_EQ(GetUserShapeID(), shape);
        EXPECT_EQ(GetCurrentShapeID(), shape);
        // Shown again with nothing set aside (a temporary shape's end that
        // finds none): the variant stays, and so does the shape kept.
        Shape_ShowSelected();
        EXPECT_EQ(GetUserShapeID(), shape);
    }
}

// A temporary drawing mode (a filter's preview) over the user's shape and then
// removed: the shape comes back with its variant, also when its own
// activation marks its button again on the way.
TEST_F(MainPanel, AShapeBackFromUnderATemporaryModeKeepsItsVariant)
{
    for (int const shape : {31, -31, 34}) {
        ASSERT_EQ(SetCurrentShapeID(shape), 1) << shape;
        ASSERT_NE(HImage.CurrentShape, nullptr) << shape;
        NewFoncDraw temporary{};
        temporary.Name = "temporary";
        InstallMetaFoncDraw(&temporary, false);
        EXPECT_EQ(GetUserShapeID(), shape);
        InstallMetaFoncDraw(nullptr, false);
        EXPECT_EQ(GetUserShapeID(), shape);
        EXPECT_EQ(GetCurrentShapeID(), shape);
    }
}

TEST_F(MainPanel, APanelWhoseScreenClosedUnderItCountsAsClosed)
{
    OpenMainPanel();
    ASSERT_TRUE(MainPanelIsOpen());
    CloseHeadlessScreen(); // destroys the requester without its close message
    OpenHeadlessScreen();
    EXPECT_FALSE(MainPanelIsOpen());
    DrawMainColor(); // its colour picture went with the requester
    Gere_Line();
    EXPECT_EQ(CSelected, 32);
}

} // namespace

TEST(PickColour, MixingPickBlendsTheKeptColoursTowardsTheSample)
{
    constexpr Pixel kStartA = nPixel::Make(255, 100, 100, 100), kStartB = nPixel::Make(255, 0, 0, 0);
    struct Case {
        int kind;         // the sample's pointer kind bits
        double pressure;  // the first channel, present when not negative
        int state;        // 1 left, 2 right
        int picks;        // samples of the colour
        Pixel colour;
        Pixel a, b;       // the pens afterwards
    };
    Case const cases[] = {
        // Not a mixing pointer: the pen takes the colour.
        {0, -1, 1, 1, nPixel::Make(255, 1, 2, 3), nPixel::Make(255, 1, 2, 3), kStartB},
        {4, 5.0, 2, 1, nPixel::Make(255, 1, 2, 3), kStartA, nPixel::Make(255, 1, 2, 3)},
        // Mixing without pressure: 1 % a sample, kept in doubles so that small steps add up.
        {2, -1, 1, 1, nPixel::Make(255, 200, 0, 255), nPixel::Make(255, 101, 99, 101), kStartB},
        {2, -1, 1, 3, nPixel::Make(255, 150, 150, 150), nPixel::Make(255, 101, 101, 101), kStartB},
        // Mixing by the pressure / 10 (at most all of it), into the B pen with the right button.
        {2, 2.5, 2, 1, nPixel::Make(255, 255, 128, 8), kStartA, nPixel::Make(255, 63, 32, 2)},
        {6, 10.0, 1, 1, nPixel::Make(255, 9, 8, 7), nPixel::Make(255, 9, 8, 7), kStartB},
    };
    cPointDevice const kept = HImage.device;
    for (Case const& c : cases) {
        Pixel a = kStartA, b = kStartB;
        nMainPanel::sPickRecord record{&a, &b, {100, 100, 100, 1}, {0, 0, 0, 1}};
        HImage.device = cPointDevice();
        HImage.device.Kind = c.kind;
        if (c.pressure >= 0) {
            HImage.device.Channels[cPointDevice::Pressure].Present = 1;
            HImage.device.Channels[cPointDevice::Pressure].Value = c.pressure;
        }
        for (int i = 0; i < c.picks; ++i)
            EXPECT_EQ(nMainPanel::FPickColor(&record, c.colour, c.state), 1);
        EXPECT_EQ(a, c.a) << "kind " << c.kind << ", picks " << c.picks;
        EXPECT_EQ(b, c.b) << "kind " << c.kind << ", picks " << c.picks;
    }
    HImage.device = kept;
}
