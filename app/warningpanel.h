// The warning panel: a small modal requester showing a text of one or more
// lines with one or two answer buttons. HWarn and HDemande are its users.
#pragma once

struct HReq;

// Gadget ids of the panel.
enum : int {
    kWarningFirstLine = 100, // line i is 100 + i
    kWarningSeparator = 20,
    kWarningFirst = 31,
    kWarningSecond = 32,
};

// Opens the panel with the text (split at line feeds) and the labels (first:
// null for the localised "OK"; second: null for no second button) and waits
// until it is answered: 1 first button or Return, 2 second button, -1
// Escape, closed, no main screen or a null text.
int OpenWarningPanel(char const* text, char const* first, char const* second);
// The panel's message function.
int AIWarningMsg(HReq* req, int msg, void* data);
