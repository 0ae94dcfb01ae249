// How the interpreter reaches the host: texts for the user, questions, the
// user break and the host command lines of a script, all through the record
// of the run in progress.
#pragma once

#include "plugins/quorvel/qrvstring.h"

struct PIFilter;

// The record of the run in progress; set by the entry points before every run.
extern PIFilter* GlobalPiFilter;

// Shows a text in the host's warning box.
void Warn(char const* text);
// Asks the host a question with two buttons; its answer.
int Demand(char* question, char* first, char* second);
// Sends one host command line; a reply (also an empty one) replaces result.
// Answers 0: a host command never stops the script.
int ExecuteDde(char const* line, QRVString& result);
// Non-zero when the user asked to stop; asks the host at most every 50 ms.
int TestUserBreak();
// The connect statement: 1.
int GereConnect(char const* text);
// End of a run: nothing.
void FinirDde();

// Forgets when the host was last asked, so that the next TestUserBreak asks.
void ResetUserBreakClock();
// How often TestUserBreak asks the host, in milliseconds (50 by default); 0 asks
// at every line, so that a host can end a run after a number of steps.
void SetUserBreakPoll(long long ms);
