/*
 * Shows the program's picture and one line of progress text in a panel during start-up. The
 * functions at the end share a single screen through a file-wide pointer, which opening fills and
 * closing clears. The constructor picks the picture, sizes the panel round it and hands it to a
 * button; the destructor closes the panel. A panel that fails to open leaves a screen whose panel
 * is null, which the text function checks for.
 */
#include "app/startupscreen.h"

#include "app/configmanager.h"
#include "app/localstring.h"
#include "app/velmoralogo.h"
#include "core/mbstring.h"
#include "formats/loadimage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/gaugelock.h"
#include "requester/reqlist.h"
#include "requester/waitmove.h"

#include <algorithm>

namespace {

cStartupScreen* sgCurrentStartupScreen = nullptr;

constexpr unsigned long kStartupFlags = kOpenBack | kOpenDefaultPos | kOpenNoClose | kOpenNoDepth | kOpenNoTitle;

int MessageFonc(HReq*, int, void*)
{
    return 1;
}

RGBABlock* LoadPicture(cWString const& name)
{
    cFileSystemPath const path = cConfigManager::Instance()->GetResourceDir() + L"data" + name;
    return LoadRGBABlock(path.Chars());
}

} // namespace

RGBABlock* cStartupScreen::Image()
{
    cWString localised = GetCurrentLanguage();
    localised += L".velmora_logo.jpg";
    if (RGBABlock* picture = LoadPicture(localised))
        return picture;
    if (RGBABlock* picture = LoadPicture(cWString(L"velmora_logo.jpg")))
        return picture;
    return GetVelmoraLogo();
}

cStartupScreen::cStartupScreen()
{
    LockGauge();
    RGBABlock* picture = Image();
    int const w = picture ? picture->width : 0;
    // The text line sits below at least 225 rows: a 640 x 200 picture gives a panel of 640 x 247
    // with the text from row 227, and no picture at all gives 300 x 247.
    int const h = std::max(picture ? picture->height : 0, 225);
    int const width = std::max(w, 300);
    int const height = h + 22;
    mReq = AIOpenReq(width, height, 0, 0, kStartupFlags, nullptr, MessageFonc);
    if (!mReq) {
        delete picture;
        return;
    }
    AIAddFlatButton(mReq, kStartupPicture, -1, -1, width + 2, h + 2, static_cast<char const*>(nullptr));
    // A button that takes the picture keeps it; a refused one still belongs to this function and
    // is deleted.
    if (!picture || !AIChangeButtonImage(mReq, kStartupPicture, picture, 0))
        delete picture;
    AIAddInvertButton(mReq, kStartupText, 0, h + 2, width, 20, "");
}

cStartupScreen::~cStartupScreen()
{
    // The panel may have been closed elsewhere by now, so only one that is still valid is closed
    // here.
    if (mReq && IsValidReq(mReq))
        AICloseReq(mReq);
    mReq = nullptr;
}

void StartupScreen_Open()
{
    // A screen whose panel failed to open also counts, so there is no second try until it is
    // closed.
    if (!sgCurrentStartupScreen)
        sgCurrentStartupScreen = new cStartupScreen();
}

void StartupScreen_Text(cWString const& text)
{
    if (!sgCurrentStartupScreen || !sgCurrentStartupScreen->Req())
        return;
    AISetButtonName(sgCurrentStartupScreen->Req(), kStartupText, 1, text);
    WaitMove(0);
}

void StartupScreen_Close()
{
    delete sgCurrentStartupScreen;
    sgCurrentStartupScreen = nullptr;
}

cStartupScreen* StartupScreen_Current()
{
    return sgCurrentStartupScreen;
}
