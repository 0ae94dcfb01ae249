/*
 * Offers drawing settings and tool choice as functions without argument or result for the action
 * table. The numbered mode actions share SetDrawMode, and the tool actions each open one tool or
 * step to a neighbouring one. Actions on the stencil, the paper and the image clear need a current
 * project, while those on the draw mode need a current tool; otherwise the key does nothing.
 */
#include "app/keytools.h"

#include "app/actiontargets.h"
#include "tools/custombrush/paper.h"
#include "tools/drawmodes.h"
#include "tools/imageclear.h"
#include "tools/shapeactivate.h"
#include "tools/stencil.h"
#include "app/mainprefs.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/preservemode.h"

namespace {

// The current tool's n-th draw mode (1 the first entry of its mode popup).
void SetDrawMode(int n)
{
    // Actions count modes from 1 and GetDrawModeModeNum from 0: Key_ToolMode1 asks for entry 0,
    // Key_ToolMode22 for entry 21. The number that comes back, not the position, is what selects
    // the mode.
    if (HImage.CurrentTool)
        ChangeCurrentDrawMode(GetDrawModeModeNum(n - 1));
}

} // namespace

void Key_ToggleStencil()
{
    if (cMultiProject::Current())
        ToggleStencilFlag();
}

void Key_TogglePaper()
{
    // Switches the paper flag only; the panel belongs to the paper actions of app/keypanels.cpp.
    if (cMultiProject::Current())
        ChangePapierFlag();
}

void Key_TogglePT()
{
    TogglePTrans();
}

void Key_TogglePR()
{
    TogglePRed();
}

void Key_TogglePG()
{
    TogglePGreen();
}

void Key_TogglePB()
{
    TogglePBlue();
}

void Key_Clear()
{
    if (cMultiProject::Current())
        ApplySeqClear(0);
}

void Key_ToolNextMode()
{
    // Next, previous and default mode are all changes to the current tool, hence the same test in
    // the three.
    if (HImage.CurrentTool)
        ChangeToNextMode();
}

void Key_ToolPrevMode()
{
    if (HImage.CurrentTool)
        ChangeToPreviousMode();
}

void Key_ToolDefMode()
{
    if (HImage.CurrentTool)
        ChangeToDefaultMode();
}

void Key_ToolMode1()
{
    SetDrawMode(1);
}

void Key_ToolMode2()
{
    SetDrawMode(2);
}

void Key_ToolMode3()
{
    SetDrawMode(3);
}

void Key_ToolMode4()
{
    SetDrawMode(4);
}

void Key_ToolMode5()
{
    SetDrawMode(5);
}

void Key_ToolMode6()
{
    SetDrawMode(6);
}

void Key_ToolMode7()
{
    SetDrawMode(7);
}

void Key_ToolMode8()
{
    SetDrawMode(8);
}

void Key_ToolMode9()
{
    SetDrawMode(9);
}

void Key_ToolMode10()
{
    SetDrawMode(10);
}

void Key_ToolMode11()
{
    SetDrawMode(11);
}

void Key_ToolMode12()
{
    SetDrawMode(12);
}

void Key_ToolMode13()
{
    SetDrawMode(13);
}

void Key_ToolMode14()
{
    SetDrawMode(14);
}

void Key_ToolMode15()
{
    SetDrawMode(15);
}

void Key_ToolMode16()
{
    SetDrawMode(16);
}

void Key_ToolMode17()
{
    SetDrawMode(17);
}

void Key_ToolMode18()
{
    SetDrawMode(18);
}

void Key_ToolMode19()
{
    SetDrawMode(19);
}

void Key_ToolMode20()
{
    SetDrawMode(20);
}

void Key_ToolMode21()
{
    SetDrawMode(21);
}

void Key_ToolMode22()
{
    SetDrawMode(22);
}

void Key_ToolAirBrush()
{
    OpenToolAirBrush();
}

void Key_ToolPlume()
{
    OpenToolPenBrush();
}

void Key_ToolOil()
{
    OpenToolOilBrush();
}

void Key_ToolWet()
{
    OpenToolWetBrush();
}

void Key_ToolPointe()
{
    OpenToolPropBrush();
}

void Key_ToolPencil()
{
    OpenToolPencilBrush();
}

void Key_ToolWarp()
{
    OpenToolWrapBrush();
}

void Key_ToolSpecial()
{
    OpenToolSpecialBrush();
}

void Key_ToolText()
{
    OpenToolTextBrush();
}

void Key_ToolCustom()
{
    OpenToolCustomBrush();
}

void Key_PreviousTool()
{
    OpenPrevToolsBrush();
}

void Key_NextTool()
{
    OpenNextToolsBrush();
}

void Key_ToggleDisplayTool()
{
    // Any value other than 0 becomes 0, and 0 becomes 1. Only the flag changes here; no redraw is
    // asked for.
    sgGhostBrush = sgGhostBrush ? 0 : 1;
}
