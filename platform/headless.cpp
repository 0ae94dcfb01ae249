/*
 * Builds SDL events by hand and puts them on SDL's queue, so made-up input takes the same path as
 * real input. Nothing is translated here: the events wait for the next pump, and
 * HeadlessInputPending tells whether events or already translated messages remain.
 */
#include "platform/headless.h"

#include "platform/inputevents.h"
#include "platform/intuimessage.h"
#include "platform/keymap.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace {

void PushMouseMotion(int x, int y)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    HeadlessPushEvent(e);
}

} // namespace

void HeadlessPushEvent(SDL_Event const& event)
{
    // SDL_PushEvent writes a timestamp into the event it is given, hence the copy.
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
}

void HeadlessMouseMove(int x, int y)
{
    PushMouseMotion(x, y);
}

void HeadlessMouseButton(int x, int y, int button, bool down)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button == 2 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    HeadlessPushEvent(e);
}

void HeadlessWheel(int x, int y, int dx, int dy)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = dx;
    e.wheel.y = dy;
    e.wheel.preciseX = float(dx);
    e.wheel.preciseY = float(dy);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    HeadlessPushEvent(e);
}

void HeadlessKey(int macKey, bool down, unsigned qualifiers, char const* text)
{
    // A key code without a scancode queues nothing, not even its text.
    int scancode = ScancodeFromMacKey(macKey);
    if (scancode < 0)
        return;
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_Scancode(scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(scancode));
    e.key.keysym.mod = Uint16(SDLModsFromQualifiers(qualifiers));
    HeadlessPushEvent(e);
    // The text must directly follow its key-down, because HandleKey looks at just the next event
    // to join the two.
    if (down && text && *text)
        HeadlessText(text);
}

void HeadlessText(char const* text)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed array is cut to fit, with its closing 0.
    SDL_strlcpy(e.text.text, text ? text : "", sizeof e.text.text);
    HeadlessPushEvent(e);
}

void HeadlessDropFiles(char const* const* paths, int count)
{
    SDL_Event e;
    SDL_zero(e);
    // The begin and complete events bracket the files so that they arrive as one drop.
    e.type = SDL_DROPBEGIN;
    HeadlessPushEvent(e);
    for (int i = 0; i < count; ++i) {
        SDL_zero(e);
        e.type = SDL_DROPFILE;
        // HandleSDLEvent releases the path with SDL_free, so it must come from SDL's allocator.
        e.drop.file = SDL_strdup(paths[i]);
        HeadlessPushEvent(e);
    }
    SDL_zero(e);
    e.type = SDL_DROPCOMPLETE;
    HeadlessPushEvent(e);
}

void HeadlessCloseWindow()
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    HeadlessPushEvent(e);
}

bool HeadlessInputPending()
{
    if (IntuiMessageCount() > 0)
        return true;
    // A posted tick is no input.
    Uint32 const tick = TickEventType();
    if (!tick)
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Two ranges leave out the tick type alone: for tick 0x8001 they end at 0x8000 and start again
    // at 0x8002.
    return SDL_HasEvents(SDL_FIRSTEVENT, tick - 1) || SDL_HasEvents(tick + 1, SDL_LASTEVENT);
}
