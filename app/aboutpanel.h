// The about panel: the program's name, version and build, the logo, and
// fireworks behind fading pages of credits.
#pragma once

struct HReq;
class cAboutAnimation;

// Gadget ids of the panel.
enum : int {
    kAboutLogo = 5,
    kAboutFrame = 10,
    kAboutText = 11,
    kAboutLegal1 = 15,
    kAboutLegal2 = 16,
    kAboutLegalFrame = 17,
    kAboutAnim = 20,
    kAboutOK = 40,
};

// Runs the panel until it closes. Without a display it takes the queued input,
// then closes.
void OpenAboutPanel();
// The panel's message function.
int AIAboutMsg(HReq* req, int message, void* data);
// The open panel, null otherwise; and its animation.
HReq* AboutReq();
cAboutAnimation* AboutAnimation();
