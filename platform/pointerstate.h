// Pointer and keyboard state, written only by the input dispatch.
#pragma once

#include <cstdint>

struct IntuiMessage;

extern int BoutonG, BoutonD, BoutonM; // buttons held
extern int NewBoutonG, NewBoutonD;    // a press in the current batch
extern int changebouton;              // last button change: 1, 2, -1, -2 or 0
extern int shift, ctrl, alt;          // qualifier keys
extern std::int32_t ReelFX, ReelFY;   // pointer in main-window pixels, 16.16 fixed point
extern std::int16_t ReelX, ReelY;     // their integer parts
extern std::int32_t FX, FY;           // pointer in project pixels, 16.16, snapped to the grid
extern std::int16_t X, Y;             // their integer parts
extern int Pression;                  // pressure 0 to 255
extern double sgLastMouseClick;       // time of the last button message, seconds
// Inverted click: 0 off, 1 armed, 2 a left press read as a right press,
// -1 ends after the current click.
extern int sgInvertClick;
extern std::uint8_t sgKeyboardIsDown; // a key is held
// Axis lock: 0 off, 1 anchored, 2 horizontal, 3 vertical, 4 diagonal with
// equal signs, 5 diagonal with opposite signs; LockFX, LockFY its anchor (16.16).
extern int LockAxe;
extern std::int32_t LockFX, LockFY;

// Sets shift, ctrl and alt from the message's qualifier word.
void FaitQualifiers(IntuiMessage* message);
// The qualifiers as one word: alt * 4 + ctrl * 2 + shift.
int QualifierWord();
// Starts the inverted-click mode: the next left click is read as a right click.
void SetInvertMouseClick();
// Ends it: after the click in progress, or at once when none is.
void ClearInvertMouseClick();
// Whether a key is held.
int IsKeyboardDown();
