// A message shown before the program's own interface exists.
#pragma once

// Through the warning hooks (core/warn.h); without them the text goes to
// standard error, one line.
void FastWarn(char const* message);
