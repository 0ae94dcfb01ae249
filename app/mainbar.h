// The main bar: icon buttons for the most used commands, panel toggles, the
// stencil, canvas docking and preserve locks, and the gauge of the current
// project's preview proxy. It floats or docks to the top or bottom edge of the
// main window, and changes placement when dragged near an edge.
// Interface thread only.
#pragma once

class cMultiProject;
struct HReq;
struct RGBABlock;

// Gadget ids.
enum : int {
    kBarNew = 10,
    kBarOpen = 20,
    kBarSave = 30,
    kBarClose = 40,
    kBarPreserveTrans = 160,
    kBarPreserveRed = 170,
    kBarPreserveGreen = 180,
    kBarPreserveBlue = 190,
    kBarGradient = 260,
    kBarPaper = 270,
    kBarGrid = 290,
    kBarGuides = 300,
    kBarStencil = 310,
    kBarNavigator = 410,
    kBarLayers = 420,
    kBarPalette = 430,
    kBarCoordinates = 450,
    kBarTools = 460,
    kBarPlayback = 470,
    kBarEffects = 480,
    kBarLightTable = 490,
    kBarCustomPanels = 500,
    kBarDragBar = 550,
    kBarCanvasDocking = 600,
    kBarGauge = 700,
};

// Placements.
enum : int {
    kBarDockedTop = 2,
    kBarDockedBottom = 3,
    kBarFloating = 4,
};

namespace nMainBar {
extern HReq* BarReq;           // null while the bar is closed
extern int DockingMode;        // kBarDockedTop, kBarDockedBottom or kBarFloating
extern int ReqX, ReqY;         // floating position
extern RGBABlock* ProxyBlock;  // the gauge's image, owned by gadget 700; null while closed
extern int NeedRedrawTimeButton;
} // namespace nMainBar

// Opens the bar, or brings it to the front.
void OpenBar();
// Closes the bar when it is open.
void CloseBar();
int AIEditMainFonc(HReq* req, int message, void* data);
// The placement a bar dragged to y takes on a screen height high.
int MainBarPlacement(int y, int height);

void LoadMainMenuBarPrefs();
void SaveMainMenuBarPrefs();

// Draws the gauge: done of total preview frames.
void DrawProxyState(int done, int total);
// A project's preview changed: the gauge is drawn again at the next tick.
void MMBProxyChange(cMultiProject* project, int);
// Shows a button of the open bar selected or not; nothing while the bar is closed.
void MainBarSetButton(int id, int on);
// The preserve locks on buttons 160 to 190.
void MainBarShowPreserveMode(int mode);
