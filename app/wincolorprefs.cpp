/*
 * Loads, applies and saves the colour scheme held by AIGUIColor(); the load comes first, because
 * the repaint takes its colour from the scheme.
 */
#include "app/wincolorprefs.h"

#include "platform/screen.h"
#include "project/himage.h"
#include "requester/aiguicolor.h"
#include "requester/screenclip.h"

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
