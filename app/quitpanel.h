// The quit panel: asks before the program ends and holds the switch that
// decides whether the preferences are saved at shut-down (SaveConfig).
#pragma once

struct HReq;

// Gadget ids of the panel.
enum : int {
    kQuitSaveConfig = 10,
    kQuitQuit = 50,
    kQuitCancel = 52,
};

// Asks: 1 when the user chose to quit (Final is then set), -1 otherwise. Clears
// the request to confirm quitting. Without a display the queued input is taken,
// then the panel quits. A quit without asking (a signal) quits at once, with
// no panel.
int OpenQuitPanel();
// The panel's message function.
int AIQuitMsg(HReq* req, int message, void* data);
