// The caret of the open text field blinks: shown for half a second, hidden for
// half a second, counted from the moment the field opened or was typed in.
#pragma once

struct HMenu;

// Whether the caret shows at `now` (seconds of nOS::CurrentTime's clock).
bool CaretShown(double openedAt, double now);
// Asks for a wait to end when the caret of the field next turns
// (platform/waketime.h); nothing for a field that is not open.
void WakeForCaret(HMenu const* field);
