#include "requester/requesterhooks.h"

#include "raster/rgbablock.h"
#include "requester/pointermessage.h"

namespace {

cRequesterHooks sgHooks;

} // namespace

void SetRequesterHooks(const cRequesterHooks& hooks)
{
    sgHooks = hooks;
}

namespace nRequesterHooks {

char const* GetFoncShortCut(char const* action)
{
    return sgHooks.getFoncShortCut ? sgHooks.getFoncShortCut(action) : nullptr;
}

int GereMessageMouse(IntuiMessage* message, int newPress)
{
    if (sgHooks.gereMessageMouse)
        return sgHooks.gereMessageMouse(message, newPress);
    const int change = PointerMessageButtons(message, newPress);
    PointerIntegerParts();
    return change;
}

void Key_Iconify()
{
    if (sgHooks.keyIconify)
        sgHooks.keyIconify();
}

void Custombrush16FromBlock(ToolContext* context, RGBABlock* block)
{
    if (sgHooks.custombrush16FromBlock)
        sgHooks.custombrush16FromBlock(context, block);
    else
        rgbablock_free(block);
}

} // namespace nRequesterHooks
