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
    ToolContext& c = HImage.context;
    c.fieldProtect = (mode & 0x10) ? 2 : (mode & 0x20) ? 1 : 0;
    c.fieldPosition = (mode & 0x10) ? 1 : (mode & 0x20) ? 2 : 0;
}
