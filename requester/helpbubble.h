// Help bubbles: the bubble mode and the bubble open in the main loop.
#pragma once

struct HReq;

// The open help bubble of the main loop, or null; the pointer position where
// it was opened.
extern HReq* sgBubble;
extern int sgBubble_x, sgBubble_y;

// 0 no bubbles, 1 short bubbles, 2 long bubbles (2 at start).
int GetBulleMode();
// Sets the mode when it is 0, 1 or 2; returns the previous mode.
int ChangeBulleMode(int mode);
// Frees the open bubble, if any.
void CloseBubble();

struct HMenu;

// Opens the bubble of a gadget at the pointer: the bubble requester, or null.
// Until bubbles are drawn none opens.
inline HReq* FaitBubble(HReq* req, HMenu* g)
{
    (void)req, (void)g;
    return nullptr;
}
