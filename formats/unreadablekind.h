// The warning for a file that no reader of the program takes, saying what is
// true of it: empty, a movie whose pictures are too large for the program, a
// movie of a kind the program knows that cannot be read (and why), or of no
// known or readable kind.
#pragma once

#include "core/loadrefusal.h"

// The refusal: of an unknown kind (empty, or of none a reader takes), a
// movie's pictures too large, or a movie that cannot be read.
cLoadRefusal UnreadableKindRefusal(char const* path);
// Its warning; with named, the file's name comes first, on a line of its own.
void WarnUnreadableKind(char const* path, bool named);
