#include "project/preservemode.h"

#include "project/himage.h"

namespace {

int sgPreserveMode = 0;

} // namespace

int GetCurrentPreserveMode()
{
    return sgPreserveMode;
}

void SetCurrentPreserveMode(int mode)
{
    sgPreserveMode = mode;
    ToolContext& c = HImage.ToolCtx;
    c.LineProtect = (mode & 0x10) ? 2 : (mode & 0x20) ? 1 : 0;
    c.LineProtectOther = (mode & 0x10) ? 1 : (mode & 0x20) ? 2 : 0;
    c.PreserveMode = mode;
    c.Preserve = mode != 0;
}
