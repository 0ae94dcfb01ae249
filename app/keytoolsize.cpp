/*
 * Runs the current tool's own operations through the function pointers it carries, with the shared
 * drawing context in HImage. A tool may leave an operation null, so each pointer is tested before
 * its call.
 */
#include "app/keytoolsize.h"

#include "blend/toolcontext.h"
#include "project/himage.h"
#include "tools/newtool.h"

namespace {

void Resize(bool up, int big)
{
    NewTool* tool = HImage.CurrentTool;
    if (!tool)
        return;
    // up picks the operation, big is passed on as its last argument.
    if (auto op = up ? tool->IncreaseTool : tool->DecreaseTool)
        op(&HImage.ToolCtx, big);
}

} // namespace

void Key_IncreaseToolsSize()
{
    Resize(true, 0);
}

void Key_IncreaseToolsSize2()
{
    Resize(true, 1);
}

void Key_DecreaseToolsSize()
{
    Resize(false, 0);
}

void Key_DecreaseToolsSize2()
{
    Resize(false, 1);
}

void Key_MetaResizeTool()
{
    NewTool* tool = HImage.CurrentTool;
    if (tool && tool->MetaSize)
        tool->MetaSize(&HImage.ToolCtx, 0);
}

void Key_ResetTool()
{
    NewTool* tool = HImage.CurrentTool;
    // Unlike the other operations, this one receives the tool itself, not the context.
    if (tool && tool->ResetParam)
        tool->ResetParam(tool);
}

void Key_MouseDot()
{
    // One dot at the pointer sample: Down, Dot, the context's refresh, Up.
    NewTool* tool = HImage.CurrentTool;
    if (!tool)
        return;
    ToolContext* ctx = &HImage.ToolCtx;
    cPointDevice* dev = &HImage.device;
    // Each step is optional by itself: a tool without Down still gets its Dot and Up.
    if (tool->Down)
        tool->Down(ctx, dev, 0);
    if (tool->Dot)
        tool->Dot(ctx, dev, 1);
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
    if (tool->Up)
        tool->Up(ctx, dev, 0);
}
