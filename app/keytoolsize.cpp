#include "app/keytoolsize.h"

#include "app/actiontargets.h"
#include "project/himage.h"
#include "tools/newtool.h"

namespace {

void Resize(bool up, int big)
{
    NewTool* tool = HImage.currentTool;
    if (!tool)
        return;
    if (auto op = up ? tool->Increase : tool->Decrease)
        op(&HImage.context, big);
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
    if (NewTool* tool = HImage.currentTool)
        ToolMetaSize(tool, &HImage.context);
}

void Key_ResetTool()
{
    if (NewTool* tool = HImage.currentTool)
        ToolResetParameters(tool);
}

void Key_MouseDot()
{
    if (NewTool* tool = HImage.currentTool)
        ToolMouseDot(tool, &HImage.context, &HImage.device);
}
