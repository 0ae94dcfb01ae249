// The main tool panel: one toggle button per shape mode, the pens' colour
// button, colour picking, pen swap, clear, redo and undo. Every shape mode
// shows itself here when it becomes active (the Shape_ functions); the Gere_
// functions are the buttons' commands. The button numbers, signed, are the
// shape ids of the scripts.
#pragma once

#include "core/pixel.h"

struct HReq;

extern int CSelected;       // the selected shape button
extern int GerePos;         // two-state buttons: 1 the first variant, 0 the second
extern int GereHiddenPos;   // GerePos while a temporary shape hides the selected button, else -1
extern int ToggleBrushCut;  // the cut shape the cut toggle took last (40, 43, 42, 41), or 0
extern int ShowPaletteMP;

// Opens the panel, or raises it when open: with its title bar's flash unless flash is 0
// (start-up, which shows every window anew).
void OpenMainPanel(int flash = 1);
void CloseMainPanel();
void RefreshMainPanel();
bool MainPanelIsOpen();
void CreateButton(HReq* req);
int AIMainPanelMsg(HReq* req, int message, void* data);
void DrawMainColor();
// Picks colours from the screen into the pens; 0 when cancelled (the pens
// keep their colours).
int VLPickColor(HReq* req, int gadget, Pixel* a, Pixel* b);
namespace nMainPanel {
// A pick's record: the pens it sets and their red, green, blue (and 1) as
// doubles, which a mixing pick blends towards the sampled colours.
struct sPickRecord {
    Pixel* a;
    Pixel* b;
    double keptA[4];
    double keptB[4];
};
// One sampled colour (state 1 left button, 2 right, 0 none) for the current
// pointer sample: a tablet pointer of kind bit 1 mixes (by its pressure / 10,
// else 0.01) into the kept colours, otherwise the pen takes the colour. 0 ends
// the pick.
int FPickColor(void* record, Pixel colour, int state);
} // namespace nMainPanel
void PickABColor();

// Button states, called by the shape modes as they become active.
void Shape_Dot();
void Shape_DotOnePoint();
void Shape_FreeHandLine();
void Shape_FreeHandFill();
void Shape_Line();
void Shape_LineFill();
void Shape_FreeSpline();
void Shape_FreeSplineFill();
void Shape_Rectangle();
void Shape_RectangleFill();
void Shape_Ellipse();
void Shape_EllipseFill();
void Shape_CutRectangle();
void Shape_CutPoly();
void Shape_CutFreeHand();
void Shape_CutMagicWand();
void Shape_FloodFill();
void Shape_MovePan();
void Shape_Position();
void Shape_Wrap();
void Shape_Select_Rect();
void Shape_Select_FHand();
void Shape_Select_Ellipse();
void Shape_Select_Spline();
void Shape_Select_Flood();
void Shape_Select_Crop();
void Shape_Select_Zoom();
// While a meta function holds the shape mode the selected button is hidden.
void Shape_HideSelected();
void Shape_ShowSelected();

// Button commands.
void Gere_FreeHandDot();
void Gere_SingleDot();
void Gere_FreeHandLine();
void Gere_FreeHandFill();
void Gere_Line();
void Gere_LineFill();
void Gere_Spline();
void Gere_SplineFill();
void Gere_Rectangle();
void Gere_RectangleFill();
void Gere_Ellipse();
void Gere_EllipseFill();
void Gere_FloodFill();
void Gere_BrushCut();
void Gere_BrushCutPoly();
void Gere_BrushCutFHand();
void Gere_BrushCutMagicWand();
void Gere_MovePan();
void Gere_Position();
void Gere_Wrap();
void Gere_Select_Rect();
void Gere_Select_FHand();
void Gere_Select_Ellipse();
void Gere_Select_FSpline();
void Gere_Select_Flood();
void Gere_Crop();
void Gere_Zoom();
// Cycles the cut shapes: rectangle, polygon, freehand, magic wand.
void Gere_ToggleBrushCut();
// After the circle or spline kind changed: the selected circle or spline
// button is activated again so that the new kind applies.
void SelectCircleShape();
void SelectSplineShape();

// The signed id of the current shape (negative for the second variant and
// the one-state buttons); setting runs the button logic until it holds.
int GetCurrentShapeID();
// The shape the user chose in the panel, also while a temporary shape (a
// filter's handles, a picker) has set it aside.
int GetUserShapeID();
[[nodiscard]] int SetCurrentShapeID(int id);

// Loading also brings back the drawing shape kept by SaveShapePref.
void LoadMainPanelPrefs();
void SaveMainPanelPrefs();
// Keeps a shape id for the next start: the drawing shapes (dots to ellipse,
// either variant, and flood fill) are kept; any other id keeps none.
void SaveShapePref(int id);
