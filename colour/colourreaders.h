// The settings readers (core/settingsreaders.h) and panel loads
// (core/panelloads.h) of colour/, each defined beside what it reads;
// RegisterColourReaders() lists them all.
#pragma once

#include "core/panelloads.h"
#include "core/settingsreaders.h"

cSettingsReader GradientReader(); // gradient/gradientfile.cpp
cPanelLoad PaletteLoad(); // palette.cpp

// Registers every one of them; the shell calls it at start-up, before anything
// reads the lists.
void RegisterColourReaders();
