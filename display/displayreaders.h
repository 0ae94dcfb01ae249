// The settings readers (core/settingsreaders.h) of display/, each defined beside
// what it reads; RegisterDisplayReaders() lists them all.
#pragma once

#include "core/settingsreaders.h"

cSettingsReader GuidesReader(); // guides.cpp

// Registers every one of them; the shell calls it at start-up, before anything
// reads the lists.
void RegisterDisplayReaders();
