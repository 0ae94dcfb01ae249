// The settings readers (core/settingsreaders.h) of keyframes/, each defined beside
// what it reads; RegisterKeyframeReaders() lists them all.
#pragma once

#include "core/settingsreaders.h"

cSettingsReader KeyFileReader(); // keyfiles.cpp
cSettingsReader TrackerReader(); // trackerfile.cpp

// Registers every one of them; the shell calls it at start-up, before anything
// reads the lists.
void RegisterKeyframeReaders();
