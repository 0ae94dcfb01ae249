#include "colour/gradient/gradienthooks.h"

namespace {
cGradientHooks sgHooks;
}

void SetGradientHooks(cGradientHooks const& hooks)
{
    sgHooks = hooks;
}

namespace nGradientHooks {

Pixel APen()
{
    return sgHooks.getAPen ? sgHooks.getAPen() : nPixel::Make(255, 0, 0, 0);
}

Pixel BPen()
{
    return sgHooks.getBPen ? sgHooks.getBPen() : nPixel::Make(255, 255, 255, 255);
}

void ToolDry(int code)
{
    if (sgHooks.toolDry)
        sgHooks.toolDry(code);
}

cFileConfig* ConfigFile()
{
    return sgHooks.configFile ? sgHooks.configFile() : nullptr;
}

int ChooseFile(cWString& path, cWString const& pattern, char const* title, int save)
{
    return sgHooks.chooseFile ? sgHooks.chooseFile(path, pattern, title, save) : 0;
}

} // namespace nGradientHooks
