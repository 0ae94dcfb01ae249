// The undo budget's preference: [Undo] "MaxSize" of the configuration file,
// handed to the undo list (MaxUndoSize, project/undolist.h).
#pragma once

// Reads the budget; a missing key or a text that is no number leaves it as it
// was. Answers the budget.
[[nodiscard]] int LoadUndoPrefs();
void SaveUndoPrefs();
