// Making a shape mode current: the current one is shut down (a meta function
// too), the tool type aligned where the mode paints with brushes, and the new
// mode installed with the shared context and activated.
#pragma once

struct ToolContext;
struct SelectionMask;
struct cPointDevice;
struct FShape;
class cAuid;

int Shape_Activate_FreeHand();
int Shape_Activate_Dot();
int Shape_Activate_DotOnePoint();
int Shape_Activate_Line();
int Shape_Activate_Rectangle();
int Shape_Activate_FreeSpline();
// By CircleMode: 1 the three-point circle, any other value the ellipse.
int Shape_Activate_Ellipse();
int Shape_Activate_EllipseFill();
int Shape_Activate_Select_Ellipse();
int Shape_Activate_LineFill();
int Shape_Activate_RectFill();
int Shape_Activate_FreeSplineFill();
int Shape_Activate_FreeHandFill();
int Shape_Activate_FloodFill();
int Shape_Activate_CutRectangle();
int Shape_Activate_CutPoly();
int Shape_Activate_FreeHandCut();
int Shape_Activate_MagicWandCut();
int Shape_Activate_Select_Rect();
int Shape_Activate_Select_FHand();
int Shape_Activate_Select_FSpline();
int Shape_Activate_Select_Flood();
int Shape_Activate_Crop();
int Shape_Activate_Zoom();
int Shape_Activate_MovePan();
int Shape_Activate_Position();
int Shape_Activate_Wrap();
[[nodiscard]] int SetDefaultCutTools();
[[nodiscard]] int SetDefaultFillingTools();
// Freehand again unless the current tool is of the current brush type.
void SetDefaultCurrentTools();

int NewCustomBrushFromSelectionCut(ToolContext* ctx, SelectionMask* mask);
int NewCustomBrushFromSelection(ToolContext* ctx, SelectionMask* mask);
int NewCustomBrushFromFloodCut(ToolContext* ctx, cPointDevice* dev);
int NewCustomBrushFromFlood(ToolContext* ctx, cPointDevice* dev);
int NewCustomBrushFromFShapeCut(ToolContext* ctx, FShape* shape, int feather);
int NewCustomBrushFromFShape(ToolContext* ctx, FShape* shape, int feather);

void OpenToolAirBrush();
void OpenToolOilBrush();
void OpenToolPenBrush();
void OpenToolWetBrush();
void OpenToolPropBrush();
void OpenToolCustomBrush();
void OpenToolPencilBrush();
void OpenToolTextBrush();
void OpenToolWrapBrush();
void OpenToolSpecialBrush();
void OpenNextToolsBrush();
void OpenPrevToolsBrush();
// Makes the saved tool with that identity current; 0 when none has it.
int BinChangeTool(cAuid const& id);
