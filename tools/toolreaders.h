// The settings readers (core/settingsreaders.h) and panel loads
// (core/panelloads.h) of tools/, each defined beside what it reads;
// RegisterToolReaders() lists them all.
#pragma once

#include "core/panelloads.h"
#include "core/settingsreaders.h"

cSettingsReader OpacityMappingReader(); // brushes/opacitymapping.cpp
cPanelLoad PaperLoad(); // custombrush/paper.cpp

// Registers every one of them; the shell calls it at start-up, before anything
// reads the lists.
void RegisterToolReaders();
