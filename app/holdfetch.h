// Holding the page in the hold file and fetching it back.
#pragma once

// Writes the page image to the hold file: 0, or -1 after a warning.
int GereDHOLD();
// Reads the hold file back into the page, when a hold was written in this run.
void GereDFETCH();
