// The current project's note of the spare page.
#pragma once

// Tells the current project that the spare page changed (its stored spare is dropped).
void MultiProject_SpareChange();
