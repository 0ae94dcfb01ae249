// Fetching, waiting for and releasing input messages, with the two callback
// lists hooked to them: ticks (run once per main-loop tick) and post-event
// callbacks (run around every fetch, wait and release). Main thread only.
#pragma once

class cFunctor0;
struct IntuiMessage;

// Appends a copy to the tick list (no duplicate test); returns 1.
int AIRegisterTicks(const cFunctor0& f);
// Removes the first equal entry; returns 1 whether or not one was found.
int AIUnregisterTicks(const cFunctor0& f);
// Calls every tick entry in list order; an entry registered during the pass
// runs in the same pass.
void AISendTicks();
int AIRegisterPostEvent(const cFunctor0& f);
int AIUnregisterPostEvent(const cFunctor0& f);
// Calls every post-event entry.
void AISendPostEvent();

// Post-event callbacks, then the next queued message (null when none).
IntuiMessage* AIGetMsg(int port);
// Post-event callbacks, then a wait for an event (Wait): until the wake time
// when timed holds kWaitForDue, else at most 10 ms when timed is not 0, else
// without limit. 0 when a timed wait saw no event.
int AIWait(int timed);
// Releases the message, then calls the post-event callbacks.
void AIReplyMsg(IntuiMessage* message);
