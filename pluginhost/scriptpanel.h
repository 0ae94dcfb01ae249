// The script panel: a narrow requester listing the folder's scripts and the
// user's own under two tabs; a click activates a script, a right-click in the
// user list opens its menu (add, copy, edit, remove, list files).
#pragma once

struct HReq;

// The panel while open, else null; which list it shows (0 folder, 1 user).
extern HReq* QuorvelReq;
extern int QuorvelMode;
// The panel's height (rows of 16 pixels plus 37) and its first shown rows.
extern int QuorvelHeight;
int QuorvelFirstRow(int list);

// Opens the panel at its place, or brings it to the front.
void OpenQuorvelPanel();
int AIQuorvelFonc(HReq* req, int message, void* data);
void OpenQuorvelButtons(HReq* req);
// Draws the shown list, the row of index selection highlighted (-1 none)
// and its entry made current. Nothing while the panel is closed.
void RedrawQuorvelList(int selection);
// A click with the first button at height y of the list: the row's entry is
// selected and activated; clicking the active script again switches its input
// off, and a mode-0 entry runs on its second click.
void ClickQuorvelList(int y);
// Shows a list (0 folder, 1 user), rebuilding the panel when it is open.
void ShowQuorvelList(int list);
// The display name cut in its middle ("ab...yz") until it is narrower than
// width pixels or shorter than 6 characters; measure gives the width.
void ShortenName(char* name, int width, int (*measure)(char const*));
// The chosen entry of the user-list menu, acted on (the menu's line ids).
void QuorvelMenuChoice(int choice, int index);
