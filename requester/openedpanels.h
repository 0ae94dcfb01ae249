// Panels that open where the program chose or where their preferences put
// them keep off the display windows' controls (requester/reqinsight.h) once
// their opening is done: at the next pass of the main loop, when the panel
// has its final size and a dialog has had its modal loop. A requester run
// by the modal loop (a warning, a file browser, the export panel) is
// answered before anything else is used and stays where it opened; so does
// a panel the user moved meanwhile. The move is a fit: the panel's own place
// stays the one it opened at.
#pragma once

struct HReq;

// Notes a requester that has just opened.
void AINotePanelOpened(HReq* req);
// A requester whose modal loop starts is no panel to move.
void AIForgetOpenedPanel(HReq const* req);
// The panels noted since the last call that are still open and shown step
// off the display windows' controls where there is room; the notes are cleared.
void AIKeepOpenedPanelsInSight();
