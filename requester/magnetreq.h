// Requester magnetism: a dragged requester snaps to the display edges and to
// the edges of the other requesters.
#pragma once

struct HReq;

// Requesters snap to edges and to each other (the shell's [Main] "Magnet").
extern int Magnet;

// Adjusts the proposed outer top-left (x, y) of req; returns the edges that
// snapped: 1 left, 2 top, 4 right, 8 bottom. 0 and nothing changed while
// magnetism is off or a modal loop captures the pointer.
int MagnetReq(HReq* req, int* x, int* y);

// One moving edge of a border resize: p is its unsnapped position on the
// horizontal axis (vertical edge) or the vertical one; the band's extent
// across the edge is (bandStart, bandLength). Returns p snapped to the display
// limits or to the nearest side of another requester (within 2 and 3 pixels
// as the table says), or p unchanged while magnetism is off or a modal loop
// captures the pointer.
int MagnetEdge(HReq* req, int p, bool verticalEdge, int bandStart, int bandLength);
