// Script commands for the pens, the palette and the fill tool's mapping words.
#include "scriptfixture.h"

#include "colour/palette.h"
#include "pluginhost/scripttoolhooks.h"
#include "tools/drawmodes.h"
#include "tools/shapeactivate.h"

#include <gtest/gtest.h>

namespace {

using ColourCommands = ScriptTest;

TEST_F(ColourCommands, PensAreOpaqueAndClamped)
{
    Script("vl_setapen 300 -5 128");
    EXPECT_EQ(Script("vl_getapen"), "255 0 128 255");
    Script("vl_setbpen 1 2");
    EXPECT_EQ(Script("[vl_getbpen][vl_setbpen 9 9 9]"), "[1 2 0 255][]");
    EXPECT_EQ(BPen, nPixel::Make(255, 9, 9, 9));
}

TEST_F(ColourCommands, PaletteCasesReadAndWrite)
{
    ColorPalette* saved = Current;
    ColorPalette* palette = NewColorPalette("script");
    ASSERT_NE(palette, nullptr);
    Current = palette;
    ASSERT_TRUE(palette->NumColor.Set(2));
    palette->Col[0] = nPixel::Make(255, 1, 2, 3);
    palette->Col[1] = nPixel::Make(255, 4, 5, 6);
    std::string const beyond = Script("vl_getpalette 2 1");

    EXPECT_EQ(Script("vl_getpalette 0 3"), "1 2 3 4 5 6 " + beyond);
    EXPECT_EQ(Script("vl_getpalette 1 0"), "4 5 6 ");
    EXPECT_EQ(Script("vl_setpalette 0 255 0 -4 77"), "0 1 2 3");
    EXPECT_EQ(palette->Col[0], nPixel::Make(255, 255, 0, 0));
    // A long read stops at what one reply holds, on a whole case.
    std::string const many = Script("vl_getpalette 0 100000");
    EXPECT_LE(many.size(), 4095u);
    EXPECT_EQ(many.back(), ' ');

    Current = saved;
    FreeColorPalette(palette);
}

TEST_F(ColourCommands, MappingWordsGoToTheTool)
{
    OpenToolPencilBrush();
    Record();
    struct Case {
        char const* line;
        char const* sent; // null: nothing sent, empty reply
    };
    for (Case c : {Case{"vl_densitymodex center", "map_xopacity center"}, {"vl_densitymodex ch", nullptr},
                   {"vl_densitymodex none", "map_xopacity off"}, {"vl_densitymodey ONE", "map_yopacity on"},
                   {"vl_densitymodey Vector", "map_yopacity vect"}, {"vl_densitymodey", nullptr}}) {
        gToolCommands.clear();
        EXPECT_EQ(Script(std::string("[") + c.line + "]"), c.sent ? "[ok]" : "[]") << c.line;
        EXPECT_EQ(gToolCommands, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{}) << c.line;
    }
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 6); // the current tool, whichever it is

    // The fill words first make the fill tool current, carrying the mode over
    // unless "toolmode" is given.
    ChangeToolType(1001, 0);
    Record();
    ChangeCurrentDrawMode(0);
    OpenToolPencilBrush();
    ChangeCurrentDrawMode(6);
    gToolCommands.clear();
    Script("vl_wrapx toolmode 1");
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 1001);
    EXPECT_EQ(HImage.CurrentTool->DrawMode, 0);
    OpenToolPencilBrush();
    Script("vl_densityon");
    EXPECT_EQ(HImage.CurrentTool->DrawMode, 6);
    Script("vl_wrapy 0");
    Script("vl_rangec");
    EXPECT_EQ(gToolCommands, (std::vector<std::string>{"map_xbrush wrap", "map_opacity 1", "map_ybrush off",
                                                       "map_gradient circle"}));
}

std::vector<double> gLine;

TEST_F(ColourCommands, OpacityCurvesTakeTheUnitSquare)
{
    cScriptToolHooks hooks;
    hooks.opacityLine = [](int vertical, double x1, double y1, double x2, double y2) {
        gLine = {double(vertical), x1, y1, x2, y2};
    };
    SetScriptToolHooks(hooks);
    Script("vl_densityx 10 200");
    EXPECT_EQ(gLine, (std::vector<double>{0, 10 / 255.0, 200 / 255.0, 11 / 255.0, 201 / 255.0}));
    Script("vl_densityliney 0 255 255");
    EXPECT_EQ(gLine, (std::vector<double>{1, 0, 1, 1, 0}));
    SetScriptToolHooks(cScriptToolHooks());
}

} // namespace
