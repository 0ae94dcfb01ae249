// The settings readers (core/settingsreaders.h) of core/, each defined beside what
// it reads; RegisterCoreReaders() lists them all.
#pragma once

#include "core/settingsreaders.h"

cSettingsReader CurveReader(); // profilefile.cpp

// Registers every one of them; the shell calls it at start-up, before anything
// reads the lists.
void RegisterCoreReaders();
