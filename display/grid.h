// The grid: a lattice of lines in project pixels, shown over the display
// windows and snapped to by the pointer, with its preferences ("Grid").
#pragma once

// Origin and spacing; the spacing stays at 1 or more.
double GridX();
double GridY();
double GridW();
double GridH();
// Sets them (non-finite values refused, the spacing kept at 1 or more).
void SetGrid(double x, double y, double w, double h);

// Not 0 while pointer positions snap to the grid.
extern int SnapGrid;

// Flips snapping; the grid is shown while it snaps. Answers SnapGrid.
int ToggleGrid();
void ToggleShowGrid();
void ToggleSnapGrid();
// Tells the current project's displays that the overlays changed.
void TellGridChange();

void LoadGridPrefs();
void SaveGridPrefs();

// A colour of the preferences: "red green blue alpha", each kept to its low
// 8 bits (missing numbers read as 0), stored as written.
[[nodiscard]] unsigned ReadPrefColour(char const* text);
