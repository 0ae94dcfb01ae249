// Telling the user, once a file, that a configuration file was not read whole
// and that it is therefore kept as it is: every later change to it is not
// written. The words say what is true: lines skipped; a file larger than a
// settings file may be (nLimits::kSettingsFileBytes); or something at its name
// that is no file it can read (a folder, FIFO ..., a file it may not read).
#pragma once

class cFileConfig;

// Says it of the file unless it was read whole or was said already. Until the
// program's texts are loaded (StartSayingNotReadWhole) the file waits its turn.
// Every load of a named file calls it (core/fileconfig.h), but for a reader
// that may refuse the file: that one calls it once it takes the file. A load
// that finds no file at the name leaves that to its reader, which calls it
// where nobody else tells of the name (the configuration files).
void SayIfNotReadWhole(cFileConfig const& file);

// Whether the file, not read whole, was said (or waits its turn): a save it
// refused then needs no word of its own.
bool SaidNotReadWhole(cFileConfig const& file);

// A settings file that a load takes by name and is larger than a settings file
// may be (nLimits::kSettingsFileBytes): the load's refusal is said, with the
// name, and the answer is true; the load then stops without a word of its own.
bool SaidPastTheBound(char const* path);

// From now on files are said as they are read; those that waited are said now.
void StartSayingNotReadWhole();

// Starts over, as at the program's start: nothing said, and files wait again.
void ForgetSaidNotReadWhole();
