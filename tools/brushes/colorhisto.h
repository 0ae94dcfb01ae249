// The recent colours: at most 169 distinct opaque colours, oldest first. The
// main loop records the A pen on every pass; the list is kept in the
// "ColorsHisto" section of the current configuration.
#pragma once

#include "core/pixel.h"

constexpr int kColorHistoMax = 169;

// Makes the colour opaque and records it as the newest entry, moving it there
// when it is already in the list.
void AddColorToHisto(Pixel colour);
int ColorHistoCount();
// Entry i, 0 the oldest; 0 outside the list.
Pixel ColorHistoAt(int i);
void ClearColorHisto();

void SaveColorHisto();
// Adds the saved colours to the list, in their saved order.
void LoadColorHisto();

// The chooser of the recent colours, newest first; the choice becomes the A pen.
void ShowColorHisto();
