// Repainting screen rectangles that requesters uncovered.
#pragma once

struct HReq;

// Repaints the rectangle from the desktop up to, not including, requester from.
void RetraceSous(HReq* from, int x, int y, int w, int h);
// Repaints the rectangle with the requesters in front of req, then the desktop.
void RetraceSur(HReq* req, int x, int y, int w, int h);
// Fills the screen rectangle (inclusive corners) with the desktop colour
// wherever no requester covers it.
void DrawImageBorderSous(int x0, int y0, int x1, int y1);
