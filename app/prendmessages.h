// Draining the input queue in batches.
#pragma once

// Handles queued input messages until a button changes, the quit flag is set
// or the queue is empty. wait goes to the queue: 1 when no button is held, 0
// while one is (dropped files are then discarded). Returns 0 when no message
// came, -1 when only pointer moves came, and a positive count otherwise.
int PrendMessages(int wait);
