// Small services of the operating system: clock, memory size, system version,
// beeps, delays, the user's stop key and word copies.
#pragma once

#include <cstdint>

// Seconds of the monotonic clock (microsecond resolution or better); for intervals.
double fCurrentTime();

// The physical memory in bytes; asked once and kept.
int64_t GetPhysicalMemSize();

// The kernel release as a version number: 100 × (d0 − 4) + d2 when the release
// text's first and third characters are digits d0 and d2, else 0.
int MacOSXVersion();
// The same rule applied to a release text (null gives 0).
int VersionFromRelease(char const* release);

enum eBeep { kBeepStandard = 0 };
// The system beep (a bell on the terminal of standard error, when there is one).
void VLBeep(eBeep kind = kBeepStandard);

// Sleeps ticks × 20 milliseconds; 0 or less returns at once.
void VLDelay(int ticks);

// The double-click interval in seconds.
double VLDoubleClickTime();

// True while a press of the user's stop keys (escape, command-period) waits in the
// event queue, and once for each VLRaiseStop since the last call; any thread may ask.
bool VLNeedStop();
void VLRaiseStop();
// Whether a VLRaiseStop waits for VLNeedStop, without taking it; any thread may ask.
bool VLStopRaised();
// Moves pending system events into the queue (on the event thread) and looks,
// without taking them, for a press of the stop keys or a left button press at a
// window point that onStop accepts. Any thread may ask.
bool VLStopEventPending(bool (*onStop)(int x, int y));
// On the event thread, moves pending system events into the queue that
// VLNeedStop reads (a long task on that thread calls it between its steps).
void VLPumpEvents();

// Copies count 32-bit words from src to dst (word by word when both are 4-byte
// aligned, else as bytes); the runs must not overlap. count below 1 copies nothing.
void CopyLong(void const* src, void* dst, int count);

// Developer messages "on the screen" (the cache statistics of the hidden test
// entries): written as a line to standard error. line is not used.
void PutToScreen(char* text);
void PutToScreenLine(char* text, int line);

// A folder chooser: writes the chosen folder into path (at most 4096 bytes) and
// answers true. Without the file browser the choice is cancelled: false.
bool VLGetPath(char const* title, char* path);
