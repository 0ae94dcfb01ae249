// A requester's own place and size: the one the user gave it, or the stored
// preferences it opened with. The program may fit a requester to the screen
// (keep it above the layer panel, off a display window's controls, its corner
// inside the main window); such a fit changes where it shows, never its own
// place, which is what closing reports and the preferences store.
#pragma once

struct HReq;

// While one lives, moves and resizes of requesters are fits: their own
// places stay as they were. Scopes nest.
class cFitToScreen {
public:
    cFitToScreen();
    ~cFitToScreen();
    cFitToScreen(cFitToScreen const&) = delete;
    cFitToScreen& operator=(cFitToScreen const&) = delete;
};

// Called by the move and resize primitives around every change of a
// requester's rectangle: outside a fit, the new place (and with sized the new
// size) becomes its own.
void ReqPlaceWillChange(HReq* req);
void ReqPlaceChanged(HReq* req, bool sized);

// The requester's own inner rectangle (its current one when nothing was fitted).
void AIGetReqOwnRect(HReq const* req, int* x, int* y, int* w, int* h);
// Makes the inner rectangle its own, wherever it shows now.
void AISetReqOwnRect(HReq* req, int x, int y, int w, int h);
// Whether the requester shows elsewhere or at another size than its own.
bool AIReqFitted(HReq const* req);
// The requester shown at the inner rectangle (as its panel takes a
// rectangle); a fit: its own place stays.
void AIShowReqAt(HReq* req, int x, int y, int w, int h);
// The requester, when fitted, back at its own place and size (as its panel
// takes a rectangle); a fit itself.
void AIPutBackOwnPlace(HReq* req);
// Every open requester fitted to the screen goes back to its own place and
// size (as its panel takes a rectangle), so that what its panel stores next
// is its own; one whose panel stores the own rectangle itself
// (storesOwnPlace) stays. Before the preferences are saved at the end of a run.
void AIPutBackOwnPlaces();
