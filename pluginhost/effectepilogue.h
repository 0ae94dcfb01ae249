// The common end of the script commands that change the whole page: put back
// what the stencil protects, then the former alpha when preserve transparency
// is on, then report the page changed and refresh the display.
#pragma once

void EffectEpilogue();
// Its first two steps alone, for commands that report and refresh their own way.
void EffectPutBack();
