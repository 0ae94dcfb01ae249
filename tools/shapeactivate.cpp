/*
 * Switches the editor between shape modes and between brush types, keeping both in step through
 * the shared HImage state. Each Shape_Activate function hands an init function to Activate, which
 * ends the running mode before it installs the next one as HImage.CurrentShape. The tool openers
 * return to freehand first when the current tool is not of the current brush type, then change the
 * type and refresh the icons and the panel's tool name. The custom brush makers and BinChangeTool
 * are built from the same two steps, activating freehand and changing the tool type.
 */
#include "tools/shapeactivate.h"

#include "blend/drawmode.h"
#include "blend/toolcontext.h"
#include "core/auid.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "tools/custombrush/factories.h"
#include "tools/drawmodes.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapemodes.h"
#include "tools/shapesettings.h"
#include "tools/tooldry.h"
#include "tools/toolsettings.h"
#include "tools/tooltype.h"

void EffaceDrawPreview(NewFoncDraw*) {}

// The rectangle is ignored: the project is asked for a plain overlay refresh, and a mode that has
// no context or project yet is skipped.
void RefreshDrawPreview(NewFoncDraw* mode, int, int, int, int)
{
    if (mode && mode->Context && mode->Context->Project)
        mode->Context->Project->RefreshHud();
}

void FoncTicks(NewFoncDraw*) {}
void FoncNull(NewFoncDraw*) {}

namespace {

// Erases the current mode's preview before its own shutdown hook runs, then does the same duty for
// a mode that was set aside. Each hook is optional, so a record may leave any of them null.
void ShutDownCurrent()
{
    if (NewFoncDraw* mode = HImage.CurrentShape) {
        if (mode->EffaceDrawPreview)
            mode->EffaceDrawPreview(mode);
        // A record that was never given a context falls back to the shared one, so its preview
        // callback is still reached.
        ToolContext* ctx = mode->Context ? mode->Context : &HImage.ToolCtx;
        if (ctx->ClearPreviewCB)
            ctx->ClearPreviewCB(ctx);
        if (mode->FoncShutDown)
            mode->FoncShutDown(mode);
    }
    if (NewFoncDraw* aside = HImage.SetAsideShape) {
        // The set-aside mode becomes current before its shutdown, so a hook that reads
        // HImage.CurrentShape finds its own record there. The pointer is cleared afterwards, which
        // keeps a later switch from shutting the same mode down twice.
        HImage.CurrentShape = aside;
        if (aside->FoncShutDown)
            aside->FoncShutDown(aside);
        HImage.SetAsideShape = nullptr;
    }
}

// Puts the current tool back on CurrentToolType, for instance after a fill or selection tool was
// in use. Nothing happens when the type already matches; with no current brush type, type 0 is
// chosen.
void AlignToolType()
{
    NewTool* tool = HImage.CurrentTool;
    if (CurrentToolType) {
        if (!tool || tool->Type != CurrentToolType)
            ChangeToolType(CurrentToolType->Number, 0);
    } else {
        ChangeToolType(0, 0);
    }
}

// The common path of every mode switch, always returning 1. With align false the tool is left as
// it stands, and init must return a non-null record.
int Activate(NewFoncDraw* (*init)(), bool align)
{
    ShutDownCurrent();
    if (align)
        AlignToolType();
    // Init functions refill static records, and the new mode may share its record with the one
    // just ended. The shutdown therefore has to come first, while the old hooks are still in
    // place.
    NewFoncDraw* mode = init();
    MultiProject_PreviewClear();
    HImage.CurrentShape = mode;
    mode->Context = &HImage.ToolCtx;
    // Read after the alignment, which may have replaced the current tool. Context and tool are
    // both set before FoncActivate so that the hook can rely on them.
    HImage.ToolCtx.Tool = HImage.CurrentTool;
    if (mode->FoncActivate)
        mode->FoncActivate(mode);
    if (cMultiProject* p = HImage.ToolCtx.Project)
        p->RefreshHud();
    return 1;
}

bool CircleThreePoint()
{
    return CircleMode == 1;
}

// Gives -1 when there is no tool or it has no type. Zero would not do, since 0 is a real type
// number that OpenTool accepts.
int CurrentTypeNumber()
{
    NewTool* tool = HImage.CurrentTool;
    return tool && tool->Type ? tool->Type->Number : -1;
}

// Does nothing if that type is already current. When the current tool is already a brush of the
// current type, the shape mode is kept, so a rectangle outline stays active while the brush under
// it changes.
void OpenTool(int number)
{
    if (CurrentTypeNumber() == number)
        return;
    NewTool* tool = HImage.CurrentTool;
    if (!tool || tool->Type != CurrentToolType)
        Shape_Activate_FreeHand();
    ChangeToolType(number, 0);
    UpdateToolsIcons(number);
    if (ToolReqIsOpen() && HImage.CurrentTool)
        SetToolReqToolName(HImage.CurrentTool->Name);
}

// The order in which next and previous walk the brush types, by type number. A type left out, such
// as 1004, is not a stop.
constexpr int kCycle[] = {0, 2, 4, 1, 6, 3, 10, 11, 9, 5};
constexpr int kCycleLength = int(sizeof kCycle / sizeof kCycle[0]);

void StepTool(int direction)
{
    NewTool* tool = HImage.CurrentTool;
    if (!tool || tool->Type != CurrentToolType)
        Shape_Activate_FreeHand();
    // Read after the possible return to freehand, which may have changed the type. A number that
    // is not in kCycle leaves the tool alone.
    const int number = CurrentTypeNumber();
    for (int i = 0; i < kCycleLength; ++i)
        if (kCycle[i] == number) {
            // Adding the length keeps the index from going negative and the remainder wraps it.
            // From type 0 at index 0, a step of -1 gives (0 - 1 + 10) % 10 = 9, which is type 5; a
            // step of 1 from there returns to index 0.
            const int next = kCycle[(i + direction + kCycleLength) % kCycleLength];
            ChangeToolType(next, 0);
            UpdateToolsIcons(next);
            if (ToolReqIsOpen() && HImage.CurrentTool)
                SetToolReqToolName(HImage.CurrentTool->Name);
            return;
        }
}

// The custom-brush makers' common steps; selection: on failure the select tool.
template <class F>
int FromBrush(bool dry, bool selection, F make)
{
    // The tool is dried before the type change, while the old tool is still current. The result is
    // 1 whether or not make succeeds, so callers learn of a failure only from the tool that is
    // left current.
    if (dry)
        ToolDry(0);
    ChangeToolType(1004, 0);
    if (make())
        Shape_Activate_FreeHand();
    else
        ChangeToolType(selection ? 1005 : 1004, 0);
    return 1;
}

} // namespace

int Shape_Activate_FreeHand() { return Activate(InitNewDraw, true); }
int Shape_Activate_Dot() { return Activate(InitNewDot, true); }
int Shape_Activate_DotOnePoint() { return Activate(InitNewDotOnePoint, true); }
int Shape_Activate_Line() { return Activate(InitNewLine, true); }
int Shape_Activate_Rectangle() { return Activate(InitNewRectangle, true); }
int Shape_Activate_FreeSpline() { return Activate(InitNewFreeSpline, true); }
// CircleMode is read at the moment of activation, so changing it later has no effect on the
// running mode until one of the ellipse modes is activated again.
int Shape_Activate_Ellipse() { return Activate(CircleThreePoint() ? InitNewCircle3P : InitNewEllipse, true); }
int Shape_Activate_EllipseFill()
{
    return Activate(CircleThreePoint() ? InitNewCircle3PFill : InitNewEllipseFill, false);
}
int Shape_Activate_Select_Ellipse()
{
    return Activate(CircleThreePoint() ? InitNewCircle3PSelect : InitNewEllipseSelect, false);
}
int Shape_Activate_LineFill() { return Activate(InitNewLineFill, false); }
int Shape_Activate_RectFill() { return Activate(InitNewRectFill, false); }
int Shape_Activate_FreeSplineFill() { return Activate(InitNewFreeSplineFill, false); }
int Shape_Activate_FreeHandFill() { return Activate(InitNewFreeHandFill, false); }
int Shape_Activate_FloodFill() { return Activate(InitNewFloodFill, false); }
int Shape_Activate_CutRectangle() { return Activate(InitNewCutRectangle, false); }
int Shape_Activate_CutPoly() { return Activate(InitNewCutPoly, false); }
int Shape_Activate_FreeHandCut() { return Activate(InitNewFreeHandCut, false); }
int Shape_Activate_MagicWandCut() { return Activate(InitNewMagicWandCut, false); }
int Shape_Activate_Select_Rect() { return Activate(InitNewRectSelect, false); }
int Shape_Activate_Select_FHand() { return Activate(InitNewFHandSelect, false); }
int Shape_Activate_Select_FSpline() { return Activate(InitNewFreeSplineSelect, false); }
int Shape_Activate_Select_Flood() { return Activate(InitNewFloodSelect, false); }
int Shape_Activate_Crop() { return Activate(InitNewCropRectangle, false); }
int Shape_Activate_Zoom() { return Activate(InitNewZoom, false); }
int Shape_Activate_MovePan() { return Activate(InitNewMovePan, false); }
int Shape_Activate_Position() { return Activate(InitNewPosition, false); }
int Shape_Activate_Wrap() { return Activate(InitNewWrap, false); }

// Returns 0 when a tool of type 1004 is already current, leaving its mode untouched, and 1 when
// the cut rectangle had to be activated.
int SetDefaultCutTools()
{
    return CurrentTypeNumber() == 1004 ? 0 : Activate(InitNewCutRectangle, false);
}

int SetDefaultFillingTools()
{
    return CurrentTypeNumber() == 1001 ? 0 : Activate(InitNewRectFill, false);
}

void SetDefaultCurrentTools()
{
    NewTool* tool = HImage.CurrentTool;
    if (!tool || tool->Type != CurrentToolType)
        Shape_Activate_FreeHand();
}

// The one maker here that skips the ToolDry(0) step.
int NewCustomBrushFromSelectionCut(ToolContext* ctx, SelectionMask* mask)
{
    return FromBrush(false, true, [&] { return Custombrush16CutSelect(ctx, mask); });
}

int NewCustomBrushFromSelection(ToolContext* ctx, SelectionMask* mask)
{
    return FromBrush(true, true, [&] { return Custombrush16CopySelect(ctx, mask); });
}

int NewCustomBrushFromFloodCut(ToolContext* ctx, cPointDevice* dev)
{
    return FromBrush(true, false, [&] { return Custombrush16CutFlood(ctx, dev); });
}

int NewCustomBrushFromFlood(ToolContext* ctx, cPointDevice* dev)
{
    return FromBrush(true, false, [&] { return Custombrush16CopyFlood(ctx, dev); });
}

int NewCustomBrushFromFShapeCut(ToolContext* ctx, FShape* shape, int feather)
{
    return FromBrush(true, false, [&] { return Custombrush16CutShape(ctx, shape, feather); });
}

int NewCustomBrushFromFShape(ToolContext* ctx, FShape* shape, int feather)
{
    return FromBrush(true, false, [&] { return Custombrush16CopyShape(ctx, shape, feather); });
}

void OpenToolAirBrush() { OpenTool(0); }
void OpenToolOilBrush() { OpenTool(1); }
void OpenToolPenBrush() { OpenTool(2); }
void OpenToolWetBrush() { OpenTool(3); }
void OpenToolPropBrush() { OpenTool(4); }
void OpenToolCustomBrush() { OpenTool(5); }
void OpenToolPencilBrush() { OpenTool(6); }
void OpenToolTextBrush() { OpenTool(9); }
void OpenToolWrapBrush() { OpenTool(10); }
void OpenToolSpecialBrush() { OpenTool(11); }
void OpenNextToolsBrush() { StepTool(1); }
void OpenPrevToolsBrush() { StepTool(-1); }

// Installs a duplicate of the saved tool as its type's default, so the saved one stays unchanged.
// It returns 1 once the tool is found, even if no duplicate could be made; the type is then
// current with the default tool it had.
int BinChangeTool(cAuid const& id)
{
    NewTool* found = BinFindTool(id);
    if (!found || !found->Type)
        return 0;
    // Taken before anything is switched, so the panel's state at the time of the call decides
    // whether it is shown again at the end.
    const bool wasOpen = ToolReqIsOpen();
    CloseMetaFonction();
    NewTool* tool = HImage.CurrentTool;
    if (!tool || !tool->Type || tool->Type->Number != found->Type->Number)
        Shape_Activate_FreeHand();
    ChangeToolType(0, 0);
    UpdateToolsIcons(0);
    if (wasOpen && HImage.CurrentTool)
        SetToolReqToolName(HImage.CurrentTool->Name);
    ToolType* type = found->Type;
    ChangeToolType(type->Number, 0);
    NewTool* copy = found->Duplicate ? found->Duplicate(found) : nullptr;
    if (copy) {
        copy->Type = type;
        NewTool* previous = type->DefaultTool;
        // The swap precedes the second ChangeToolType call, so that call finds the copy as the
        // type's default tool.
        if (previous)
            type->DefaultTool = copy;
        ChangeToolType(type->Number, 1);
        if (previous) {
            // Unless KeepToolBinMode is set, the draw mode in use outlives the change of tool. If
            // the previous default had mode 3 and the saved tool has 7, the new tool is set back
            // to 3; if both had 3, nothing needs doing.
            NewTool* current = HImage.CurrentTool;
            if (!KeepToolBinMode && current && previous->DrawMode != found->DrawMode &&
                previous->DrawMode != current->DrawMode) {
                ToolDry(65546);
                current->DrawMode = previous->DrawMode;
                if (HImage.CurrentShape) {
                    // The blend function is derived from the draw mode, so it has to be looked up
                    // again once the mode has changed.
                    HImage.ToolCtx.BlendMI = GetFoncBlendMI(current->DrawMode);
                    ToolDry(10);
                }
            }
            // Deleted last, because its draw mode is still read above.
            if (previous->DeleteTool)
                previous->DeleteTool(previous, 1);
        } else {
            // The type had no default tool: the change made one; the copy is not kept.
            if (copy->DeleteTool)
                copy->DeleteTool(copy, 1);
        }
    }
    if (wasOpen)
        ToolConfig();
    return 1;
}

void ShapeModeAbort(NewFoncDraw* mode)
{
    if (mode && mode->FoncAbort)
        mode->FoncAbort(mode);
}

void ShapeModeEnter(NewFoncDraw* mode)
{
    if (mode && mode->FoncEnter)
        mode->FoncEnter(mode);
}

int ShapeModeDraws(NewFoncDraw* mode)
{
    return mode ? mode->DrawsOnImage : 0;
}
