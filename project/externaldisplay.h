// The hidden project display "External Display" that mirrors the current
// project on the display devices, in mode "full" (every changed rectangle at
// once, from the work block) or "fast" (deferred rectangles, sent as the
// displayed pixels). The mode is kept in [DisplayRefresh] "Mode".
#pragma once

struct MultiDisplay;

// Start-up: makes the display and attaches it to the current project; 0 when
// it cannot be made.
int CreateDisplayRefresh();
// 1 for "full", 0 for "fast" (read from the preferences).
int GetDisplayRefreshMode();
// Sends what is deferred, then switches; the preference is written in any case.
void ChangeDisplayRefreshMode(int full);
// The display, or null (none made, or shut down).
MultiDisplay* DisplayRefreshDisplay();
