// Telling the user, once a file, that a configuration file was not read whole
// (lines skipped, or something at its name that could not be read) and that it
// is therefore kept as it is: every later change to it is not written.
#pragma once

class cFileConfig;

// Says it of the file unless it was read whole or was said already. Until the
// program's texts are loaded (StartSayingNotReadWhole) the file waits its turn.
// Every load of a named file calls it (core/fileconfig.h), but for a reader
// that may refuse the file: that one calls it once it takes the file.
void SayIfNotReadWhole(cFileConfig const& file);

// Whether the file, not read whole, was said (or waits its turn): a save it
// refused then needs no word of its own.
bool SaidNotReadWhole(cFileConfig const& file);

// From now on files are said as they are read; those that waited are said now.
void StartSayingNotReadWhole();

// Starts over, as at the program's start: nothing said, and files wait again.
void ForgetSaidNotReadWhole();
