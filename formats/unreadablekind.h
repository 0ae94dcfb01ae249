// The warning for a file that no reader of the program takes, saying what is
// true of it: empty, a movie whose pictures are too large for the program, or of
// no known or readable kind.
#pragma once

// With named, the file's name comes first, on a line of its own.
void WarnUnreadableKind(char const* path, bool named);
