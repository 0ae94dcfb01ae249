// Help bubbles: a small yellow requester near the pointer with a gadget's help
// text and the key bound to its keyboard action. Callers decide when a bubble
// opens and free it.
#pragma once

class cWString;
struct HMenu;
struct HReq;

// The open help bubble of the main loop, or null; the pointer position where
// it was opened.
extern HReq* sgBubble;
extern int sgBubble_x, sgBubble_y;

// 0 no bubbles, 1 short bubbles (the help text up to its first separator), 2
// long bubbles (the whole text without separators); 2 at start.
int GetBulleMode();
// Sets the mode when it is 0, 1 or 2; returns the previous mode.
int ChangeBulleMode(int mode);
// Frees the open bubble of the main loop, if any.
void CloseBubble();
// The separator between the short and the long part of help texts: the
// localised text 40 (its first character).
cWString BubbleLargeSeparator();
// Makes and shows the bubble of a gadget at the pointer (message 219 first);
// the bubble requester, or null when there is nothing to show.
HReq* FaitBubble(HReq* req, HMenu* g);
