// The settings readers of the shell (core/settingsreaders.h), each defined beside
// what it reads, and the one registration of every reader and panel load of the
// program.
#pragma once

#include "core/settingsreaders.h"

cSettingsReader SystemFileReader();    // systemconfig.cpp
cSettingsReader BenchResultsReader();  // benchpanel.cpp
cSettingsReader PresetReader();        // configprefs.cpp
cSettingsReader NamedValueReader();    // configprefs.cpp
cSettingsReader ConfigurationReader(); // saveallprefs.cpp

// Registers the readers and loads of every folder, each folder's from its own
// function, then the shell's own; the program calls it at start-up as it
// installs the hooks tables.
void RegisterProgramReaders();
