// A message shown before the program's own interface exists.
#pragma once

// Without a display (for now always) the text goes to standard error, one line.
void FastWarn(char const* message);
