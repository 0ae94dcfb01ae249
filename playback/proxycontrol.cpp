#include "playback/proxycontrol.h"

cPPreview* CurrentProjectPreview()
{
    return nullptr;
}

void ProxyRun(cPPreview*)
{
}

void ProxyStop(cPPreview*)
{
}

void ProxyRender(cPPreview*)
{
}
