#include "app/keytoolsize.h"

#include "app/actiontargets.h"
#include "project/himage.h"
#include "tools/newtool.h"

namespace {

void Resize(bool up, int big)
{
    NewTool* tool = HImage.CurrentTool;
    if (!tool)
        return;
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
    if (NewTool* tool = HImage.CurrentTool)
        ToolMetaSize(tool, &HImage.ToolCtx);
}

void Key_ResetTool()
{
    if (NewTool* tool = HImage.CurrentTool)
        ToolResetParameters(tool);
}

void Key_MouseDot()
{
    if (NewTool* tool = HImage.CurrentTool)
        ToolMouseDot(tool, &HImage.ToolCtx, &HImage.device);
}
