// Window-system events turned into input messages (platform/intuimessage.h).
#pragma once

union SDL_Event;

// Translates one event: pointer, buttons, wheel, keys and typed text, dropped
// files, the window's close box and size changes, quit and wake requests.
void HandleSDLEvent(SDL_Event const& event);
// The qualifier bits of SDL modifier flags: Shift, Ctrl = control, Alt =
// option, Super = command.
unsigned QualifiersFromSDL(unsigned mods);
// The SDL modifier flags of qualifier bits.
unsigned SDLModsFromQualifiers(unsigned qualifiers);
// The event type of wake requests (registered by PlatformInit).
void SetWakeEventType(unsigned type);
unsigned WakeEventType();
// The event type of posted ticks (PostTick, registered by PlatformInit): no
// input, they only end a wait.
void SetTickEventType(unsigned type);
unsigned TickEventType();
// Forgets the modifier keys and any drop in progress.
void ResetInputState();
