// Warnings about a file.
#pragma once

// The localised text with the file's name in place of its "%s", or after it on
// a line of its own (core/filltext.h).
void WarnFile(int text, char const* name);

// The number of the localised text that says why a name could not be opened for
// reading, from errno as OpenRegularFile (core/openregular.h) or a reader built
// on it left it: 2367 nothing there, 2375 a folder, 2376 a FIFO, 2377 a device,
// 2378 a socket, 2379 another kind of special file, 2380 not allowed to read,
// 2366 any other failure (a looping link, a read error ...): the words of
// RefuseNotAFile (core/loadrefusal.h).
int CannotReadText(int err);

// The warning for a name that cannot be read: that text, a line feed and the
// name (WarnLoadRefusal of RefuseNotAFile).
void WarnCannotRead(char const* name, int err);

// The warning for a file the user chose that a load did not take (a curve, a
// gradient, a mapping, a palette): what stands at the name when it cannot be
// read, else that the file is damaged or of another kind.
void WarnNotLoaded(char const* name);
