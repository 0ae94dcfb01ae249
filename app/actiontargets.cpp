// Stand-in: the brushes, custom brush, some tools, the spare-page mixer and standard
// panels are not built yet: there is nothing for these operations to act on, so each does
// nothing (ShapeModeDraws answers 0).
#include "app/actiontargets.h"

void PickABColor()
{
}

void CloseToolPanel()
{
}

void OpenMenuCoord()
{
}

void CloseCoord()
{
}

void OpenShapeSettingsPanel()
{
}

void CloseShapeSettingsPanel()
{
}

void ShapePickLayer()
{
}

void Gere_ToggleBrushCut()
{
}

void Gere_BrushCut()
{
}

void Gere_BrushCutMagicWand()
{
}

void Gere_BrushCutPoly()
{
}

void Gere_BrushCutFHand()
{
}

void Gere_FreeHandDot()
{
}

void Gere_SingleDot()
{
}

void Gere_FreeHandLine()
{
}

void Gere_FreeHandFill()
{
}

void Gere_Ellipse()
{
}

void Gere_EllipseFill()
{
}

void Gere_Line()
{
}

void Gere_LineFill()
{
}

void Gere_FloodFill()
{
}

void Gere_Spline()
{
}

void Gere_SplineFill()
{
}

void Gere_Rectangle()
{
}

void Gere_RectangleFill()
{
}

void Gere_Select_FHand()
{
}

void Gere_Select_Rect()
{
}

void Gere_Select_Ellipse()
{
}

void Gere_Select_Flood()
{
}

void Gere_Select_FSpline()
{
}

void Gere_MovePan()
{
}

void Gere_Position()
{
}

void Gere_Wrap()
{
}

void Gere_Crop()
{
}

void Gere_Zoom()
{
}

void ChangePantoPosition()
{
}

void ClearCurrentSelection()
{
}

void InvertCurrentSelection()
{
}

void ShapeModeAbort(NewFoncDraw*)
{
}

void ShapeModeEnter(NewFoncDraw*)
{
}

int ShapeModeDraws(NewFoncDraw*)
{
    return 0;
}

void ToolMouseDot(NewTool*, ToolContext*, cPointDevice*)
{
}

void ToolMetaSize(NewTool*, ToolContext*)
{
}

void ToolResetParameters(NewTool*)
{
}

void GerePICGround()
{
}

void OpenConnectionSettingsPanel()
{
}

void CloseConnectionSettingsPanel()
{
}

void CB_DoubleBrushSize()
{
}

void CB_HalfBrushSize()
{
}

void CB_ChangeHandle()
{
}

void CB_MoveCustomHandle()
{
}

void CB_AddOutLine()
{
}

void CB_DoubleBrushX()
{
}

void CB_DoubleBrushY()
{
}

void CB_BrushHalveHeight()
{
}

void CB_BrushHalveWidth()
{
}

void CB_FlipBrushX()
{
}

void CB_FlipBrushY()
{
}

void CB_RotBrush90()
{
}

void CB_MetaBrushRot()
{
}

void CB_MetaBrushSize()
{
}

void CB_OptimizeBrushSize()
{
}

void CB_OptimizeSourceBrush()
{
}

void CB_RemoveTransparency()
{
}

void CB_ChangeAnimBrush(int)
{
}

void CB_ToggleStampBrush()
{
}

void ChangePapierFlag()
{
}

void OpenEditPaper()
{
}

void CloseEditPaper()
{
}

void Key_ToggleSparePanel()
{
}
