// The panels as they were last seen, kept from run to run: the order in which
// they lie over one another and, where the program had moved one to fit the
// screen, the place where it showed. A panel is known by its own place and
// size (where the user put it, what its own preferences store), which is where
// the next start opens it.
#pragma once

#include "core/limits.h"

#include <set>
#include <string>

// The shown floating panels with a title bar, back to front, as text: the
// main window's size ("w,h|"), then per panel its own inner rectangle and the
// one it showed at ("x,y,w,h,x,y,w,h;"; 0,0,0,0 where the last fit to the
// main window's size put it); at most nLimits::kPanelsLookedAt.
std::string LastSeenPanelsText();
// The panels opened since `before` (requester ids) that match an entry of the
// text by their own rectangle (or, where none does, by its place and width: a
// panel the user cannot resize, whose height follows what it holds) are raised in its order, each
// panel for one entry; on a main window of the
// stored size each panel (not a display window, which its own rules place)
// also shows where it showed (a fit: its own place stays).
// Entries that match none, or text that cannot be read, are passed by.
void RestoreLastSeenPanels(std::string const& text, std::set<int> const& before);

// The ids of the requesters open now, to tell those opened later.
std::set<int> OpenRequesterIds();

