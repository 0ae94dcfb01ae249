#include "tests/support/windowevents.h"

#include <SDL2/SDL.h>

void FlushWindowSystemEvents()
{
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool WindowSystemHasEvents()
{
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}
