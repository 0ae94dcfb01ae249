#include "app/keyiconify.h"

#include "app/himage.h"
#include "platform/screen.h"

void Key_Iconify()
{
    VelmoraToIcon(HImage.screen);
}
