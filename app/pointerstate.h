// Pointer state, written only by the input dispatch.
#pragma once

#include <cstdint>

extern int BoutonG, BoutonD, BoutonM; // buttons held
extern int NewBoutonG, NewBoutonD;    // a press in the current batch
extern int changebouton;              // last button change: 1, 2, -1, -2 or 0
extern int shift, ctrl, alt;          // qualifier keys
extern std::int32_t ReelFX, ReelFY;   // pointer in main-window pixels, 16.16 fixed point
extern std::int16_t ReelX, ReelY;     // their integer parts
extern int Pression;                  // pressure 0 to 255
extern double sgLastMouseClick;       // time of the last button message, seconds
