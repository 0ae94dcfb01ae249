/*
 * Iconifies the main window by passing HImage.screen to VelmoraToIcon.
 */
#include "app/keyiconify.h"

#include "platform/screen.h"
#include "project/himage.h"

void Key_Iconify()
{
    VelmoraToIcon(HImage.screen);
}
