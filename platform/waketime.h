// The time a wait for input ends by itself. Work that falls due without input
// (a help bubble's delay, a caret's blink, a player's next frame) asks for the
// time it is next due, and a wait that honours it (Wait, platform/intuimessage.h)
// lasts until the nearest time asked or until input comes: with nothing due an
// idle program sleeps. A wait that reaches the time forgets it; the work that
// then runs asks again when it has more to do. Main thread.
#pragma once

// Asks for a wait to end by `time`, in seconds of nOS::CurrentTime's clock;
// the nearest time asked is kept. A time already past ends the next wait at once.
void WakeAt(double time);
// The same, `seconds` from now.
void WakeIn(double seconds);
// The nearest time asked and not yet reached; +infinity when none.
double WakeTime();
// Forgets the time asked (the wait that reached it).
void ClearWakeTime();
