#include "requester/maxireqprefs.h"

#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/himage.h"

#include <cstdlib>
#include <strings.h>

void LoadMaxiReqPrefs()
{
    char text[256];
    nPlatformHooks::LoadPrefString(L"Zoom", L"Maximize", text, L"OFF", 255);
    HImage.maximizeMode = (TextInt(text) != 0 || strncasecmp(text, "ON", 2) == 0) ? 1 : 0;
}

void SaveMaxiReqPrefs()
{
    nPlatformHooks::SavePrefString(L"Zoom", L"Maximize", HImage.maximizeMode ? L"ON" : L"OFF");
}
