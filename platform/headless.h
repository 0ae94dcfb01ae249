// Running without a display: when no window can be opened (no DISPLAY or
// WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen or dummy) the main window is an
// in-memory screen of 1280 x 800 and the program runs the same code. Input can
// be queued as if a person had made it, for tests and headless runs.
#pragma once

union SDL_Event;

constexpr int kHeadlessWidth = 1280;
constexpr int kHeadlessHeight = 800;

// Whether the program runs without a display (decided by PlatformInit).
bool PlatformHeadless();
// Runs without a display from now on: no window could be opened, for the
// reason given (which PlatformNoWindowReason then tells) when not null.
void PlatformSetHeadless(char const* reason = nullptr);
// Why the program runs without a display although SDL_VIDEODRIVER did not ask
// for offscreen or dummy (none is set, it cannot be opened, no window could be
// made on it); null with a window, or without one as asked.
char const* PlatformNoWindowReason();

// Queues a window-system event; it goes through the same translation into
// input messages as real input, at the next event pump. Main thread.
void HeadlessPushEvent(SDL_Event const& event);
// The pointer moved to window point (x, y).
void HeadlessMouseMove(int x, int y);
// A button (1 primary, 2 secondary) pressed or released at window point (x, y).
void HeadlessMouseButton(int x, int y, int button, bool down);
// The wheel turned at window point (x, y).
void HeadlessWheel(int x, int y, int dx, int dy);
// A key (its key code, see platform/keymap.h) pressed or released with the
// qualifier bits held; text is what the key types (UTF-8, may be null).
void HeadlessKey(int macKey, bool down, unsigned qualifiers, char const* text);
// Text typed without a key (an input method), UTF-8.
void HeadlessText(char const* text);
// Files dropped on the window, in order.
void HeadlessDropFiles(char const* const* paths, int count);
// The close box of the window was clicked.
void HeadlessCloseWindow();
// Whether input is waiting: queued messages or window-system events. Without
// a display a modal panel that finds none is answered with Cancel.
bool HeadlessInputPending();
