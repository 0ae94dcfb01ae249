// Input message dispatch: drains the input queue in batches.
//
// Until the full dispatch exists only pointer and button messages are handled
// (the pointer state of app/pointerstate.h); keys, the wheel and dropped files
// are taken from the queue and dropped.
#pragma once

// wait: passed to the queue (1 while no button is held, 0 while one is).
// Answers 0 when no message came, -1 when only pointer moves came, and a
// positive count otherwise. A batch ends with the first button change.
int PrendMessages(int wait);
