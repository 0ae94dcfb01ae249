// The settings readers (core/settingsreaders.h) of pluginhost/, each defined
// beside what it reads; RegisterPlugInHostReaders() lists them all.
#pragma once

#include "core/settingsreaders.h"

cSettingsReader ScriptListReader(); // scriptlist.cpp

// Registers every one of them; the shell calls it at start-up, before anything
// reads the lists.
void RegisterPlugInHostReaders();
