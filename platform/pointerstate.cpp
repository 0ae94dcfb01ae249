/*
 * Holds the shared button, position and key state as globals, with helpers that set the modifier
 * flags and step the click inversion.
 */
#include "platform/pointerstate.h"

#include "platform/intuimessage.h"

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

void FaitQualifiers(IntuiMessage* message)
{
    shift = (message->Qualifier & kQualShift) ? 1 : 0;
    ctrl = (message->Qualifier & kQualControl) ? 1 : 0;
    alt = (message->Qualifier & kQualOption) ? 1 : 0;
}

int QualifierWord()
{
    // Each flag is 0 or 1, so every combination has its own sum: shift with alt gives 5.
    return alt * 4 + ctrl * 2 + shift;
}

void SetInvertMouseClick()
{
    sgInvertClick = 1;
}

void ClearInvertMouseClick()
{
    // 2 steps to -1 and not to 0; 0 and -1 stay as they are.
    if (sgInvertClick == 2)
        sgInvertClick = -1;
    else if (sgInvertClick == 1)
        sgInvertClick = 0;
}

int IsKeyboardDown()
{
    return sgKeyboardIsDown;
}
