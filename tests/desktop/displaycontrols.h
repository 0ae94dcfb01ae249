// Parts of the program's windows found on the screen: a display window's
// controls along its bottom and the page it shows.
#pragma once

#include "xdesktop.h"

// The share of pure white pixels.
double WhiteShare(cShot const& shot);

// A display window's controls along its bottom as a shot shows them, found by
// the frame bar between its two frame fields (a run at least 200 pixels long
// of its pale yellow, the current frame's span, and of the other frames'
// grey); in screen pixels. The play bar lies right above the
// frame fields; the window's edges 81 pixels past the bar's ends.
struct cControls {
    bool found = false;
    cRect bar;          // the frame bar's top row
    cRect left, right;  // the ends of the play bar and the frame fields: Mark in, Mark out
    cRect rows;         // the scroll and zoom row, the play bar and the frame fields
};
cControls FindControls(cShot const& shot);

// The display window's Play button, from its play bar as found: the transport
// is centred in the window's width (never under Mark out), Play its fourth
// button, the row right above the frame bar.
void PlayButton(cControls const& c, int* x, int* y);

// The frame the frame bar's cursor (the current frame's span) shows, of a
// range of `frames` frames (0 the first); -1 when the shot shows no cursor.
int CursorFrame(cShot const& shot, cControls const& c, int frames);

// The page as the display window whose controls are found shows it: the white
// area around the middle of its drawing area, right above its controls.
cRect FindPage(cShot const& shot);

// Whether the page shows in the display window whose controls are found: white
// in the middle of its drawing area, above them.
bool PageShown(cShot const& shot, cControls const& c);
