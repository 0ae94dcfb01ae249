#include "app/devicesetprefs.h"

#include "app/paneltoggles.h"
#include "app/prefs.h"
#include "core/wstring.h"
#include "requester/reqplace.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace nDeviceSet {

HReq* VDeviceReq = nullptr;
int ReqX = 0, ReqY = 0;
int VideoINGrabMode = 1;
int VideoINGrabDup = 1;
int VideoINGrabFix = 0;
int VideoOUTEnable = 0;
int VideoOUTKeyer = 0;
int VideoOUTSizeMode = 1;
int VideoDevNum = 0, VideoDevInput = 0, VideoDevMode = 0, VideoDevOverlay = 0;

} // namespace nDeviceSet

namespace {

constexpr int kPanelWidth = 186, kPanelHeight = 182;
constexpr int kText = 255;

cWString Number(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return cWString(text, cWString::eUTF8);
}

int Read(wchar_t const* key, int def)
{
    char text[kText];
    LoadPrefString(L"DeviceSet", key, text, Number(def), kText);
    return std::atoi(text);
}

void Write(wchar_t const* key, int value)
{
    SavePrefString(L"DeviceSet", key, Number(value));
}

} // namespace

void LoadDeviceSetPrefs()
{
    using namespace nDeviceSet;
    int x = 0, y = 0;
    AIReqDefaultPos(&x, &y, kPanelWidth, kPanelHeight);
    ReqX = Read(L"WIN_X", x);
    ReqY = Read(L"WIN_Y", y);
    VideoINGrabDup = Read(L"VideoGrab", 1);
    VideoINGrabMode = Read(L"VideoINGrabMode", 1);
    VideoINGrabFix = Read(L"VideoINGrabFix", 0);
    VideoOUTSizeMode = Read(L"VideoOUTSizeMode", 1);
    VideoOUTEnable = Read(L"VideoOUTEnable", 0) ? 1 : 0;
    VideoOUTKeyer = Read(L"VideoOUTKeyer", 0) ? 1 : 0;
    VideoDevNum = Read(L"VideoDevNum", VideoDevNum);
    VideoDevInput = Read(L"VideoDevInput", VideoDevInput);
    VideoDevMode = Read(L"VideoDevMode", VideoDevMode);
    VideoDevOverlay = Read(L"VideoDevOverlay", VideoDevOverlay);
    char text[kText];
    LoadPrefString(L"DeviceSet", L"Display", text, L"OFF", kText);
    Toggle_Panel_DeviceSet = strcasecmp(text, "ON") == 0 ? 1 : 0;
}

void SaveDeviceSetPrefs()
{
    using namespace nDeviceSet;
    Write(L"WIN_X", ReqX);
    Write(L"WIN_Y", ReqY);
    Write(L"VideoDevNum", VideoDevNum);
    Write(L"VideoDevInput", VideoDevInput);
    Write(L"VideoDevMode", VideoDevMode);
    Write(L"VideoGrab", VideoINGrabDup);
    Write(L"VideoINGrabMode", VideoINGrabMode);
    Write(L"VideoINGrabFix", VideoINGrabFix);
    Write(L"VideoOUTSizeMode", VideoOUTSizeMode);
    Write(L"VideoOUTEnable", VideoOUTEnable);
    Write(L"VideoOUTKeyer", VideoOUTKeyer);
    Write(L"VideoDevOverlay", VideoDevOverlay);
    SavePrefString(L"DeviceSet", L"Display", VDeviceReq ? L"ON" : L"OFF");
}
