/*
 * Supplies overlay defaults: Clear does nothing, and DrawReticule forwards to the overlay's own
 * DrawHandle.
 */
#include "project/hudcontext.h"

cHudContext::~cHudContext() = default;

void cHudContext::Clear() {}

void cHudContext::DrawReticule(cPoint2D const& at, Pixel colour)
{
    DrawHandle(at, kHandleReticule, colour, false);
}
