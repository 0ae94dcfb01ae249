// The start-up screen: the program's picture with one line of progress text
// under it, shown while the plug-ins, tools and preferences load.
#pragma once

#include "core/wstring.h"

struct HReq;
struct RGBABlock;

class cStartupScreen {
public:
    // Opens the panel (the work gauge stays locked until start-up is over).
    cStartupScreen();
    ~cStartupScreen();
    cStartupScreen(cStartupScreen const&) = delete;
    cStartupScreen& operator=(cStartupScreen const&) = delete;

    // The picture: "<language>.velmora_logo.jpg", else "velmora_logo.jpg" of the
    // resource folder's "data", else the built-in logo; a new block the caller
    // owns (null only when memory runs out).
    static RGBABlock* Image();
    // Null when the panel could not be opened.
    HReq* Req() const { return mReq; }

private:
    HReq* mReq = nullptr;
};

// Gadget ids of the panel.
enum : int {
    kStartupPicture = 1,
    kStartupText = 2,
};

// Opens the screen unless one is shown.
void StartupScreen_Open();
// Shows the progress line at once; nothing without a shown screen.
void StartupScreen_Text(cWString const& text);
// Closes and forgets the screen.
void StartupScreen_Close();
// The screen shown, or null.
cStartupScreen* StartupScreen_Current();
