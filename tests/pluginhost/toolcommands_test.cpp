// Script commands that choose tools and draw modes, pass words to the tools,
// set the preserve flags, and drive the custom brush and the text tool.
#include "scriptfixture.h"

#include "pluginhost/metacancel.h"
#include "pluginhost/scripttoolhooks.h"
#include "tools/drawmodes.h"
#include "tools/shapeactivate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using ToolModeCommands = ScriptTest;

int Mode()
{
    return HImage.CurrentTool ? HImage.CurrentTool->DrawMode : -1;
}

TEST_F(ToolModeCommands, DrawModeWordsNumbersAndQuery)
{
    OpenToolAirBrush();
    struct Case {
        char const* word;
        int mode;
    };
    for (Case c : {Case{"hue", 8}, {"tint", 7}, {"ERASE", 6}, {"2", 6}, {"0", 0}, {"99", 0}, {"behind", 2},
                   {"multiply", 24}}) {
        ChangeCurrentDrawMode(3);
        Script(std::string("vl_setdrawmode ") + c.word + " ignored");
        EXPECT_EQ(Mode(), c.mode) << c.word;
    }
    // A word that matches nothing changes nothing.
    ChangeCurrentDrawMode(3);
    Script("vl_setdrawmode nosuchmode");
    EXPECT_EQ(Mode(), 3);

    // The reply is the name of the mode before; the query alone still turns
    // preserve transparency off.
    ChangeCurrentDrawMode(6);
    std::string const erase = GetCurrentModeName();
    PreserveTransReplaceOn();
    EXPECT_EQ(Script("vl_setdrawmode"), erase);
    EXPECT_EQ(PreserveTransReplaceTest(), 0);
    EXPECT_EQ(Mode(), 6);

    // Brush modes of the special brush select it first.
    Script("vl_setdrawmode smear");
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 11);
    EXPECT_EQ(Mode(), 10);
    // "replace" switches preserve transparency on and paints in colour mode.
    Script("vl_setdrawmode replace");
    EXPECT_EQ(PreserveTransReplaceTest(), 1);
    EXPECT_EQ(Mode(), 0);
}

TEST_F(ToolModeCommands, ToolsCarryTheDrawModeOverUnlessToolmode)
{
    OpenToolAirBrush();
    ChangeCurrentDrawMode(6);
    Script("vl_pen");
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 2);
    EXPECT_EQ(Mode(), 6);

    OpenToolAirBrush();
    ChangeCurrentDrawMode(0);
    OpenToolPenBrush();
    ChangeCurrentDrawMode(3);
    OpenToolAirBrush();
    Script("vl_inkpen toolmode");
    EXPECT_EQ(Mode(), 3); // the pen's own mode

    // "toolmode" after the tool was chosen also keeps the new tool's mode.
    OpenToolWetBrush();
    ChangeCurrentDrawMode(9);
    Script("vl_airbrush toolmode toolmode");
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 0);
    EXPECT_EQ(Mode(), 0);
    OpenToolWetBrush();
    Script("vl_airpen");
    EXPECT_EQ(Mode(), 9);

    // The rest of the line goes to the tool, whose answer is the reply.
    Record();
    EXPECT_EQ(Script("vl_airbrush toolmode size 5"), "ok");
    EXPECT_EQ(gToolCommands, std::vector<std::string>{"size 5"});
}

TEST_F(ToolModeCommands, PreserveRepliesTheOldFlagsAndSetsTheNamedChannels)
{
    EXPECT_EQ(Script("vl_preserve red blue"), "None ");
    EXPECT_EQ(GetCurrentPreserveMode(), 10);
    EXPECT_EQ(Script("vl_preserve"), "Red Blue ");
    EXPECT_EQ(GetCurrentPreserveMode(), 10);
    EXPECT_EQ(Script("vl_preserve Alpha green none Blu"), "Red Blue ");
    EXPECT_EQ(GetCurrentPreserveMode(), 0); // "Blu" is no channel word
    Script("vl_preserve alphas");
    EXPECT_EQ(Script("[vl_preserve][vl_preserve none]"), "[Alpha ][Alpha ]");
    EXPECT_EQ(GetCurrentPreserveMode(), 0);
}

TEST_F(ToolModeCommands, ParameterWordsReachTheTool)
{
    struct Case {
        char const* line;
        int type;
        char const* sent;
    };
    for (Case c : {
             Case{"vl_brushrotate 0 -5", 5, "rotate 270.000000"},
             {"vl_brushrotate 1 1", 5, "rotate 45.000000"},
             {"vl_brushrotate 0 0", 5, "rotate 90.000000"},
             {"vl_brushstretch 40.7 -3", 5, "width 40 height -3"},
             {"vl_brushpower toolmode 55.5", 5, "opacity 55.500000"},
             {"vl_airpower 12", 0, "power 12.000000"},
             {"vl_pointpower", 4, "power 0.000000"},
         }) {
        // The tool is made current by the command; record on the type's tool.
        ChangeToolType(c.type, 0);
        Record();
        OpenToolAirBrush();
        if (c.type == 0)
            OpenToolWetBrush();
        gToolCommands.clear();
        EXPECT_EQ(Script(c.line), "ok") << c.line;
        EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), c.type) << c.line;
        EXPECT_EQ(gToolCommands, std::vector<std::string>{c.sent}) << c.line;
    }

    // The smoothing goes to the tool of the cut shape mode.
    ChangeToolType(1004, 0);
    Record();
    OpenToolPencilBrush();
    Record();
    NewFoncDraw* before = HImage.CurrentShape;
    gToolCommands.clear();
    EXPECT_EQ(Script("vl_smoothedge 3"), "ok");
    EXPECT_NE(HImage.CurrentShape, before);
    EXPECT_EQ(gToolCommands, std::vector<std::string>{"smooth 3"});
}

TEST_F(ToolModeCommands, ActiveToolShapeAndInputMode)
{
    EXPECT_EQ(Script("vl_getactivetool"), "vl_nop");
    OpenToolPencilBrush();
    Record();
    EXPECT_EQ(Script("vl_getactivetool"), "ok");
    EXPECT_EQ(gToolCommands, std::vector<std::string>{"backup"});
    ChangeToolType(1001, 0);
    EXPECT_EQ(Script("vl_getactivetool"), "vl_nop");

    EXPECT_EQ(Script("[vl_getactiveshape]"), HImage.CurrentShape && HImage.CurrentShape->Name
                                              ? "[" + std::string(HImage.CurrentShape->Name) + "]"
                                              : "[]");
    EXPECT_EQ(Script("[vl_strokesize]"), "[0]"); // no current path

    CancelMeta = 0;
    EXPECT_EQ(Script("[vl_selectshapetool]"), "[]");
    EXPECT_EQ(CancelMeta, 1);
    CancelMeta = 0;
}

// The custom brush and text tool through the shell's hooks.
struct Calls {
    std::vector<std::string> seen;
    double previous = 0;
};
Calls gCalls;

TEST_F(ToolModeCommands, BrushAndTextCommandsUseTheShellsTools)
{
    gCalls = Calls{};
    cScriptToolHooks hooks;
    hooks.setHandle = [](int x, int y) { gCalls.seen.push_back("handle " + std::to_string(x) + " " + std::to_string(y)); };
    hooks.saveBrush = [](char const* path, int) {
        gCalls.seen.push_back(std::string("save ") + path);
        return -36;
    };
    hooks.textSet = [](eScriptTextOption option, double value) {
        gCalls.seen.push_back("set " + std::to_string(int(option)) + " " + std::to_string(value));
        double const old = gCalls.previous;
        gCalls.previous = value;
        return old;
    };
    SetScriptToolHooks(hooks);

    EXPECT_EQ(Script("[vl_handle 3.9 -2.5]"), "[]");
    // Blanks inside the name stay; a relative name is the working folder's.
    EXPECT_EQ(Script("vl_savebrush   my brush.png"), "ERROR -36");
    EXPECT_EQ(Script("vl_vfrotate 90"), "0.000000");
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 9);
    EXPECT_EQ(Script("vl_vfrotate 0"), "90.000000");
    EXPECT_EQ(Script("vl_vfouline 2.7"), "0");
    std::string const saved = "save " + (std::filesystem::current_path() / "my brush.png").string();
    EXPECT_EQ(gCalls.seen,
              (std::vector<std::string>{"handle 3 -2", saved, "set 1 90.000000", "set 1 0.000000", "set 6 2.000000"}));

    // Empty names fail before anything is asked; without the shell's brush
    // a load fails too.
    EXPECT_EQ(Script("[vl_loadbrush   ][vl_savebrush][vl_loadbrushanim]"), "[ERROR -1][ERROR -1][ERROR -1]");
    EXPECT_EQ(Script("vl_loadbrush brush.png"), "ERROR -1");
    EXPECT_EQ(Script("vl_brushinfo"), "0 0 0 0 0 0 0");
    SetScriptToolHooks(cScriptToolHooks());
}

} // namespace
