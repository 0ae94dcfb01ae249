#include "app/vlmain.h"

#include "app/confirmquit.h"
#include "app/interfacehooks.h"
#include "app/prefs.h"
#include "platform/fastwarn.h"
#include "platform/intuimessage.h"
#include "platform/screen.h"
#include "platform/screendraw.h"
#include "raster/pixel.h"

#include <cstdlib>

int VLMain(int, char**)
{
    HScreen* screen = HOpenScreen(nullptr);
    if (!screen) {
        FastWarn("The main screen cannot be opened.");
        return 1;
    }
    InstallInterfaceHooks();
    screen->fillColour = nPixel::Make(255, 0, 0, 0);
    MacOSXLoadPrefs();
    HRectFill(screen, 0, 0, screen->width - 1, screen->height - 1);

    // Until the shell's panels exist, a quit request ends the program at once.
    while (!NeedConfirmQuit()) {
        Wait(1);
        while (IntuiMessage* message = GetMsg(1)) {
            if (message->Class == kMsgDroppedFiles)
                std::free(message->FileList);
            ReplyMsg(message);
            if (NeedConfirmQuit())
                break;
        }
    }
    NeedConfirmQuit(false);

    MacOSXSavePrefs();
    SaveConfigPrefs();
    HCloseScreen(screen);
    return 0;
}
