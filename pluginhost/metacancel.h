// Ending a script input mode from inside the script it runs.
#pragma once

// Set by a script command to end the input mode after the current run; the
// input mode clears it before each run.
extern int CancelMeta;

void QrvCancelMeta();
