/*
 * Turns brush, shape, selection and view operations into functions without argument or result,
 * callable from the action table. Most pass straight on to the function that does the work. The
 * actions that need a project, a selection mask or a current shape check for it first and do
 * nothing without it. The four that make a brush or a layer from the selection share WithSelection
 * and differ only in the operation they hand to it.
 */
#include "app/keyshapes.h"

#include "app/actiontargets.h"
#include "tools/mainpanel.h"
#include "tools/shapesettings.h"
#include "tools/newlayerselection.h"
#include "tools/selection.h"
#include "tools/shapeactivate.h"
#include "project/himage.h"
#include "project/multiproject.h"

namespace {

// Runs op with the drawing context and the selection mask, when there is one.
void WithSelection(int (*op)(ToolContext*, SelectionMask*))
{
    // The project is tested before the mask is asked for, so op runs only with both a project and
    // a mask.
    if (!cMultiProject::Current())
        return;
    // The result of op is dropped, since a key action has no caller to return it to.
    if (SelectionMask* mask = GetSelectionMask())
        op(&HImage.ToolCtx, mask);
}

} // namespace

void Key_ToggleCutBrush()
{
    Gere_ToggleBrushCut();
}

void Key_CutBrushRectangle()
{
    Gere_BrushCut();
}

void Key_CutBrushMagic()
{
    Gere_BrushCutMagicWand();
}

void Key_CutBrushPoly()
{
    Gere_BrushCutPoly();
}

void Key_CutBrushFreeHand()
{
    Gere_BrushCutFHand();
}

void Key_DoubleBrush()
{
    CB_DoubleBrushSize();
}

void Key_HalfBrush()
{
    CB_HalfBrushSize();
}

void Key_ChangeBrushHandle()
{
    CB_ChangeHandle();
}

void Key_MoveBrushHandle()
{
    CB_MoveCustomHandle();
}

void Key_OutlineBrush()
{
    CB_AddOutLine();
}

void Key_DoubleBrushX()
{
    CB_DoubleBrushX();
}

void Key_DoubleBrushY()
{
    CB_DoubleBrushY();
}

void Key_BrushHalveHeight()
{
    CB_BrushHalveHeight();
}

void Key_BrushHalveWidth()
{
    CB_BrushHalveWidth();
}

void Key_FlipBrushX()
{
    CB_FlipBrushX();
}

void Key_FlipBrushY()
{
    CB_FlipBrushY();
}

void Key_RotBrush90()
{
    CB_RotBrush90();
}

void Key_RotBrush270()
{
    CB_RotBrush90();
}

void Key_RotateBrush()
{
    CB_MetaBrushRot();
}

void Key_SelectResizeBrush()
{
    CB_MetaBrushSize();
}

void Key_OptimizeBrush()
{
    CB_OptimizeBrushSize();
}

void Key_OptimizeSourceBrush()
{
    CB_OptimizeSourceBrush();
}

void Key_BrushRemoveTrans()
{
    CB_RemoveTransparency();
}

void Key_AnimBrushNextImage()
{
    // 1 steps forward through the images of the animated brush, -1 in Key_AnimBrushPrevImage steps
    // back.
    CB_ChangeAnimBrush(1);
}

void Key_AnimBrushPrevImage()
{
    CB_ChangeAnimBrush(-1);
}

void Key_ToggleStampBrush()
{
    CB_ToggleStampBrush();
}

// Enters the mode of the current shape again. A shape for which ShapeModeDraws is false gets in
// even when the image is not editable, because the condition is then settled by its first half.
void Key_ShapeApply()
{
    NewFoncDraw* mode = HImage.CurrentShape;
    cMultiProject* project = cMultiProject::Current();
    // Both are needed below: the shape is handed on and the project is asked about its image.
    if (!mode || !project)
        return;
    // A shape that paints is applied only to an image that may be painted.
    if (!ShapeModeDraws(mode) || project->CurrentImageIsEditable())
        ShapeModeEnter(mode);
}

void Key_ShapeFreeHandDot()
{
    Gere_FreeHandDot();
}

void Key_ShapeSingleDot()
{
    Gere_SingleDot();
}

void Key_ShapeFreeHandLine()
{
    Gere_FreeHandLine();
}

void Key_ShapeFreeHandFill()
{
    Gere_FreeHandFill();
}

void Key_ShapeEllipse()
{
    Gere_Ellipse();
}

void Key_ShapeEllipseFill()
{
    Gere_EllipseFill();
}

void Key_ShapeLine()
{
    Gere_Line();
}

// The filled polygon is the filled form of the line shape, hence Gere_LineFill.
void Key_ShapePolyFill()
{
    Gere_LineFill();
}

void Key_ShapeFlood()
{
    Gere_FloodFill();
}

void Key_ShapeSpline()
{
    Gere_Spline();
}

void Key_ShapeSplineFill()
{
    Gere_SplineFill();
}

void Key_ShapeRectangle()
{
    Gere_Rectangle();
}

void Key_ShapeRectangleFill()
{
    Gere_RectangleFill();
}

void Key_SelectShapeFreeHand()
{
    Gere_Select_FHand();
}

void Key_SelectShapeRect()
{
    Gere_Select_Rect();
}

void Key_SelectShapeEllipse()
{
    Gere_Select_Ellipse();
}

void Key_SelectShapeFlood()
{
    Gere_Select_Flood();
}

void Key_SelectShapeSpline()
{
    Gere_Select_FSpline();
}

void Key_SelectClear()
{
    // Clearing and inverting need a project but no existing mask, so they do not go through
    // WithSelection.
    if (cMultiProject::Current())
        ClearCurrentSelection();
}

void Key_SelectInvert()
{
    if (cMultiProject::Current())
        InvertCurrentSelection();
}

void Key_SelectionCopyToBrush()
{
    WithSelection(NewCustomBrushFromSelection);
}

// Differs from Key_SelectionCopyToBrush only in the operation passed; the layer pair below follows
// the same pattern.
void Key_SelectionCutToBrush()
{
    WithSelection(NewCustomBrushFromSelectionCut);
}

void Key_SelectionCopyToNewLayer()
{
    WithSelection(NewLayerFromSelection);
}

void Key_SelectionCutToNewLayer()
{
    WithSelection(NewLayerFromSelectionCut);
}

void Key_Pan()
{
    Gere_MovePan();
}

void Key_Position()
{
    Gere_Position();
}

void Key_Wrap()
{
    Gere_Wrap();
}

void Key_ChangePanto()
{
    ChangePantoPosition();
}

void Key_Crop()
{
    Gere_Crop();
}

void Key_Zoom()
{
    Gere_Zoom();
}
