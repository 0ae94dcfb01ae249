// A notice for the user, wherever it comes.
#pragma once

// Through the warning hooks (core/warn.h): the interface shows it in a panel
// once it can. Before that, and without hooks, the text goes to standard
// error, one line.
void FastWarn(char const* message);
