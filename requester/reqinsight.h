// Controls kept in sight: a window may hold controls in its lowest rows (a
// display window's play bar and frame fields, req->rowsInSight rows of its
// outer rectangle) that no panel may hide. Every placement of such a window
// (opening, cascading, reopening, restoring from the maximized state) and of a
// panel the program places (restored at start) passes here.
#pragma once

#include "platform/storedplace.h"

#include <functional>

struct HReq;

// Where a window that keeps rows in sight goes, asked at want (outer). First
// the panels the program placed move off the rows of the place it would take
// if they were not there (as AIMovePlacedPanelsOff); then its place: inside
// the free area the docks leave, clear of the panels along the free area's
// left edge (the tool panels' column) and above the panels along the bottom
// (the layer panel) that its columns meet, with its rows in sight clear of
// every other panel. The nearest such place at the asked size; where there is
// none, the nearest shorter one, then the nearest narrower one, down to minW x
// minH (outer). With cornerTaken, a place whose top-left corner another
// window holds steps down and right past it. The asked place, held only to
// the free area, the left column and the bottom panels, when the screen has
// no room for both.
cPlaceRect AIPlaceRowsInSight(HReq* req, cPlaceRect want, int minW, int minH,
                              std::function<bool(int x, int y)> const& cornerTaken = {});
// The same for a window about to open at want (outer) that will keep rows
// rows in sight: the place AIPlaceRowsInSight gives it once open, found before
// it opens so that it opens there.
cPlaceRect AIPlaceRowsInSightToOpen(int rows, cPlaceRect want, int minW, int minH,
                                    std::function<bool(int x, int y)> const& cornerTaken = {});

// Panels the program placed (not moved by the user since they opened) that
// lie on the rows in sight of the window at rect (outer) move the least that
// takes them off every window's rows in sight, inside the free area, without
// running across a panel along the bottom where there is room. A fit: their
// own places stay.
void AIMovePlacedPanelsOff(HReq const* window, cPlaceRect rect);
// The same for one panel, off the rows in sight of every shown window.
void AIKeepPanelOffRowsInSight(HReq* panel);
// Windows fitted beside a panel whose own place is clear again (the panel
// was moved away) go back to their own place.
void AIGiveBackRoomMade();
