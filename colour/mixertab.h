// The colour picker's mixer tab: the current mixer shown in gadget 400 (painted
// with the A pen, picked from with Control or the menu) and its value line 410.
#pragma once

#include "core/pixel.h"

struct HReq;
struct AIGadgetMsg;

// What the tab asks of the picker that shows it.
struct sMixerTabHost {
    // Gives the edited pen the colour through the picker's change sequence
    // (locked dry, store, announce, HSL).
    void (*pickColour)(Pixel colour) = nullptr;
    // Rewrites the value line gadget id of the requester.
    void (*displayValue)(HReq* req, int id) = nullptr;
};

// Set by the picker before the tab is first built; empty slots do nothing.
void SetMixerTabHost(sMixerTabHost const& host);

// Builds the tab in the open picker: resize corner off, 185 x 184 at (ReqX,
// ReqY), the mixer brush, the image gadget 400 with the current mixer and the
// value line 410 filled. Nothing for a null requester.
void OpenMixerTab(HReq* req);
// Leaving the tab for another one, or the picker closing: frees the mixer brush.
void CloseMixerTab();
// Messages 200 (press), 209 (drag) and 201 (release) on the tab's gadget 400:
// painting, picking and the right-button mixer menu. The answer is the one of
// the picker's message function (1). Other gadgets and messages: nothing.
int MixerTabGadget(HReq* req, int message, AIGadgetMsg const* msg);
// Carries out an answer of the mixer menu (a mixer 10000 + n, pick 900 at the
// press point (x, y), clear 901, new 1000, copy 1001, rename 1002, delete 1003,
// import 2000, export 2001, the default mixers 2002), then the value line.
void MixerMenuAnswer(HReq* req, int answer, int x, int y);
// Copies the whole current mixer into the tab's image and redraws it.
void RefreshMixerTab(HReq* req);
// The title of the tab's value line: the current mixer's name (8-bit), "" for none.
char const* MixerTabTitle();
