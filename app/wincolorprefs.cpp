#include "app/wincolorprefs.h"

#include "app/himage.h"
#include "display/screenclip.h"
#include "platform/screen.h"
#include "requester/aiguicolor.h"

void LoadWinColorPrefs()
{
    AIGUIColor()->LoadUserConfig();
    if (HScreen* screen = HImage.screen)
        HClipClipRectScreen(HImage.firstReq, screen, 0, 0, screen->width, screen->height,
                            AIGUIColor()->mDesktopBackground);
}

void SaveWinColorPrefs()
{
    AIGUIColor()->SaveUserConfig();
}
