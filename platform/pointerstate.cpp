#include "platform/pointerstate.h"

int BoutonG = 0, BoutonD = 0, BoutonM = 0;
int NewBoutonG = 0, NewBoutonD = 0;
int changebouton = 0;
int shift = 0, ctrl = 0, alt = 0;
std::int32_t ReelFX = 0, ReelFY = 0;
std::int16_t ReelX = 0, ReelY = 0;
std::int32_t FX = 0, FY = 0;
std::int16_t X = 0, Y = 0;
int Pression = 255;
double sgLastMouseClick = 0;
int sgInvertClick = 0;
std::uint8_t sgKeyboardIsDown = 0;
int LockAxe = 0;
std::int32_t LockFX = 0, LockFY = 0;
