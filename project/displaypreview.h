// Tool previews drawn by the displays of the current project: each display that
// is not deferred (or is the draw display) gets the call with the arguments
// unchanged. Nothing while the refresh lock is held.
#pragma once

void MultiProject_PreviewLine(double x0, double y0, double x1, double y1, unsigned long flags);
void MultiProject_PreviewEllipse(double x, double y, double rx, double ry, double angle,
                                 unsigned long flags);
void MultiProject_PreviewHandle(double x, double y, double size, unsigned long flags);
void MultiProject_PreviewText(double x, double y, char const* text, unsigned long flags);
void MultiProject_PreviewClear();
// The selection changed; reaches the displays even while the refresh lock is held.
void MultiProject_SelectionChange();
