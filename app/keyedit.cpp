/*
 * Wraps the clipboard, colour, gradient, guide, display and video grab commands as functions
 * without arguments, so that keys can start them. Most are a single call; the exceptions choose a
 * command by the clipboard's content, combine two calls, or first make sure that a project is
 * open.
 */
#include "app/keyedit.h"

#include "app/devicesetprefs.h"
#include "app/mainprefs.h"
#include "colour/colourkeys.h"
#include "colour/gradient/gradienteditor.h"
#include "colour/gradient/gradientlist.h"
#include "display/gridguides.h"
#include "display/overlaytoggles.h"
#include "layerpanel/lpcommands.h"
#include "project/clipboard.h"
#include "project/multiproject.h"
#include "project/selection.h"
#include "tools/brushes/apen.h"

void Key_Copy()
{
    ASelectCopy();
}

// The kind of content on the clipboard decides which paste runs. An empty clipboard or a kind
// without a case here pastes nothing.
void Key_Paste()
{
    switch (ACBGetType()) {
    case kClipImages:
        LPPasteImages();
        break;
    case kClipLayers:
        LPPasteLayers();
        break;
    case kClipKeys:
        LPPasteKeys();
        break;
    default:
        break;
    }
}

// The copy must come first, because the deletion takes away the selection's content.
void Key_Cut()
{
    ASelectCopy();
    ASelectDel();
}

void Key_SelectAll()
{
    ASelectAll();
}

void Key_SelectDel()
{
    ASelectDel();
}

// Up and down move by two and left and right by one, with the sign giving the direction. This fits
// cases laid out two to a row; another layout would need another step here.
void Key_MoveColorCaseUp()
{
    BaladeColorCase(-2);
}

void Key_MoveColorCaseDown()
{
    BaladeColorCase(2);
}

void Key_MoveColorCaseRight()
{
    BaladeColorCase(1);
}

void Key_MoveColorCaseLeft()
{
    BaladeColorCase(-1);
}

void Key_SwapABPen()
{
    // Both pens are read before either is set. Without the copies, the second call would read a
    // pen that the first had already changed.
    Pixel const a = APen, b = BPen;
    HSetBPen(a);
    HSetAPen(b);
}

void Key_NextGradient()
{
    NextGradient();
}

void Key_PrevGradient()
{
    PrevGradient();
}

void Key_LoadGradient()
{
    LoadGradientFile();
}

void Key_SaveGradient()
{
    SaveGradientFile();
}

void Key_DefaultGradient()
{
    DefaultGradient();
}

void Key_InvertGradient()
{
    InvertGradient();
}

void Key_ActiveGrid()
{
    ToggleGrid();
}

void Key_ToggleSnapGrid()
{
    ToggleSnapGrid();
}

void Key_ToggleShowGrid()
{
    ToggleShowGrid();
}

void Key_ActiveGuides()
{
    ToggleGuides();
}

void Key_ToggleSnapGuides()
{
    ToggleSnapGuides();
}

void Key_ToggleShowGuides()
{
    ToggleShowGuides();
}

// Adding guides needs a current project, while removing them is passed on without that test.
void Key_AddGuides()
{
    if (cMultiProject::Current())
        AddGuidesOnScreen();
}

void Key_RemGuides()
{
    RemGuidesOnScreen();
}

void Key_ToggleSafeArea()
{
    ToggleSafeArea();
}

void Key_ToggleShowStencil()
{
    ToggleDisplayStencil();
}

void Key_ToggleShowSelection()
{
    ToggleDisplaySelection();
}

void Key_ToggleShowPaper()
{
    ToggleDisplayPaper();
}

void Key_VideoGrab()
{
    if (cMultiProject::Current())
        VD_VideoGrab();
}

void Key_VideoGrabMode()
{
    VD_VideoGrabMode();
}

void Key_VideoGrabLenght()
{
    VD_VideoGrabLenght();
}

void Key_VideoGrabIncreaseLenght()
{
    VD_VideoGrabIncreaseLenght();
}

void Key_VideoGrabDecreaseLenght()
{
    VD_VideoGrabDecreaseLenght();
}
