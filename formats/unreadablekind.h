// The warning for a file that no reader of the program takes, saying what is
// true of it: empty, of another program's kind named (icons and cursors), a movie
// whose pictures are too large for the program, a movie of a kind the program
// knows that cannot be read (and why), or of no known or readable kind.
#pragma once

#include "core/loadrefusal.h"

// A file of another program's kind that no reader takes, named (an icon or
// cursor file); none for any other file. Asked before the movie system opens
// a file that no detector took, which would take some of them for movies.
cLoadRefusal OtherKindNotRead(char const* path);
// The refusal: of an unknown kind (empty, or of none a reader takes), a
// movie's pictures too large, or a movie that cannot be read.
cLoadRefusal UnreadableKindRefusal(char const* path);
// Its warning; with named, the file's name comes first, on a line of its own.
void WarnUnreadableKind(char const* path, bool named);
