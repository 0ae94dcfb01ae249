// The current project's note of the spare page.
//
// Until projects keep a spare page of their own there is nothing to drop.
#pragma once

// Tells the current project that the spare page changed (its stored spare is dropped).
inline void MultiProject_SpareChange() {}
